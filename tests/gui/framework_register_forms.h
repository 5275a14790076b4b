/*
 * Builds the product register that the GUI tests drive: TF_Produto is a browse over a
 * cached-update product query, and it owns a TF_ProdutoDetalhe detail form that is bound to the
 * same query through one shared data source. The browse's new, change and delete buttons set the
 * detail's operation letter and pass the main table to the detail's record methods. The detail's
 * commit hook writes one log row for each save or delete. For a delete, the code it logs is the
 * one stored by the browse's before-delete handler. RegisterTest loads the fixture SQL and creates
 * the lookup dialogs for each test, and its helpers read product names and that log straight from
 * the database.
 */
#pragma once

// The fixture register built on the framework as a screen of the module would be: a browse of
// products (TF_EntryGrid2), its detail form (TF_DetailGrid2) with a commit hook, a lookup of
// units through F_PesquisaGlobal5. Each form is its .ui, its query and its rules.
//
// The including test also includes "ui_framework_produto_browse.h" and
// "ui_framework_produto_detalhe.h" itself, so that the build generates them for it.

#include <QKeyEvent>
#include <QToolButton>
#include <stdexcept>

#include "database/SharedRoutines.h"
#include "framework/LookupDialogs.h"
#include "framework/TF_DetailGrid2.h"
#include "framework/TF_EntryGrid2.h"
#include "framework_fixture.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "ui_framework_produto_browse.h"
#include "ui_framework_produto_detalhe.h"

namespace trevalto::test {

class TF_ProdutoDetalhe : public framework::TF_DetailGrid2 {
public:
    // All data controls in the client area are bound to the browse's data source, so the detail
    // edits whichever record is current in the browse's query.
    explicit TF_ProdutoDetalhe(ui::DataSource* DS_Produto)
        : ui(std::make_unique<Ui::FrameworkProdutoDetalhe>()) {
        setObjectName(QStringLiteral("F_ProdutoDetalhe"));
        ui->setupUi(clientArea());
        adoptClientTitle();
        ui::bindControls(clientArea(), DS_Produto);
        // Leaving the unit edit looks its code up and fills the description field.
        ui->DBEditUnidade->onExit = [this] { DBEditUnidadeExit(); };
        ui->DBEditUnidade->onKeyDown = [this](QKeyEvent* e) {
            // Returning false leaves every key other than F3 to normal handling. F3 is also
            // ignored when the lookup button is disabled, which the read-only lock does.
            if (e->key() != Qt::Key_F3 || !ui->b_unidade->isEnabled()) return false;
            ui->b_unidade->click();
            return true;
        };
        ui::guardedConnect(ui->b_unidade, &QToolButton::clicked, this,
                           [this] { b_unidadeClick(); });
        // The hook receives true when the commit is for a delete and false for a save.
        OnCommit = [this](bool Excluindo) { ConfirmaGravacao(Excluindo); };
    }

    // Counts every show, because the tests compare counts. On insert the first focus goes to the
    // code edit, otherwise to the name edit. The code edit is made read-only unless the table is
    // inserting.
    void FormShow() override {
        ++shows;
        FirstTabField = MainTable && MainTable->state() == db::DataSetState::Insert
                            ? static_cast<QWidget*>(ui->DBEdit1)
                            : ui->DBEditNome;
        // The code of a stored product is frozen: read-only, still legible.
        ui->DBEdit1->setReadOnly(!MainTable || MainTable->state() != db::DataSetState::Insert);
        // FirstTabField and the read-only state are set before the base show runs; the insert test
        // expects the focus on the code edit.
        TF_DetailGrid2::FormShow();
    }

    // A null unit clears the description and stops. Otherwise the description is looked up in
    // fw_teste.unidade by code. When no row matches, the description is cleared and abortWith
    // shows the message; the tests expect the form to stay open with the focus still in the unit
    // edit.
    void DBEditUnidadeExit() {
        db::Field& unidade = MainTable->fieldByName(QStringLiteral("UNIDADE"));
        db::Field& descricao = MainTable->fieldByName(QStringLiteral("DESCRICAO_UNIDADE"));
        if (unidade.isNull()) {
            descricao.clear();
            return;
        }
        // In the new-record test a typed "kg" yields "QUILOGRAMA".
        const QVariant d =
            database::BuscaValor(QStringLiteral("fw_teste.unidade"), QStringLiteral("descricao"),
                                 QStringLiteral("codigo"), QString(), unidade.value());
        if (d.isNull()) {
            descricao.clear();
            ui::abortWith(ui::MessageKind::Information, QStringLiteral("Unidade não cadastrada!"));
        }
        descricao.setValue(d);
    }

    // Runs the unit lookup. A null result leaves the record untouched. Otherwise the code is
    // stored and the exit check is called directly, because focus is in the unit edit and has not
    // left it.
    void b_unidadeClick() {
        ui->DBEditUnidade->setFocus(Qt::OtherFocusReason);
        const QVariant v = framework::F_PesquisaGlobal5().Open(
            QStringLiteral(
                "select descricao \"Descrição\", codigo \"Código\" from fw_teste.unidade"),
            2, 1, 3, framework::pgWordSearch, QStringLiteral("Descrição"));
        if (v.isNull()) return;
        // edit() is called only when modifying() is false, so a record that is already being
        // inserted or edited keeps its state.
        if (!MainTable->modifying()) MainTable->edit();
        MainTable->fieldByName(QStringLiteral("UNIDADE")).setValue(v);
        DBEditUnidadeExit();
    }

    // Each call appends the delete flag to `commits` and inserts one log row. The failing-commit
    // test expects this row to disappear together with the rolled-back save.
    void ConfirmaGravacao(bool Excluindo) {
        commits.push_back(Excluindo);
        db::Query log(database::kDataBase);
        log.setSql(
            QStringLiteral("INSERT INTO fw_teste.registro_commit (codigo, excluindo) VALUES "
                           "(:CODIGO, :EXCLUINDO)"));
        // After a delete the current record is the next one: the deleted code was kept before.
        log.paramByName(QStringLiteral("CODIGO"))
            .setValue(Excluindo ? codigoExcluido
                                : MainTable->fieldByName(QStringLiteral("CODIGO")).value());
        // The flag is written as the text 'true' or 'false', so commitLog shows entries such as
        // "1:true".
        log.paramByName(QStringLiteral("EXCLUINDO"))
            .setAsString(Excluindo ? QStringLiteral("true") : QStringLiteral("false"));
        log.execSql();
        // The throw comes after the log insert, so the tests can check that this insert is undone
        // as well.
        if (failCommit) throw std::runtime_error("Erro ao comunicar com o WebHooks ");
    }

    // "I" for a new record or "U" for a change, set by the browse before it opens the detail.
    QString Tipo_Operacao;
    // Filled by the browse's before-delete handler and logged by the commit hook for a delete.
    QVariant codigoExcluido;
    // When true, the commit hook throws after writing its log row.
    bool failCommit = false;
    // One entry per commit-hook call, holding the delete flag.
    std::vector<bool> commits;
    // Incremented by each FormShow.
    int shows = 0;
    std::unique_ptr<Ui::FrameworkProdutoDetalhe> ui;
};

class TF_Produto : public framework::TF_EntryGrid2 {
public:
    TF_Produto() : ui(std::make_unique<Ui::FrameworkProduto>()) {
        setObjectName(QStringLiteral("F_Produto"));
        ui->setupUi(clientArea());
        adoptClientTitle();
        // The query is given a pointer to this member as its update object.
        update = produtoUpdateSql();
        Q_Produto = new db::Query(database::kDataBase, this);
        Q_Produto->setObjectName(QStringLiteral("Q_Produto"));
        Q_Produto->setSql(QString::fromLatin1(kProdutoSql));
        // Only company 1 is selected, and the after-insert presets give a new row the same
        // company.
        Q_Produto->paramByName(QStringLiteral("EMPRESA")).setAsFloat(1);
        // Changes are held in the query as pending updates; the tests expect updatesPending() to
        // be false after every save, refusal or discard.
        Q_Produto->setCachedUpdates(true);
        Q_Produto->setUpdateObject(&update);
        // The price display format is set again after every open.
        Q_Produto->afterOpen = [](db::Query& q) {
            q.fieldByName(QStringLiteral("PRECO")).displayFormat = QStringLiteral(",0.00");
        };
        Q_Produto->afterInsert = [this](db::Query& q) { Q_ProdutoAfterInsert(q); };
        Q_Produto->beforePost = [this](db::Query& q) { Q_ProdutoBeforePost(q); };
        // After the delete the current record is a different one, so the code has to be captured
        // here for the commit hook.
        Q_Produto->beforeDelete = [this](db::Query& q) {
            detalhe->codigoExcluido = q.fieldByName(QStringLiteral("CODIGO")).value();
        };
        DS_Produto = new ui::DataSource(Q_Produto, this);
        ui->DBGrid1->setDataSource(DS_Produto);
        // MainTable is what the base browse and the detail methods work on.
        MainTable = Q_Produto;
        B_Print->setEnabled(true);
        // The detail is built once, bound to the same data source, and deleted in the destructor.
        detalhe = new TF_ProdutoDetalhe(DS_Produto);
        // A double-click acts as the change button only while it is enabled; with the update right
        // denied, that button reads "&Visualiza".
        ui::guardedConnect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
            if (B_Altera->isEnabled()) B_Altera->click();
        });
        ui::guardedConnect(ui->DBGrid1, &ui::DBGrid::titleClicked, this,
                           [this](int column) { framework::OrdenaPorColuna(ui->DBGrid1, column); });
    }
    // FormDestroy runs before the detail is deleted; the detail is held only by a plain pointer.
    ~TF_Produto() override {
        FormDestroy();
        delete detalhe;
    }

    // With presets off a new record starts empty, which the close-question test uses. With presets
    // on, the code comes from the sequence (100 first, then 101), and ATIVO and TIPO get their
    // defaults.
    void Q_ProdutoAfterInsert(db::Query& q) {
        if (!presets) return;
        q.fieldByName(QStringLiteral("CODIGO"))
            .setValue(database::ProximaSequencia(QStringLiteral("fw_teste.sq_produto")));
        q.fieldByName(QStringLiteral("EMPRESA")).setAsFloat(1);
        q.fieldByName(QStringLiteral("ATIVO")).setValue(QStringLiteral("S"));
        q.fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("M"));
    }
    // A missing name refuses the post. The tests expect the message, the form still open in
    // Insert, and no open transaction.
    void Q_ProdutoBeforePost(db::Query& q) {
        if (q.fieldByName(QStringLiteral("NOME")).isNull())
            ui::abortWith(ui::MessageKind::Information,
                          QStringLiteral("Informe a descrição do produto!"));
    }

    // Unlike change and delete, this does not call the base handler: it only sets the operation
    // and asks the detail for a new record.
    void B_NovoClick() override {
        detalhe->Tipo_Operacao = QStringLiteral("I");
        detalhe->NovoRegistro(*MainTable);
    }
    // The base handler runs first, then the operation is marked as a change.
    void B_AlteraClick() override {
        TF_EntryGrid2::B_AlteraClick();
        detalhe->Tipo_Operacao = QStringLiteral("U");
        detalhe->AlteraRegistro(*MainTable);
    }
    // The base handler runs before the detail's delete; the tests see the question "Deseja excluir
    // registro?" and, on Yes, a logged delete.
    void B_ExcluiClick() override {
        TF_EntryGrid2::B_ExcluiClick();
        detalhe->ExcluiRegistro(*MainTable);
    }
    // The grid has to be assigned before the base print runs.
    void B_PrintClick() override {
        Grid = ui->DBGrid1;
        TF_EntryGrid2::B_PrintClick();
    }

    // Read by the after-insert handler; a test switches it off to get an empty new record.
    bool presets = true;
    db::UpdateSql update;
    db::Query* Q_Produto;
    ui::DataSource* DS_Produto;
    TF_ProdutoDetalhe* detalhe;
    std::unique_ptr<Ui::FrameworkProduto> ui;
};

// A test with the fixture register on a fresh database: the lookup dialogs exist, the rights
// are unrestricted.
class RegisterTest : public DbTest {
protected:
    // A skipped or failed database setup ends SetUp early, leaving the fixture and the lookup
    // dialogs unloaded.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qtApp();
        exec(QString::fromUtf8(kFixtureSql));
        framework::LookupDialogs::create();
    }
    // The browse, and with it the detail, is destroyed before the lookup dialogs and the database
    // teardown.
    void TearDown() override {
        browse.reset();
        framework::LookupDialogs::destroy();
        DbTest::TearDown();
    }
    // Creates and shows the browse (it reads the rights and opens its query on show).
    TF_Produto& openBrowse() {
        // Any earlier browse is replaced; the rights test opens a new one for each case.
        browse = std::make_unique<TF_Produto>();
        showActive(*browse);
        return *browse;
    }
    // For a code with no row the tests expect an empty string, e.g. after a delete.
    QString nameOf(int codigo) {
        return value(
            QStringLiteral("SELECT nome FROM fw_teste.produto WHERE codigo = %1").arg(codigo));
    }
    // Reads the log straight through libpq on the test connection, in id order, one "code:flag"
    // entry per row, e.g. "100:false".
    QStringList commitLog() {
        QStringList out;
        PGresult* r =
            PQexec(conn.get(),
                   "SELECT codigo || ':' || excluindo FROM fw_teste.registro_commit ORDER BY id");
        for (int i = 0; i < PQntuples(r); ++i) out << QString::fromUtf8(PQgetvalue(r, i, 0));
        PQclear(r);
        return out;
    }
    std::unique_ptr<TF_Produto> browse;
};

}  // namespace trevalto::test

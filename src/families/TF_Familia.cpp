/*
 * Browsing screen of the material families. A query reads every family with the names of its
 * defaults, and a data source feeds it to a read-only grid. A detail editor built on the same data
 * source does the inserting, changing and deleting that the screen's buttons hand it. The query's
 * afterInsert and beforePost hooks fill a new family's defaults, check its required references and
 * set the editor's push flag. ValidarAbrirModoEdicao narrows the query to one family and opens the
 * editor in completion mode when that family lacks a required reference.
 */
#include "families/TF_Familia.h"

#include <QEvent>
#include <QTabWidget>
#include <QToolButton>

#include "database/SharedRoutines.h"
#include "families/TF_Familia_Detalhe.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/SilentAbort.h"
#include "ui_TF_Familia.h"
#include "ui_TF_Familia_Detalhe.h"

namespace trevalto::families {

namespace {

// The families with the names of their defaults; every join is outer, so a family shows with
// none of its references filled.
const char* const kSqlFamilia =
    "SELECT F.* ,A.NOME NOME_ALMOXARIFADO ,I.DESCRICAO DESCRICAO_IDENTIFICACAO ,U.DESCRICAO "
    "DESCRICAO_UNIDADE_MEDIDA ,M.DESCRICAO DESCRICAO_MARCA ,L.CODIGO_LINHA ,L.DESCRICAO "
    "DESCRICAO_LINHA ,G.CODIGO_GRUPO_ICMS ,G.DESCRICAO DESCRICAO_GRUPO_ICMS ,T.CODIGO_TIPO_EFD "
    ",T.DESCRICAO DESCRICAO_TIPO_ITEM_EFD FROM QUELT_MAT.FAMILIA F LEFT JOIN "
    "QUELT_FIS.TIPO_ITEM_EFD T ON T.ID_TIPO_ITEM_EFD = F.ID_TIPO_ITEM_EFD LEFT JOIN "
    "QUELT_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = F.SEQUENCIAL_GRUPO_ICMS LEFT JOIN "
    "QUELT_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = F.CODIGO_ALMOXARIFADO LEFT JOIN "
    "QUELT_MAT.IDENTIFICACAO I ON I.CODIGO_IDENTIFICACAO = F.CODIGO_IDENTIFICACAO LEFT JOIN "
    "QUELT_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = F.CODIGO_UNIDADE_MEDIDA LEFT JOIN "
    "QUELT_MAT.MARCA M ON M.CODIGO_MARCA = F.CODIGO_MARCA LEFT JOIN QUELT_VEN.LINHA L ON "
    "L.SEQUENCIAL_LINHA = F.SEQUENCIAL_LINHA ORDER BY L.CODIGO_LINHA, F.CODIGO_FAMILIA";

// A field counts as empty when it is null or holds only blanks, so a value stored as spaces fails
// the required checks just as null does.
bool vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

}  // namespace

// Builds the generated UI into the base's client area, then the query with its statements and
// hooks, then the data source, grid and editor. The editor comes last because its constructor
// takes DS_Familia.
TF_Familia::TF_Familia(QWidget* parent)
    : TF_EntryGrid2(parent), ui(std::make_unique<::Ui::TF_Familia>()) {
    // FormCreate
    setObjectName(QStringLiteral("F_Familia"));
    ui->setupUi(clientArea());
    adoptClientTitle();
    DBGrid1 = ui->DBGrid1;

    // The query is parented to the form, so Qt frees it together with the screen.
    Q_Familia = new db::Query(database::kDataBase, this);
    Q_Familia->setObjectName(QStringLiteral("Q_Familia"));
    Q_Familia->setSql(QString::fromLatin1(kSqlFamilia));
    Upd_Familia.insertSql = QStringLiteral(
        "INSERT INTO QUELT_MAT.FAMILIA (CODIGO_FAMILIA ,NOME ,CODIGO_ALMOXARIFADO "
        ",CLASSIFICACAO_XYZ ,CODIGO_IDENTIFICACAO ,APLICACAO_DIRETA ,LEAD_TIME "
        ",CODIGO_UNIDADE_MEDIDA ,FORMA_COMPRA ,CODIGO_MARCA ,TIPO_PRODUTO ,UTILIZA_PRODUTO "
        ",SEQUENCIAL_LINHA ,MARGEM_VENDA ,METODO_CONVERSAO_UNIDADE ,OBRIGATORIO_CONTROLE_COTA "
        ",IMPRIME_INVENTARIO ,LOTE_VALIDADE_COMPRA ,SEQUENCIAL_GRUPO_ICMS ,ESPECIE_VOLUME "
        ",ID_TIPO_ITEM_EFD) VALUES (:CODIGO_FAMILIA ,:NOME ,:CODIGO_ALMOXARIFADO "
        ",:CLASSIFICACAO_XYZ ,:CODIGO_IDENTIFICACAO ,:APLICACAO_DIRETA ,:LEAD_TIME "
        ",:CODIGO_UNIDADE_MEDIDA ,:FORMA_COMPRA ,:CODIGO_MARCA ,:TIPO_PRODUTO ,:UTILIZA_PRODUTO "
        ",:SEQUENCIAL_LINHA ,:MARGEM_VENDA ,:METODO_CONVERSAO_UNIDADE ,:OBRIGATORIO_CONTROLE_COTA "
        ",:IMPRIME_INVENTARIO ,:LOTE_VALIDADE_COMPRA ,:SEQUENCIAL_GRUPO_ICMS ,:ESPECIE_VOLUME "
        ",:ID_TIPO_ITEM_EFD)");
    Upd_Familia.modifySql = QStringLiteral(
        "UPDATE QUELT_MAT.FAMILIA SET NOME = :NOME ,CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO "
        ",CLASSIFICACAO_XYZ = :CLASSIFICACAO_XYZ ,CODIGO_IDENTIFICACAO = :CODIGO_IDENTIFICACAO "
        ",APLICACAO_DIRETA = :APLICACAO_DIRETA ,LEAD_TIME = :LEAD_TIME ,CODIGO_UNIDADE_MEDIDA = "
        ":CODIGO_UNIDADE_MEDIDA ,FORMA_COMPRA = :FORMA_COMPRA ,CODIGO_MARCA = :CODIGO_MARCA "
        ",TIPO_PRODUTO = :TIPO_PRODUTO ,UTILIZA_PRODUTO = :UTILIZA_PRODUTO ,SEQUENCIAL_LINHA = "
        ":SEQUENCIAL_LINHA ,MARGEM_VENDA = :MARGEM_VENDA ,METODO_CONVERSAO_UNIDADE = "
        ":METODO_CONVERSAO_UNIDADE ,OBRIGATORIO_CONTROLE_COTA = :OBRIGATORIO_CONTROLE_COTA "
        ",IMPRIME_INVENTARIO = :IMPRIME_INVENTARIO ,LOTE_VALIDADE_COMPRA = :LOTE_VALIDADE_COMPRA "
        ",SEQUENCIAL_GRUPO_ICMS = :SEQUENCIAL_GRUPO_ICMS ,ESPECIE_VOLUME = :ESPECIE_VOLUME "
        ",ID_TIPO_ITEM_EFD = :ID_TIPO_ITEM_EFD WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA"
        // the change stamp compared in the update itself: a family someone else changed since
        // it was read is left as it is; the new stamp comes back for the next save
        " AND DATA_ALTERACAO IS NOT DISTINCT FROM :OLD_DATA_ALTERACAO AND USUARIO_ALTERACAO IS "
        "NOT DISTINCT FROM :OLD_USUARIO_ALTERACAO RETURNING DATA_ALTERACAO, USUARIO_ALTERACAO");
    // The refetch statement wraps the list query, so the single row read back by old code carries
    // the same joined name columns as the grid's rows.
    Upd_Familia.fetchRowSql = QStringLiteral("SELECT * FROM (") + QString::fromLatin1(kSqlFamilia) +
                              QStringLiteral(") X WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA");
    Upd_Familia.changedByField = QStringLiteral("USUARIO_ALTERACAO");
    Upd_Familia.changedAtField = QStringLiteral("DATA_ALTERACAO");
    Upd_Familia.deleteSql =
        QStringLiteral("delete from QUELT_MAT.FAMILIA where CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA");
    Q_Familia->setCachedUpdates(true);
    Q_Familia->setUpdateObject(&Upd_Familia);
    Q_Familia->keyFields = QStringLiteral("CODIGO_FAMILIA");
    Q_Familia->afterInsert = [this](db::Query& q) { Q_FamiliaAfterInsert(q); };
    Q_Familia->beforePost = [this](db::Query& q) { Q_FamiliaBeforePost(q); };
    // The family's own code and the codes of its identification and brand are typed as
    // positive whole numbers.
    for (const char* codigo : {"CODIGO_FAMILIA", "CODIGO_IDENTIFICACAO", "CODIGO_MARCA"})
        Q_Familia->fieldDef(QLatin1String(codigo)).code = true;
    DS_Familia = new ui::DataSource(Q_Familia, this);
    DS_Familia->setObjectName(QStringLiteral("DS_Familia"));
    DBGrid1->setDataSource(DS_Familia);
    // The grid only browses; every change goes through the detail editor.
    DBGrid1->setReadOnly(true);
    defineColunas();
    MainTable = Q_Familia;
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);

    using ui::guardedConnect;
    // A double-click presses the change button only when that button is enabled and visible, so
    // the grid never opens the editor when the button itself could not.
    guardedConnect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    guardedConnect(DBGrid1, &ui::DBGrid::titleClicked, this,
                   [this](int c) { DBGrid1TitleClick(c); });

    // FormDestroy deletes the editor and nulls the pointer; the query hooks test detalhe before
    // using it.
    detalhe = new TF_Familia_Detalhe(DS_Familia, this);
}

TF_Familia::~TF_Familia() {
    // The qualified call runs this class's own FormDestroy through ui::guard.
    ui::guard([&] { TF_Familia::FormDestroy(); });
}

// Two columns: the code at width 80 and the stretching name at 380. They are rebuilt on each
// language change so their captions take the new translation.
void TF_Familia::defineColunas() {
    ui::GridColumn codigo;
    codigo.fieldName = QStringLiteral("CODIGO_FAMILIA");
    codigo.caption = tr("Código");
    codigo.width = 80;
    ui::GridColumn nome;
    nome.fieldName = QStringLiteral("NOME");
    nome.caption = tr("Nome");
    nome.width = 380;
    nome.stretch = true;
    DBGrid1->setColumns({codigo, nome});
}

void TF_Familia::changeEvent(QEvent* event) {
    TF_EntryGrid2::changeEvent(event);
    // On a language change the client area is retranslated, the window takes the client's title
    // and the columns are rebuilt with translated captions.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(clientArea());
        setWindowTitle(clientArea()->windowTitle());
        defineColunas();
    }
}

void TF_Familia::FormDestroy() {
    // The base's teardown runs before the editor is freed. The pointer is then cleared, so a
    // second call deletes nothing.
    TF_EntryGrid2::FormDestroy();
    delete detalhe;
    detalhe = nullptr;
}

// --- record actions ----------------------------------------------------------------------------

void TF_Familia::B_NovoClick() {
    // Tipo_Operacao "I" is set before NovoRegistro, so it already holds while the editor works on
    // the new record.
    detalhe->Tipo_Operacao = QStringLiteral("I");
    detalhe->NovoRegistro(*Q_Familia);
}

void TF_Familia::B_AlteraClick() {
    // The base handler runs first. The editor opens with "U" only when the query is open and has a
    // row.
    TF_EntryGrid2::B_AlteraClick();
    if (!Q_Familia->active() || Q_Familia->isEmpty()) return;
    detalhe->Tipo_Operacao = QStringLiteral("U");
    detalhe->AlteraRegistro(*Q_Familia);
}

void TF_Familia::B_ExcluiClick() {
    TF_EntryGrid2::B_ExcluiClick();
    // Same guard as for a change: nothing reaches the editor's delete without an open query
    // holding a row.
    if (!Q_Familia->active() || Q_Familia->isEmpty()) return;
    detalhe->ExcluiRegistro(*Q_Familia);
}

void TF_Familia::B_PrintClick() {
    // The base print works on Grid, so Grid is pointed at this screen's grid first.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

void TF_Familia::DBGrid1DblClick() {
    if (B_Altera->isEnabled() && B_Altera->isVisible()) B_Altera->click();
}

// Sorting by the clicked title is left to the shared framework routine.
void TF_Familia::DBGrid1TitleClick(int column) { framework::OrdenaPorColuna(DBGrid1, column); }

// --- completion from the material editor ------------------------------------------------------

bool TF_Familia::ValidarAbrirModoEdicao(const QVariant& codigoFamilia) {
    // Narrows Q_Familia to one family by wrapping its current SQL and binding the code; a null
    // code binds as null. Returns false when no family answers or when all eight references that
    // beforePost requires are filled. Otherwise the editor switches to completion mode and opens
    // the family for change. Any exception is swallowed and the current value of aberto is
    // returned.
    bool aberto = false;
    try {
        Q_Familia->close();
        Q_Familia->setSql(QStringLiteral("SELECT * FROM (") + Q_Familia->sqlText() +
                          QStringLiteral(") X WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA"));
        db::Param& codigo = Q_Familia->paramByName(QStringLiteral("CODIGO_FAMILIA"));
        if (codigoFamilia.isNull())
            codigo.clear();
        else
            codigo.setAsFloat(codigoFamilia.toDouble());
        // Opened in a savepoint, so a failure lands in the catch below without ending the caller's
        // transaction.
        Q_Familia->openInSavepoint();
        if (Q_Familia->isEmpty()) return false;
        bool completa = true;
        for (const char* nome : {"CODIGO_IDENTIFICACAO", "CODIGO_MARCA", "CODIGO_UNIDADE_MEDIDA",
                                 "CODIGO_ALMOXARIFADO", "CODIGO_TIPO_EFD", "CODIGO_LINHA",
                                 "CODIGO_GRUPO_ICMS", "ESPECIE_VOLUME"})
            completa = completa && !vazio(Q_Familia->fieldByName(QLatin1String(nome)));
        // Nothing to complete: the query stays filtered to this family and no editor opens.
        if (completa) return false;
        detalhe->modoCompletar();
        // Set before AlteraRegistro, so the function still returns true when the editor's call
        // throws.
        aberto = true;
        detalhe->AlteraRegistro(*Q_Familia);
    } catch (...) {
        // The material editor goes on whatever happened here.
    }
    return aberto;
}

// --- the record's rules -------------------------------------------------------------------------

void TF_Familia::Q_FamiliaAfterInsert(db::Query& q) {
    // Fills a new family's defaults: a code from sequence quelt_mat.sq_familia, XYZ class "X",
    // purchase form "PC", conversion method "E", inventory printing 1, and the remaining flags and
    // lead time 0. The sequence value is taken at insert time, and a PostgreSQL sequence does not
    // roll back, so a cancelled family still uses up its code.
    auto f = [&q](const char* nome) -> db::Field& { return q.fieldByName(QLatin1String(nome)); };
    f("CODIGO_FAMILIA")
        .setValue(database::ProximaSequencia(QStringLiteral("quelt_mat.sq_familia")));
    f("CLASSIFICACAO_XYZ").setValue(QStringLiteral("X"));
    f("APLICACAO_DIRETA").setValue(0.0);
    f("FORMA_COMPRA").setValue(QStringLiteral("PC"));
    f("LEAD_TIME").setValue(0.0);
    f("METODO_CONVERSAO_UNIDADE").setValue(QStringLiteral("E"));
    f("UTILIZA_PRODUTO").setValue(0.0);
    f("OBRIGATORIO_CONTROLE_COTA").setValue(0.0);
    f("IMPRIME_INVENTARIO").setValue(1.0);
    f("LOTE_VALIDADE_COMPRA").setValue(0.0);
    // Every new family sets the editor's EnviaWebHooks flag to "S" whenever the editor exists.
    if (detalhe) detalhe->EnviaWebHooks = QStringLiteral("S");
}

void TF_Familia::Q_FamiliaBeforePost(db::Query& q) {
    // 1. With the register of products and supplies active, the defaults a new material needs.
    const QVariant ativa = database::ValorConfig(QStringLiteral("ATIVA_CAD_PRODUTO_SUPRIMENTO"));
    // A null configuration, or any value other than 1, skips the required checks, so a family can
    // then be saved with empty references.
    if (!ativa.isNull() && ativa.toDouble() == 1) {
        struct Obrigatorio {
            const char* campo;
            QString mensagem;
            QWidget* controle;
        };
        ::Ui::TF_Familia_Detalhe* c = detalhe ? &detalhe->controls() : nullptr;
        const Obrigatorio obrigatorios[] = {
            {"CODIGO_IDENTIFICACAO",
             tr("Atenção! É Obrigatório informar a Identificação. Por favor verifique!"),
             c ? c->DBEdit4 : nullptr},
            {"CODIGO_MARCA", tr("Atenção! É Obrigatório informar a Marca. Por favor verifique!"),
             c ? c->DBEdit1 : nullptr},
            {"CODIGO_UNIDADE_MEDIDA",
             tr("Atenção! É Obrigatório informar a Unidade Medida. Por favor verifique!"),
             c ? c->DBEdit6 : nullptr},
            {"CODIGO_ALMOXARIFADO",
             tr("Atenção! É Obrigatório informar o Almoxarifado. Por favor verifique!"),
             c ? c->DBEdit5 : nullptr},
            {"CODIGO_TIPO_EFD",
             tr("Atenção! É Obrigatório informar o Tipo EFD. Por favor verifique!"),
             c ? c->edtTipoEFD : nullptr},
            {"CODIGO_LINHA", tr("Atenção! É Obrigatório informar a Linha Por favor verifique!"),
             c ? c->edtLinha : nullptr},
            {"CODIGO_GRUPO_ICMS",
             tr("Atenção! É Obrigatório informar o Grupo ICMS. Por favor verifique!"),
             c ? c->edtGrupoICMS : nullptr},
            {"ESPECIE_VOLUME",
             tr("Atenção! É Obrigatório informar a Espécie Volume. Por favor verifique!"),
             c ? c->edtEspecieVolume : nullptr},
        };
        // The first empty field in table order decides the outcome. It shows its one message,
        // focuses its control only when the editor is visible, and throws SilentAbort to leave the
        // post. For example, a family missing both brand and line reports only the brand.
        for (const Obrigatorio& o : obrigatorios) {
            if (!vazio(q.fieldByName(QLatin1String(o.campo)))) continue;
            ui::showInformation(o.mensagem);
            if (detalhe && o.controle && detalhe->isVisible()) detalhe->focaCampo(o.controle);
            throw ui::SilentAbort();
        }
    }

    // 2. A new name is pushed with the save.
    const db::Field& nome = q.fieldByName(QStringLiteral("NOME"));
    // The name counts as changed when its text differs from the old value's text, or when exactly
    // one of the two is null. The null test covers a change between null and a value whose text
    // alone would look the same.
    if (detalhe && (nome.toText(nome.value()) != nome.toText(nome.oldValue()) ||
                    nome.isNull() != nome.oldValue().isNull()))
        detalhe->EnviaWebHooks = QStringLiteral("S");
}

}  // namespace trevalto::families

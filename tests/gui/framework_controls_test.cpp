// Data-aware controls and the read-only grid over a query of the fixture register: values flow
// from the record to the controls and back, edits write when left, the grid follows the query
// and sorts, filters, draws and sums.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

#include "framework_fixture.h"
#include "framework_harness.h"
#include "platform/db/Error.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/SilentAbort.h"
#include "support/TestDb.h"

using namespace trevalto;

namespace {

class ControlsTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        test::qtApp();
        exec(QString::fromUtf8(test::kFixtureSql));
        upd = test::produtoUpdateSql();
        q = std::make_unique<db::Query>(*db);
        q->setSql(QString::fromLatin1(test::kProdutoSql));
        q->paramByName(QStringLiteral("EMPRESA")).setAsFloat(1);
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        q->open();
        q->fieldByName(QStringLiteral("PRECO")).displayFormat = QStringLiteral(",0.00");
        form = std::make_unique<QWidget>();
        form->resize(520, 420);
        source = new ui::DataSource(q.get(), form.get());
    }
    void TearDown() override {
        form.reset();
        q.reset();
        test::DbTest::TearDown();
    }

    db::Field& field(const char* name) { return q->fieldByName(QString::fromLatin1(name)); }
    template <typename T>
    T* add(const char* fieldName, QFormLayout* layout, const char* label) {
        auto* w = new T(form.get());
        w->setObjectName(QString::fromLatin1(fieldName));
        w->setDataField(QString::fromLatin1(fieldName));
        w->setDataSource(source);
        layout->addRow(QString::fromUtf8(label), w);  // the source is UTF-8: "Preço"
        return w;
    }

    db::UpdateSql upd;
    std::unique_ptr<db::Query> q;
    std::unique_ptr<QWidget> form;
    ui::DataSource* source = nullptr;
};

// ---- edits ----------------------------------------------------------------------------------

TEST_F(ControlsTest, EditShowsTheFieldAndWritesWhatIsTypedWhenLeft) {
    // Every control the test adds is a child of the form, so TearDown frees them with it.
    auto* layout = new QFormLayout(form.get());
    // The earlier control in the layout; test::showActive may give it the first focus, so later
    // focus moves can count exits.
    auto* nome = add<ui::DBEdit>("NOME", layout, "Nome");
    auto* preco = add<ui::DBEdit>("PRECO", layout, "Preço");
    // An unbound plain edit, used only as somewhere to move the focus so the data edits are left
    // and write.
    auto* outro = new QLineEdit(form.get());
    layout->addRow(QStringLiteral("Outro"), outro);
    nome->setCharCase(ui::DBEdit::UpperCase);
    int exits = 0;
    // The hook runs each time the edit is left, after its text has gone to the field.
    nome->onExit = [&] { ++exits; };
    test::showActive(*form);
    // last() goes to the fifth and final fixture row; the controls reload from it through the data
    // source.
    q->last();  // CIMENTO, 1234,56

    EXPECT_EQ(nome->text(), "CIMENTO");
    // The field's ",0.00" format from SetUp gives 1234.56 a thousands separator and two decimals.
    EXPECT_EQ(preco->text(), "1.234,56") << "display text while not focused";
    // On focus the edit swaps the formatted text for the plain edit text, so the user never edits
    // the separators.
    test::focusTo(preco);
    EXPECT_EQ(preco->text(), "1234,56") << "edit text while focused";
    test::focusTo(outro);
    EXPECT_EQ(preco->text(), "1.234,56");

    EXPECT_EQ(nome->maxLength(), 30) << "limited to the column's length";
    // The focus moves above left the name edit and may have run the hook, so the count restarts
    // here.
    exits = 0;
    // Selecting all first makes the typed text replace the whole value instead of being inserted
    // into it.
    nome->selectAll();
    test::typeText(nome, QStringLiteral("cal"));
    EXPECT_EQ(nome->text(), "CAL") << "typed in upper case";
    EXPECT_EQ(q->state(), db::DataSetState::Edit) << "typing puts the record into edit";
    // The record is already in edit, but the field still holds the old value until the edit loses
    // focus.
    EXPECT_EQ(field("NOME").asString(), "CIMENTO") << "the field takes the text only when left";
    EXPECT_EQ(exits, 0);
    test::focusTo(outro);
    EXPECT_EQ(field("NOME").asString(), "CAL");
    EXPECT_EQ(exits, 1);

    test::focusTo(preco);
    preco->selectAll();
    // The comma is the decimal mark here, so "10,5" is read as 10.5; once left, ",0.00" shows it
    // as "10,50" (no thousands part below 1000).
    test::typeText(preco, QStringLiteral("10,5"));
    test::focusTo(outro);
    EXPECT_DOUBLE_EQ(field("PRECO").asFloat(), 10.5);
    EXPECT_EQ(preco->text(), "10,50");
    test::screenshot(*form, QStringLiteral("DBEdit"));

    // Scrolling shows the next record; cancelling the edit shows the saved values again.
    q->cancel();
    // cancel() drops both typed values; the controls reload the record, and CIMENTO shows again.
    EXPECT_EQ(nome->text(), "CIMENTO");
    q->first();
    EXPECT_EQ(nome->text(), "PARAFUSO");
}

// How an edit looks: the colour of its panel at a point away from the text, and the lightness
// of its darkest text pixel (its frame left out).
struct Look {
    QColor panel;
    // Starts at the highest lightness so that any pixel scanned can only lower it.
    int darkest = 255;
};

// Grabs the widget's picture, samples the panel colour at the given point, then scans every pixel
// for the lowest lightness.
Look lookOf(QWidget* w, QPoint panelAt) {
    const QImage image = test::picture(w);
    Look l;
    l.panel = image.pixelColor(panelAt);
    // A 4-pixel inset on each side keeps the frame out of the scan, so only the panel and the text
    // can set the darkest value.
    const QRect inner = image.rect().adjusted(4, 4, -4, -4);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            l.darkest = std::min(l.darkest, image.pixelColor(x, y).lightness());
    return l;
}

// A close and an open each announce their rows to the controls, the open once more after its
// own handlers ran; not again for the state that came with the rows.
TEST_F(ControlsTest, CloseAndOpenLoadTheControlsOnlyForWhatChanged) {
    auto* layout = new QFormLayout(form.get());
    auto* nome = add<ui::DBEdit>("NOME", layout, "Nome");
    // Counts every recordChanged the data source emits; each one reloads the bound controls.
    int loads = 0;
    const auto counting =
        QObject::connect(source, &ui::DataSource::recordChanged, [&] { ++loads; });
    // Record numbers start at 1; record 3 is OLEO LUBRIFICANTE.
    q->setRecNo(3);
    ASSERT_EQ(nome->text(), "OLEO LUBRIFICANTE");
    loads = 0;
    // A close must empty the controls with exactly one load, not one per state step.
    q->close();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(nome->text(), "");
    loads = 0;
    // Runs inside open(); by then the first row must already be shown, and clearing the display
    // format here is what the second load picks up.
    q->afterOpen = [&](db::Query& opened) {
        EXPECT_EQ(nome->text(), "PARAFUSO") << "the rows are shown before the handler runs";
        opened.fieldByName(QStringLiteral("NOME")).displayFormat.clear();
    };
    q->open();
    // Two loads: one when the rows arrive, one after afterOpen so any changes the handler made are
    // shown.
    EXPECT_EQ(loads, 2) << "the rows, then the current record after the open's handlers";
    EXPECT_EQ(nome->text(), "PARAFUSO");
    // The state changes that come alone still load the controls.
    q->edit();
    field("NOME").setValue(QStringLiteral("PARAFUSO SEXTAVADO"));
    loads = 0;
    q->cancel();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(nome->text(), "PARAFUSO");
    // The lambda refers to the local counter, and the data source lives until TearDown, so the
    // connection is cut before the counter goes out of scope.
    QObject::disconnect(counting);
}

// A control finds its field again in every open: a statement that drops the column, moves it,
// or a control bound to another field.
TEST_F(ControlsTest, ControlsFindTheirFieldAnewAtEveryOpen) {
    auto* layout = new QFormLayout(form.get());
    auto* nome = add<ui::DBEdit>("NOME", layout, "Nome");
    ASSERT_EQ(nome->text(), "PARAFUSO");
    // Each case is a column list for the query and the text the name edit should then show.
    struct Case {
        const char* columns;
        const char* shown;
    } const cases[] = {
        {"p.codigo, p.tipo", ""},
        {"p.tipo, p.nome", "PARAFUSO"},
        {"p.codigo, p.unidade AS nome", "UN"},
        {"p.nome, p.codigo", "PARAFUSO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        // Only the select list changes; the filter and order stay the same, so the first row is
        // still code 1 in each case.
        q->setSql(QStringLiteral("SELECT %1 FROM fw_teste.produto p WHERE p.empresa = :EMPRESA "
                                 "ORDER BY p.codigo")
                      .arg(QLatin1String(c.columns)));
        q->open();
        // With no NOME column the edit is empty; when NOME moves, or another column is renamed to
        // it, the edit follows the name and not the position.
        EXPECT_EQ(nome->text(), c.shown);
    }
    // Rebinding alone reloads the edit from the new field, with no reopen; the current row's code
    // is 1.
    nome->setDataField(QStringLiteral("CODIGO"));
    EXPECT_EQ(nome->text(), "1");
}

TEST_F(ControlsTest, ReadOnlyEditsLookReadOnlyAndStayLegibleUnlikeDisabledOnes) {
    auto* layout = new QFormLayout(form.get());
    // The field is made read-only before binding, so this edit never gets setReadOnly and must
    // look read-only from its field alone.
    field("UNIDADE").readOnly = true;
    auto* editable = add<ui::DBEdit>("NOME", layout, "Editável");
    auto* frozen = add<ui::DBEdit>("CODIGO", layout, "Código congelado");
    frozen->setReadOnly(true);
    auto* readOnlyField = add<ui::DBEdit>("UNIDADE", layout, "Campo só de leitura");
    auto* disabled = add<ui::DBEdit>("DESCRICAO_UNIDADE", layout, "Desabilitado");
    disabled->setEnabled(false);
    auto* memo = add<ui::DBMemo>("OBSERVACAO", layout, "Observação");
    memo->setReadOnly(true);
    // An unbound numeric edit, included to check that the read-only look is not only for data
    // controls.
    auto* number = new ui::TNumEdit(form.get());
    layout->addRow(QStringLiteral("Número"), number);
    number->setValue(1234.5);
    number->setReadOnly(true);
    q->setRecNo(2);  // ARRUELA, UN, LOTE ANTIGO
    test::showActive(*form);
    test::screenshot(*form, QStringLiteral("DBEdit_somente_leitura"));

    // A point 8 pixels in from the right edge, halfway down, lies on the panel clear of
    // left-aligned text.
    const auto rightOf = [](QWidget* w) { return QPoint(w->width() - 8, w->height() / 2); };
    const Look plain = lookOf(editable, rightOf(editable));
    // This sets the baseline: the editable edit's panel colour and proof that its text is drawn
    // dark.
    ASSERT_LT(plain.darkest, 100) << "text of an editable edit";
    struct Case {
        const char* what;
        QWidget* edit;
        QPoint panelAt;
    } const readOnly[] = {
        {"frozen code", frozen, rightOf(frozen)},
        {"edit of a read-only field", readOnlyField, rightOf(readOnlyField)},
        {"read-only memo", memo, QPoint(memo->width() - 8, memo->height() - 8)},
        {"read-only number (right-aligned)", number, QPoint(8, number->height() / 2)},
    };
    for (const Case& c : readOnly) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ui::looksReadOnly(c.edit));
        const Look l = lookOf(c.edit, c.panelAt);
        EXPECT_NE(l.panel, plain.panel) << "not the white of an edit one can type into";
        EXPECT_LT(l.darkest, 100) << "the text keeps its colour";
    }
    EXPECT_FALSE(ui::looksReadOnly(editable));
    const Look grey = lookOf(disabled, rightOf(disabled));
    const Look frozenLook = lookOf(frozen, rightOf(frozen));
    // Disabled text must be at least 60 lightness steps paler than the read-only text next to it.
    EXPECT_GT(grey.darkest, frozenLook.darkest + 60)
        << "a disabled edit greys its text; a read-only one does not";

    // The look follows the state both ways.
    frozen->setReadOnly(false);
    // Once writable again, the edit's panel colour goes back to that of an editable edit.
    EXPECT_EQ(lookOf(frozen, rightOf(frozen)).panel, plain.panel);
    memo->setReadOnly(false);
    EXPECT_FALSE(ui::looksReadOnly(memo));
    EXPECT_EQ(lookOf(memo, QPoint(memo->width() - 8, memo->height() - 8)).panel, plain.panel);
}

// A limit set before binding that is below the column's length of 30 must not be widened to the
// column's length on binding.
TEST_F(ControlsTest, DesignLengthLimitIsKeptWhenShorterThanTheColumn) {
    auto* layout = new QFormLayout(form.get());
    auto* nome = new ui::DBEdit(form.get());
    nome->setMaxLength(10);  // as a .ui would set it
    nome->setDataField(QStringLiteral("NOME"));
    nome->setDataSource(source);
    layout->addRow(nome);
    EXPECT_EQ(nome->maxLength(), 10);
}

TEST_F(ControlsTest, FailingExitHookKeepsTheFocusAndValueStaysInTheRecord) {
    auto* layout = new QFormLayout(form.get());
    auto* unidade = add<ui::DBEdit>("UNIDADE", layout, "Unidade");
    auto* outro = new QLineEdit(form.get());
    layout->addRow(outro);
    test::ScriptedDialogsScope dialogs;
    // The hook aborts with a message, as a validation does, after the typed value has already
    // reached the field.
    unidade->onExit = [&] {
        ui::abortWith(ui::MessageKind::Information, QStringLiteral("Unidade não cadastrada!"));
    };
    test::showActive(*form);
    test::focusTo(unidade);
    unidade->selectAll();
    test::typeText(unidade, QStringLiteral("ZZ"));
    test::focusTo(outro);
    // Lets the queued dialog and the return of the focus happen before the checks.
    QApplication::processEvents();
    EXPECT_EQ(dialogs->texts(), QStringList{"Unidade não cadastrada!"});
    EXPECT_TRUE(unidade->hasFocus()) << "the edit takes the focus back";
    // The edit records that its last exit failed, next to keeping the focus.
    EXPECT_TRUE(unidade->exitFailed);
    // The abort does not undo the write: the field keeps what was typed.
    EXPECT_EQ(field("UNIDADE").asString(), "ZZ");
}

TEST_F(ControlsTest, TypingIntoAReadOnlyFieldOrWithoutAutoEditChangesNothing) {
    auto* layout = new QFormLayout(form.get());
    auto* nome = add<ui::DBEdit>("NOME", layout, "Nome");
    test::showActive(*form);
    // With the field read-only the keystroke is dropped, and the record does not go into edit.
    field("NOME").readOnly = true;
    test::typeText(nome, QStringLiteral("X"));
    EXPECT_EQ(nome->text(), "PARAFUSO");
    EXPECT_EQ(q->state(), db::DataSetState::Browse);

    field("NOME").readOnly = false;
    // With auto-edit off, typing in browse state is dropped as well, so the record stays in
    // browse.
    source->setAutoEdit(false);
    test::typeText(nome, QStringLiteral("X"));
    EXPECT_EQ(nome->text(), "PARAFUSO");
    EXPECT_EQ(q->state(), db::DataSetState::Browse);
}

// updateRecord is the step to call before saving, so that a value still being typed reaches the
// record.
TEST_F(ControlsTest, UpdateRecordWritesTheEditThatStillHasTheFocus) {
    auto* layout = new QFormLayout(form.get());
    auto* nome = add<ui::DBEdit>("NOME", layout, "Nome");
    auto* memo = add<ui::DBMemo>("OBSERVACAO", layout, "Observação");
    test::showActive(*form);
    test::focusTo(memo);
    test::typeText(memo, QStringLiteral("NOVO"));
    // Moving the focus to the name edit makes the memo write its text.
    test::focusTo(nome);  // the memo writes when left
    EXPECT_EQ(field("OBSERVACAO").asString(), "NOVO");
    nome->selectAll();
    test::typeText(nome, QStringLiteral("PREGO"));
    EXPECT_TRUE(nome->modified());
    // Writes the focused edit's pending text into the field and clears its modified flag, without
    // moving the focus.
    ui::DataSource::updateRecord(*q);
    EXPECT_EQ(field("NOME").asString(), "PREGO");
    EXPECT_FALSE(nome->modified());
    q->post();
    // With cached updates the post keeps the change in the cache and marks the row as modified.
    EXPECT_EQ(q->updateStatus(), db::UpdateStatus::Modified);
}

TEST_F(ControlsTest, DateEditTypesThroughItsMaskAndRefusesAnInvalidDate) {
    auto* layout = new QFormLayout(form.get());
    auto* cadastro = add<ui::DBDateEdit>("CADASTRO", layout, "Cadastro");
    auto* outro = new QLineEdit(form.get());
    layout->addRow(outro);
    test::ScriptedDialogsScope dialogs;
    test::showActive(*form);
    // The stored date is shown as day/month/year.
    EXPECT_EQ(cadastro->text(), "10/01/2024");
    EXPECT_EQ(cadastro->date(), QDate(2024, 1, 10));

    test::focusTo(cadastro);
    cadastro->selectAll();
    // Only digits are typed; the mask supplies the slashes, so "25122024" becomes 25/12/2024.
    test::typeText(cadastro, QStringLiteral("25122024"));
    test::focusTo(outro);
    EXPECT_EQ(field("CADASTRO").value().toDate(), QDate(2024, 12, 25));

    test::focusTo(cadastro);
    cadastro->selectAll();
    // 31 February does not exist, so leaving the edit must fail.
    test::typeText(cadastro, QStringLiteral("31022024"));
    test::focusTo(outro);
    QApplication::processEvents();
    ASSERT_EQ(dialogs->messages().size(), 1u);
    // The message names the invalid date as it was shown in the edit.
    EXPECT_TRUE(dialogs->texts()[0].contains("31/02/2024"));
    EXPECT_TRUE(cadastro->hasFocus());
    // The refused date is not written, so the field keeps the last valid one.
    EXPECT_EQ(field("CADASTRO").value().toDate(), QDate(2024, 12, 25));

    cadastro->selectAll();
    // Deleting the whole selection blanks the mask, which counts as no date.
    test::pressKey(Qt::Key_Delete);
    EXPECT_TRUE(cadastro->isBlank());
    test::focusTo(outro);
    EXPECT_TRUE(field("CADASTRO").isNull()) << "a blank date is null";

    // A date edit with no data source starts blank and still takes and returns dates.
    ui::DBDateEdit unbound;
    EXPECT_TRUE(unbound.isBlank());
    unbound.setDate(QDate(2023, 5, 1));
    EXPECT_FALSE(unbound.isBlank());
    EXPECT_EQ(unbound.date(), QDate(2023, 5, 1));
}

// ---- choices --------------------------------------------------------------------------------

TEST_F(ControlsTest, CheckBoxRadioGroupAndLookupComboWriteTheirValuesAtOnce) {
    auto* layout = new QFormLayout(form.get());
    auto* ativo = add<ui::DBCheckBox>("ATIVO", layout, "Ativo");
    ativo->setText(QStringLiteral("Ativo"));
    // The field stores "S" for checked and "N" for unchecked, not a boolean.
    ativo->setValueChecked(QStringLiteral("S"));
    ativo->setValueUnchecked(QStringLiteral("N"));
    auto* tipo = add<ui::DBRadioGroup>("TIPO", layout, "Tipo");
    tipo->setTitle(QStringLiteral("Tipo"));
    tipo->setItems({QStringLiteral("Material"), QStringLiteral("Serviço")});
    // Values line up with items by position: the first button stores "M", the second "S".
    tipo->setValues({QStringLiteral("M"), QStringLiteral("S")});
    tipo->setColumns(2);
    auto* unidade = add<ui::DBLookupComboBox>("UNIDADE", layout, "Unidade");
    // The field holds the key column (CODIGO), and the combo shows the list column (DESCRICAO) for
    // it.
    unidade->setKeyField(QStringLiteral("CODIGO"));
    unidade->setListField(QStringLiteral("DESCRICAO"));
    unidade->setListSql(
        QStringLiteral("SELECT codigo, descricao FROM fw_teste.unidade ORDER BY descricao"));
    // A read-only label showing a related field of the same record, so it changes when the record
    // does.
    auto* descricao = add<ui::DBText>("DESCRICAO_UNIDADE", layout, "Descrição");
    std::vector<int> clicked;
    // Connected with the form as context, so the connection ends when the form is freed.
    ui::guardedConnect(tipo, &ui::DBRadioGroup::itemClicked, form.get(),
                       [&](int i) { clicked.push_back(i); });
    test::showActive(*form);

    // PARAFUSO: S, M, UN
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(tipo->itemIndex(), 0);
    // The combo finds the key UN in its list and shows that row's description.
    EXPECT_EQ(unidade->currentText(), "UNIDADE");
    EXPECT_EQ(descricao->text(), "UNIDADE");
    test::screenshot(*form, QStringLiteral("DBControls"));

    // A click writes the unchecked value at once, with no focus change.
    ativo->click();
    EXPECT_EQ(field("ATIVO").asString(), "N");
    tipo->button(1)->click();
    EXPECT_EQ(field("TIPO").asString(), "S");
    // A real click also emits itemClicked with the button's position.
    EXPECT_EQ(clicked, std::vector<int>{1});
    const int kg = unidade->findText(QStringLiteral("QUILOGRAMA"));
    unidade->setCurrentIndex(kg);
    // Setting the index and emitting activated copies what a user's pick in the list does.
    emit unidade->activated(kg);
    // QUILOGRAMA's key is written, not the text shown.
    EXPECT_EQ(field("UNIDADE").asString(), "KG");
    q->post();

    // ARRUELA: N -> unchecked; MANUTENCAO: service, no unit.
    q->setRecNo(2);
    EXPECT_FALSE(ativo->isChecked());
    q->setRecNo(4);
    EXPECT_EQ(tipo->itemIndex(), 1);
    // A null unit matches no list row, so the combo selects nothing and the label is empty.
    EXPECT_EQ(unidade->currentIndex(), -1);
    EXPECT_EQ(descricao->text(), "");

    // A value that matches no item selects none; a read-only group refuses the click.
    q->edit();
    field("TIPO").setValue(QStringLiteral("X"));
    // A stored value that matches none of the values clears the group's selection.
    EXPECT_EQ(tipo->itemIndex(), -1);
    tipo->setReadOnly(true);
    tipo->button(0)->click();
    // The read-only group leaves both the field and its selection unchanged, and emits no
    // itemClicked.
    EXPECT_EQ(field("TIPO").asString(), "X");
    EXPECT_EQ(tipo->itemIndex(), -1);
    EXPECT_EQ(clicked.size(), 1u);
}

// A value set by code reaches the field as the user's change does (at once, the user being in
// another control) and runs the same click handlers; showing another record writes nothing and
// runs none.
TEST_F(ControlsTest, ValuesSetByCodeReachTheFieldAsTheUsersChangesDo) {
    auto* layout = new QFormLayout(form.get());
    auto* nome = add<ui::DBEdit>("NOME", layout, "Nome");
    nome->setCharCase(ui::DBEdit::UpperCase);
    auto* ativo = add<ui::DBCheckBox>("ATIVO", layout, "Ativo");
    ativo->setValueChecked(QStringLiteral("S"));
    ativo->setValueUnchecked(QStringLiteral("N"));
    auto* tipo = add<ui::DBRadioGroup>("TIPO", layout, "Tipo");
    tipo->setItems({QStringLiteral("Material"), QStringLiteral("Serviço")});
    tipo->setValues({QStringLiteral("M"), QStringLiteral("S")});
    auto* unidade = add<ui::DBLookupComboBox>("UNIDADE", layout, "Unidade");
    unidade->setKeyField(QStringLiteral("CODIGO"));
    unidade->setListField(QStringLiteral("DESCRICAO"));
    unidade->setListSql(
        QStringLiteral("SELECT codigo, descricao FROM fw_teste.unidade ORDER BY descricao"));
    auto* observacao = add<ui::DBMemo>("OBSERVACAO", layout, "Observação");
    auto* outro = new QLineEdit(form.get());
    layout->addRow(QStringLiteral("Outro"), outro);
    int cliquesAtivo = 0;
    std::vector<int> cliquesTipo;
    ui::guardedConnect(ativo, &QCheckBox::clicked, form.get(), [&] { ++cliquesAtivo; });
    ui::guardedConnect(tipo, &ui::DBRadioGroup::itemClicked, form.get(),
                       [&](int i) { cliquesTipo.push_back(i); });
    test::showActive(*form);
    // The focus stays on the plain edit, so none of the data controls is the one being left.
    test::focusTo(outro);

    // Moving through records loads new values into every control, which must not count as a
    // change.
    q->setRecNo(4);  // MANUTENCAO: a service without unit
    q->setRecNo(1);  // PARAFUSO: S, M, UN
    EXPECT_EQ(q->state(), db::DataSetState::Browse) << "showing a record writes nothing";
    EXPECT_EQ(cliquesAtivo, 0);
    EXPECT_TRUE(cliquesTipo.empty());

    const struct {
        const char* campo;
        std::function<void()> define;
        const char* valor;
    } casos[] = {
        {"NOME", [&] { nome->setText(QStringLiteral("porca sextavada")); }, "PORCA SEXTAVADA"},
        {"ATIVO", [&] { ativo->setChecked(false); }, "N"},
        {"TIPO", [&] { tipo->setItemIndex(1); }, "S"},
        {"TIPO", [&] { tipo->button(0)->setChecked(true); }, "M"},
        {"UNIDADE",
         [&] { unidade->setCurrentIndex(unidade->findText(QStringLiteral("QUILOGRAMA"))); }, "KG"},
        {"OBSERVACAO", [&] { observacao->setPlainText(QStringLiteral("LOTE NOVO")); }, "LOTE NOVO"},
        {"TIPO", [&] { tipo->setItemIndex(-1); }, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        c.define();
        EXPECT_TRUE(q->modifying()) << "the record went into edit";
        EXPECT_EQ(field(c.campo).asString(), c.valor);
    }
    // Only the checkbox case counts as its click, so setting its state by code ran the click
    // handler exactly once.
    EXPECT_EQ(cliquesAtivo, 1);
    // Button 1 from setItemIndex(1), then button 0 from setChecked; clearing to -1 emits nothing.
    EXPECT_EQ(cliquesTipo, (std::vector<int>{1, 0}));
    // None of the settings moved the focus away from the plain edit.
    EXPECT_EQ(QApplication::focusWidget(), outro);

    // A read-only group refuses a value set by code as it refuses the click.
    tipo->setReadOnly(true);
    // Setting the index from code is refused the same way a click is: the field stays empty and no
    // click is reported.
    tipo->setItemIndex(1);
    EXPECT_EQ(field("TIPO").asString(), "");
    EXPECT_EQ(tipo->itemIndex(), -1);
    EXPECT_EQ(cliquesTipo.size(), 2u);
}

// A character outside the basic plane typed into an edit is kept whole, or not at all when the
// column has no room left for both its halves.
TEST_F(ControlsTest, CharactersOutsideTheBasicPlaneAreTypedWhole) {
    auto* layout = new QFormLayout(form.get());
    auto* nome = add<ui::DBEdit>("NOME", layout, "Nome");  // varchar(30)
    auto* outro = new QLineEdit(form.get());
    layout->addRow(QStringLiteral("Outro"), outro);
    test::showActive(*form);
    // One code point that UTF-16 stores as two units, so each copy takes two of the column's 30.
    const QString emoji = QString::fromUtf8("\U0001F529");
    // 10 and 28 X's leave room for both units (12 and 30 of 30); 29 leaves one, so the character
    // must be dropped, not split.
    for (const int antes : {10, 28, 29}) {
        SCOPED_TRACE(antes);
        test::focusTo(nome);
        nome->selectAll();
        // Clears the edit so each round starts from an empty name.
        test::pressKey(Qt::Key_Delete);
        test::typeText(nome, QString(antes, 'X') + emoji);
        test::focusTo(outro);
        // The expected value adds the character only when both of its units fit in 30.
        EXPECT_EQ(field("NOME").asString(), QString(antes, 'X') + (antes + 2 <= 30 ? emoji : ""));
    }
}

// ---- grid -----------------------------------------------------------------------------------

class GridTest : public ControlsTest {
protected:
    // Places the grid alone in a vertical layout on the form, declares five columns, binds it to
    // the source and shows the form.
    void SetUp() override {
        ControlsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto* layout = new QVBoxLayout(form.get());
        grid = new ui::DBGrid(form.get());
        grid->setObjectName(QStringLiteral("DBGrid1"));
        layout->addWidget(grid);
        // Fields are separated by pipes: field, caption, width, display format, then options such
        // as centred title, hidden or footer sum.
        grid->setColumnDefinitions({
            QStringLiteral("CODIGO|Código|60||title-center"),
            QStringLiteral("NOME|Nome|160"),
            QStringLiteral("TIPO|Tipo|40||hidden"),
            QStringLiteral("PRECO|Preço|90|,0.00|sum"),
            QStringLiteral("CADASTRO|Cadastro|90|dd/MM/yy"),
        });
        grid->setDataSource(source);
        test::showActive(*form);
    }
    // Returns the shown text of one column for each visible row, in view order, leaving out rows
    // the filter hides.
    QStringList columnTexts(int column) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (!grid->isRowHidden(r)) out << grid->model()->index(r, column).data().toString();
        return out;
    }
    ui::DBGrid* grid = nullptr;
};

TEST_F(GridTest, ShowsTheDeclaredColumnsWithCaptionsFormatsWidthsAndHiddenOnes) {
    const QAbstractItemModel* m = grid->model();
    // The hidden column still counts, so the count is the five that were declared.
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Preço");
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(3), 90);
    EXPECT_EQ(grid->definedWidth(1), 160);
    // The section may be wider than the declared 160, since the fill column takes up the spare
    // width.
    EXPECT_GE(grid->horizontalHeader()->sectionSize(1), 160) << "Nome takes the spare width";
    EXPECT_EQ(columnTexts(3).last(), "1.234,56");
    EXPECT_EQ(columnTexts(4).first(), "10/01/24");
    // A numeric column's cells are right aligned.
    EXPECT_EQ(m->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    for (int c : {0, 1, 3})
        EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                      Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter)
            << "titles centred unless the definition says otherwise; column " << c;
    // The definitions read back in the same text they were written in.
    EXPECT_EQ(grid->columnDefinitions()[3], "PRECO|Preço|90|,0.00|sum");
    const ui::GridColumn left =
        ui::GridColumn::fromText(QStringLiteral("NOME|Nome|80||title-left"));
    EXPECT_EQ(left.titleAlignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(left.text(), "NOME|Nome|80||title-left");
    EXPECT_EQ(ui::GridColumn::fromText(QStringLiteral("NOME||||stretch")).text(),
              "NOME||||stretch");
}

// Sum of the widths of the visible columns.
int shownWidth(const ui::DBGrid* grid) {
    int w = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) w += grid->horizontalHeader()->sectionSize(c);
    return w;
}

TEST_F(GridTest, TheDescriptionColumnTakesTheSpareWidthAndTheOthersKeepTheirs) {
    QHeaderView* h = grid->horizontalHeader();
    ASSERT_EQ(grid->fillColumn(), 1);
    // The visible columns must add up exactly to the viewport's width, with no gap and no
    // overflow.
    EXPECT_EQ(shownWidth(grid), grid->viewport()->width()) << "the grid is filled edge to edge";
    EXPECT_EQ(h->sectionSize(0), 60);
    EXPECT_EQ(h->sectionSize(4), 90);

    // Widening the form by 150 widens the viewport; only Nome may take the extra width.
    form->resize(form->width() + 150, form->height());
    QApplication::processEvents();
    EXPECT_EQ(shownWidth(grid), grid->viewport()->width());
    EXPECT_EQ(h->sectionSize(0), 60) << "only the fill column grows";
    EXPECT_EQ(h->sectionSize(3), 90);

    // Narrower than the columns: the fill column keeps its own width and the grid scrolls.
    form->resize(200, form->height());
    QApplication::processEvents();
    // When the window is narrower than the columns, the fill column shrinks no further than its
    // declared 160, and the grid scrolls instead.
    EXPECT_EQ(h->sectionSize(1), 160);

    // Another column dragged wider: the fill column gives up the room (down to its width).
    form->resize(700, form->height());
    QApplication::processEvents();
    const int fill = h->sectionSize(1);
    // Column 0 grows from 60 to 100 (+40), so the fill column gives up 40: with a fill of 300 that
    // leaves 260, and never less than 160.
    h->resizeSection(0, 100);
    EXPECT_EQ(h->sectionSize(1), std::max(160, fill - 40));
    // The visible columns then add up to the viewport width, or to at least 100+160+90+90 = 440
    // when that is wider.
    EXPECT_EQ(shownWidth(grid), std::max(grid->viewport()->width(), 100 + 160 + 90 + 90));
}

TEST_F(GridTest, FillColumnIsTheMarkedOneElseTheDescriptionElseTheLast) {
    struct Case {
        QStringList columns;
        int fill;
    } const cases[] = {
        // marked
        {{"CODIGO|Código|60|||stretch", "NOME|Nome|160"}, 0},
        // a caption beginning with "Descri", before a name beginning with "Nome"
        {{"CODIGO|Código|60", "NOME|Nome|100", "UNIDADE|Descrição da unidade|100"}, 2},
        // by the field's name when the captions say nothing
        {{"CODIGO|Código|60", "DESCRICAO_UNIDADE|Unidade|100", "PRECO|Preço|80"}, 1},
        {{"CODIGO|Código|60", "NOME||100", "PRECO|Preço|80"}, 1},
        // none: the last visible column
        {{"CODIGO|Código|60", "PRECO|Preço|80", "TIPO|Tipo|40||hidden"}, 1},
        // hidden columns never fill
        {{"NOME|Nome|100||hidden", "CODIGO|Código|60", "PRECO|Preço|80"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns.join(QStringLiteral(", ")).toStdString());
        // Each set of definitions replaces the last one, and the fill column is chosen again.
        grid->setColumnDefinitions(c.columns);
        QApplication::processEvents();
        EXPECT_EQ(grid->fillColumn(), c.fill);
        // Whichever column fills, the grid still spans the viewport edge to edge.
        EXPECT_EQ(shownWidth(grid), grid->viewport()->width());
    }
}

TEST_F(GridTest, CurrentRowFollowsTheQueryBothWays) {
    q->setRecNo(3);
    // The query counts records from 1 and the view counts rows from 0: record 3 is row 2.
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // Selecting row 4 moves the query to record 5, CIMENTO.
    grid->setCurrentIndex(grid->model()->index(4, 1));
    EXPECT_EQ(q->recNo(), 5);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), "CIMENTO");
}

TEST_F(GridTest, TitleClicksSortInMemoryTogglingTheMarker) {
    int sorted = 0, titles = 0;
    QObject::connect(grid, &ui::DBGrid::sortingChanged, [&] { ++sorted; });
    QObject::connect(grid, &ui::DBGrid::titleClicked, [&] { ++titles; });
    q->setRecNo(3);  // OLEO LUBRIFICANTE stays current through the sorts

    // With in-memory sorting off, a title click only reports the click and sorts nothing.
    grid->clickTitle(1);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(sorted, 0) << "no in-memory sort unless asked for";
    EXPECT_EQ(grid->sortColumn(), -1);

    grid->setInMemorySort(true);
    grid->clickTitle(1);
    EXPECT_EQ(columnTexts(1),
              (QStringList{"ARRUELA", "CIMENTO", "MANUTENCAO", "OLEO LUBRIFICANTE", "PARAFUSO"}));
    EXPECT_EQ(grid->sortColumn(), 1);
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 1);
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), "OLEO LUBRIFICANTE");

    // Clicking the same title again reverses the order.
    grid->clickTitle(1);
    EXPECT_EQ(columnTexts(1).first(), "PARAFUSO");
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    grid->clickTitle(3);
    // Prices sort by value, not by text: as text "1.234,56" would come first, but by value 0.15
    // and 0.50 come before it.
    EXPECT_EQ(columnTexts(3), (QStringList{"0,15", "0,50", "32,90", "1.234,56", "1.500,00"}));
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 3);
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // Only the three clicks made with sorting on changed the order.
    EXPECT_EQ(sorted, 3);

    // A re-open keeps the grid's order and its marker.
    q->close();
    // Reopening reloads the rows, and the grid sorts them again by its column and direction.
    q->open();
    EXPECT_EQ(columnTexts(3).first(), "0,15");
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 3);

    // Inserting into a sorted grid leaves the new record being inserted.
    q->insert();
    EXPECT_EQ(q->state(), db::DataSetState::Insert);
    q->cancel();
    // After the cancel the sorted order of the rows is the same as before the insert.
    EXPECT_EQ(columnTexts(3).first(), "0,15");
}

TEST_F(GridTest, RecordFilterHidesRowsAndTheFooterSumsWhatIsShown) {
    EXPECT_TRUE(grid->hasFooter());
    // The footer sums the "sum" column over all five rows.
    EXPECT_EQ(grid->footerText(3), "2.768,11");
    // The filter gets the record number and shows the row only if that record's TIPO is "M"
    // (material).
    grid->recordFilter = [&](int record) {
        return q->valueAt(record, q->fieldByName(QStringLiteral("TIPO")).index()).toString() == "M";
    };
    // The filter takes effect when refilter is called, which hides the rows it rejects.
    grid->refilter();
    EXPECT_EQ(columnTexts(1), (QStringList{"PARAFUSO", "ARRUELA", "OLEO LUBRIFICANTE", "CIMENTO"}));
    // Only MANUTENCAO is hidden, so its 1.500,00 leaves 2.768,11 - 1.500,00 = 1.268,11.
    EXPECT_EQ(grid->footerText(3), "1.268,11");
    // The filter stays in force when the query re-opens.
    q->close();
    q->open();
    // Row 3 is MANUTENCAO, hidden again after the reopen.
    EXPECT_TRUE(grid->isRowHidden(3));
    test::screenshot(*form, QStringLiteral("DBGrid"));
    // The footer has its room below the rows, inside the grid, and shows its sums there.
    const QImage image = test::picture(grid);
    const QRect rows = grid->viewport()->geometry();
    // The strip runs from just below the viewport to the bottom of the grid's contents, where the
    // footer is drawn.
    const QRect strip(rows.left(), rows.bottom() + 1, rows.width(),
                      grid->contentsRect().bottom() - rows.bottom());
    // It must be at least one text line high, or there is no room for the sums.
    ASSERT_GE(strip.height(), grid->fontMetrics().height());
    int darkest = 255;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    EXPECT_LT(darkest, 100) << "the sum is painted";
}

TEST_F(GridTest, CustomDrawColoursTheCells) {
    const QColor yellow(255, 255, 0), red(200, 0, 0);
    const int tipo = q->fieldByName(QStringLiteral("TIPO")).index();
    // The hook gets each cell's style before it is drawn; only service rows (TIPO "S") get new
    // background and text colours.
    grid->customDrawCell = [&](ui::CellStyle& cell) {
        if (q->valueAt(cell.record, tipo).toString() == "S") {
            cell.background = yellow;
            cell.text = red;
        }
    };
    // Forces a repaint so that the picture taken next shows the hook's colours.
    grid->viewport()->update();
    const QImage image = test::picture(grid->viewport());
    auto pixelLeftOf = [&](int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        // Sampled 2 pixels in from the cell's left edge, halfway down, on the background and clear
        // of the text.
        return image.pixelColor(r.left() + 2, r.center().y());
    };
    EXPECT_EQ(pixelLeftOf(3), yellow) << "MANUTENCAO is a service";
    EXPECT_NE(pixelLeftOf(2), yellow);
    // Row 4 is made current so the selection highlight does not colour rows 0 to 2.
    grid->setCurrentIndex(grid->model()->index(4, 1));  // away from the rows compared
    QApplication::processEvents();
    const QImage again = test::picture(grid->viewport());
    const auto backgroundOf = [&](int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        // Sampled near the right edge of the Nome cell, past the text.
        return again.pixelColor(r.right() - 2, r.center().y());
    };
    EXPECT_NE(backgroundOf(1), backgroundOf(2))
        << "rows the hook leaves alone keep their alternating colours";
    // Rows 0 and 2 share one alternating colour, and row 1 has the other.
    EXPECT_EQ(backgroundOf(0), backgroundOf(2));
}

TEST_F(GridTest, ScrollingReportsTheTopRecord) {
    std::vector<int> tops;
    const auto watching =
        QObject::connect(grid, &ui::DBGrid::topRecordChanged, [&](int r) { tops.push_back(r); });
    // At 90 pixels tall fewer than the five rows fit, so the grid has to scroll.
    form->resize(520, 90);
    QApplication::processEvents();
    EXPECT_EQ(grid->topRecord(), 0);
    const int shown = grid->visibleRecordCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 5);
    // Scrolling to the bottom must report a new top record through the signal.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.back(), grid->topRecord());
    // At the end the top record plus the rows that fit reach the fifth record.
    EXPECT_EQ(grid->topRecord() + grid->visibleRecordCount(), 5) << "scrolled to the end";
    QObject::disconnect(watching);  // `tops` goes before the grid
}

// Counts the cell layouts a view asks its style for (what fitting a column to its rows costs).
class CellSizeCounter : public QProxyStyle {
public:
    // Records the text of each item layout and counts header section layouts, then leaves the real
    // sizing to the base style.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_ItemViewItem) {
            const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            laidOut << (item ? item->text : QString());
        } else if (type == CT_HeaderSection) {
            ++titles;
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    // Mutable because sizeFromContents is const and the counting happens inside it.
    mutable QStringList laidOut;
    mutable int titles = 0;
};

TEST_F(GridTest, ColumnWithoutWidthFitsItsRowsLayingOutEachTextOnce) {
    auto* counter = new CellSizeCounter;
    counter->setParent(form.get());  // freed with the form, after the grid made before it
    grid->setStyle(counter);
    grid->horizontalHeader()->setStyle(counter);
    // A width of 0 asks the grid to fit the column to its rows' texts.
    grid->setColumnDefinitions({QStringLiteral("CODIGO|Código|60"), QStringLiteral("NOME|Nome|0"),
                                QStringLiteral("PRECO|Preço|90")});
    const int fitted = grid->definedWidth(1);
    // Fitting has to lay out each row's text exactly once; a second layout of the same text would
    // show up as a count of 2.
    EXPECT_EQ(counter->laidOut.count(QStringLiteral("OLEO LUBRIFICANTE")), 1);

    // Opened again on the same rows: the width stands and no text is laid out again, neither
    // a row's nor a title's.
    counter->laidOut.clear();
    counter->titles = 0;
    const int headerHeight = grid->horizontalHeader()->sizeHint().height();
    q->close();
    q->open();
    EXPECT_EQ(grid->definedWidth(1), fitted);
    EXPECT_EQ(counter->titles, 0);
    EXPECT_EQ(grid->horizontalHeader()->sizeHint().height(), headerHeight);
    // The same rows come back, so no text needs laying out again and the list is empty.
    EXPECT_EQ(counter->laidOut.join(QStringLiteral(", ")).toStdString(), "")
        << "each row's text laid out at every open";

    // A longer name widens the column; a larger font widens it again.
    exec(QStringLiteral("UPDATE fw_teste.produto SET nome = 'OLEO LUBRIFICANTE SINTETICO W' "
                        "WHERE codigo = 3"));
    q->close();
    q->open();
    const int longer = grid->definedWidth(1);
    EXPECT_GT(longer, fitted);
    EXPECT_EQ(counter->laidOut.join(QStringLiteral(", ")).toStdString(),
              "OLEO LUBRIFICANTE SINTETICO W");
    QFont larger = grid->font();
    // Six pixels more than the font's real pixel size, so every text gets wider.
    larger.setPixelSize(QFontInfo(larger).pixelSize() + 6);
    grid->setFont(larger);
    // Refitting after the font change lays the texts out again in the new font.
    grid->refreshColumns();
    EXPECT_GT(grid->definedWidth(1), longer);

    // A row the drawing hook makes bold is as wide as its bold text.
    grid->setFont(QFont());
    grid->refreshColumns();
    const int plain = grid->definedWidth(1);
    // The hook's font is part of how a cell is measured, so the bold record 2 widens the fitted
    // column.
    grid->customDrawCell = [](ui::CellStyle& cell) {
        if (cell.record == 2) cell.font.setBold(true);
    };
    grid->refreshColumns();
    EXPECT_GT(grid->definedWidth(1), plain);
}

TEST_F(GridTest, EnterMovesToTheNextVisibleColumnWrapping) {
    // Starting at Nome, the next visible column is Preço, because Tipo is hidden.
    grid->setSelectedColumn(1);
    grid->selectNextColumn();
    EXPECT_EQ(grid->selectedColumn(), 3) << "the hidden column is skipped";
    grid->selectNextColumn();
    // From Preço to Cadastro, then past the last column back to the first.
    grid->selectNextColumn();
    EXPECT_EQ(grid->selectedColumn(), 0);
}

}  // namespace

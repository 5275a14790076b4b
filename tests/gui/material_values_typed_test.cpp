// Values as the clerk enters them into the material editor over the fixture database: a value a
// rule sets from code reaches the record like a click, and pasted text is kept as typing would
// give it.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>

#include "material_fixture.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"

using namespace trevalto;
using supplies::TF_SuprimentosDetalhe;
using test::MaterialTest;

namespace {

QString campo(TF_SuprimentosDetalhe& d, const char* nome) {
    return d.MainTable->fieldByName(QLatin1String(nome)).asString();
}

// Shows the tab that holds a control.
void mostraAba(TF_SuprimentosDetalhe& d, QWidget* w) {
    QTabWidget* abas = d.PageControl1();
    for (int i = 0; i < abas->count(); ++i)
        if (abas->widget(i)->isAncestorOf(w)) abas->setCurrentIndex(i);
    QApplication::processEvents();
}

// Types over what an edit holds and leaves it for `proximo`.
void digitaESai(QLineEdit* e, const QString& texto, QWidget* proximo) {
    test::focusTo(e);
    e->selectAll();
    test::pressKey(Qt::Key_Delete);
    test::typeText(e, texto);
    test::focusTo(proximo);
}

// Pastes text at the end of what a control holds (Ctrl+V), as the clerk does.
void cola(QWidget* w, const QString& texto) {
    QGuiApplication::clipboard()->setText(texto);
    test::focusTo(w);
    test::pressKey(Qt::Key_End, Qt::ControlModifier, {}, w);
    test::pressKey(Qt::Key_V, Qt::ControlModifier, {}, w);
}

}  // namespace

// A bar code typed for an item with no bar-code standard: the editor selects "Uso Interno", and
// that is what the item saves, as when the clerk clicks it.
TEST_F(MaterialTest, BarCodeTypedWithoutAStandardSavesUsoInterno) {
    exec("UPDATE quelt_mat.material SET padrao_codigo_barra = NULL, codigo_barra = NULL "
         "WHERE codigo_material = 101");
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        mostraAba(d, c.DBEdit14);
        EXPECT_EQ(c.cxRgTipoCodigoBarra->itemIndex(), -1);
        digitaESai(c.DBEdit14, QStringLiteral("7891000100103"), c.DBEditDesc);
        EXPECT_EQ(c.cxRgTipoCodigoBarra->itemIndex(), 0);
        EXPECT_EQ(campo(d, "PADRAO_CODIGO_BARRA"), "UI");
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << dialogs->texts().join('\n').toStdString();
    });
    EXPECT_EQ(value("SELECT concat_ws('/', codigo_barra, padrao_codigo_barra) FROM "
                    "quelt_mat.material WHERE codigo_material = 101"),
              "7891000100103/UI");
}

// Pasted text keeps what typing would give: control characters are dropped, and what follows
// a NUL is kept; a note keeps its line breaks.
TEST_F(MaterialTest, PastedTextIsKeptAsTypingWouldGiveIt) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        test::focusTo(c.DBEditDesc);
        c.DBEditDesc->selectAll();
        test::pressKey(Qt::Key_Delete);
        cola(c.DBEditDesc, QStringLiteral("R2X") + QChar(0) + QStringLiteral("b\tC\x01\r\n"));
        EXPECT_EQ(c.DBEditDesc->text(), "R2XBC");
        mostraAba(d, c.memoObservacao);
        cola(c.memoObservacao, QStringLiteral("LINHA 1\x07\nLINHA") + QChar(0) +
                                   QStringLiteral(" 2\x1b"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << dialogs->texts().join('\n').toStdString();
    });
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 101"), "R2XBC");
    EXPECT_EQ(value("SELECT observacao FROM quelt_mat.material WHERE codigo_material = 101"),
              "LINHA 1\nLINHA 2");
}

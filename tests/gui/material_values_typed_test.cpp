// Values as the clerk enters them into the material editor over the fixture database: a value a
// rule sets from code reaches the record like a click.

#include <gtest/gtest.h>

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

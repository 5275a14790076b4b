// The material editor as the clerk sees it: every tab of a material and of a service written as
// a screenshot into <build>/screenshots (with "-150" at 150 % scale: CTest runs this program
// once more with QT_SCALE_FACTOR=1.5), with no text cut by the layout, in the three languages,
// and the keyboard order of the fields.

#include <gtest/gtest.h>

#include <QScreen>
#include <QScrollArea>


#include "material_fixture.h"
#include "module/LanguageDispatcher.h"
#include "platform/ui/DBGrid.h"
#include "support/screen_checks.h"

using namespace trevalto;
using test::escala;
using test::cortados;
using supplies::TF_SuprimentosDetalhe;
using test::MaterialTest;

namespace {

// Every tab the editor offers: screenshot and no text cut.
void percorreAbas(TF_SuprimentosDetalhe& d, const QString& quem) {
    QTabWidget* abas = d.PageControl1();
    for (int i = 0; i < abas->count(); ++i) {
        if (!abas->isTabVisible(i)) continue;
        QWidget* aba = abas->widget(i);
        abas->setCurrentIndex(i);
        QApplication::processEvents();
        SCOPED_TRACE((quem + QLatin1Char(' ') + aba->objectName()).toStdString());
        test::screenshot(
            d,
            QStringLiteral("TF_SuprimentosDetalhe-%1-%2%3").arg(quem, aba->objectName(), escala()));
        EXPECT_EQ(cortados(&d).join(", ").toStdString(), "");
        EXPECT_EQ(test::semIcone(&d).join(", ").toStdString(), "");
        EXPECT_EQ(test::foraDoLugar(&d).toStdString(), "");
    }
}

}  // namespace

TEST_F(MaterialTest, EveryTabOfAMaterialAndOfAServiceFitsItsTexts) {
    test::ScriptedDialogsScope dialogs;
    exec(
        "INSERT INTO quelt_mat.observacao_material (id_observacao_material, codigo_material, "
        "observacao) VALUES (1, 100, 'COMPRAR SOMENTE DO FORNECEDOR HOMOLOGADO')");
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        // On a screen that holds it, the editor as designed; on one too low (CTest runs this
        // test at 150 % on 1600x1000 pixels, 1067x667 logical), its tabs scroll.
        if (d.screen()->availableGeometry().height() >= 720) {
            EXPECT_GE(d.clientArea()->width(), 800);
            EXPECT_GE(d.clientArea()->height(), 661);
        } else {
            EXPECT_NE(d.clientArea()->parentWidget()
                          ? qobject_cast<QScrollArea*>(d.clientArea()->parentWidget()->parentWidget())
                          : nullptr,
                      nullptr)
                << "a screen too low: the editor scrolls";
        }
        percorreAbas(d, QStringLiteral("material"));
        d.B_Sair->click();
    });
    browse->RadioButton3->click();
    altera(900, [&](TF_SuprimentosDetalhe& d) {
        percorreAbas(d, QStringLiteral("servico"));
        d.B_Sair->click();
    });
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
}

// Spanish and English fit as well (the longest texts of the three).
TEST_F(MaterialTest, SpanishAndEnglishFit) {
    test::ScriptedDialogsScope dialogs;
    abre();
    module::LanguageDispatcher idiomas;
    for (int idioma : {2, 3}) {
        idiomas.setActiveLanguage(idioma);
        altera(100, [&](TF_SuprimentosDetalhe& d) {
            const QString quem =
                idioma == 2 ? QStringLiteral("material-es") : QStringLiteral("material-en");
            EXPECT_NE(d.controls().lblPesoLiquido->text(), QStringLiteral("Peso Líquido"));
            percorreAbas(d, quem);
            d.B_Sair->click();
        });
    }
    idiomas.setActiveLanguage(1);
}

// Tab moves through the top panel and then through the fields of the tab shown, in reading
// order.
TEST_F(MaterialTest, TabOrderFollowsTheScreen) {
    test::ScriptedDialogsScope dialogs;
    abre();
    novo([&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        test::focusTo(c.DBEdit1);
        QStringList ordem;
        // The control as the form names it (a radio group's buttons and the tab bar are its
        // parts).
        auto nome = [](QWidget* w) {
            while (w && (w->objectName().isEmpty() || w->objectName().startsWith("qt_") ||
                         w->objectName().contains("_item")))
                w = w->parentWidget();
            return w ? w->objectName() : QString();
        };
        for (int i = 0; ordem.size() < 12 && i < 30; ++i) {
            const QString n = nome(QApplication::focusWidget());
            if (ordem.isEmpty() || ordem.last() != n) ordem << n;  // a radio group's buttons
            test::pressKey(Qt::Key_Tab);
        }
        EXPECT_EQ(ordem,
                  (QStringList{"DBEdit1", "DBEditDesc", "DBEdit4", "DBEdit5", "rgTipoMaterial",
                               "PageControl1", "DBEdit3", "DBEdit15", "DBEdit11", "DBEdit19",
                               "DBEdit20", "rgClassificacao"}))
            << ordem.join(' ').toStdString();
        d.B_Sair->click();
    });
}

// The editor opens centred on the browse, and at the size the clerk left it the time before
// (another browse, another editor: the size comes from the user's settings).
TEST_F(MaterialTest, TheEditorOpensCentredOnTheBrowseAtTheSizeItWasLeft) {
    test::ScriptedDialogsScope dialogs;
    abre();
    QSize deixado;
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        EXPECT_EQ(test::foraDoLugar(&d).toStdString(), "");
        d.resize(d.width() + 40, d.height() + 10);
        deixado = d.size();
        d.B_Sair->click();
    });
    browse->close();
    browse.reset();
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        EXPECT_EQ(d.size(), deixado);
        EXPECT_EQ(test::foraDoLugar(&d).toStdString(), "");
        d.B_Sair->click();
    });
}

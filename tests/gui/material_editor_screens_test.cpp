// The material editor as the clerk sees it: every tab of a material and of a service written as
// a screenshot into <build>/screenshots (with "-150" at 150 % scale: CTest runs this program
// once more with QT_SCALE_FACTOR=1.5), with no text cut by the layout, in the three languages,
// and the keyboard order of the fields.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>

#include "material_fixture.h"
#include "module/LanguageDispatcher.h"
#include "platform/ui/DBGrid.h"

using namespace trevalto;
using supplies::TF_SuprimentosDetalhe;
using test::MaterialTest;

namespace {

QString escala() {
    const QByteArray f = qgetenv("QT_SCALE_FACTOR");
    return f.isEmpty() || f == "1" ? QString() : QStringLiteral("-%1").arg(int(f.toDouble() * 100));
}

QString semAtalho(QString texto) {
    return texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The controls of `raiz` shown narrower than their text needs.
QStringList cortados(QWidget* raiz) {
    QStringList out;
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->inherits("trevalto::ui::DBText")) continue;
        int precisa = 0, tem = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty()) continue;
            precisa = l->fontMetrics().horizontalAdvance(semAtalho(l->text()));
            tem = l->contentsRect().width();
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
                   qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w) ||
                   qobject_cast<QGroupBox*>(w)) {
            precisa = w->minimumSizeHint().width();
            tem = w->width();
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QToolButton*>(w))
                precisa = b->sizeHint().width();
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            // Grid titles: each within its column.
            if (h->orientation() != Qt::Horizontal || !h->model()) continue;
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i)) continue;
                const QString titulo = h->model()->headerData(i, Qt::Horizontal).toString();
                const int falta = h->fontMetrics().horizontalAdvance(titulo) + 8 - h->sectionSize(i);
                if (falta > 0)
                    out << QStringLiteral("%1 column \"%2\" (%3 short)")
                               .arg(h->parentWidget()->objectName(), titulo)
                               .arg(falta);
            }
            continue;
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            // Every tab shown whole, none behind the scroll buttons.
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i)) precisa = std::max(precisa, bar->tabRect(i).right() + 1);
            tem = bar->width();
        } else {
            continue;
        }
        if (tem < precisa)
            out << QStringLiteral("%1 (%2 < %3)").arg(w->objectName()).arg(tem).arg(precisa);
    }
    return out;
}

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
        EXPECT_GE(d.clientArea()->width(), 800);
        EXPECT_GE(d.clientArea()->height(), 661);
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

// Values as the clerk enters them into the material editor over the fixture database: a value a
// rule sets from code reaches the record like a click, a number field takes finite numbers only
// (the item's code a positive whole number), and pasted text is kept as typing would give it.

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

QString numeros(const QString& rotulo, const QString& texto) {
    return QStringLiteral("O campo \"%1\" aceita apenas números, não \"%2\".").arg(rotulo, texto);
}

}  // namespace

// A bar code typed for an item with no bar-code standard: the editor selects "Uso Interno", and
// that is what the item saves, as when the clerk clicks it.
TEST_F(MaterialTest, BarCodeTypedWithoutAStandardSavesUsoInterno) {
    exec(
        "UPDATE quelt_mat.material SET padrao_codigo_barra = NULL, codigo_barra = NULL "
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

// "NaN", "inf" and the like are no number: each number field refuses them with its label, keeps
// the value it had and the focus, and a save with one still typed writes nothing.
TEST_F(MaterialTest, NumberFieldsRefuseNaNAndInfinityByTheirLabel) {
    const QStringList textos = {QStringLiteral("NaN"),  QStringLiteral("nan"),
                                QStringLiteral("inf"),  QStringLiteral("Infinity"),
                                QStringLiteral("-inf"), QStringLiteral("1,5x")};
    // The item's numbers, as the save writes them (some with 0 in place of null).
    const QString sql = QStringLiteral(
        "SELECT concat_ws('/', peso_liquido::float8, peso_bruto::float8, "
        "coalesce(lote_economico, 0)::float8, coalesce(custo_mercado, 0)::float8, "
        "coalesce(durabilidade_epi, 0)::float8, lead_time::float8) FROM quelt_mat.material "
        "WHERE codigo_material = 100");
    const QString antes = value(sql);
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        const struct {
            QLineEdit* edit;
            const char* coluna;
            const char* rotulo;
        } campos[] = {
            {c.DBEdit20, "PESO_LIQUIDO", "Peso Líquido"},
            {c.DBEdit19, "PESO_BRUTO", "Peso Bruto"},
            {c.dbeCustoMercado, "CUSTO_MERCADO", "Valor Última Compra"},
            {c.dbeDurabilidadeEpi, "DURABILIDADE_EPI", "Durabilidade EPI"},
            {c.dbeLoteEconomico, "LOTE_ECONOMICO", "Lote Econômico"},
            {c.dbeLeadTime, "LEAD_TIME", "Lead Time"},
        };
        for (const auto& f : campos) {
            mostraAba(d, f.edit);
            const QString valor = campo(d, f.coluna);
            test::focusTo(f.edit);
            const QString editado = f.edit->text();
            for (const QString& texto : textos) {
                SCOPED_TRACE((QLatin1String(f.coluna) + QLatin1Char(' ') + texto).toStdString());
                dialogs->clear();
                digitaESai(f.edit, texto, c.DBEditDesc);
                EXPECT_EQ(dialogs->texts(),
                          QStringList{numeros(QString::fromUtf8(f.rotulo), texto)});
                EXPECT_EQ(campo(d, f.coluna), valor);
                EXPECT_EQ(QApplication::focusWidget(), f.edit) << "the edit keeps the focus";
            }
            dialogs->clear();
            digitaESai(f.edit, editado, c.DBEditDesc);
            EXPECT_EQ(dialogs->texts(), QStringList{});
        }
        // Still typed when saving: refused, nothing written, the editor stays open.
        mostraAba(d, c.DBEdit20);
        test::focusTo(c.DBEdit20);
        c.DBEdit20->selectAll();
        test::typeText(c.DBEdit20, QStringLiteral("inf"));
        dialogs->clear();
        d.B_Grava->click();
        EXPECT_EQ(dialogs->texts(), QStringList{numeros(QStringLiteral("Peso Líquido"), "inf")});
        EXPECT_TRUE(d.isVisible());
        d.MainTable->cancel();
        d.B_Sair->click();
    });
    EXPECT_EQ(value(sql), antes);
    EXPECT_EQ(value("SELECT count(*) FROM quelt_mat.material WHERE 'NaN'::numeric IN "
                    "(peso_liquido, peso_bruto, lote_economico, custo_mercado, durabilidade_epi, "
                    "lead_time)"),
              "0");
}

// The code of a new item is a positive whole number: "NaN", "-5", "0" and "2,5" are refused and
// the proposed code stays.
TEST_F(MaterialTest, TheCodeOfANewItemIsAPositiveWholeNumber) {
    test::ScriptedDialogsScope dialogs;
    abre();
    novo([&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        const QString proposto = campo(d, "CODIGO_MATERIAL");
        for (const QString texto : {QStringLiteral("NaN"), QStringLiteral("-5"),
                                    QStringLiteral("0"), QStringLiteral("2,5")}) {
            SCOPED_TRACE(texto.toStdString());
            dialogs->clear();
            digitaESai(c.DBEdit1, texto, c.DBEditDesc);
            EXPECT_EQ(dialogs->texts(),
                      QStringList{QStringLiteral("O campo \"Código\" aceita apenas números "
                                                 "inteiros positivos, não \"%1\".")
                                      .arg(texto)});
            EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), proposto);
        }
        dialogs->clear();
        digitaESai(c.DBEdit1, QStringLiteral("4321"), c.DBEditDesc);
        EXPECT_EQ(dialogs->texts(), QStringList{});
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), "4321");
        d.MainTable->cancel();
        d.B_Sair->click();
    });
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
        cola(c.memoObservacao,
             QStringLiteral("LINHA 1\x07\nLINHA") + QChar(0) + QStringLiteral(" 2\x1b"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << dialogs->texts().join('\n').toStdString();
    });
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 101"), "R2XBC");
    EXPECT_EQ(value("SELECT observacao FROM quelt_mat.material WHERE codigo_material = 101"),
              "LINHA 1\nLINHA 2");
}

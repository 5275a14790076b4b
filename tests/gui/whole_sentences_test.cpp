// Messages reach the translator, and so the clerk, as whole sentences: the numbering-range and
// inactive-layout messages are one text with their values as arguments, the warnings' caption
// ".:: Advertência ::." is translated, and the numbers inside messages carry the module's
// separators. Through the material editor in
// English over the register's fixture database, and the integration's texts.

#include <gtest/gtest.h>

#include "integration/Mensagens.h"
#include "integration/Pendencias.h"
#include "material_fixture.h"
#include "module/LanguageDispatcher.h"

using namespace trevalto;
using supplies::TF_SuprimentosDetalhe;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class FrasesInteiras : public test::MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(QStringLiteral("INSERT INTO quelt_ven.layout_exp (id_layout_exp, descricao, ativo) "
                            "VALUES (3, 'ETIQUETA ANTIGA', 0) ON CONFLICT (id_layout_exp) DO "
                            "UPDATE SET ativo = 0"));
        idiomas.setActiveLanguage(module::LanguageDispatcher::English);
    }
    void TearDown() override {
        idiomas.setActiveLanguage(module::LanguageDispatcher::Portuguese);
        if (conn) exec(QStringLiteral("UPDATE quelt.config_quelt SET faixa_numerica_ativar = 0"));
        MaterialTest::TearDown();
    }
    // "&Grava" on item 100 after `muda`; the editor is left without saving.
    QStringList gravaCom(std::function<void(TF_SuprimentosDetalhe&)> muda) {
        test::ScriptedDialogsScope dialogs;
        altera(100, [&](TF_SuprimentosDetalhe& d) {
            muda(d);
            d.B_Grava->click();
            EXPECT_TRUE(d.isVisible());
            d.MainTable->cancel();
            d.B_Sair->click();
        });
        legendas.clear();
        for (const auto& m : dialogs->messages()) legendas << m.message.caption;
        return dialogs->texts();
    }
    module::LanguageDispatcher idiomas;
    QStringList legendas;
};

TEST_F(FrasesInteiras, TheNumberingRangeMessageIsOneSentence) {
    exec(QStringLiteral("UPDATE quelt.config_quelt SET faixa_numerica_ativar = 1, "
                        "faixa_numerica_suprimento_ini = 5000, faixa_numerica_suprimento_fim = "
                        "6000"));
    abre();
    EXPECT_EQ(gravaCom([](TF_SuprimentosDetalhe&) {}),
              QStringList{"WARNING: This supply item cannot be saved! Its code 100 is outside the "
                          "allowed range from 5000 to 6000. Check the Supplies Parameters."});
}

TEST_F(FrasesInteiras, TheInactiveLayoutIsOneSentence) {
    abre();
    EXPECT_EQ(gravaCom([](TF_SuprimentosDetalhe& d) {
                  d.MainTable->fieldByName(QStringLiteral("ID_LAYOUT_EXP")).setValue(3.0);
              }),
              QStringList{"Layout 3 is inactive! Please check it. "});
}

TEST_F(FrasesInteiras, TheWarningsCaptionIsTranslated) {
    abre();
    EXPECT_EQ(gravaCom([](TF_SuprimentosDetalhe& d) {
                  d.MainTable->fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).clear();
              }),
              QStringList{"The default warehouse is required!"});
    EXPECT_EQ(legendas, QStringList{".:: Warning ::."});
}

// Numbers inside Portuguese messages are written with the full stop between thousands.
TEST(FrasesInteirasNumeros, NumbersInsideMessagesHaveTheModulesSeparators) {
    test::qtApp();
    using Kind = integration::HttpTransportError::Kind;
    EXPECT_EQ(integration::Mensagens::falhaTransporte(Kind::ReplyTooLarge, "TrevaltoWebhooks",
                                                      1500000, {}),
              "A resposta da API TrevaltoWebhooks passou do limite de 1.500.000 bytes.");
    EXPECT_EQ(integration::Mensagens::tamanho(2048 * 1024 * 1024ull), "2.048 MiB");
    integration::ResumoReenvio resumo;
    resumo.resolvidas = 1234;
    resumo.falharam = 2;
    EXPECT_EQ(integration::TextosPendencia::resumo(resumo),
              "Resolvidas: 1.234 · Falharam de novo: 2 · Registros excluídos: 0 · Ignoradas: 0");
}

// No two controls of one window answer the same Alt+letter key, and the editors' tabs and the
// question dialogs' buttons ("Sim", "Não", "Cancelar") have one: every form of the module, in the
// three languages (Portuguese, Spanish and English), with the windows each form owns (the
// editors of one sub-record, the family editor).

#include <gtest/gtest.h>

#include <QMessageBox>

#include "framework/LookupDialogs.h"
#include "framework/TF_FiltroGlobal.h"
#include "families/TF_Familia.h"
#include "families/TF_Familia_Detalhe.h"
#include "integration/TF_PendenciasIntegracao.h"
#include "integration/TF_ProgressoIntegracao.h"
#include "material_fixture.h"
#include "module/LanguageDispatcher.h"
#include "module/TF_Erro.h"
#include "module/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/QtDialogs.h"
#include "supplies/TF_Copiar_Materiais.h"
#include "supplies/TF_Motivo_Bloqueio.h"
#include "support/mnemonic_checks.h"

using namespace trevalto;
using test::mnemonicosRepetidosEmTodas;

namespace {

class Mnemonicos : public test::MaterialTest {
protected:
    void TearDown() override {
        idiomas.setActiveLanguage(1);
        test::MaterialTest::TearDown();
    }
    // Every form of the module in the language active now: "form: key: control / control".
    QStringList repetidos() {
        QStringList r;
        // The editors' tabs each have an Alt key.
        auto abasComTecla = [&r](QTabWidget* abas) {
            if (!abas) {
                r << QStringLiteral("no tabs");
                return;
            }
            for (int i = 0; i < abas->count(); ++i)
                if (QKeySequence::mnemonic(abas->tabText(i)).isEmpty())
                    r << QStringLiteral("tab without an Alt key: ") + abas->tabText(i);
        };
        auto confere = [&r](QWidget& w) {
            test::showActive(w);
            r << mnemonicosRepetidosEmTodas(&w);
            w.hide();
        };
        {
            abre();
            confere(*browse);
            browse->RadioButton3->click();
            confere(*browse);
            // The editor of an item with its tabs of a material and of a service, and the
            // editors of its sub-records.
            for (bool servico : {false, true}) {
                browse->RadioButton3->setChecked(servico);
                (servico ? browse->RadioButton3 : browse->RadioButton1)->click();
                altera(servico ? 900 : 100, [&](supplies::TF_SuprimentosDetalhe& d) {
                    r << mnemonicosRepetidosEmTodas(&d);
                    abasComTecla(d.PageControl1());
                    d.B_Sair->click();
                });
            }
            {
                supplies::TF_Copiar_Materiais copia(browse.get(), QStringLiteral("Material"));
                confere(copia);
                supplies::TF_Motivo_Bloqueio motivo(browse.get());
                confere(motivo);
                framework::TF_FiltroGlobal filtro(browse.get());
                confere(filtro);
            }
            browse.reset();
        }
        {
            families::TF_Familia familias;
            confere(familias);
            r << mnemonicosRepetidosEmTodas(familias.detalhe);
            abasComTecla(familias.detalhe->findChild<QTabWidget*>(QStringLiteral("PageControl1")));
        }
        confere(framework::F_PesquisaGlobal());
        confere(framework::F_PesquisaGlobal2());
        confere(framework::F_PesquisaGlobal5());
        module::TF_Erro erro;
        confere(erro);
        module::TF_ProcessarContabilizacaoInconsistencia inconsistencias;
        confere(inconsistencias);
        integration::TF_PendenciasIntegracao pendencias(*db);
        confere(pendencias);
        integration::TF_ProgressoIntegracao progresso;
        confere(progresso);
        // The question of the dialogs service, with all its buttons.
        test::ModalScript modal;
        modal.then<QMessageBox>([&r](QMessageBox& box) {
            r << mnemonicosRepetidosEmTodas(&box);
            EXPECT_EQ(box.buttons().size(), 3);
            for (QAbstractButton* b : box.buttons())
                if (QKeySequence::mnemonic(b->text()).isEmpty())
                    r << QStringLiteral("QMessageBox: no Alt key: ") + b->text();
            box.reject();
        });
        ui::QtDialogs dialogos;
        static_cast<ui::Dialogs&>(dialogos).message(
            {ui::MessageKind::Confirmation, QStringLiteral("?"),
             QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::Buttons::YesNoCancel,
             ui::Button::Yes});
        r.removeDuplicates();
        return r;
    }

    module::LanguageDispatcher idiomas;
};

TEST_F(Mnemonicos, NoTwoControlsOfAWindowShareAnAltKeyInAnyLanguage) {
    test::ScriptedDialogsScope dialogs;
    for (int idioma : {1, 2, 3}) {
        SCOPED_TRACE(idioma);
        idiomas.setActiveLanguage(idioma);
        EXPECT_EQ(repetidos().join('\n').toStdString(), "");
    }
}

// The check itself: it finds a clash between a button and a label, and not between controls on
// two pages of one tab widget.
TEST(MnemonicCheck, FindsAClashAndLetsTwoPagesShareALetter) {
    test::qtApp();
    QWidget janela;
    janela.setObjectName("janela");
    auto* novo = new QPushButton("&Novo", &janela);
    novo->setObjectName("B_Novo");
    auto* rotulo = new QLabel("Co&nteúdo", &janela);
    rotulo->setObjectName("lblConteudo");
    rotulo->setBuddy(new QLineEdit(&janela));
    auto* abas = new QTabWidget(&janela);
    abas->setObjectName("abas");
    abas->addTab(new QPushButton("&Adiciona"), "&Geral");
    abas->addTab(new QPushButton("&Adiciona"), "&Estoque");
    auto* escondido = new QPushButton("&Estoque", &janela);
    escondido->hide();
    EXPECT_EQ(test::mnemonicosRepetidos(&janela).join('\n').toStdString(),
              "Alt+N: B_Novo \"&Novo\" / lblConteudo \"Co&nteúdo\"");
}

}  // namespace

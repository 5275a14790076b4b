// Two clerks on one item: the register's editors (material, family, billing product) open on the
// module's connection while another clerk's session changes, blocks or holds the same row. The
// later save is refused and writes nothing of its stale copy; reloading shows the other clerk's
// values and what the user had typed; a row held locked is waited for a bounded time only; and
// the editor's own saves, one after the other, never refuse each other.

#include <gtest/gtest.h>

#include <QTabWidget>

#include "family_fixture.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "supplies/TF_Motivo_Bloqueio.h"

namespace trevalto::test {
namespace {

using namespace std::chrono_literals;
using families::TF_Familia;
using families::TF_Familia_Detalhe;
using supplies::TF_SuprimentosDetalhe;
using ui::Button;

class ConcurrentSave : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        outro = connect();
    }
    void TearDown() override {
        familias.reset();
        outro.reset();
        MaterialTest::TearDown();
    }

    // The other clerk's session.
    void doOutro(const QString& sql) { execSql(outro.get(), sql); }
    QString quemMudou(const QString& tabela, const QString& onde) {
        return scalar(outro.get(), QStringLiteral("SELECT usuario_alteracao || ' em ' || "
                                                  "to_char(data_alteracao, 'DD/MM/YYYY "
                                                  "HH24:MI:SS') FROM %1 WHERE %2")
                                       .arg(tabela, onde));
    }
    static QString campo(const db::Query& q, const char* nome) {
        return q.fieldByName(QLatin1String(nome)).asString();
    }
    static void substitui(QLineEdit* e, const QString& texto) {
        focusTo(e);
        e->selectAll();
        typeText(e, texto);
    }
    static QString pergunta(const QString& quem) {
        return QStringLiteral(
                   "Este registro foi alterado por %1, depois que você o abriu. Nada do que você "
                   "digitou foi gravado.\n\nDeseja recarregar o registro com os dados gravados "
                   "agora? O que você digitou será mostrado ao lado deles, para digitar de "
                   "novo.\n\nNão: continuar editando.")
            .arg(quem);
    }

    TF_Familia& abreFamilias() {
        familias = std::make_unique<TF_Familia>();
        showActive(*familias);
        return *familias;
    }
    void alteraFamilia(double codigo, std::function<void(TF_Familia_Detalhe&)> drive) {
        ASSERT_TRUE(familias->Q_Familia->locate(QStringLiteral("CODIGO_FAMILIA"), {codigo}));
        ModalScript modal;
        modal.then<TF_Familia_Detalhe>(std::move(drive));
        familias->B_Altera->click();
        EXPECT_EQ(modal.pending(), 0u);
    }

    ConnPtr outro;
    std::unique_ptr<TF_Familia> familias;
};

// The case: the other clerk changed the lead time and the minimum stock of an item the
// first clerk has open; the first clerk's new name is refused, naming who and when, and nothing
// of his stale copy is written (no push either). Reloading shows the other clerk's values and,
// beside them, the name he typed; typed again, it saves over the other clerk's values, keeping
// them.
TEST_F(ConcurrentSave, AMaterialChangedByAnotherClerkIsReloadedNotOverwritten) {
    ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        doOutro(
            "UPDATE quelt_mat.material SET lead_time = 12, estoque_minimo = 5 WHERE "
            "codigo_material = 100");
        const QString quem = quemMudou("quelt_mat.material", "codigo_material = 100");
        substitui(d.controls().DBEditDesc, QStringLiteral("PARAFUSO SEXTAVADO M8 INOX"));
        dialogs->answer(Button::Yes);
        d.B_Grava->click();

        ASSERT_EQ(dialogs->texts().size(), 2) << dialogs->texts().join('\n').toStdString();
        EXPECT_EQ(dialogs->texts()[0], pergunta(quem));
        EXPECT_TRUE(dialogs->texts()[1].contains(
            "Descrição: você digitou PARAFUSO SEXTAVADO M8 INOX; está gravado PARAFUSO "
            "SEXTAVADO M8"))
            << dialogs->texts()[1].toStdString();
        EXPECT_TRUE(d.isVisible()) << "the editor stays open";
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(campo(*d.MainTable, "LEAD_TIME"), "12") << "the other clerk's values shown";
        EXPECT_EQ(campo(*d.MainTable, "ESTOQUE_MINIMO"), "5");
        EXPECT_EQ(d.controls().DBEditDesc->text(), "PARAFUSO SEXTAVADO M8");
        EXPECT_EQ(value("SELECT nome || '/' || lead_time || '/' || estoque_minimo FROM "
                        "quelt_mat.material WHERE codigo_material = 100"),
                  "PARAFUSO SEXTAVADO M8/12/5.0000");
        EXPECT_EQ(server->requestCount(), 0u) << "nothing pushed of a save that did not happen";

        substitui(d.controls().DBEditDesc, QStringLiteral("PARAFUSO SEXTAVADO M8 INOX"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(dialogs->texts().size(), 2);
    EXPECT_EQ(value("SELECT nome || '/' || lead_time || '/' || estoque_minimo FROM "
                    "quelt_mat.material WHERE codigo_material = 100"),
              "PARAFUSO SEXTAVADO M8 INOX/12/5.0000");
    EXPECT_EQ(server->requestCount(), 1u);
}

// Going on editing keeps the user's typing and writes nothing; every save of the stale copy is
// refused again, and closing without saving leaves the other clerk's values.
TEST_F(ConcurrentSave, GoingOnEditingKeepsTheTypingAndStillWritesNothing) {
    ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        doOutro("UPDATE quelt_mat.material SET lead_time = 12 WHERE codigo_material = 100");
        substitui(d.controls().DBEditDesc, QStringLiteral("MEU NOME"));
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            dialogs->answer(Button::No);
            d.B_Grava->click();
            EXPECT_EQ(dialogs->texts().size(), vez);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.controls().DBEditDesc->text(), "MEU NOME");
            EXPECT_EQ(campo(*d.MainTable, "LEAD_TIME"), "5") << "the copy the user read";
        }
        d.B_Sair->click();  // the material editor closes without asking: the typing goes
    });
    EXPECT_EQ(dialogs->texts().size(), 2);
    EXPECT_EQ(value("SELECT nome || '/' || lead_time FROM quelt_mat.material WHERE "
                    "codigo_material = 100"),
              "PARAFUSO SEXTAVADO M8/12");
}

// Another clerk blocks the item while it is open in the editor: the same case. The save is
// refused; reloading shows the item blocked.
TEST_F(ConcurrentSave, ABlockUnderAnOpenEditorRefusesItsSave) {
    exec(
        "INSERT INTO quelt_mat.motivo_bloqueio_material (id_motivo_bloqueio_material, "
        "descricao, tipo, ativo) VALUES (1, 'AVARIA NO ESTOQUE', 'B', 1) ON CONFLICT DO NOTHING");
    ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        // The block as the browse records it: the history row, the situation set by the database.
        doOutro(
            "INSERT INTO quelt_mat.historico_bloqueio_material (id_historico_bloqueio_material, "
            "codigo_material, data, motivo, tipo, usuario, id_motivo_bloqueio_material) "
            "SELECT nextval('quelt_mat.sq_historico_bloqueio_material'), 100, "
            "LOCALTIMESTAMP(0), m.descricao, m.tipo, current_user, "
            "m.id_motivo_bloqueio_material FROM quelt_mat.motivo_bloqueio_material m WHERE "
            "m.id_motivo_bloqueio_material = 1");
        const QString quem = quemMudou("quelt_mat.material", "codigo_material = 100");
        substitui(d.controls().dbeLeadTime, QStringLiteral("7"));
        dialogs->answer(Button::Yes);
        d.B_Grava->click();
        ASSERT_FALSE(dialogs->texts().isEmpty());
        EXPECT_EQ(dialogs->texts()[0], pergunta(quem));
        EXPECT_EQ(campo(*d.MainTable, "SITUACAO"), "B");
        EXPECT_EQ(campo(*d.MainTable, "TIPO"), "B");
        EXPECT_EQ(campo(*d.MainTable, "DESCRICAO_SITUACAO"), "Bloqueado");
        EXPECT_EQ(campo(*d.MainTable, "LEAD_TIME"), "5");
        d.B_Sair->click();
    });
    EXPECT_EQ(value("SELECT situacao || '/' || lead_time FROM quelt_mat.material WHERE "
                    "codigo_material = 100"),
              "B/5");
}

// The browse's block from a list read before another clerk blocked the item: nothing is
// recorded over his block, the user is told who changed the item and when, and the list shows
// the item blocked. Blocking an item another clerk's save holds waits a bounded time only.
TEST_F(ConcurrentSave, ABlockFromAStaleListIsRefusedAndALockedItemWaitedForABoundedTime) {
    exec(
        "INSERT INTO quelt_mat.motivo_bloqueio_material (id_motivo_bloqueio_material, "
        "descricao, tipo, ativo) VALUES (1, 'AVARIA NO ESTOQUE', 'B', 1) ON CONFLICT DO NOTHING");
    const QString bloqueio = QStringLiteral(
        "INSERT INTO quelt_mat.historico_bloqueio_material (id_historico_bloqueio_material, "
        "codigo_material, data, motivo, tipo, usuario, id_motivo_bloqueio_material) SELECT "
        "nextval('quelt_mat.sq_historico_bloqueio_material'), %1, LOCALTIMESTAMP(0), "
        "m.descricao, m.tipo, current_user, m.id_motivo_bloqueio_material FROM "
        "quelt_mat.motivo_bloqueio_material m WHERE m.id_motivo_bloqueio_material = 1");
    auto bloqueia = [&](double codigo) {
        seleciona(codigo);
        ModalScript modal;
        modal.then<supplies::TF_Motivo_Bloqueio>([](supplies::TF_Motivo_Bloqueio& d) {
            typeText(d.edtMotivo, QStringLiteral("1"));
            d.B_OK->click();
        });
        browse->b_bloquear->click();
    };
    auto historico = [&](int codigo) {
        return value(QStringLiteral("SELECT count(*) FROM quelt_mat.historico_bloqueio_material "
                                    "WHERE codigo_material = %1")
                         .arg(codigo));
    };
    ScriptedDialogsScope dialogs;
    abre();
    seleciona(100);
    ASSERT_EQ(browse->b_bloquear->text(), "&Bloquear");
    doOutro(bloqueio.arg(100));
    const QString quem = quemMudou("quelt_mat.material", "codigo_material = 100");
    bloqueia(100);
    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral("Este item foi alterado por %1, depois que a lista foi "
                                         "lida. Nada foi gravado: a lista mostra agora o item "
                                         "como está gravado.")
                              .arg(quem)});
    EXPECT_EQ(historico(100), "1") << "only the other clerk's block";
    EXPECT_EQ(browse->Q_Material->fieldByName("CODIGO_MATERIAL").asFloat(), 100);
    EXPECT_EQ(browse->Q_Material->fieldByName("TIPO").asString(), "B");
    EXPECT_EQ(browse->b_bloquear->text(), "Des&bloquear");

    dialogs->clear();
    db->setSaveLockTimeout(300ms);
    doOutro("BEGIN; UPDATE quelt_mat.material SET lead_time = 1 WHERE codigo_material = 101");
    bloqueia(101);
    EXPECT_EQ(dialogs->texts(),
              QStringList{"Este registro está sendo alterado por outro usuário neste momento. "
                          "Nada foi gravado: tente gravar de novo em instantes."});
    doOutro("ROLLBACK");
    EXPECT_EQ(historico(101), "0");
    EXPECT_EQ(value("SELECT situacao FROM quelt_mat.material WHERE codigo_material = 101"), "D");
    dialogs->clear();
    bloqueia(101);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
    EXPECT_EQ(value("SELECT situacao FROM quelt_mat.material WHERE codigo_material = 101"), "B");
}

// A row another clerk's save holds locked (his save still running, its push waiting for the
// API, say) is waited for the save's own time-out; then the user is told the record is being
// changed by another user, nothing is written and the editor stays open with his typing. Once
// the other save is over, the same save goes through.
TEST_F(ConcurrentSave, ALockedItemIsWaitedForABoundedTime) {
    db->setSaveLockTimeout(300ms);
    ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        doOutro("BEGIN; UPDATE quelt_mat.material SET lead_time = 1 WHERE codigo_material = 100");
        substitui(d.controls().DBEditDesc, QStringLiteral("PARAFUSO TRAVADO"));
        d.B_Grava->click();
        EXPECT_EQ(dialogs->texts(),
                  QStringList{"Este registro está sendo alterado por outro usuário neste "
                              "momento. Nada foi gravado: tente gravar de novo em instantes."});
        EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(d.controls().DBEditDesc->text(), "PARAFUSO TRAVADO");
        EXPECT_EQ(value("SELECT count(*) FROM quelt_mat.estoque WHERE codigo_material = 100"), "1")
            << "nothing of the save's later steps either";
        doOutro("ROLLBACK");
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(dialogs->texts().size(), 1);
    EXPECT_EQ(value("SELECT nome || '/' || lead_time FROM quelt_mat.material WHERE "
                    "codigo_material = 100"),
              "PARAFUSO TRAVADO/5");
}

// The family editor: the other clerk's rename is not overwritten by a stale copy; the reload
// shows it.
TEST_F(ConcurrentSave, AFamilyChangedByAnotherClerkIsReloadedNotOverwritten) {
    ScriptedDialogsScope dialogs;
    abreFamilias();
    alteraFamilia(10, [&](TF_Familia_Detalhe& d) {
        doOutro(
            "UPDATE quelt_mat.familia SET nome = 'FIXADORES', lead_time = 9 WHERE "
            "codigo_familia = 10");
        const QString quem = quemMudou("quelt_mat.familia", "codigo_familia = 10");
        substitui(d.controls().DBEdit2, QStringLiteral("PARAFUSOS"));
        dialogs->answer(Button::Yes);
        d.B_Grava->click();
        ASSERT_EQ(dialogs->texts().size(), 2) << dialogs->texts().join('\n').toStdString();
        EXPECT_EQ(dialogs->texts()[0], pergunta(quem));
        EXPECT_TRUE(dialogs->texts()[1].contains("você digitou PARAFUSOS; está gravado FIXADORES"))
            << dialogs->texts()[1].toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(campo(*d.MainTable, "NOME"), "FIXADORES");
        EXPECT_EQ(campo(*d.MainTable, "LEAD_TIME"), "9");
        EXPECT_EQ(value("SELECT nome || '/' || lead_time FROM quelt_mat.familia WHERE "
                        "codigo_familia = 10"),
                  "FIXADORES/9");
        // Saved again from the values read now: the other clerk's lead time stays.
        substitui(d.controls().DBEdit2, QStringLiteral("FIXADORES E PARAFUSOS"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(value("SELECT nome || '/' || lead_time FROM quelt_mat.familia WHERE "
                    "codigo_familia = 10"),
              "FIXADORES E PARAFUSOS/9");
}

// The billing product: "Atualizar Produto" over a product another clerk changed since the tab
// read it is refused; the reload shows his values, and the next update writes from them.
TEST_F(ConcurrentSave, ABillingProductChangedByAnotherClerkIsReloadedNotOverwritten) {
    exec(
        "INSERT INTO quelt_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES "
        "(1, '10', 'INSUMOS') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) "
        "VALUES (5, 7, 'TRIBUTADO 18%') ON CONFLICT DO NOTHING;"
        "UPDATE quelt_ven.produto SET sequencial_linha = 1, sequencial_grupo_icms = 5, "
        "peso_bruto = 1.1 WHERE sequencial_produto = 50");
    ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        entraNaAba(d, d.controls().TabSheet7);
        ASSERT_EQ(d.controls().DBEdit35->text(), "10");
        doOutro(
            "UPDATE quelt_ven.produto SET peso_bruto = 2.5, especie_volume = 'CAIXA' WHERE "
            "sequencial_produto = 50");
        const QString quem = quemMudou("quelt_ven.produto", "sequencial_produto = 50");
        dialogs->answer(Button::Yes);
        d.controls().SpeedButton7->click();
        ASSERT_FALSE(dialogs->texts().isEmpty());
        EXPECT_EQ(dialogs->texts()[0], pergunta(quem));
        EXPECT_FALSE(dialogs->texts().contains("Produto atualizado! "));
        EXPECT_EQ(value("SELECT peso_bruto || '/' || especie_volume FROM quelt_ven.produto "
                        "WHERE sequencial_produto = 50"),
                  "2.500/CAIXA")
            << "the stale copy was not written";
        EXPECT_EQ(campo(*d.Q_Produto, "PESO_BRUTO"), "2.5");
        EXPECT_EQ(campo(*d.Q_Produto, "ESPECIE_VOLUME"), "CAIXA");
        dialogs->clear();
        d.controls().SpeedButton7->click();
        EXPECT_EQ(dialogs->texts(), QStringList{"Produto atualizado! "});
        d.B_Sair->click();
    });
    EXPECT_EQ(value("SELECT peso_bruto || '/' || especie_volume FROM quelt_ven.produto WHERE "
                    "sequencial_produto = 50"),
              "2.500/CAIXA");
}

// The editor saves on its own many times while it stays open (entering a tab, a new name that
// goes to the billing products, "Atualizar Produto" and the database's completion of the
// product, the material's fiscal classification taken back from it): each write changes the
// stamps of the rows the next one checks, and none of them is refused.
TEST_F(ConcurrentSave, TheEditorsOwnSavesNeverRefuseEachOther) {
    exec(
        "INSERT INTO quelt_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES "
        "(1, '10', 'INSUMOS') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) "
        "VALUES (5, 7, 'TRIBUTADO 18%') ON CONFLICT DO NOTHING;"
        "UPDATE quelt_ven.produto SET sequencial_linha = 1, sequencial_grupo_icms = 5 WHERE "
        "sequencial_produto = 50");
    ScriptedDialogsScope dialogs;
    ErrosTratados erros;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        entraNaAba(d, d.controls().TabSheet7);  // the product read
        entraNaAba(d, d.controls().TabSheet1);
        substitui(d.controls().DBEditDesc, QStringLiteral("PARAFUSO RENOMEADO"));
        entraNaAba(d, d.controls().TabSheet5);  // saved: the new name goes to the product
        substitui(d.controls().DBEditDesc, QStringLiteral("PARAFUSO RENOMEADO DE NOVO"));
        entraNaAba(d, d.controls().TabSheet1);
        entraNaAba(d, d.controls().TabSheet5);  // saved again
        entraNaAba(d, d.controls().TabSheet7);
        d.controls().SpeedButton7->click();
        d.controls().SpeedButton7->click();
        substitui(d.controls().dbeLeadTime, QStringLiteral("8"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(erros.texts.isEmpty()) << erros.texts.join('\n').toStdString();
    EXPECT_EQ(dialogs->texts(), (QStringList{"Produto atualizado! ", "Produto atualizado! "}));
    EXPECT_EQ(value("SELECT m.nome || '/' || m.lead_time || '/' || p.descricao FROM "
                    "quelt_mat.material m JOIN quelt_ven.produto p ON p.codigo_material = "
                    "m.codigo_material WHERE m.codigo_material = 100"),
              "PARAFUSO RENOMEADO DE NOVO/8/PARAFUSO RENOMEADO DE NOVO");
}

}  // namespace
}  // namespace trevalto::test

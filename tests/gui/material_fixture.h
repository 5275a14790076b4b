#pragma once

// The supplies register on a small database of its own: one family with an active and an
// inactive group that the test's user maintains, units, two warehouses of two companies, EFD
// types, a fiscal classification, a material with its default purchase unit, billing product,
// stock row and supplier, a service, and the integration API "TrevaltoWebhooks" pointed at an
// HTTP server of the test. The browse and its editor are the module's own.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "framework/LookupDialogs.h"
#include "framework_harness.h"
#include "platform/ui/HandlerGuard.h"
#include "supplies/MaterialRecord.h"
#include "supplies/TF_Suprimentos.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/http_test_server.h"
#include "ui_TF_SuprimentosDetalhe.h"

namespace trevalto::test {

inline const char* const kMaterialFixture = R"SQL(
DELETE FROM quelt.usuario_direito WHERE upper(usuario) = upper(session_user);
INSERT INTO quelt_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Teste'),
  (2, 'Outra Empresa') ON CONFLICT DO NOTHING;
DELETE FROM quelt.config_quelt;
INSERT INTO quelt.config_quelt (id_config, ativa_cad_produto_suprimento, faixa_numerica_ativar,
  faixa_numerica_suprimento_ini, faixa_numerica_suprimento_fim, faixa_numerica_servico_ini,
  faixa_numerica_servico_fim, obrigatorio_ncm) VALUES (1, 1, 0, 1, 899999, 900000, 999999, 'F');
INSERT INTO quelt_mat.unidade_medida VALUES ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE'),
  ('CX', 'CAIXA') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (1, 'ALMOXARIFADO CENTRAL', 1), (2, 'ALMOXARIFADO FILIAL', 2) ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.familia (codigo_familia, nome) VALUES (10, 'INSUMOS INDUSTRIAIS')
  ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES
  (10, 1, 'PARAFUSOS', 1), (10, 2, 'DESCONTINUADOS', 0) ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, manutencao) VALUES
  (current_user, 10, 1, 1), (current_user, 10, 2, 1) ON CONFLICT DO NOTHING;
INSERT INTO quelt_fis.tipo_item_efd (id_tipo_item_efd, codigo_tipo_efd, descricao) VALUES
  (1, '07', 'Material de Uso e Consumo'), (2, '01', 'Mercadoria para Revenda'),
  (3, '09', 'Serviços') ON CONFLICT DO NOTHING;
INSERT INTO quelt_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm,
  codigo_classificacao, descricao) VALUES (1, '73181500', '7318', 'PARAFUSOS E PINOS')
  ON CONFLICT DO NOTHING;
INSERT INTO quelt_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
  (501, 501, 'METALURGICA SUL LTDA') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) VALUES
  (501, 501, 'METALURGICA SUL LTDA') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.grupo_fornecedor (codigo_familia, codigo_grupo, codigo_fornecedor) VALUES
  (10, 1, 501) ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, codigo_familia,
  codigo_grupo, codigo_unidade_medida, codigo_almoxarifado, peso_liquido, peso_bruto,
  id_tipo_item_efd, id_classificacao_fiscal, habilita_faturamento, lead_time, xyz,
  forma_compra, aplicacao_direta, papel_imune) VALUES
  (100, 'PARAFUSO SEXTAVADO M8', 'M', 10, 1, 'KG', 1, 1, 1.1, 1, 1, 1, 5, 'X', 'PC', 0, 0),
  (101, 'ARRUELA LISA 8MM', 'M', 10, 1, 'UN', 1, 0.01, 0.012, 1, NULL, 0, 2, 'Y', 'PC', 0, 0),
  (900, 'MANUTENCAO DE CALDEIRA', 'S', 10, 1, 'UN', 1, NULL, NULL, 3, NULL, 0, 0, 'X', 'PC',
   1, 0);
INSERT INTO quelt_mat.conversao_unidade (codigo_material, unidade_medida_conversao,
  fator_conversao, unidade_default) VALUES (100, 'KG', 1, 1), (101, 'UN', 1, 1), (900, 'UN', 1, 1);
INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, codigo_unidade_medida,
  estoque_minimo, estoque_maximo, ativo) VALUES (1, 100, 'KG', 10, 100, 1);
INSERT INTO quelt_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor,
  codigo_material, descricao, codigo_unidade_medida, codigo_material_fornecedor) VALUES
  (1, 501, 100, 'PARAFUSO SEXT M8 ZINCADO', 'KG', 'PS-M8');
INSERT INTO quelt_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao,
  descricao_faturamento, codigo_unidade_medida) VALUES
  (50, 100, 100, 'PARAFUSO SEXTAVADO M8', 'PARAFUSO SEXTAVADO M8', 'KG');
INSERT INTO quelt_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo, quantidade,
  valor) VALUES (100, 1, DATE '2024-03-01', 40, 200), (100, 2, DATE '2024-03-02', 12.5, 75);
SELECT setval('quelt_mat.sq_codigo_material', 1000);
SELECT setval('quelt_mat.sq_material_fornecedor', 100);
)SQL";

// A test with the register on the fixture database.
class MaterialTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qtApp();
        db->params().setValue(QStringLiteral("SERVER NAME"), testConninfo());
        exec(QString::fromUtf8(kMaterialFixture));
        db->exec(QStringLiteral("SELECT quelt.pkg_quelt_set_empresa(1)"));
        server = std::make_unique<HttpTestServer>();
        server->reply(200, R"({"status":"OK","message":"Recebido"})");
        exec(QStringLiteral(
                 "DELETE FROM quelt_mat.integracao_log; DELETE FROM quelt_mat.integracao_recurso;"
                 "DELETE FROM quelt_mat.integracao_api;"
                 "INSERT INTO quelt_mat.integracao_api (id_integracao_api, nome, url, usuario, "
                 "senha) VALUES (1, 'TrevaltoWebhooks', '%1/webhooks/', 'integrador', 'segredo');"
                 "INSERT INTO quelt_mat.integracao_recurso (id_integracao_recurso, "
                 "id_integracao_api, nome_recurso, stored_procedure) VALUES "
                 "(1, 1, 'Produtos', 'produtos')")
                 .arg(QString::fromStdString(server->url())));
        framework::LookupDialogs::create();
    }
    void TearDown() override {
        browse.reset();
        framework::LookupDialogs::destroy();
        server.reset();
        DbTest::TearDown();
    }

    // Opens the register on materials (or services) as the user finds it.
    supplies::TF_Suprimentos& abre(bool servicos = false) {
        browse = std::make_unique<supplies::TF_Suprimentos>();
        showActive(*browse);
        if (servicos) browse->RadioButton3->click();
        QApplication::processEvents();
        return *browse;
    }
    supplies::TF_SuprimentosDetalhe& editor() { return *browse->detalhe; }

    // Selects an item of the list.
    void seleciona(double codigo) {
        ASSERT_TRUE(browse->Q_Material->locate(QStringLiteral("CODIGO_MATERIAL"), {codigo}))
            << "item " << codigo << " is not listed";
    }
    // "&Altera" on an item, the editor driven by `drive` (which must close it).
    void altera(double codigo, std::function<void(supplies::TF_SuprimentosDetalhe&)> drive) {
        seleciona(codigo);
        if (HasFatalFailure()) return;
        ModalScript modal;
        modal.then<supplies::TF_SuprimentosDetalhe>(std::move(drive));
        browse->B_Altera->click();
    }
    // "&Novo", the editor driven by `drive`.
    void novo(std::function<void(supplies::TF_SuprimentosDetalhe&)> drive) {
        ModalScript modal;
        modal.then<supplies::TF_SuprimentosDetalhe>(std::move(drive));
        browse->B_Novo->click();
    }

    // What a clerk fills in for a new material of the fixture's family, written into the row.
    static void preencheNovoMaterial(supplies::TF_SuprimentosDetalhe& d, const QString& nome) {
        db::Query& q = *d.MainTable;
        q.fieldByName(QStringLiteral("NOME")).setValue(nome);
        q.fieldByName(QStringLiteral("CODIGO_FAMILIA")).setValue(10.0);
        q.fieldByName(QStringLiteral("CODIGO_GRUPO")).setValue(1.0);
        q.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).setValue(QStringLiteral("KG"));
        q.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setValue(1.0);
        q.fieldByName(QStringLiteral("PESO_LIQUIDO")).setValue(2.0);
        q.fieldByName(QStringLiteral("PESO_BRUTO")).setValue(2.2);
        q.fieldByName(QStringLiteral("CODIGO_TIPO_EFD")).setValue(QStringLiteral("07"));
        q.fieldByName(QStringLiteral("ID_TIPO_ITEM_EFD")).setValue(1.0);
    }

    // Clicks a tab as the user does.
    static void entraNaAba(supplies::TF_SuprimentosDetalhe& d, QWidget* aba) {
        d.PageControl1()->setCurrentWidget(aba);
        QApplication::processEvents();
    }

    int linhas(const QString& sql) { return value(sql).toInt(); }

    std::unique_ptr<HttpTestServer> server;
    std::unique_ptr<supplies::TF_Suprimentos> browse;
};

// Records what reaches the application exception handler (the error dialog in the module).
class ErrosTratados {
public:
    ErrosTratados()
        : previous_(ui::setExceptionHandler(
              [this](const std::exception& e) { texts << QString::fromUtf8(e.what()); })) {}
    ~ErrosTratados() { ui::setExceptionHandler(std::move(previous_)); }
    QStringList texts;

private:
    ui::ExceptionHandler previous_;
};

}  // namespace trevalto::test

#pragma once

// The supplies register on a small database of its own: one family with an active and an
// inactive group that the test's user maintains, units, two warehouses of two companies, EFD
// types, a fiscal classification, a material with its default purchase unit, billing product,
// stock row and supplier, a service, and the integration API "TrevaltoWebhooks" pointed at an
// HTTP server of the test. The browse and its editor are the module's own.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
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
#include "support/material_sql.h"
#include "ui_TF_SuprimentosDetalhe.h"

namespace trevalto::test {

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

// The shared one-shot database routines against the ERP stand-in.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>

#include "database/SharedRoutines.h"
#include "platform/db/Error.h"
#include "support/TestDb.h"

using namespace trevalto;
using namespace trevalto::database;
using trevalto::db::Query;

namespace {

// Each test starts from this state: the listed tables emptied, companies 1, 2 and 3 inserted, and
// company 2 made the session's company.
class SharedRoutines : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        // DbTest::SetUp skips the test when there is no database and may fail fatally; the
        // statements below would then run on no connection.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tables are emptied so that each test sees only rows it inserts itself, such as the
        // configuration row and the layouts.
        exec("DELETE FROM quelt_mat.integracao_log; DELETE FROM quelt_mat.integracao_recurso;"
             "DELETE FROM quelt_mat.integracao_api; DELETE FROM quelt_fis.empresa;"
             "DELETE FROM quelt.config_quelt; DELETE FROM quelt_ven.layout_exp");
        exec("INSERT INTO quelt_fis.empresa (codigo_empresa, razao_social) VALUES "
             "(1, 'Frigorífico Quenvar Ltda'), (2, 'Sorelo Alimentos S/A'), (3, 'Sorelo Filial')");
        // The session company is 2, so EmpresaAtual answers 2 and LogotipoEmpresa reads the logo
        // of row 2.
        exec("SELECT quelt.pkg_quelt_set_empresa(2)");
    }
};

// The arguments are the table, the column list, the key expression, an extra condition (empty for
// none) and the key value; the result is a QVariant.
TEST_F(SharedRoutines, BuscaValor) {
    // one column of the first row, or null
    EXPECT_EQ(BuscaValor("QUELT_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 2.0).toString(),
              "Sorelo Alimentos S/A");
    // A key with no row gives a null QVariant, not an exception.
    EXPECT_TRUE(BuscaValor("QUELT_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 99.0).isNull());
    EXPECT_TRUE(BuscaValor("QUELT_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", QVariant()).isNull())
        << "a null key matches nothing";
    // several columns: the first; several rows: the first the database gives
    EXPECT_EQ(BuscaValor("(select * from QUELT_FIS.EMPRESA order by 1) e", "razao_social, codigo_empresa",
                         "substr(razao_social, 1, 6)", "", "Sorelo")
                  .toString(),
              "Sorelo Alimentos S/A");
    // the condition narrows the rows
    EXPECT_EQ(BuscaValor("QUELT_FIS.EMPRESA", "CODIGO_EMPRESA", "substr(razao_social, 1, 6)",
                         "codigo_empresa > 2", "Sorelo")
                  .toDouble(),
              3.0);
    // the key is always data: quotes and wildcards find nothing and break nothing
    EXPECT_TRUE(BuscaValor("QUELT_FIS.EMPRESA", "RAZAO_SOCIAL", "RAZAO_SOCIAL", "", "x' or '1'='1").isNull());
}

// Gives one param per listed column of the first matching row, named in the database's lower case,
// or no value at all when no row matches.
TEST_F(SharedRoutines, BuscaValores) {
    auto p = BuscaValores("QUELT_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO", "CODIGO_EMPRESA", "", 1.0);
    ASSERT_TRUE(p.has_value());
    ASSERT_EQ(p->size(), 3u);
    EXPECT_EQ((*p)[0].name(), "codigo_empresa");
    EXPECT_EQ((*p)[0].value().toString(), "1");
    // A numeric column comes back as Float even for an integral code, so its text form here is
    // "1".
    EXPECT_EQ((*p)[0].dataType(), db::Param::Type::Float);
    EXPECT_EQ((*p)[1].value().toString(), QString::fromUtf8("Frigorífico Quenvar Ltda"));
    // The logo column is empty for company 1, so its param is null rather than missing.
    EXPECT_TRUE((*p)[2].isNull());
    EXPECT_FALSE(BuscaValores("QUELT_FIS.EMPRESA", "*", "CODIGO_EMPRESA", "", 42.0).has_value());
}

// ValorConfig reads the named column of the configuration table, whatever the case of the name. No
// row gives null, but an unknown column raises DatabaseError.
TEST_F(SharedRoutines, ValorConfig) {
    EXPECT_TRUE(ValorConfig("FAIXA_NUMERICA_ATIVAR").isNull()) << "no configuration row";
    exec("INSERT INTO quelt.config_quelt (faixa_numerica_ativar, faixa_numerica_suprimento_ini) VALUES (1, 1000)");
    EXPECT_EQ(ValorConfig("FAIXA_NUMERICA_ATIVAR").toDouble(), 1.0);
    EXPECT_EQ(ValorConfig("faixa_numerica_suprimento_ini").toDouble(), 1000.0);
    EXPECT_THROW(ValorConfig("COLUNA_QUE_NAO_EXISTE"), db::DatabaseError);
}

TEST_F(SharedRoutines, CompanyOfTheSession) {
    EXPECT_EQ(EmpresaAtual(), 2);
    // The company name comes back upper-cased, accented letters included; an unknown code gives an
    // empty string.
    EXPECT_EQ(NomeEmpresa(2), "SORELO ALIMENTOS S/A");
    EXPECT_EQ(NomeEmpresa(1), QString::fromUtf8("FRIGORÍFICO QUENVAR LTDA"));
    EXPECT_EQ(NomeEmpresa(77), "");
    // no query for 0 or less: works even without a connection
    db->bindHandle(nullptr);
    db->params().setValue("SERVER NAME", "dbname=does_not_exist_anywhere");
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-1), "<Todas>");
    // Code 1 does need a query, and its connection error reaches the caller instead of being
    // swallowed.
    EXPECT_THROW(NomeEmpresa(1), db::DatabaseError);
}

TEST_F(SharedRoutines, LogotipoEmpresaSwallowsEveryFailure) {
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "no logo";
    // Four raw bytes that no image reader can decode.
    exec("UPDATE quelt_fis.empresa SET logotipo = '\\x00010203' WHERE codigo_empresa = 2");
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "not a picture";
    // An 8×4 red image encoded as PNG in memory, so the decoded size can be checked.
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    Query q(*db);
    q.setSql("update quelt_fis.empresa set logotipo = :logo where codigo_empresa = 2");
    // Bound as a blob, so the PNG bytes are stored as they are and not read as text.
    q.paramByName("logo").setAsBlob(png);
    q.execSql();
    const QImage got = LogotipoEmpresa();
    ASSERT_FALSE(got.isNull());
    EXPECT_EQ(got.size(), QSize(8, 4));
    // a lost connection is swallowed too
    conn.reset();
    db->bindHandle(nullptr);
    db->params().setValue("SERVER NAME", "dbname=does_not_exist_anywhere");
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_F(SharedRoutines, ProximaSequencia) {
    const double a = ProximaSequencia("quelt_mat.sq_integracao_log");
    // Each call takes the next value, so the padded name must reach the same sequence and give a +
    // 1.
    EXPECT_EQ(ProximaSequencia("  quelt_mat.sq_integracao_log  "), a + 1) << "the name is trimmed";
    // Both an unknown name and a name with a trailing statement must end in the same "does not
    // exist" message, built from the trimmed name.
    for (const char* bad : {"  quelt_mat.nao_existe ", "quelt_mat.sq_integracao_log; drop table x"}) {
        try {
            ProximaSequencia(bad);
            FAIL() << bad;
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      "Sequence " + QString(bad).trimmed() + QString::fromUtf8(" não existe!"));
        }
    }
}

TEST_F(SharedRoutines, DataServidorIsTheServerClock) {
    const QDateTime s = DataServidor();
    // The server time comes without milliseconds. The 120-second bound allows for clock drift
    // between the machines.
    EXPECT_EQ(s.time().msec(), 0);
    EXPECT_LT(std::abs(s.secsTo(QDateTime::currentDateTime())), 120);
}

TEST_F(SharedRoutines, LayoutExpAtivo) {
    exec("INSERT INTO quelt_ven.layout_exp VALUES (1, 'Etiqueta 1', 1), (2, 'Etiqueta 2', 0)");
    EXPECT_EQ(LayoutExpAtivo(1), 1.0);
    EXPECT_EQ(LayoutExpAtivo(2), 0.0);
    // Layouts 1 and 2 return their third column; a layout with no row gives 0.
    EXPECT_EQ(LayoutExpAtivo(3), 0.0) << "unknown is the same as inactive";
}

// True only when the API name matches whole, in any case, the resource name matches whole, and the
// API has a URL.
TEST_F(SharedRoutines, RecursoIntegracaoAtivo) {
    exec("INSERT INTO quelt_mat.integracao_api (id_integracao_api, nome, url) VALUES "
         "(1, 'TrevaltoWebhooks Producao', 'http://x'), (2, 'Outra', NULL)");
    exec("INSERT INTO quelt_mat.integracao_recurso (id_integracao_api, nome_recurso) VALUES "
         "(1, 'Produtos'), (2, 'Familia')");
    EXPECT_FALSE(RecursoIntegracaoAtivo("trevaltowebhooks", "PRODUTOS"))
        << "a name the API's merely contains is another API";
    EXPECT_TRUE(RecursoIntegracaoAtivo("trevaltowebhooks producao", "PRODUTOS"))
        << "the whole name, any case";
    EXPECT_FALSE(RecursoIntegracaoAtivo("TrevaltoWebhooks", "Produto")) << "resource must match whole";
    EXPECT_FALSE(RecursoIntegracaoAtivo("Outra", "Familia")) << "no URL: not configured";
    // A LIKE wildcard as the API name matches no API.
    EXPECT_FALSE(RecursoIntegracaoAtivo("%", "Familia"));
}

TEST_F(SharedRoutines, AbreConsulta) {
    std::unique_ptr<db::Query> q;
    db::Query* opened = AbreConsulta(q, "select count(*) n from quelt_fis.empresa");
    // The returned pointer is the query now owned by the caller's unique_ptr.
    EXPECT_EQ(opened, q.get());
    EXPECT_EQ(q->field(0).asInteger(), 3);
    std::unique_ptr<db::Query> bad;
    EXPECT_THROW(AbreConsulta(bad, "select * from tabela_nenhuma"), db::DatabaseError);
    // On a failing open the caller still owns the query, so it is freed with the unique_ptr.
    EXPECT_NE(bad, nullptr) << "the query is handed over before opening";
}

// RegistroAlterado compares each field's current value with its old value. So a reverted edit, or
// the same number given as text, is not a change, while a new blob is.
TEST_F(SharedRoutines, RegistroAlterado) {
    db::UpdateSql upd;
    upd.modifySql = "update quelt_fis.empresa set razao_social = :razao_social where codigo_empresa = :old_codigo_empresa";
    upd.insertSql = "insert into quelt_fis.empresa (codigo_empresa, razao_social) values (:codigo_empresa, :razao_social)";
    db::Query q(*db);
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.setSql("select codigo_empresa, razao_social, logotipo from quelt_fis.empresa order by 1");
    // Cached updates with an update object are what let this query enter edit and insert states.
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browse state";
    q.edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName("RAZAO_SOCIAL").setValue("Outra");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.fieldByName("RAZAO_SOCIAL").setValue(QString::fromUtf8("Frigorífico Quenvar Ltda"));
    EXPECT_FALSE(RegistroAlterado(&q)) << "changed and changed back";
    q.fieldByName("CODIGO_EMPRESA").setValue(QString("1"));
    EXPECT_FALSE(RegistroAlterado(&q)) << "the same value as text";
    q.fieldByName("LOGOTIPO").setValue(QByteArray("x"));
    EXPECT_TRUE(RegistroAlterado(&q)) << "a modified blob";
    // The edit is cancelled before inserting, so the new record starts with no typed values.
    q.cancel();
    q.insert();
    EXPECT_FALSE(RegistroAlterado(&q)) << "new record, nothing typed";
    q.fieldByName("RAZAO_SOCIAL").setValue("Nova");
    EXPECT_TRUE(RegistroAlterado(&q));
}

}  // namespace

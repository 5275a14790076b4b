// Items blocked, released and copied through the stand-in host: it loads the module, opens the
// register, finds the item by the browse's search, presses "&Bloquear"/"Des&bloquear" or
// "&Copiar" and types into the dialog. What it reports and its exit status follow what the
// module did: a refused action is reported as refused and exits with 1.
#include <gtest/gtest.h>

#include <QProcess>

#include "support/TestDb.h"
#include "support/material_sql.h"

namespace trevalto::test {
namespace {

class HostBlockCopy : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        conn = connect();
        execSql(conn.get(), QString::fromUtf8(kMaterialFixture));
        // Reasons to block (1) and to release (3); no integration API, so a copy is not pushed.
        execSql(conn.get(), QStringLiteral(R"SQL(
DELETE FROM quelt_mat.motivo_bloqueio_material;
INSERT INTO quelt_mat.motivo_bloqueio_material (id_motivo_bloqueio_material, descricao, tipo, ativo)
  VALUES (1, 'AVARIA NO ESTOQUE', 'B', 1), (3, 'ESTOQUE REGULARIZADO', 'D', 1);
DELETE FROM quelt_mat.integracao_recurso;
UPDATE quelt_mat.material SET situacao = 'B' WHERE codigo_material = 101;
)SQL"));
    }
    void TearDown() override {
        if (conn)
            execSql(conn.get(), QStringLiteral("DROP TRIGGER IF EXISTS toma_codigo ON "
                                               "quelt_mat.material; DROP FUNCTION IF EXISTS "
                                               "public.toma_codigo()"));
    }

    struct Result {
        int status;
        QString out, err;
        std::string all() const { return (out + err).toStdString(); }
    };
    Result host(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TREVALTO_DB");
        p.setProcessEnvironment(env);
        p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
                QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo(), "--company",
                            "1", "register"} +
                    args);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString value(const QString& sql) { return scalar(conn.get(), sql); }
    int materiais() { return value("SELECT count(*) FROM quelt_mat.material").toInt(); }
    int historico() {
        return value("SELECT count(*) FROM quelt_mat.historico_bloqueio_material").toInt();
    }
    void direitos(int semIncluir, int semAlterar) {
        execSql(conn.get(),
                QStringLiteral("DELETE FROM quelt.usuario_direito WHERE usuario = session_user;"
                               "INSERT INTO quelt.usuario_direito (usuario, no_insert, "
                               "no_update, no_delete) VALUES (session_user, %1, %2, 0)")
                    .arg(semIncluir)
                    .arg(semAlterar));
    }

    ConnPtr conn;
};

// Block, release and copy for each combination of the user's rights: allowed, each does its work
// and exits with 0; refused, the host says so with the module's message, exits with 1 and
// nothing is written.
TEST_F(HostBlockCopy, BlockReleaseAndCopyFollowTheUsersRights) {
    struct Caso {
        const char* nome;
        int semIncluir, semAlterar;
        bool bloqueia, copia;
    };
    const Caso casos[] = {
        {"every right", 0, 0, true, true},
        {"no change", 0, 1, false, true},
        {"no insert", 1, 0, true, false},
    };
    const QString semAlterar =
        QStringLiteral("Usuário sem permissão para alterar registros neste cadastro.");
    const QString semIncluir =
        QStringLiteral("Usuário sem permissão para incluir registros neste cadastro.");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        direitos(c.semIncluir, c.semAlterar);
        execSql(conn.get(),
                "UPDATE quelt_mat.material SET situacao = 'D' WHERE codigo_material = 100;"
                "UPDATE quelt_mat.material SET situacao = 'B' WHERE codigo_material = 101;");
        const int itens = materiais(), linhas = historico();

        Result r = host({"block", "100", "1"});
        if (c.bloqueia) {
            EXPECT_EQ(r.status, 0) << r.all();
            EXPECT_TRUE(r.out.contains("now: 100 M B")) << r.all();
        } else {
            EXPECT_EQ(r.status, 1) << r.all();
            EXPECT_TRUE(r.out.contains(semAlterar)) << r.all();
            EXPECT_FALSE(r.out.contains("now:")) << r.all();
        }
        r = host({"block", "101", "3"});  // a release
        EXPECT_EQ(r.status, c.bloqueia ? 0 : 1) << r.all();
        if (!c.bloqueia) EXPECT_TRUE(r.out.contains(semAlterar)) << r.all();
        EXPECT_EQ(value("SELECT string_agg(situacao, '' ORDER BY codigo_material) FROM "
                        "quelt_mat.material WHERE codigo_material IN (100, 101)"),
                  c.bloqueia ? "BD" : "DB");
        EXPECT_EQ(historico(), linhas + (c.bloqueia ? 2 : 0));

        r = host({"copy", "101"});
        if (c.copia) {
            EXPECT_EQ(r.status, 0) << r.all();
            EXPECT_TRUE(r.out.contains("copied 101 to new code ")) << r.all();
        } else {
            EXPECT_EQ(r.status, 1) << r.all();
            EXPECT_TRUE(r.out.contains(semIncluir)) << r.all();
            EXPECT_FALSE(r.out.contains("copied")) << r.all();
        }
        EXPECT_EQ(materiais(), itens + (c.copia ? 1 : 0));
    }
}

// A copy the module refuses, or that fails inside its transaction, is reported as not made: the
// module's message on the console, "no copy was made", exit status 1, and never the item that
// already had the code.
TEST_F(HostBlockCopy, RefusedOrFailedCopyIsReportedAndExitsWithOne) {
    const int itens = materiais();
    Result r = host({"copy", "101", "100"});  // the new code is the other material's
    EXPECT_EQ(r.status, 1) << r.all();
    EXPECT_TRUE((r.out + r.err).contains("Código digitado já existe.")) << r.all();
    EXPECT_TRUE(r.out.contains("no copy was made")) << r.all();
    EXPECT_FALSE(r.out.contains("copied")) << r.all();
    EXPECT_EQ(materiais(), itens);

    // The code taken by someone else between the check and the insert: the insert fails and the
    // copy is rolled back.
    execSql(conn.get(), QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.toma_codigo() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  RAISE unique_violation USING MESSAGE = 'duplicate key value violates unique constraint "material_pkey"';
END $$;
CREATE TRIGGER toma_codigo BEFORE INSERT ON quelt_mat.material
  FOR EACH ROW WHEN (NEW.codigo_material = 4242) EXECUTE FUNCTION public.toma_codigo();
)SQL"));
    r = host({"copy", "101", "4242"});
    EXPECT_EQ(r.status, 1) << r.all();
    EXPECT_TRUE((r.out + r.err).contains("Problemas ao Copiar Material")) << r.all();
    EXPECT_TRUE(r.out.contains("no copy was made")) << r.all();
    EXPECT_FALSE(r.out.contains("copied")) << r.all();
    EXPECT_EQ(materiais(), itens);

    // And a copy that is made is reported with its code.
    r = host({"copy", "101", "4343"});
    EXPECT_EQ(r.status, 0) << r.all();
    EXPECT_TRUE(r.out.contains("copied 101 to new code 4343 M B ARRUELA LISA 8MM")) << r.all();
    EXPECT_EQ(materiais(), itens + 1);
}

}  // namespace
}  // namespace trevalto::test

// The supplies register as the ERP opens it: the stand-in host loads the module, attaches it and
// calls Ex_F_Suprimentos, modal or not; without a display it takes the register through its views
// and writes them as pictures.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "support/TestDb.h"

namespace trevalto::test {
namespace {

class HostRegister : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        conn = connect();
        ASSERT_TRUE(dir.isValid());
        // Each run rebuilds the single config row with the register enabled, grants the current
        // user family 40 group 1, and seeds 30 items coded 4001 to 4030; for example g = 15 gives
        // item 4015 of type 'S', named 'LUVA 15', situation 'D', while g = 4 gives 4004, 'M',
        // 'BOTA 4', 'B'.
        execSql(conn.get(), QStringLiteral(R"SQL(
DELETE FROM quelt.config_quelt;
INSERT INTO quelt.config_quelt (id_config, ativa_cad_produto_suprimento) VALUES (1, 1);
INSERT INTO quelt_mat.familia (codigo_familia, nome) VALUES (40, 'EPI') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (40, 1, 'MAOS') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo) VALUES (current_user, 40, 1)
  ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, codigo_grupo, nome, situacao)
SELECT 4000 + g, CASE WHEN g % 5 = 0 THEN 'S' ELSE 'M' END, 40, 1,
       CASE WHEN g % 3 = 0 THEN 'LUVA ' ELSE 'BOTA ' END || g, CASE WHEN g % 4 = 0 THEN 'B' ELSE 'D' END
  FROM generate_series(1, 30) g
ON CONFLICT DO NOTHING;
)SQL"));
    }

    struct Result {
        int status;
        QString out, err;
    };
    // Runs the host as a child process on the offscreen platform, with TREVALTO_DB removed from
    // its environment so the only connection string it receives is the --db argument.
    Result host(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TREVALTO_DB");
        p.setProcessEnvironment(env);
        p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
                QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo()} + args);
        // The wait is bounded at two minutes; the status and output are read whether or not the
        // host finished.
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    ConnPtr conn;
    QTemporaryDir dir;
};

TEST_F(HostRegister, WithoutADisplayTheRegisterIsTakenThroughItsViewsModalOrNot) {
    const QStringList views{"suprimentos-materiais", "suprimentos-bloqueado-nao-selecionado",
                            "suprimentos-bloqueado-selecionado", "suprimentos-pesquisa",
                            "suprimentos-servicos"};
    // The empty list is the modal run; each mode writes into its own subfolder, so pictures left
    // by one run cannot satisfy the other's checks.
    for (const QStringList& mode : {QStringList{}, QStringList{"--modeless"}}) {
        const QString out = dir.filePath(mode.isEmpty() ? "modal" : "modeless");
        const Result r = host(QStringList{"register", "--screenshots", out} + mode);
        ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
        for (const QString& v : views) {
            const QImage shot(out + "/" + v + ".png");
            EXPECT_FALSE(shot.isNull()) << v.toStdString();
            // Every view must be drawn at least 1280 pixels wide.
            EXPECT_GE(shot.width(), 1280) << v.toStdString();
            // The host's standard output must also name each view it went through.
            EXPECT_TRUE(r.out.contains(v)) << r.out.toStdString();
        }
    }
}

TEST_F(HostRegister, WithoutADisplayNorScreenshotsTheHostRefusesAndADisabledRegisterShowsNothing) {
    // With no display and no --screenshots, the host has to fail and name the missing option on
    // standard error.
    Result r = host({"register"});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains("--screenshots")) << r.err.toStdString();

    // Clearing the flag disables the register: the host must exit with status 1, show the
    // configuration message, and write no picture.
    execSql(conn.get(),
            QStringLiteral("UPDATE quelt.config_quelt SET ativa_cad_produto_suprimento = 0"));
    r = host({"register", "--screenshots", dir.filePath("desativado")});
    EXPECT_EQ(r.status, 1) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE((r.out + r.err).contains("É necessário configurar o sistema"))
        << (r.out + r.err).toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("desativado/suprimentos-materiais.png")));
}

}  // namespace
}  // namespace trevalto::test

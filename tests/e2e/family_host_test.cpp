// The family register through the stand-in host: the browse and its editor written as pictures
// where there is no display, and the completion of an incomplete family.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "support/TestDb.h"
#include "support/material_sql.h"

namespace trevalto::test {
namespace {

// Each test starts from the material fixture plus family 30, which has a name and nothing else,
// and runs the host as a child process whose pictures land in the fixture's temporary folder.
class HostFamilies : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        conn = connect();
        execSql(conn.get(), QString::fromUtf8(kMaterialFixture));
        // Deleting family 30 first lets the insert run again on every test; the completion test
        // relies on this row carrying only its code and name, so it lacks the defaults that family
        // 10 of the fixture has.
        execSql(conn.get(),
                "DELETE FROM quelt_mat.familia WHERE codigo_familia = 30;"
                "INSERT INTO quelt_mat.familia (codigo_familia, nome) VALUES (30, 'SEM PADROES')");
        // The folder and any pictures in it go away with the fixture, so one test never sees
        // another's pictures.
        ASSERT_TRUE(dir.isValid());
    }

    struct Result {
        int status;
        QString out, err;
    };
    // Always runs the "families" command for company 1 on the test database;
    // QT_QPA_PLATFORM=offscreen lets the host build and paint its widgets with no display.
    Result host(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
                QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo(), "--company",
                            "1", "families"} +
                    args);
        // The exit code and both outputs are read after a wait of up to two minutes; the outputs
        // are returned so a failed assertion can print them.
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // True only when "<name>.png" exists in the folder and decodes as an image; a missing or
    // unreadable file gives a null QImage.
    bool picture(const QString& name) const {
        return !QImage(QDir(dir.path()).filePath(name + ".png")).isNull();
    }

    ConnPtr conn;
    QTemporaryDir dir;
};

TEST_F(HostFamilies, WritesTheBrowseAndEveryTabOfTheEditor) {
    const Result r = host({"--screenshots", dir.path()});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    for (const char* name :
         {"familias", "familia-editor-tsGeral", "familia-editor-tsInformacoesIniciais"})
        EXPECT_TRUE(picture(name)) << name << "\n" << r.out.toStdString();
}

TEST_F(HostFamilies, OpensTheCompletionModeOnlyForAFamilyThatLacksDefaults) {
    // Family 30 lacks defaults, so the editor opens in completion mode and is photographed with
    // the Informações Iniciais tab only.
    Result r = host({"complete", "30", "--screenshots", dir.path()});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("family 30: the editor opened")) << r.out.toStdString();
    EXPECT_TRUE(picture("familia-modo-completar-tsInformacoesIniciais")) << r.out.toStdString();
    EXPECT_FALSE(picture("familia-modo-completar-tsGeral")) << "the completion mode hides Geral";

    // Family 10 from the fixture is already complete: the host still exits 0 but opens nothing.
    r = host({"complete", "10", "--screenshots", dir.path()});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("family 10: nothing to complete")) << r.out.toStdString();

    // With neither a command argument nor a screenshot folder the offscreen host has no way to
    // show the browse, and the test expects a nonzero exit.
    EXPECT_NE(host({}).status, 0) << "no display and no folder: nothing could be shown";
}

}  // namespace
}  // namespace trevalto::test

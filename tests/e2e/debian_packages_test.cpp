// The Debian packages, built with dpkg-buildpackage from this checkout (packaging/
// build-packages.sh, lintian included): each package holds the files it must, takes its
// dependencies from the distribution, and the packaged host finds the packaged module, whose
// translations it carries. The install on the machine itself is `./run package --check`.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "support/TestDb.h"
#include "support/http_test_server.h"

namespace trevalto::test {
namespace {

// Status is the exit code only for a normal exit; a crash or a kill leaves -1.
struct Output {
    int status = -1;
    QString out;
};

// Runs a program with its stdout and stderr merged into one text. An empty environment means the
// caller's environment is inherited. The default timeout is 120000 ms, two minutes.
Output run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
        int timeoutMs = 120000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!env.isEmpty()) p.setProcessEnvironment(env);
    p.start(program, args);
    // On a timeout the process is killed and then waited for. Its exit is then not normal, so the
    // status is -1.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}

QString lastLines(const QString& text, int n) {
    QStringList lines = text.split('\n');
    return lines.mid(std::max(0, int(lines.size()) - n)).join('\n');
}

// The multiarch triplet, as used in the library paths the packages install to.
QString multiarch() {
    return run("dpkg-architecture", {"-qDEB_HOST_MULTIARCH"}).out.trimmed();
}

// The packages are built once for the whole suite, and the outcome is kept in static fields. Each
// test then checks that outcome in SetUp and unpacks into its own temporary folder.
class DebianPackages : public ::testing::Test {
protected:
    // Built once for every test of the suite.
    static void SetUpTestSuite() {
        // Without the tool, the message is stored and SetUp skips every test with it. A missing
        // tool is then not a failure.
        if (QStandardPaths::findExecutable("dpkg-buildpackage").isEmpty()) {
            skipped = "dpkg-buildpackage is not installed (package dpkg-dev): the Debian "
                      "packages are not built here";
            return;
        }
        // TREVALTO_BINARY_DIR and TREVALTO_SOURCE_DIR are compile-time string macros, joined to
        // the literals by the compiler.
        const QString root = QStringLiteral(TREVALTO_BINARY_DIR "/packages");
        dist = root + "/dist";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The build shares the machine with the other tests.
        if (!env.contains("TREVALTO_BUILD_JOBS")) env.insert("TREVALTO_BUILD_JOBS", "2");
        // The build gets 40 minutes (2,400,000 ms); a timeout leaves status -1, and every test
        // then fails in SetUp.
        build = run("bash",
                    {TREVALTO_SOURCE_DIR "/packaging/build-packages.sh", dist, root + "/work",
                     "--lintian"},
                    env, 40 * 60 * 1000);
        // The full output is written whether or not the build succeeded, so SetUp's failure
        // message can point to it.
        QFile log(root + "/build.log");
        if (log.open(QIODevice::WriteOnly)) log.write(build.out.toUtf8());
    }

    // The skip is checked before the status, because a skipped build never ran and its status
    // stays -1.
    void SetUp() override {
        if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
        ASSERT_EQ(build.status, 0) << "the package build failed (" TREVALTO_BINARY_DIR
                                      "/packages/build.log):\n"
                                   << lastLines(build.out, 60).toStdString();
    }

    // Only a single match counts. No match, or several from stale builds, gives an empty string,
    // and the tests assert against that.
    static QString deb(const QString& package) {
        const QStringList found =
            QDir(dist).entryList({package + "_*.deb"}, QDir::Files, QDir::Name);
        return found.size() == 1 ? dist + "/" + found[0] : QString();
    }

    // The files (not folders) of a package, without the leading "./".
    static std::set<QString> contents(const QString& package) {
        std::set<QString> files;
        const Output listing = run("dpkg-deb", {"--contents", deb(package)});
        for (const QString& line : listing.out.split('\n', Qt::SkipEmptyParts)) {
            // Directory entries start with 'd' in the listing. The path is the sixth
            // whitespace-separated column, after the permissions, owner, size, date and time.
            if (line.startsWith('d')) continue;
            QString path = line.section(QRegularExpression("\\s+"), 5, 5);
            if (path.startsWith("./")) files.insert(path.mid(2));
        }
        return files;
    }

    // Prints one control field of the package, such as Version or Depends.
    static QString field(const QString& package, const QString& name) {
        return run("dpkg-deb", {"--field", deb(package), name}).out.trimmed();
    }

    // Prints a named control member of the package, such as conffiles or postinst.
    static QString controlFile(const QString& package, const QString& name) {
        return run("dpkg-deb", {"--info", deb(package), name}).out;
    }

    // Bare file names from the checkout, sorted by name, compared with what the packages ship.
    static QStringList sourceFiles(const QString& folder, const QStringList& patterns) {
        return QDir(TREVALTO_SOURCE_DIR "/" + folder).entryList(patterns, QDir::Files, QDir::Name);
    }

    // The packages unpacked into one folder, as they install.
    QString unpacked(const QStringList& packages) {
        // Failures here are non-fatal, so the path is returned anyway, and the later file checks
        // report what is missing.
        EXPECT_TRUE(tree.isValid());
        for (const QString& p : packages)
            EXPECT_EQ(run("dpkg-deb", {"-x", deb(p), tree.path()}).status, 0) << p.toStdString();
        return tree.path();
    }

    // One temporary folder per test, removed together with the fixture.
    QTemporaryDir tree;
    static inline QString skipped, dist;
    static inline Output build;
};

const QStringList kPackages{"libtrevalto-suprimentos", "libtrevalto-suprimentos-dev",
                            "trevalto-host"};

TEST_F(DebianPackages, EachPackageHoldsItsFilesAndNoneBundlesAnotherLibrary) {
    const QString ma = multiarch();
    std::map<QString, QStringList> must{
        {"libtrevalto-suprimentos",
         {"usr/lib/" + ma + "/trevalto/libsuprimentos.so", "etc/trevalto/suprimentos.ini"}},
        {"libtrevalto-suprimentos-dev", {"usr/lib/" + ma + "/pkgconfig/trevalto-suprimentos.pc"}},
        {"trevalto-host",
         {"usr/bin/trevalto-host", "usr/bin/trevalto-erp-db", "usr/share/man/man1/trevalto-host.1.gz",
          "usr/share/man/man1/trevalto-erp-db.1.gz", "lib/systemd/system/trevalto-push-pending.service",
          "lib/systemd/system/trevalto-push-pending.timer", "etc/trevalto/push-pending.conf"}},
    };
    // Every public header and every migration of the checkout, so that a new one is shipped too.
    for (const QString& h : sourceFiles("include/trevalto", {"*.h"}))
        must["libtrevalto-suprimentos-dev"] << "usr/include/trevalto/" + h;
    // The lower bound keeps the check from passing trivially if the header glob found nothing.
    ASSERT_GE(must["libtrevalto-suprimentos-dev"].size(), 6);
    for (const QString& f : sourceFiles("db/erp", {"*.sql"}))
        must["trevalto-host"] << "usr/share/trevalto-host/erp/" + f;
    for (const QString& f : sourceFiles("db/demo", {"generate.sql", "notes*.sql"}))
        must["trevalto-host"] << "usr/share/trevalto-host/demo/" + f;
    // The floor is the seven fixed host files, plus at least eighteen migrations and four demo
    // scripts.
    ASSERT_GE(must["trevalto-host"].size(), 7 + 18 + 4);

    std::map<QString, QString> owner;
    for (const QString& package : kPackages) {
        SCOPED_TRACE(package.toStdString());
        ASSERT_FALSE(deb(package).isEmpty()) << "no " << package.toStdString() << "_*.deb";
        const std::set<QString> files = contents(package);
        for (const QString& f : must[package])
            EXPECT_TRUE(files.count(f)) << "missing " << f.toStdString();
        EXPECT_TRUE(files.count("usr/share/doc/" + package + "/copyright"));
        for (const QString& f : files) {
            // Qt, libpq, libcurl and the like come from the distribution, the tests and the
            // demo's receiver stay out.
            EXPECT_FALSE(f.contains(QRegularExpression("/lib(Qt6|pq|curl|cups|ssl|crypto)[^/]*\\.so")))
                << "bundled " << f.toStdString();
            EXPECT_FALSE(f.contains(QRegularExpression("(_test|_bench|trevalto-receiver)$")))
                << f.toStdString();
            // emplace fails when another package already listed the file; it->second then names
            // that package.
            const auto [it, fresh] = owner.emplace(f, package);
            EXPECT_TRUE(fresh) << f.toStdString() << " in " << it->second.toStdString() << " too";
        }
    }
}

TEST_F(DebianPackages, DependenciesAreTheDistributionsAndThePackagesOfTheSameBuild) {
    const QString version = field("libtrevalto-suprimentos", "Version");
    ASSERT_FALSE(version.isEmpty());
    // The library pinned to exactly this build's version.
    const QString same = "libtrevalto-suprimentos (= " + version + ")";
    struct Case {
        QString package;
        QStringList depends;
    };
    const Case cases[] = {
        // Found by dh_shlibdeps from the libraries the module links.
        {"libtrevalto-suprimentos",
         {"libqt6core6", "libqt6widgets6", "libqt6printsupport6", "libpq5", "libcurl4", "libxlsxwriter4",
          "libc6"}},
        {"libtrevalto-suprimentos-dev", {same}},
        // psql for trevalto-erp-db, the offscreen platform for a host without display.
        {"trevalto-host", {same, "postgresql-client", "qt6-qpa-plugins", "libcups2", "libpq5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package.toStdString());
        const QString depends = field(c.package, "Depends");
        // An entry counts if it equals the name or is the name followed by a version constraint.
        // So "libpq5 (>= 14)" matches libpq5, while "libpq5-dev" does not.
        const QStringList names = depends.split(QRegularExpression(",\\s*"));
        for (const QString& d : c.depends) {
            const bool found = std::any_of(names.begin(), names.end(), [&](const QString& n) {
                return n == d || n.startsWith(d + " (");
            });
            EXPECT_TRUE(found) << d.toStdString() << " not in " << depends.toStdString();
        }
        // Every package must carry the library's version, so that all three come from the same
        // build.
        EXPECT_EQ(field(c.package, "Version"), version);
    }
    // The settings stay the administrator's across upgrades.
    EXPECT_TRUE(controlFile("libtrevalto-suprimentos", "conffiles").contains("/etc/trevalto/suprimentos.ini"));
    EXPECT_TRUE(controlFile("trevalto-host", "conffiles").contains("/etc/trevalto/push-pending.conf"));
}

TEST_F(DebianPackages, ThePackagedHostLoadsThePackagedModuleWithItsTranslations) {
    TREVALTO_REQUIRE_DB();
    const QString root = unpacked(kPackages);
    const QString ma = multiarch();
    const QString module = "/usr/lib/" + ma + "/trevalto/libsuprimentos.so";
    ASSERT_TRUE(QFile::exists(root + module));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // With these removed, the help shows the host's own built-in default module rather than one
    // from the test's environment.
    env.remove("TREVALTO_MODULE");
    env.remove("TREVALTO_DB");
    // Without --module the host names the installed module as its default.
    const Output help = run(root + "/usr/bin/trevalto-host", {"--help"}, env);
    ASSERT_EQ(help.status, 0) << help.out.toStdString();
    // Captures the first non-space token after "$TREVALTO_MODULE, else", up to the closing
    // parenthesis.
    const QRegularExpression defaultModule("\\$TREVALTO_MODULE, else\\s+(\\S+)\\)");
    const auto match = defaultModule.match(help.out);
    ASSERT_TRUE(match.hasMatch()) << help.out.toStdString();
    EXPECT_EQ(match.captured(1).toStdString(), module.toStdString());

    // The manual page is the help: its options, and each form of each command as an entry.
    const Output man = run("gzip", {"-dc", root + "/usr/share/man/man1/trevalto-host.1.gz"});
    ASSERT_EQ(man.status, 0);
    // The manual page's source writes hyphens as "\-", so the module path is compared in that
    // form.
    const QString escapedModule = QString(module).replace("-", "\\-");
    for (const QString& text : {QStringLiteral("\\-\\-module"), escapedModule,
                                QStringLiteral("Pendências de Integração"), QStringLiteral(".SH FILES"),
                                QStringLiteral("/etc/trevalto/push-pending.conf")})
        EXPECT_TRUE(man.out.contains(text)) << text.toStdString();
    // Command lines are the lines after "Commands:" that start with two spaces and a lowercase
    // letter. Each must appear in the manual page as a bold entry, with its hyphens escaped.
    const QStringList commandLines =
        help.out.section("Commands:\n", 1).split('\n', Qt::SkipEmptyParts).filter(
            QRegularExpression("^  [a-z]"));
    ASSERT_GE(commandLines.size(), 6) << help.out.toStdString();
    for (const QString& line : commandLines) {
        const QString entry = ".B " + line.trimmed().replace("-", "\\-");
        EXPECT_TRUE(man.out.contains(entry)) << entry.toStdString();
    }

    // The packaged module, loaded from where it was unpacked, answers in English and Spanish
    // from the translations it carries: a push to an API where nothing listens.
    ConnPtr conn = connect();
    // An API is seeded whose URL points at a local port where nothing listens, with a resource for
    // material pushes and the material 3101. The push must then fail with a refused connection.
    execSql(conn.get(), QStringLiteral(
        "INSERT INTO quelt_mat.unidade_medida VALUES ('KG', 'Quilograma') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome) VALUES (1, 'Central') "
        "ON CONFLICT DO NOTHING;"
        "DELETE FROM quelt_mat.integracao_log; DELETE FROM quelt_mat.integracao_recurso;"
        "DELETE FROM quelt_mat.integracao_api;"
        "INSERT INTO quelt_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
        "VALUES (1, 'TrevaltoWebhooks', 'http://127.0.0.1:%1', 'u', 'p');"
        "INSERT INTO quelt_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
        "nome_recurso, stored_procedure) VALUES (1, 1, 'Produtos', 'produtos');"
        "DELETE FROM quelt_mat.material WHERE codigo_material = 3101;"
        "INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, "
        "codigo_unidade_medida, codigo_almoxarifado) VALUES (3101, 'LUVA', 'M', 'KG', 1)")
        .arg(HttpTestServer::unusedPort()));
    const std::pair<const char*, const char*> said[] = {
        {"3", "result: The TrevaltoWebhooks API refused the connection"},
        {"2", "result: La API TrevaltoWebhooks rechazó la conexión"},
    };
    for (const auto& [language, text] : said) {
        SCOPED_TRACE(language);
        const Output push = run(root + "/usr/bin/trevalto-host",
                             {"--module", root + module, "--db", testConninfo(), "--language",
                              language, "push", "material", "3101"},
                             env);
        // A failed push exits with status 1, and its first line is the translated message.
        EXPECT_EQ(push.status, 1) << push.out.toStdString();
        EXPECT_TRUE(push.out.startsWith(QString::fromUtf8(text))) << push.out.toStdString();
    }
}

TEST_F(DebianPackages, ThePackagedDatabaseCommandCreatesAndMigratesFromThePackagedSql) {
    TREVALTO_REQUIRE_DB();
    const QString root = unpacked({"trevalto-host"});
    const QString command = root + "/usr/bin/trevalto-erp-db";
    QFile script(command);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The installed path is built into the script; TREVALTO_HOST_DATA_DIR redirects it here to the
    // unpacked copy.
    EXPECT_TRUE(script.readAll().contains("'/usr/share/trevalto-host'")) << "the SQL's installed place";
    // Here the SQL is where the package was unpacked.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TREVALTO_HOST_DATA_DIR", root + "/usr/share/trevalto-host");

    // The process id in the name keeps parallel runs from sharing a database.
    const QString name = QStringLiteral("t_erp_db_%1").arg(QCoreApplication::applicationPid());
    ConnPtr admin(PQconnectdb("sslmode=disable dbname=postgres"));
    ASSERT_EQ(PQstatus(admin.get()), CONNECTION_OK);
    // Run before the test to clear a leftover, and at the end to clean up; FORCE ends any sessions
    // still open on the database.
    const auto drop = [&] { execSql(admin.get(), "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)"); };
    drop();

    // Each migration file in the checkout must be reported exactly once as an "applied" line.
    const int migrations = int(sourceFiles("db/erp", {"*.sql"}).size());
    const Output created = run(command, {"--create", "--demo", name}, env, 300000);
    ASSERT_EQ(created.status, 0) << created.out.toStdString();
    EXPECT_TRUE(created.out.startsWith("created database " + name + "\n")) << created.out.toStdString();
    EXPECT_EQ(created.out.count(QRegularExpression("^applied \\d{4}_\\w+\\.sql$",
                                                   QRegularExpression::MultilineOption)),
              migrations);
    EXPECT_TRUE(created.out.contains("loaded the demo data (800 items)"));
    ConnPtr db(PQconnectdb(("sslmode=disable dbname=" + name).toUtf8().constData()));
    ASSERT_EQ(PQstatus(db.get()), CONNECTION_OK);
    EXPECT_EQ(scalar(db.get(), "SELECT count(*) FROM quelt_fis.empresa"), "5");
    EXPECT_EQ(scalar(db.get(), "SELECT count(*) FROM quelt_mat.nota_entrada WHERE sequencial_nota_entrada "
                               "IN (1001, 1101, 2001)"),
              "3");

    // Run again on the database as it is: every migration again, the demo data kept as it was.
    execSql(db.get(), "UPDATE quelt_fis.empresa SET cidade = 'Dourados' WHERE codigo_empresa = 1");
    // Without --create, the database after "--" is given as a connection string.
    const Output again = run(command, {"--demo", "--", "sslmode=disable dbname=" + name}, env, 300000);
    EXPECT_EQ(again.status, 0) << again.out.toStdString();
    EXPECT_FALSE(again.out.contains("created database")) << again.out.toStdString();
    EXPECT_FALSE(again.out.contains("loaded the demo data")) << again.out.toStdString();
    // The edited city survives the second run, so the demo data was not loaded again.
    EXPECT_EQ(scalar(db.get(), "SELECT cidade FROM quelt_fis.empresa WHERE codigo_empresa = 1"), "Dourados");
    db.reset();

    // Refusals: a connection string cannot be created, nor an unknown option taken.
    const Output conninfo = run(command, {"--create", "dbname=" + name}, env);
    // Refusing a connection string with --create exits 1, while an unknown option exits 2.
    EXPECT_EQ(conninfo.status, 1);
    EXPECT_TRUE(conninfo.out.contains("--create needs a plain database name")) << conninfo.out.toStdString();
    const Output unknown = run(command, {"--drop", name}, env);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.out.contains("unknown option --drop")) << unknown.out.toStdString();
    drop();
}

TEST_F(DebianPackages, TheReplayOfPendingRowsIsATimerShippedDisabled) {
    const QString root = unpacked({"trevalto-host"});
    QFile service(root + "/lib/systemd/system/trevalto-push-pending.service");
    QFile timer(root + "/lib/systemd/system/trevalto-push-pending.timer");
    ASSERT_TRUE(service.open(QIODevice::ReadOnly));
    ASSERT_TRUE(timer.open(QIODevice::ReadOnly));
    const QString s = QString::fromUtf8(service.readAll()), t = QString::fromUtf8(timer.readAll());

    // One run per activation, of the packaged host, on the configured database; its output
    // (and a status other than 0 when a row stays pending) goes to the journal.
    EXPECT_TRUE(s.contains("\nType=oneshot\n"));
    // The service must start the packaged host with push --pending.
    EXPECT_TRUE(s.contains(QRegularExpression("\nExecStart=/usr/bin/trevalto-host .*push --pending")));
    EXPECT_TRUE(QFile::exists(root + "/usr/bin/trevalto-host"));
    EXPECT_TRUE(s.contains("\nEnvironmentFile=/etc/trevalto/push-pending.conf\n"));
    EXPECT_TRUE(QFile::exists(root + "/etc/trevalto/push-pending.conf"));
    EXPECT_FALSE(s.contains("StandardOutput=")) << "the journal is the default";
    EXPECT_FALSE(s.contains("[Install]")) << "the timer starts it";
    // The timer fires again a whole number of minutes after each activation.
    EXPECT_TRUE(t.contains(QRegularExpression("\nOnUnitActiveSec=\\d+min\n")));
    EXPECT_TRUE(t.contains("\nWantedBy=timers.target\n"));

    // Neither enabled nor started by the installation: the postinst only keeps an
    // administrator's earlier enabling.
    EXPECT_FALSE(contents("trevalto-host").count("etc/systemd/system/timers.target.wants/"
                                                 "trevalto-push-pending.timer"));
    const QString postinst = controlFile("trevalto-host", "postinst");
    EXPECT_FALSE(postinst.contains("deb-systemd-invoke")) << postinst.toStdString();
    EXPECT_TRUE(postinst.contains("if deb-systemd-helper debian-installed 'trevalto-push-pending.timer'"))
        << postinst.toStdString();

    // The unit check runs only where systemd-analyze is installed.
    if (!QStandardPaths::findExecutable("systemd-analyze").isEmpty()) {
        const Output verify = run("systemd-analyze", {"verify", service.fileName(), timer.fileName()});
        EXPECT_FALSE(verify.out.contains("Invalid") || verify.out.contains("Unknown"))
            << verify.out.toStdString();
    }
}

}  // namespace
}  // namespace trevalto::test

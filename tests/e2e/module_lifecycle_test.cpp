// The module as the host sees it: loaded with dlopen, attached with DBSync to a connection whose
// session rows the test writes, inspected through its diagnostics export and its forms, shut
// down with LibExit and unloaded.

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <functional>
#include <optional>

#include "support/TestDb.h"
#include "support/gui_support.h"
#include "trevalto/suprimentos.h"

using namespace trevalto;

// Lets googletest print QString values as quoted text in failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The module loaded like the host loads it.
class LoadedModule {
public:
    // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here with
    // dlerror's text; all four exports must be present or the constructor throws.
    LoadedModule() {
        handle_ = dlopen(TREVALTO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw std::runtime_error(dlerror());
        dbSync_ = reinterpret_cast<DBSyncFn>(dlsym(handle_, "DBSync"));
        libExit_ = reinterpret_cast<LibExitFn>(dlsym(handle_, "LibExit"));
        lastError_ =
            reinterpret_cast<TrevaltoModuleLastErrorFn>(dlsym(handle_, "TrevaltoModule_LastError"));
        info_ = reinterpret_cast<TrevaltoModuleInfoFn>(dlsym(handle_, "TrevaltoModule_Info"));
        if (!dbSync_ || !libExit_ || !lastError_ || !info_)
            throw std::runtime_error("export missing");
    }
    // unload() nulls the handle, so calling it again or destroying after an explicit unload does
    // not close twice.
    ~LoadedModule() { unload(); }
    void unload() {
        if (handle_) dlclose(handle_);
        handle_ = nullptr;
    }

    // The failure's text, or nothing.
    std::optional<QString> dbSync(PGconn* handle) {
        // Only the connection handle is passed, the other two arguments are null; success or
        // failure is read afterwards through the module's last-error export.
        dbSync_(nullptr, handle, nullptr);
        return error();
    }
    std::optional<QString> libExit() {
        libExit_();
        return error();
    }
    // A null pointer from the module means no failure; otherwise its UTF-8 text is copied into a
    // QString.
    std::optional<QString> error() const {
        const char* e = lastError_();
        if (!e) return std::nullopt;
        return QString::fromUtf8(e);
    }

    struct Info {
        QMap<QString, QString> values;
        QStringList params;
    };
    // Parses "KEY=value" lines into values until a "PARAMS=N" line, whose next N lines are kept
    // verbatim as the parameter list; e.g. "STATE=attached\nPARAMS=1\nLANGUAGE=3" gives values
    // {STATE: attached} and params {"LANGUAGE=3"}.
    Info info() {
        const char* text = info_();
        if (!text) throw std::runtime_error(lastError_() ? lastError_() : "info failed");
        Info out;
        const QStringList lines = QString::fromUtf8(text).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            // A line without '=' gives eq = -1, so left(-1) and mid(0) both return the whole line
            // and it maps to itself.
            const int eq = lines[i].indexOf(u'=');
            const QString key = lines[i].left(eq), value = lines[i].mid(eq + 1);
            if (key == "PARAMS") {
                // mid takes at most N lines, so a shorter text yields fewer parameters, and
                // everything after them is not read.
                out.params = lines.mid(i + 1, value.toInt());
                break;
            }
            out.values[key] = value;
        }
        return out;
    }

private:
    void* handle_ = nullptr;
    DBSyncFn dbSync_ = nullptr;
    LibExitFn libExit_ = nullptr;
    TrevaltoModuleLastErrorFn lastError_ = nullptr;
    TrevaltoModuleInfoFn info_ = nullptr;
};

// Returns the first top-level widget with that object name, or null when none exists, e.g. after
// LibExit.
QWidget* findTopLevel(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName) return w;
    return nullptr;
}

// One session row: order is written as n_value, the order in which the module reads the rows.
struct Row {
    QString name;
    QString value;
    double order;
};

// Each test loads a fresh module after the two companies exist and shuts it down and unloads it at
// the end.
class ModuleLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        test::qtApp();
        conn = test::connect();
        exec("DELETE FROM quelt_fis.empresa");
        exec(
            "INSERT INTO quelt_fis.empresa (codigo_empresa, razao_social) VALUES "
            "(1, 'Frigorífico Quenvar Ltda'), (2, 'Sorelo Alimentos S/A')");
        module.emplace();
    }
    // LibExit runs before the library is unloaded so the module frees its forms while its code is
    // still mapped; the connection closes last.
    void TearDown() override {
        if (module) {
            module->libExit();
            module.reset();
        }
        conn.reset();
    }
    void exec(const QString& sql) { test::execSql(conn.get(), sql); }
    QString value(const QString& sql) { return test::scalar(conn.get(), sql); }

    // Writes session rows through the view, in the order given (n_value says the reading order).
    void writeRows(const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            // The byte arrays hold the UTF-8 text while PQexecParams reads the raw pointers to it.
            const QByteArray name = r.name.toUtf8(), v = r.value.toUtf8(),
                             order = QByteArray::number(r.order);
            const char* values[] = {name.constData(), v.constData(), order.constData()};
            // With no parameter types given the server infers them from the insert's columns, and
            // all three values are sent as text.
            PGresult* res = PQexecParams(
                conn.get(),
                "insert into quelt.quelt_session (name, c_value, n_value) values ($1, $2, $3)", 3,
                nullptr, values, nullptr, nullptr, 0);
            ASSERT_EQ(PQresultStatus(res), PGRES_COMMAND_OK) << PQresultErrorMessage(res);
            PQclear(res);
        }
    }
    QStringList sessionNames() {
        // Lists what is left in this session's rows, in n_value order.
        PGresult* r = PQexec(conn.get(), "select name from quelt.quelt_session order by n_value");
        QStringList out;
        for (int i = 0; i < PQntuples(r); ++i) out << QString::fromUtf8(PQgetvalue(r, i, 0));
        PQclear(r);
        return out;
    }
    // A placeholder text for a missing F_Erro makes a caption comparison fail with a readable
    // value instead of crashing.
    QString formCaption() {
        QWidget* f = findTopLevel("F_Erro");
        return f ? f->windowTitle() : QString("<no F_Erro>");
    }

    test::ConnPtr conn;
    std::optional<LoadedModule> module;
};

// ---- reading the session rows -------------------------------------------------------------

TEST_F(ModuleLifecycle, ReadsTheSessionRowsInTheirOrderAndDeletesThem) {
    // Rows are written out of n_value order; the expected list follows n_value 1 to 6, the
    // password is masked, and every "*BDE*" is stripped, so "*BDE*EXTRA*BDE*KEY" becomes
    // "EXTRAKEY".
    writeRows({
        {"*BDE*LANGUAGE", "2", 5},
        {"*BDE*SERVER NAME", "host=db.example dbname=erp", 1},
        {"*BDE*PASSWORD", "s3nha-secreta", 3},
        {"*BDE*USER NAME", "operador", 2},
        {"*BDE*DEFAULT COMPANY", "2", 4},
        {"*BDE*EXTRA*BDE*KEY", "x", 6},  // every occurrence of the marker goes
        {"OUTRO PARAMETRO", "fica", 7},  // not the host's hand-over: neither read nor deleted
    });
    ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);

    const auto info = module->info();
    EXPECT_EQ(info.params,
              (QStringList{"SERVER NAME=host=db.example dbname=erp", "USER NAME=operador",
                           "PASSWORD=********", "DEFAULT COMPANY=2", "LANGUAGE=2", "EXTRAKEY=x"}));
    EXPECT_EQ(info.values["STATE"], "attached");
    EXPECT_EQ(info.values["LANGUAGE"], "2");
    // The module deletes the rows it read; the unmarked row stays.
    EXPECT_EQ(sessionNames(), QStringList{"OUTRO PARAMETRO"});
}

TEST_F(ModuleLifecycle, NoRowsGiveEmptyParametersAndPortuguese) {
    // Before DBSync the module is only loaded and lists its built-in default company 1.
    const auto before = module->info();
    EXPECT_EQ(before.values["STATE"], "loaded");
    EXPECT_EQ(before.params, QStringList{"DEFAULT COMPANY=1"})
        << "the built-in default until DBSync";

    // "BDE*LANGUAGE" lacks the leading star, so neither row counts: no parameters, Portuguese.
    writeRows({{"BDE*LANGUAGE", "3", 1}, {"LANGUAGE", "3", 2}});  // no marker: not for the module
    ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);
    const auto after = module->info();
    EXPECT_TRUE(after.params.isEmpty()) << after.params.join(" | ").toStdString();
    EXPECT_EQ(after.values["LANGUAGE"], "1");
    EXPECT_EQ(formCaption(), "Mensagem");
}

// The language row as written by the host and what the module makes of it: the number, and
// the texts of an open form.
TEST_F(ModuleLifecycle, LanguageRowSelectsTheTextsOfTheForms) {
    struct Case {
        std::vector<Row> rows;
        QString language;
        QString caption;
        int params;
    };
    // The language falls back to 1 when missing, not numeric or outside 1 to 3, yet the invalid
    // row still counts as a parameter; params is the number of marked rows read.
    const Case cases[] = {
        {{{"*BDE*LANGUAGE", "3", 1}}, "3", "Message", 1},
        {{{"*BDE*LANGUAGE", "2", 1}}, "2", "Mensaje", 1},
        {{}, "1", "Mensagem", 0},                                // missing
        {{{"*BDE*LANGUAGE", "ingles", 1}}, "1", "Mensagem", 1},  // not a number
        {{{"*BDE*LANGUAGE", "7", 1}}, "1", "Mensagem", 1},       // outside 1 to 3
        // the same key twice: both lines kept, the first in n_value order wins
        {{{"*BDE*LANGUAGE", "2", 2}, {"*BDE*LANGUAGE", "3", 1}}, "3", "Message", 2},
        // keys are looked up without regard to letter case
        {{{"*BDE*language", "2", 1}, {"*BDE*LANGUAGE", "3", 2}}, "2", "Mensaje", 2},
        // the marker is case-sensitive: this row is not the host's hand-over
        {{{"*bde*LANGUAGE", "3", 1}}, "1", "Mensagem", 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        // The module leaves unmarked rows behind, as in the last case, so the table is emptied
        // before each case.
        exec("DELETE FROM quelt.quelt_session");
        writeRows(c.rows);
        ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);
        const auto info = module->info();
        EXPECT_EQ(info.values["LANGUAGE"], c.language);
        EXPECT_EQ(formCaption(), c.caption);
        EXPECT_EQ(info.params.size(), c.params);
    }
    // In English the context menu speaks English too.
    exec("DELETE FROM quelt.quelt_session");
    writeRows({{"*BDE*LANGUAGE", "3", 1}});
    ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);
    QWidget* form = findTopLevel("F_Erro");
    ASSERT_NE(form, nullptr);
    // Found by object name; only its text depends on the language.
    auto* copy = form->findChild<QAction*>("Copiarinformaestcnicas1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "Copy technical information");
}

// Rows whose marker is in another letter case are neither read nor deleted; only "*BDE*USER NAME"
// reaches the parameters.
TEST_F(ModuleLifecycle, TheMarkerInAnotherLetterCaseIsNeitherReadNorDeleted) {
    writeRows({{"*bde*PASSWORD", "outra", 1},
               {"*Bde*USER NAME", "outro", 2},
               {"*BDE*USER NAME", "eu", 3}});
    ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);
    EXPECT_EQ(module->info().params, QStringList{"USER NAME=eu"});
    EXPECT_EQ(sessionNames(), (QStringList{"*bde*PASSWORD", "*Bde*USER NAME"}));
}

// Parameters come only from the rows present at each DBSync: the second call finds none, so the
// list empties and the language returns to 1.
TEST_F(ModuleLifecycle, ASecondDBSyncWithoutFreshRowsClearsTheParameters) {
    writeRows({{"*BDE*USER NAME", "operador", 1}, {"*BDE*LANGUAGE", "3", 2}});
    ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);
    EXPECT_EQ(module->info().params.size(), 2);

    ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);
    const auto info = module->info();
    EXPECT_TRUE(info.params.isEmpty());
    EXPECT_EQ(info.values["LANGUAGE"], "1");
    EXPECT_EQ(formCaption(), "Mensagem");
}

TEST_F(ModuleLifecycle, AnUnreadableSessionTableKeepsTheOldParameters) {
    // Sets this session's company, read later through the module after the failing DBSync.
    exec("SELECT quelt.pkg_quelt_set_empresa(1)");
    writeRows({{"*BDE*USER NAME", "operador", 1}, {"*BDE*LANGUAGE", "3", 2}});
    ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);

    // The view is renamed back before any assertion, so a failing check cannot leave it missing
    // for TearDown and later tests.
    exec("ALTER VIEW quelt.quelt_session RENAME TO quelt_session_fora");
    const auto error = module->dbSync(conn.get());
    exec("ALTER VIEW quelt.quelt_session_fora RENAME TO quelt_session");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains("quelt.quelt_session")) << error->toStdString();

    const auto info = module->info();
    // A failed read keeps the parameters, language and bound connection of the previous DBSync.
    EXPECT_EQ(info.values["STATE"], "attached") << "the error dialog is installed";
    EXPECT_EQ(info.params, (QStringList{"USER NAME=operador", "LANGUAGE=3"}));
    EXPECT_EQ(info.values["LANGUAGE"], "3");
    EXPECT_EQ(formCaption(), "Message");
    // still bound to the connection: the company is read on it
    EXPECT_EQ(info.values["COMPANY"], "1");
}

TEST_F(ModuleLifecycle, AnInvalidHandleFailsBeforeAnythingIsRead) {
    writeRows({{"*BDE*USER NAME", "operador", 1}});
    // A null handle fails; so does a handle whose connection never came up.
    const auto nullHandle = module->dbSync(nullptr);
    ASSERT_TRUE(nullHandle.has_value());

    // A socket directory that does not exist makes the connection fail while still returning a
    // handle.
    PGconn* broken = PQconnectdb("host=/nonexistent-socket-dir dbname=none");
    ASSERT_NE(PQstatus(broken), CONNECTION_OK);
    const auto brokenHandle = module->dbSync(broken);
    PQfinish(broken);
    ASSERT_TRUE(brokenHandle.has_value());

    // The row is untouched and the parameters still hold the default, so both handles were refused
    // before any query.
    EXPECT_EQ(sessionNames(), QStringList{"*BDE*USER NAME"}) << "nothing was read or deleted";
    EXPECT_EQ(module->info().params, QStringList{"DEFAULT COMPANY=1"});
}

TEST_F(ModuleLifecycle, InfoReadsTheSessionCompanyThroughTheModule) {
    // The company name is stored in mixed case; the module reports it upper-cased.
    exec("SELECT quelt.pkg_quelt_set_empresa(2)");
    ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);
    const auto info = module->info();
    EXPECT_EQ(info.values["COMPANY"], "2");
    EXPECT_EQ(info.values["COMPANY NAME"], "SORELO ALIMENTOS S/A");
}

// ---- shut-down and unload -----------------------------------------------------------------

TEST_F(ModuleLifecycle, LibExitFreesTheGlobalsOnceAndTheModuleLoadsAgain) {
    // F_Erro exists right after dlopen, before any DBSync.
    ASSERT_NE(findTopLevel("F_Erro"), nullptr) << "created at load";
    ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);

    EXPECT_EQ(module->libExit(), std::nullopt);
    EXPECT_EQ(findTopLevel("F_Erro"), nullptr);
    EXPECT_EQ(module->info().values["STATE"], "shut down");
    // A second LibExit reports no error, and DBSync after LibExit fails.
    EXPECT_EQ(module->libExit(), std::nullopt) << "a second LibExit does nothing";
    EXPECT_TRUE(module->dbSync(conn.get()).has_value()) << "nothing may be called after LibExit";

    // Resetting runs the destructor, which closes the library; loading it again recreates F_Erro
    // and starts from the "loaded" state.
    module.reset();  // unload
    module.emplace();
    EXPECT_NE(findTopLevel("F_Erro"), nullptr);
    EXPECT_EQ(module->info().values["STATE"], "loaded");
    writeRows({{"*BDE*LANGUAGE", "3", 1}});
    ASSERT_EQ(module->dbSync(conn.get()), std::nullopt);
    EXPECT_EQ(formCaption(), "Message");
}

// ---- the stand-in host --------------------------------------------------------------------

class StandInHost : public ::testing::Test {
protected:
    // The store behind the view holds every session's rows, so it is emptied; company 3 is the
    // only company.
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        test::qtApp();
        conn = test::connect();
        test::execSql(conn.get(),
                      "DELETE FROM quelt.quelt_session_store; DELETE FROM quelt_fis.empresa; "
                      "INSERT INTO quelt_fis.empresa "
                      "(codigo_empresa, razao_social) VALUES (3, 'Sorelo Filial')");
    }
    struct Result {
        int status;
        QString out, err;
    };
    // The host's password: the test server's own when it asks for one (PGPASSWORD set by the
    // test run), otherwise a made-up one that a server trusting local logins ignores.
    QString password() const { return qEnvironmentVariable("PGPASSWORD", "senha-do-host"); }
    // PGPASSWORD and the offscreen platform are set first; the optional callback runs last so a
    // test can change or remove any variable.
    Result run(const QStringList& args,
               const std::function<void(QProcessEnvironment&)>& environment = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSWORD", password());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TREVALTO_DB");
        if (environment) environment(env);
        p.setProcessEnvironment(env);
        p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
                QStringList{"--module", TREVALTO_MODULE_PATH} + args);
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    test::ConnPtr conn;
};

TEST_F(StandInHost, InfoShowsTheHandOverWithoutThePassword) {
    // Company 3 and English are passed as host options and come back as the handed-over
    // parameters.
    const Result r =
        run({"--db", test::testConninfo(), "--company", "3", "--language", "3", "info"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("  USER NAME=")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("PASSWORD")) << "the host hands over no password";
    EXPECT_TRUE(r.out.contains("  DEFAULT COMPANY=3"));
    EXPECT_TRUE(r.out.contains("  LANGUAGE=3"));
    EXPECT_TRUE(r.out.contains("dbname=")) << "SERVER NAME carries the connection string";
    EXPECT_TRUE(r.out.contains("active language: 3 (English)"));
    EXPECT_TRUE(r.out.contains("company: 3 - SORELO FILIAL"));
    // The password must appear in neither output.
    EXPECT_FALSE(r.out.contains(password()) || r.err.contains(password()));
    // the host's rows were deleted by the module; other sessions never saw them
    EXPECT_EQ(test::scalar(conn.get(), "select count(*) from quelt.quelt_session_store"), "0");
}

// What the host writes into the session rows, as a statement log of the server would show it:
// never the login's password.
TEST_F(StandInHost, TheSessionRowsNeverCarryThePassword) {
    // An AFTER INSERT trigger copies each row the host writes into a side table, so the rows can
    // be checked after the module has deleted them; it is dropped right after the run.
    test::execSql(conn.get(), R"(
CREATE TABLE IF NOT EXISTS public.sessao_escrita (name text, c_value text);
TRUNCATE public.sessao_escrita;
CREATE OR REPLACE FUNCTION public.registra_sessao() RETURNS trigger LANGUAGE plpgsql AS
  $$ BEGIN INSERT INTO public.sessao_escrita VALUES (NEW.name, NEW.c_value); RETURN NEW; END $$;
CREATE OR REPLACE TRIGGER registra_sessao AFTER INSERT ON quelt.quelt_session_store
  FOR EACH ROW EXECUTE FUNCTION public.registra_sessao();)");
    const Result r = run({"--db", test::testConninfo(), "--company", "3", "info"});
    test::execSql(conn.get(), "DROP TRIGGER registra_sessao ON quelt.quelt_session_store");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Four rows and no password row; SERVER NAME carries the connection string, which must not
    // contain the password either.
    EXPECT_EQ(test::scalar(conn.get(),
                           "select string_agg(name, ',') from public.sessao_escrita"),
              "*BDE*SERVER NAME,*BDE*USER NAME,*BDE*DEFAULT COMPANY,*BDE*LANGUAGE");
    EXPECT_EQ(test::scalar(conn.get(), "select count(*) from public.sessao_escrita where "
                                       "strpos(c_value, '" + password() + "') > 0"),
              "0");
}

// The session rows hold the login's password: they never outlive the attach, whether the module
// cannot be loaded or the host dies while it loads it.
TEST_F(StandInHost, TheSessionRowsNeverOutliveAFailedAttach) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Counts backends the host opened, to wait until the killed host's session has ended.
    auto hostBackends = [&] {
        return test::scalar(conn.get(),
                            "select count(*) from pg_stat_activity where application_name = "
                            "'trevalto-host'");
    };
    auto storedRows = [&] {
        return test::scalar(conn.get(), "select count(*) from quelt.quelt_session_store");
    };

    // A module that cannot be loaded.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", password());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("TREVALTO_DB");
    p.setProcessEnvironment(env);
    // The module path does not exist: the host exits 1 and leaves no rows behind.
    p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
            {"--module", dir.filePath("nao-existe.so"), "--db", test::testConninfo(), "info"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("cannot load the module"));
    EXPECT_EQ(storedRows(), "0");

    // A host killed while it loads the module: the module is a pipe that the host waits on once
    // it wrote the rows.
    const QByteArray fifo = dir.filePath("modulo.so").toLocal8Bit();
    // Opening a FIFO for reading blocks until a writer opens it, so the host stops inside its
    // module load.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
            {"--module", QString::fromLocal8Bit(fifo), "--db", test::testConninfo(), "info"});
    int writer = -1;
    QElapsedTimer waited;
    waited.start();
    // A nonblocking write-only open of a FIFO fails until a reader has it open, so success shows
    // the host has reached the load, after writing its rows.
    while ((writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK)) < 0 &&
           waited.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_GE(writer, 0) << "the host never opened the module";
    // The host is killed while still blocked; the writer is closed only after it is gone.
    p.kill();
    p.waitForFinished(60000);
    ::close(writer);
    waited.restart();
    while (hostBackends() != "0" && waited.elapsed() < 60000) QThread::msleep(20);
    EXPECT_EQ(storedRows(), "0");
}

// A backend that ended without deleting its rows, and a later backend that gets the same process
// id: the later one is another session and sees none of them.
TEST_F(StandInHost, AnEndedBackendsRowsAreNotHandedToTheNextWithItsProcessId) {
    // This connection writes a password row and is then terminated, waiting up to 10 s, so its row
    // stays in the store.
    test::ConnPtr ended = test::connect();
    test::execSql(ended.get(),
                  "insert into quelt.quelt_session (name, c_value, n_value) values "
                  "('*BDE*PASSWORD', 'senha-de-outra-sessao', 1)");
    const QString endedPid = test::scalar(ended.get(), "select pg_backend_pid()");
    test::execSql(conn.get(), "select pg_terminate_backend(" + endedPid + ", 10000)");
    ended.reset();
    ASSERT_EQ(test::scalar(conn.get(), "select count(*) from quelt.quelt_session_store"), "1");

    test::ConnPtr later = test::connect();
    const QString laterPid = test::scalar(later.get(), "select pg_backend_pid()");
    // Rewriting backend_pid makes the stored row look like the later session's, as if the process
    // id had been reused.
    test::execSql(conn.get(), "update quelt.quelt_session_store set backend_pid = " + laterPid +
                                  " where backend_pid = " + endedPid);
    // The view shows the later session none of the ended one's rows, and a delete through the view
    // removes nothing.
    EXPECT_EQ(test::scalar(later.get(), "select count(*) from quelt.quelt_session"), "0");
    test::execSql(later.get(), "delete from quelt.quelt_session where name like '*BDE*%'");
    EXPECT_EQ(test::scalar(conn.get(), "select count(*) from quelt.quelt_session_store"), "1")
        << "nor can it delete them";

    // Its own rows it sees as before.
    test::execSql(later.get(),
                  "insert into quelt.quelt_session (name, c_value, n_value) values "
                  "('*BDE*LANGUAGE', '2', 1)");
    // Rows the later session writes itself are visible through the view.
    EXPECT_EQ(test::scalar(later.get(), "select string_agg(c_value, ',') from quelt.quelt_session"),
              "2");
}

// Without a command the host fails with its usage; a run outside a desktop session (no runtime
// directory) says nothing on the error output.
TEST_F(StandInHost, NoCommandIsAnErrorAndARunWarnsOfNothing) {
    // Status 2 marks a usage error.
    const Result none = run({"--db", test::testConninfo()});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.err.contains("no command given")) << none.err.toStdString();
    EXPECT_TRUE(none.err.contains("usage: trevalto-host"));

    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Without XDG_RUNTIME_DIR and with TMPDIR in a fresh folder the run must still succeed with an
    // empty error output.
    const Result info = run({"--db", test::testConninfo(), "info"}, [&](QProcessEnvironment& env) {
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TMPDIR", temp.path());
    });
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.err, QString());
}

TEST_F(StandInHost, RefusesAPasswordOnTheCommandLineAndUnknownCommands) {
    // A password inside --db is refused with status 2, the message points to PGPASSWORD, and the
    // password is echoed nowhere.
    const Result pw = run({"--db", test::testConninfo() + " password=na-linha", "info"});
    EXPECT_EQ(pw.status, 2);
    EXPECT_TRUE(pw.err.contains("PGPASSWORD")) << pw.err.toStdString();
    EXPECT_FALSE(pw.out.contains("na-linha") || pw.err.contains("na-linha"));

    // An unknown command fails with status 1, not the usage status 2.
    const Result unknown = run({"--db", test::testConninfo(), "nada"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("unknown command")) << unknown.err.toStdString();

    // A non-numeric --language is a usage error even with no --db given.
    const Result badNumber = run({"--language", "tres", "info"});
    EXPECT_EQ(badNumber.status, 2);
}

}  // namespace

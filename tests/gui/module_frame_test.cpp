// The shared data module and the routines of the module frame inside a QApplication: the
// toolkit translation file, the module's own connection and its after-connect statements, the
// server clock check, the simple form base's keys.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/SingleForm5.h"
#include "module/DataModuleLibrary.h"
#include "module/Module.h"
#include "module/ServerClock.h"
#include "module/TF_Erro.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "support/TestDb.h"
#include "support/gui_support.h"

using namespace trevalto;
using module::TDataModule_Library;

// Lets gtest print a QString in a failed expectation as quoted UTF-8 text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Points the module's settings at a file of the test for the lifetime of the object.
class SettingsFile {
public:
    // Writes the content as UTF-8 to suprimentos.ini in a fresh temporary folder and points
    // TREVALTO_SETTINGS at it; an empty content gives an empty file, which the last OwnConnection
    // case treats as no settings at all.
    explicit SettingsFile(const QString& content) {
        path_ = dir_.filePath("suprimentos.ini");
        QFile f(path_);
        f.open(QIODevice::WriteOnly);
        f.write(content.toUtf8());
        qputenv("TREVALTO_SETTINGS", path_.toUtf8());
    }
    // The variable is cleared whatever path it holds, and dir_ then removes the folder, so two
    // SettingsFile objects must not overlap: the inner one's destructor would also clear the outer
    // one's setting.
    ~SettingsFile() { qunsetenv("TREVALTO_SETTINGS"); }

private:
    QTemporaryDir dir_;
    QString path_;
};

// OwnConnection closes Database1 before each case, so the first call there has the query
// reconnect, and the after-connect statements run under that case's settings.
QString scalar(db::Database& d, const QString& sql) {
    db::Query q(d);
    q.setSql(sql);
    q.open();
    return q.field(0).asString();
}

// Without the ini file only Qt's own Portuguese texts load; with it, its entries win over them in
// every language the dispatcher switches to.
TEST(DataModule, ToolkitTranslationFileBesideTheHostStaysInFrontInEveryLanguage) {
    test::qtApp();
    QTemporaryDir folder;
    {
        TDataModule_Library none(nullptr, folder.path());
        EXPECT_FALSE(none.toolkitTranslationActive()) << "no file, nothing loaded";
        // The dispatcher starts on language 1.
        EXPECT_EQ(none.siLangDispatcher_Main.activeLanguage(), 1);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar")
            << "Qt's Portuguese texts are loaded in any case";
    }
    QFile ini(QDir(folder.path()).filePath("traducaodevexpress.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Section names are translation contexts; the "[*]" entry answers the QShortcut context at the
    // check below, so it serves any context, and the ";" line is a comment.
    ini.write("; textos do Qt\n[QPlatformTheme]\nCancel = Desistir\n\n[*]\n&Yes=&Sim senhor\n");
    ini.close();
    {
        TDataModule_Library dm(nullptr, folder.path());
        EXPECT_TRUE(dm.toolkitTranslationActive());
        for (int language : {1, 2, 3}) {
            dm.siLangDispatcher_Main.setActiveLanguage(language);
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Desistir")
                << language;
            EXPECT_EQ(QCoreApplication::translate("QShortcut", "&Yes"), "&Sim senhor") << language;
        }
    }
    // Once both modules are gone, even Qt's Portuguese "Cancelar" is gone, so every translator the
    // module installed is removed on destruction.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel")
        << "the data module's translators leave with it";
}

// The module opens "Data_Base" itself when no host connection is bound.
class OwnConnection : public ::testing::Test {
protected:
    // No host connection is bound, so Database1 is the module's own; SERVER NAME points it at the
    // test database.
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        test::qtApp();
        dm = std::make_unique<TDataModule_Library>();
        dm->Database1.params().setValue("SERVER NAME", test::testConninfo());
    }
    std::unique_ptr<TDataModule_Library> dm;
};

TEST_F(OwnConnection, AfterConnectSetsRoleFormatsAndCompany) {
    struct Case {
        QString settings;
        QString company;  // "DEFAULT COMPANY"; "-" for none
        QString role, empresa;
    };
    // The role is folded to lower case; the company takes only a leading number ("2,0" gives 2)
    // and falls back to 1 when absent or not a number; an empty role leaves current_user equal to
    // session_user.
    const Case cases[] = {
        {"[database]\nrole=QUELT_USER\n", "2", "quelt_user", "2"},  // the shipped name, folded
        {"[database]\nrole=quelt_user\nrole_password=nao-usada\n", "2,0", "quelt_user", "2"},
        {"[database]\nrole=\n", "abc", "", "1"},  // no role; not a number gives 1
        {"", "-", "quelt_user", "1"},             // no settings: QUELT_USER; company default 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.toStdString() + " / " + c.company.toStdString());
        SettingsFile settings(c.settings);
        dm->Database1.close();
        // setText replaces every parameter, which drops the previous case's DEFAULT COMPANY before
        // the "-" case, which sets none.
        dm->Database1.params().setText("SERVER NAME=" + test::testConninfo());
        if (c.company != "-") dm->Database1.params().setValue("DEFAULT COMPANY", c.company);
        EXPECT_EQ(scalar(dm->Database1, "SELECT quelt.pkg_quelt_get_empresa()"), c.empresa);
        if (!c.role.isEmpty())
            EXPECT_EQ(scalar(dm->Database1, "SELECT current_user"), c.role);
        else
            EXPECT_EQ(scalar(dm->Database1, "SELECT current_user"),
                      scalar(dm->Database1, "SELECT session_user"));
        // Each connection is also set to a day-month-year date style.
        EXPECT_TRUE(scalar(dm->Database1, "SHOW datestyle").contains("DMY"));
    }
}

TEST_F(OwnConnection, AFailingAfterConnectStatementLeavesNoConnection) {
    SettingsFile settings("[database]\nrole=papel_que_nao_existe\n");
    // The query names the connection "Data_Base" instead of using Database1; a role that does not
    // exist makes an after-connect statement fail, the error carries the role's name, and the
    // connection is left closed.
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql("SELECT 1");
    try {
        q.open();
        FAIL() << "opened";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("papel_que_nao_existe")) << e.what();
    }
    EXPECT_FALSE(dm->Database1.connected());
}

// The saves' lock time-out comes from the settings file (10 seconds without one).
TEST(DataModule, TheSavesLockTimeOutIsTheSetting) {
    // lock_timeout is read in seconds and returned in milliseconds: 3 gives 3000ms.
    test::qtApp();
    using namespace std::chrono_literals;
    {
        SettingsFile settings("[database]\nlock_timeout=3\n");
        TDataModule_Library dm(nullptr);
        EXPECT_EQ(dm.Database1.saveLockTimeout(), 3000ms);
    }
    // The first settings file has left its scope, so this file, without lock_timeout, yields the
    // 10-second default.
    SettingsFile nenhum("[database]\nrole=QUELT_USER\n");
    TDataModule_Library dm(nullptr);
    EXPECT_EQ(dm.Database1.saveLockTimeout(), 10000ms);
}

TEST(RoleIdentifier, QuotesWhatItDoesNotFold) {
    TREVALTO_REQUIRE_DB();
    auto conn = test::connect();
    // Through a live connection: a name that folds to a lower-case identifier comes back quoted in
    // lower case, a mixed-case name with a space is quoted as it stands, and an embedded quote is
    // doubled.
    EXPECT_EQ(TDataModule_Library::roleIdentifier(conn.get(), "QUELT_USER"), "\"quelt_user\"");
    EXPECT_EQ(TDataModule_Library::roleIdentifier(conn.get(), "Papel Misto"), "\"Papel Misto\"");
    EXPECT_EQ(TDataModule_Library::roleIdentifier(conn.get(), "x\"; DROP ROLE y; --"),
              "\"x\"\"; DROP ROLE y; --\"");
}

// ---- the application object -------------------------------------------------------------

TEST(ModuleApplication, UnloadFreesWhatItStillOwns) {
    test::qtApp();
    // load creates the global F_Erro and DataModule_Library.
    module::ModuleApplication::load();
    ASSERT_NE(module::F_Erro, nullptr);
    ASSERT_NE(module::DataModule_Library, nullptr);
    QPointer<QWidget> leftOpen = new QWidget;  // a form shown without waiting, never closed
    QPointer<QObject> freedEarly = new QObject;
    module::ModuleApplication::adopt(leftOpen);
    module::ModuleApplication::adopt(freedEarly);
    delete freedEarly.data();
    // The object deleted early no longer counts, so only the widget stays owned.
    EXPECT_EQ(module::ModuleApplication::ownedCount(), 1);

    // shutDown frees only the globals; the adopted widget outlives it until unload.
    module::ModuleApplication::shutDown();
    EXPECT_EQ(module::F_Erro, nullptr);
    EXPECT_EQ(module::DataModule_Library, nullptr);
    EXPECT_FALSE(leftOpen.isNull()) << "LibExit frees only the global objects";
    EXPECT_EQ(module::ModuleApplication::state(), module::ModuleState::ShutDown);

    // unload deletes what is still owned and returns the state to NotLoaded, after shutDown.
    module::ModuleApplication::unload();
    EXPECT_TRUE(leftOpen.isNull());
    EXPECT_EQ(module::ModuleApplication::ownedCount(), 0);
    EXPECT_EQ(module::ModuleApplication::state(), module::ModuleState::NotLoaded);
}

// ---- the server clock check ---------------------------------------------------------------

class ServerClock : public test::DbTest {};

TEST_F(ServerClock, WarnsAndRefusesWhenTheClocksDisagree) {
    test::qtApp();
    {
        test::ScriptedDialogsScope dialogs;
        // Without a clock function the server time is compared with the local one, and agreeing
        // clocks show no message.
        EXPECT_TRUE(module::ConfereRelogioServidor());
        EXPECT_TRUE(dialogs->messages().empty());
    }
    // A four-hour gap either way is refused with one warning that has only an Ok button.
    for (int hours : {4, -4}) {
        test::ScriptedDialogsScope dialogs;
        EXPECT_FALSE(module::ConfereRelogioServidor(
            [hours] { return QDateTime::currentDateTime().addSecs(hours * 3600); }));
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
        EXPECT_EQ(dialogs->messages()[0].message.buttons, ui::Buttons::Ok);
        EXPECT_EQ(dialogs->texts()[0],
                  "Data/hora do servidor é muito diferente do computador local.");
    }
}

// ---- the simple form base -----------------------------------------------------------------

TEST(SingleForm5, EnterMovesOnEscCloses) {
    // The body holds two edits, a memo and a grid whose column 1 is hidden, to test where Enter
    // goes from each.
    test::qtApp();
    framework::TF_Single_Form5 form;
    auto* layout = new QVBoxLayout(form.Panel_Corpo);
    auto* first = new QLineEdit(form.Panel_Corpo);
    auto* second = new QLineEdit(form.Panel_Corpo);
    auto* memo = new QPlainTextEdit(form.Panel_Corpo);
    auto* grid = new QTableView(form.Panel_Corpo);
    QStandardItemModel model(2, 3);
    grid->setModel(&model);
    grid->setColumnHidden(1, true);
    for (QWidget* w : std::initializer_list<QWidget*>{first, second, memo, grid})
        layout->addWidget(w);
    form.show();
    form.activateWindow();
    QApplication::processEvents();

    const auto enter = [](QWidget* w) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    };
    first->setFocus();
    enter(first);
    EXPECT_EQ(QApplication::focusWidget(), second) << "Enter moves to the next control";

    memo->setFocus();
    // Focus may land on the memo's viewport; the Enter goes to whichever widget holds it, so the
    // memo's own handling receives it and inserts a line break.
    enter(memo->viewport() == QApplication::focusWidget() ? memo->viewport() : memo);
    EXPECT_EQ(memo->toPlainText(), "\n") << "a memo keeps its Enter";

    grid->setFocus();
    grid->setCurrentIndex(model.index(1, 0));
    enter(grid);
    // Column 1 is hidden, so Enter from (1,0) skips to (1,2), and the next Enter wraps back to
    // (1,0) in the same row.
    EXPECT_EQ(grid->currentIndex(), model.index(1, 2)) << "next visible column";
    enter(grid);
    EXPECT_EQ(grid->currentIndex(), model.index(1, 0)) << "after the last, the first";

    EXPECT_EQ(form.B_Sair->text(), "&Sair");
    EXPECT_EQ(form.B_Sair->toolTip(), "Fechar a tela");
    // Triggering the Sair1 action hides the form.
    form.Sair1->trigger();
    EXPECT_FALSE(form.isVisible());
}

}  // namespace

#include "support/gui_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QDir>

#include "platform/ui/IconTheme.h"
#include "platform/ui/WindowLayout.h"

namespace trevalto::test {

QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "trevalto-test";
    static char* argv[] = {name, nullptr};
    // CTest sets the platform; a test binary started by hand gets the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: widgets that tests leave behind must not outlive it at exit.
    static QApplication* app = [] {
        // The layouts the forms remember go to a folder of this run, never the user's.
        static QTemporaryDir configuracao;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracao.path());
        // Every test starts from the designed layouts, whatever the one before kept.
        struct Esquece : ::testing::EmptyTestEventListener {
            void OnTestStart(const ::testing::TestInfo&) override { ui::forgetLayouts(); }
        };
        ::testing::UnitTest::GetInstance()->listeners().Append(new Esquece);
        auto* a = new QApplication(argc, argv);
        // As the host does before it loads the module.
        ui::installIconTheme();
        return a;
    }();
    return *app;
}

QString screenshotDir() {
    QString base = qEnvironmentVariable("TREVALTO_BUILD_DIR");
    if (base.isEmpty())
        base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                            : QDir::currentPath();
    const QString dir = QDir(base).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    return dir;
}

QString screenshotPath(const QString& name) {
    return screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
}

ScriptedDialogsScope::ScriptedDialogsScope()
    : dialogs_(std::make_shared<ui::ScriptedDialogs>(
          [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); })),
      previous_(ui::Dialogs::setInstance(dialogs_)) {}

ScriptedDialogsScope::~ScriptedDialogsScope() {
    ui::Dialogs::setInstance(previous_);
    if (dialogs_->pendingAnswers() != 0)
        ADD_FAILURE() << dialogs_->pendingAnswers()
                      << " scripted dialog answer(s) never used; messages shown: "
                      << dialogs_->texts().join(QStringLiteral(" | ")).toStdString();
}

}  // namespace trevalto::test

#include "support/gui_support.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace trevalto::test {

QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "trevalto-test";
    static char* argv[] = {name, nullptr};
    // CTest sets the platform; a test binary started by hand gets the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: widgets that tests leave behind must not outlive it at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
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

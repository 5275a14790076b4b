#pragma once

#include <memory>

#include "platform/ui/ScriptedDialogs.h"

class QApplication;

namespace trevalto::test {

// The QApplication of a GUI test binary, created on first use and kept until the process ends.
// GUI tests run on the offscreen platform (QT_QPA_PLATFORM=offscreen, set by CTest, and set
// here when the variable is empty).
QApplication& qtApp();

// Installs a ScriptedDialogs as the current dialogs service for the lifetime of the object and
// puts the previous service back afterwards. A fault of the script (a question or input box with
// no answer left, an answer that does not fit) fails the running test, and so do answers still
// unused when the scope ends.
//     test::ScriptedDialogsScope dialogs;
//     dialogs->answer(ui::Button::Yes);
//     ... code that asks ...
//     EXPECT_EQ(dialogs->texts(), QStringList{"Deseja excluir registro?"});
class ScriptedDialogsScope {
public:
    ScriptedDialogsScope();
    ~ScriptedDialogsScope();
    ScriptedDialogsScope(const ScriptedDialogsScope&) = delete;
    ScriptedDialogsScope& operator=(const ScriptedDialogsScope&) = delete;

    ui::ScriptedDialogs& operator*() const { return *dialogs_; }
    ui::ScriptedDialogs* operator->() const { return dialogs_.get(); }

private:
    std::shared_ptr<ui::ScriptedDialogs> dialogs_;
    std::shared_ptr<ui::Dialogs> previous_;
};

}  // namespace trevalto::test

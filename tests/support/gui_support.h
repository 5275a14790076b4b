#pragma once

#include <QString>
#include <memory>

#include "platform/ui/ScriptedDialogs.h"

class QApplication;

namespace trevalto::test {

// The QApplication of a GUI test binary, created on first use and kept until the process ends.
// GUI tests run on the offscreen platform (QT_QPA_PLATFORM=offscreen, set by CTest, and set
// here when the variable is empty).
QApplication& qtApp();

// The folder the GUI tests write their screenshots (and the PDF files of the listings) into:
// "screenshots" in the build folder named at run time by TREVALTO_BUILD_DIR (what ./run test
// sets; point it elsewhere to keep, say, the pictures at 150 % scale apart), else beside the
// test program. Made when missing.
QString screenshotDir();
// screenshotDir() + "/" + name + ".png".
QString screenshotPath(const QString& name);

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

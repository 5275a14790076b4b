// The OK/Cancel dialog bases: what their buttons do and the Enter key.

#include <gtest/gtest.h>

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "framework/Filter.h"
#include "framework/Listagem.h"
#include "framework_harness.h"
#include "module/LanguageDispatcher.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

using namespace trevalto;

namespace {

// A dialog made on a base the way Parts of the register make theirs: controls in the client
// area, OK given its meaning by the derived class.
template <typename Base>
class Dialogo : public Base {
public:
    // All three controls are parented to the base's client area and added to the form in this
    // order, and that order is the focus order the Enter-key tests walk: primeiro, then segundo,
    // then memo.
    Dialogo() {
        auto* layout = new QFormLayout(this->clientArea());
        primeiro = new ui::DBEdit(this->clientArea());
        segundo = new QLineEdit(this->clientArea());
        memo = new QPlainTextEdit(this->clientArea());
        layout->addRow(QStringLiteral("Motivo"), primeiro);
        layout->addRow(QStringLiteral("Descrição"), segundo);
        layout->addRow(QStringLiteral("Observação"), memo);
    }
    // A DBEdit rather than a plain line edit, so that the TFilter5 test can attach an onExit check
    // to it.
    ui::DBEdit* primeiro;
    QLineEdit* segundo;
    QPlainTextEdit* memo;
};

// Gives OK its meaning the way a derived register dialog does: it refuses an empty motivo and
// otherwise accepts.
class MotivoDialog : public Dialogo<framework::TFilter> {
public:
    void B_OKClick() override {
        // The first test expects the dialog to still be visible after this warning, so abortWith
        // leaves the handler before accept() is reached.
        if (primeiro->text().isEmpty())
            ui::abortWith(
                ui::MessageKind::Warning,
                QStringLiteral("Atenção! É obrigatório informar o motivo. Por favor verifique!"));
        accept();
    }
};

class DialogsTest : public ::testing::Test {
protected:
    // Creates the shared application object first, because every test here builds widgets and a
    // QApplication must exist before any widget is made.
    void SetUp() override { test::qtApp(); }
};

// The inner block destroys the first dialog before the second is built, so each queued script
// matches only the dialog that is modal at that moment.
TEST_F(DialogsTest, FilterButtonsCloseAndADerivedOkGivesTheResult) {
    // Scripts queued with then<T> run while the matching dialog is modal, so each script must be
    // queued before the runModal call that shows that dialog.
    test::ModalScript modal;
    // Captures the messages raised while the scope lives, instead of showing them, so that texts()
    // can be checked.
    test::ScriptedDialogsScope dialogs;
    {
        Dialogo<framework::TFilter> d;
        modal.then<framework::TFilter>([](framework::TFilter& f) { f.B_OK->click(); },
                                       QStringLiteral("TFilter"));
        // The base TFilter's OK only closes, so the dialog still reports Rejected; only a derived
        // OK that calls accept() gives Accepted.
        EXPECT_EQ(ui::runModal(d), QDialog::Rejected) << "the base's OK only closes";
    }
    MotivoDialog m;
    // The first click hits the empty-motivo check, which leaves the dialog open with exactly one
    // warning; the second click, once motivo is "3", accepts.
    modal.then<framework::TFilter>([&](framework::TFilter& f) {
        f.B_OK->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(dialogs->texts(),
                  QStringList{"Atenção! É obrigatório informar o motivo. Por favor verifique!"});
        m.primeiro->setText(QStringLiteral("3"));
        f.B_OK->click();
    });
    EXPECT_EQ(ui::runModal(m), QDialog::Accepted);
    // The same dialog is run a second time, and Cancel on its own gives Rejected.
    modal.then<framework::TFilter>([](framework::TFilter& f) { f.B_Cancela->click(); });
    EXPECT_EQ(ui::runModal(m), QDialog::Rejected);
}

TEST_F(DialogsTest, FilterEnterMovesOnExceptInAMemo) {
    test::ModalScript modal;
    Dialogo<framework::TFilter> d;
    modal.then<framework::TFilter>([&](framework::TFilter&) {
        test::focusTo(d.primeiro);
        // On a single-line control, Return moves focus to the next control, and the keypad Enter
        // below does the same.
        test::pressKey(Qt::Key_Return);
        EXPECT_TRUE(d.segundo->hasFocus());
        test::pressKey(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(d.memo->hasFocus());
        // Inside a memo, Return carrying the text "\r" is typed into it as a line break, and focus
        // stays in the memo.
        test::pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_TRUE(d.memo->hasFocus());
        EXPECT_EQ(d.memo->toPlainText(), "\n");
        // Without this click the modal loop would never end and runModal would not return.
        d.B_Cancela->click();
    });
    ui::runModal(d);
}

TEST_F(DialogsTest, Filter5CompletesTheFocusedEditBeforeOkAndStopsWhenItsCheckFails) {
    test::ModalScript modal;
    test::ScriptedDialogsScope dialogs;
    Dialogo<framework::TFilter5> d;
    int exits = 0;
    // The check counts every call and fails for any text other than "1", so the test can tell
    // whether OK ran the exit of the focused edit.
    d.primeiro->onExit = [&] {
        ++exits;
        if (d.primeiro->text() != "1")
            ui::abortWith(ui::MessageKind::Warning,
                          QStringLiteral("Atenção! Motivo não localizado. Por favor verifique!"));
    };
    modal.then<framework::TFilter5>(
        [&](framework::TFilter5& f) {
            test::focusTo(d.primeiro);
            test::typeText(d.primeiro, QStringLiteral("9"));
            // SpeedButton2 serves as OK on TFilter5: it runs the focused edit's exit first (exits
            // becomes 1), and because that check fails, the dialog stays open.
            f.SpeedButton2->click();
            EXPECT_EQ(exits, 1);
            EXPECT_TRUE(f.isVisible()) << "the failed check stops OK";
            // Focus is checked only after pending events are processed, since the failed check
            // hands focus back to the edit only then.
            QApplication::processEvents();
            EXPECT_TRUE(d.primeiro->hasFocus());
            d.primeiro->setText(QStringLiteral("1"));
            f.SpeedButton2->click();
        },
        QStringLiteral("TFilter5"));
    EXPECT_EQ(ui::runModal(d), QDialog::Accepted);
    // Two exits ran, one per OK click, but only the first raised a message.
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(dialogs->messages().size(), 1u);

    modal.then<framework::TFilter5>([&](framework::TFilter5& f) {
        test::focusTo(d.memo);
        test::pressKey(Qt::Key_Return);
        // Unlike TFilter, TFilter5 moves on with Enter even out of a memo, and from the last
        // control it wraps back to the first.
        EXPECT_TRUE(d.primeiro->hasFocus())
            << "Enter leaves even a memo, wrapping to the first control";
        // SpeedButton1 closes TFilter5 as Cancel does, giving Rejected.
        f.SpeedButton1->click();
    });
    EXPECT_EQ(ui::runModal(d), QDialog::Rejected);
}

TEST_F(DialogsTest, FormsAndTextsFollowTheModulesLanguage) {
    module::LanguageDispatcher dispatcher;
    // The form is built before the language changes, so the button texts it shows show that an
    // open form follows each later switch.
    framework::TFilter form;
    dispatcher.setActiveLanguage(module::LanguageDispatcher::Spanish);
    EXPECT_EQ(form.B_Cancela->text(), "&Cancela");
    EXPECT_EQ(form.B_OK->text(), "&OK");
    dispatcher.setActiveLanguage(module::LanguageDispatcher::English);
    EXPECT_EQ(form.B_Cancela->text(), "&Cancel") << "an open form re-translates itself";
    // A freshly built report form takes its title from whatever language is active when it is
    // constructed.
    EXPECT_EQ(framework::TF_Relatorio_Default5().ReportTitle, "Preview");
    dispatcher.setActiveLanguage(module::LanguageDispatcher::Spanish);
    EXPECT_EQ(framework::TF_Relatorio_Default5().ReportTitle, "Visualización");
    dispatcher.setActiveLanguage(module::LanguageDispatcher::Portuguese);
    EXPECT_EQ(framework::TF_Relatorio_Default5().ReportTitle, "Visualização");
    // Portuguese shares "&Cancela" with Spanish, so the form is checked to have re-translated
    // after the English switch.
    EXPECT_EQ(form.B_Cancela->text(), "&Cancela");
}

}  // namespace

// The dialogs service and the handler guard, without a QApplication (as on a headless host).

#include "platform/ui/Dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <sstream>
#include <stdexcept>

#include "platform/ui/BusyCursor.h"
#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SilentAbort.h"
#include "support/gui_support.h"

using namespace trevalto;
using ui::Button;
using ui::Buttons;
using ui::MessageKind;

namespace {

// Installs an exception handler that records the texts it receives, for one test.
class RecordingHandler {
public:
    // setExceptionHandler hands back the handler it replaces; keeping it and reinstalling it in
    // the destructor lets handlers nest like scopes, so one test's handler never reaches the next.
    // The lambda captures this, so the object must stay where it was built.
    RecordingHandler()
        : previous_(ui::setExceptionHandler(
              [this](const std::exception& e) { texts.push_back(e.what()); })) {}
    ~RecordingHandler() { ui::setExceptionHandler(std::move(previous_)); }
    std::vector<std::string> texts;

private:
    ui::ExceptionHandler previous_;
};

// ---- scripted service ----------------------------------------------------------------------

TEST(ScriptedDialogs, RecordsKindCaptionTextAndButtonsOfEveryMessage) {
    test::ScriptedDialogsScope dialogs;
    // One answer for the one question: the error, warning and information calls take none from the
    // script.
    dialogs->answer(Button::Yes);

    ui::showError("e");
    // An explicit caption is kept; the other calls get the default captions listed below.
    ui::showWarning("É obrigatório informar o Almoxarifado Padrão!", ".:: Advertência ::.");
    ui::showInformation("i");
    ui::ask("Deseja excluir registro?");

    struct Expected {
        MessageKind kind;
        const char* caption;
        const char* text;
        Buttons buttons;
        Button defaultButton;
    };
    // ask with no buttons given asks Yes/No with Yes as the default.
    const Expected expected[] = {
        {MessageKind::Error, "Erro", "e", Buttons::Ok, Button::Ok},
        {MessageKind::Warning, ".:: Advertência ::.",
         "É obrigatório informar o Almoxarifado Padrão!", Buttons::Ok, Button::Ok},
        {MessageKind::Information, "Informação", "i", Buttons::Ok, Button::Ok},
        {MessageKind::Confirmation, "Confirmação", "Deseja excluir registro?", Buttons::YesNo,
         Button::Yes},
    };
    // ASSERT rather than EXPECT so that the loop never indexes past the recorded messages.
    ASSERT_EQ(dialogs->messages().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const ui::Message& m = dialogs->messages()[i].message;
        EXPECT_EQ(m.kind, expected[i].kind);
        EXPECT_EQ(m.caption, QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(m.text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(m.buttons, expected[i].buttons);
        EXPECT_EQ(m.defaultButton, expected[i].defaultButton);
    }
}

TEST(ScriptedDialogs, AnswersQuestionsInOrderAndLeavesTheScriptToQuestions) {
    test::ScriptedDialogsScope dialogs;
    // The script is a queue read in order: No and Cancel for the two questions, "12,5" for the
    // first input box, a cancel for the second.
    dialogs->answer(Button::No).answer(Button::Cancel).type("12,5").cancelInput();

    ui::showError("an error between the questions does not take an answer");
    EXPECT_EQ(ui::ask("Deseja excluir registro?"), Button::No);
    ui::showInformation("nor does an information");
    EXPECT_EQ(ui::ask("Dados alterados. Deseja gravar o registro?", Buttons::YesNoCancel),
              Button::Cancel);
    // A typed text comes back as the box's value, and cancelInput makes the box return nullopt.
    EXPECT_EQ(ui::inputBox("Maior que", "", "0"), std::optional<QString>("12,5"));
    EXPECT_EQ(ui::inputBox("Contendo", "Valor"), std::nullopt);

    // Every scripted answer was used; the two messages without a question also appear in the
    // record, which is why there are four.
    EXPECT_EQ(dialogs->pendingAnswers(), 0u);
    ASSERT_EQ(dialogs->messages().size(), 4u);
    // A plain message is recorded as answered with OK.
    EXPECT_EQ(dialogs->messages()[0].answer, Button::Ok);
    EXPECT_EQ(dialogs->messages()[1].answer, Button::No);
    EXPECT_EQ(dialogs->messages()[3].answer, Button::Cancel);
    ASSERT_EQ(dialogs->inputs().size(), 2u);
    EXPECT_EQ(dialogs->inputs()[0].caption, "Maior que");
    EXPECT_EQ(dialogs->inputs()[0].defaultText, "0");
    EXPECT_EQ(dialogs->inputs()[0].answer, std::optional<QString>("12,5"));
    EXPECT_EQ(dialogs->inputs()[1].prompt, "Valor");
    EXPECT_EQ(dialogs->inputs()[1].answer, std::nullopt);
}

TEST(ScriptedDialogs, DefaultButtonOutsideTheButtonsFallsBackToTheFirst) {
    test::ScriptedDialogsScope dialogs;
    // Only the first question has a default outside its buttons and falls back to Yes; No and
    // Cancel are buttons of their questions and are kept.
    dialogs->answer(Button::Yes).answer(Button::Yes).answer(Button::Ok);
    ui::ask("q1", Buttons::YesNo, Button::Ok);
    ui::ask("q2", Buttons::YesNoCancel, Button::No);
    ui::ask("q3", Buttons::OkCancel, Button::Cancel);
    ASSERT_EQ(dialogs->messages().size(), 3u);
    EXPECT_EQ(dialogs->messages()[0].message.defaultButton, Button::Yes);
    EXPECT_EQ(dialogs->messages()[1].message.defaultButton, Button::No);
    EXPECT_EQ(dialogs->messages()[2].message.defaultButton, Button::Cancel);
}

// A script that does not fit what the code asks is a fault of the test: reported, recorded, and
// answered by dismissing.
TEST(ScriptedDialogs, ScriptFaultsAreReportedAndDismissed) {
    struct Case {
        const char* name;
        std::function<void(ui::ScriptedDialogs&)> script;
        std::function<void(ui::ScriptedDialogs&)> run;
        const char* problem;
    };
    const Case cases[] = {
        {"question with no answer left", [](ui::ScriptedDialogs&) {},
         [](ui::ScriptedDialogs& d) {
             EXPECT_EQ(
                 d.message(
                     {MessageKind::Confirmation, {}, "Deseja excluir registro?", Buttons::YesNo}),
                 Button::No);
         },
         "Question without a scripted answer: Confirmação \"Deseja excluir registro?\""},
        {"three-button question with no answer left", [](ui::ScriptedDialogs&) {},
         [](ui::ScriptedDialogs& d) {
             EXPECT_EQ(d.message({MessageKind::Confirmation, {}, "q", Buttons::YesNoCancel}),
                       Button::Cancel);
         },
         "Question without a scripted answer"},
        {"input box with no answer left", [](ui::ScriptedDialogs&) {},
         [](ui::ScriptedDialogs& d) { EXPECT_EQ(d.input("Igual a", "", "x"), std::nullopt); },
         "Input box without a scripted answer: input box [Igual a]"},
        {"answer that is not a button of the question",
         [](ui::ScriptedDialogs& d) { d.answer(Button::Cancel); },
         [](ui::ScriptedDialogs& d) {
             EXPECT_EQ(d.message({MessageKind::Confirmation, {}, "q", Buttons::YesNo}), Button::No);
         },
         "Scripted answer Cancelar is not a button of"},
        {"button for an input box", [](ui::ScriptedDialogs& d) { d.answer(Button::Ok); },
         [](ui::ScriptedDialogs& d) { EXPECT_EQ(d.input("c", "p"), std::nullopt); },
         "Input box answered by scripted button OK"},
        {"text for a question", [](ui::ScriptedDialogs& d) { d.type("abc"); },
         [](ui::ScriptedDialogs& d) {
             EXPECT_EQ(d.message({MessageKind::Confirmation, {}, "q", Buttons::OkCancel}),
                       Button::Cancel);
         },
         "Question answered by a scripted input text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList reported;
        // Each case gets a fresh service whose reporter collects the problem texts, so problems()
        // can be compared with what was reported.
        ui::ScriptedDialogs dialogs([&](const QString& p) { reported << p; });
        c.script(dialogs);
        c.run(dialogs);
        ASSERT_EQ(reported.size(), 1);
        EXPECT_EQ(dialogs.problems(), reported);
        // Only the start is compared, since the rest of the text names the question asked.
        EXPECT_TRUE(reported[0].startsWith(QString::fromUtf8(c.problem)))
            << reported[0].toStdString();
    }
}

TEST(ScriptedDialogsScope, FailsTheTestOnAMissingOrAnUnusedAnswer) {
    // EXPECT_NONFATAL_FAILURE checks that the block raises one nonfatal test failure containing
    // the given text: first a question with no answer, then an answer still unused when the scope
    // ends, reported with the messages that were shown.
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedDialogsScope dialogs;
            ui::ask("Deseja excluir registro?");
        },
        "Question without a scripted answer");
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedDialogsScope dialogs;
            dialogs->answer(Button::Yes);
            ui::showWarning("only a warning");
        },
        "1 scripted dialog answer(s) never used; messages shown: only a warning");
}

// Scopes stack: each one installs its service and puts back the one before when it ends, inner
// first.
TEST(ScriptedDialogsScope, PutsThePreviousServiceBack) {
    ui::Dialogs* before = &ui::Dialogs::instance();
    {
        test::ScriptedDialogsScope outer;
        {
            test::ScriptedDialogsScope inner;
            EXPECT_EQ(&ui::Dialogs::instance(), &*inner);
        }
        EXPECT_EQ(&ui::Dialogs::instance(), &*outer);
    }
    EXPECT_EQ(&ui::Dialogs::instance(), before);
}

// ---- console service -----------------------------------------------------------------------

TEST(ConsoleDialogs, IsTheServiceWithoutAQApplication) {
    // Holds only while the test binary runs with no QApplication; without one the service is the
    // console one.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_NE(dynamic_cast<ui::ConsoleDialogs*>(&ui::Dialogs::instance()), nullptr);
}

TEST(ConsoleDialogs, WritesTheMessageAndAnswersTheDefaultButton) {
    struct Case {
        Buttons buttons;
        Button defaultButton;
        Button answer;
        const char* line;
    };
    // The console answers the default button, or the first button when there is none or it is not
    // among the buttons, as the last case shows with Yes under OK/Cancel; a lone OK prints no
    // button list.
    const Case cases[] = {
        {Buttons::Ok, Button::None, Button::Ok, "[Confirmação] texto\n"},
        {Buttons::YesNo, Button::None, Button::Yes, "[Confirmação] texto (Sim/Não) -> Sim\n"},
        {Buttons::YesNo, Button::No, Button::No, "[Confirmação] texto (Sim/Não) -> Não\n"},
        {Buttons::YesNoCancel, Button::Cancel, Button::Cancel,
         "[Confirmação] texto (Sim/Não/Cancelar) -> Cancelar\n"},
        {Buttons::OkCancel, Button::Cancel, Button::Cancel,
         "[Confirmação] texto (OK/Cancelar) -> Cancelar\n"},
        {Buttons::OkCancel, Button::Yes, Button::Ok, "[Confirmação] texto (OK/Cancelar) -> OK\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::ostringstream out;
        ui::ConsoleDialogs console(out);
        EXPECT_EQ(
            console.message({MessageKind::Confirmation, {}, "texto", c.buttons, c.defaultButton}),
            c.answer);
        EXPECT_EQ(out.str(), c.line);
    }
}

TEST(ConsoleDialogs, AnswersAnInputBoxWithItsDefaultText) {
    std::ostringstream out;
    ui::ConsoleDialogs console(out);
    // An input box takes its default text as the answer and is logged as "[caption] prompt ->
    // "text"".
    EXPECT_EQ(console.input("Menor que", "Valor", "10"), std::optional<QString>("10"));
    EXPECT_EQ(console.message({MessageKind::Warning, ".:: Advertência ::.", "aviso"}), Button::Ok);
    EXPECT_EQ(out.str(), "[Menor que] Valor -> \"10\"\n[.:: Advertência ::.] aviso\n");
}

// ---- handler guard -------------------------------------------------------------------------

TEST(Guard, SwallowsSilentAbortWithoutShowingAnything) {
    test::ScriptedDialogsScope dialogs;
    RecordingHandler handler;
    bool ranToTheThrow = false;
    // A SilentAbort reaches neither the handler nor the dialogs service; guard just returns.
    ui::guard([&] {
        ranToTheThrow = true;
        throw ui::SilentAbort{};
    });
    EXPECT_TRUE(ranToTheThrow);
    EXPECT_TRUE(handler.texts.empty());
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST(Guard, HandsEveryOtherExceptionToTheInstalledHandler) {
    struct Case {
        const char* name;
        std::function<void()> body;
        const char* text;
    };
    struct NotStandard {};
    // Exceptions not derived from std::exception reach the handler with the fixed text "Erro
    // desconhecido.".
    const Case cases[] = {
        {"runtime_error", [] { throw std::runtime_error("ORA-00001: unique constraint"); },
         "ORA-00001: unique constraint"},
        {"derived logic_error", [] { throw std::out_of_range("fora"); }, "fora"},
        {"not a std::exception", [] { throw NotStandard{}; }, "Erro desconhecido."},
        {"an int", [] { throw 42; }, "Erro desconhecido."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scope and handler each case, so each case's texts and messages are checked on
        // their own.
        test::ScriptedDialogsScope dialogs;
        RecordingHandler handler;
        ui::guard(c.body);
        EXPECT_EQ(handler.texts, std::vector<std::string>{c.text});
        EXPECT_TRUE(dialogs->messages().empty());
    }
}

TEST(Guard, ValueReturningBodyGivesItsValueOrTheFallback) {
    RecordingHandler handler;
    // The value-returning guard gives the body's value, or the fallback when it throws; a
    // SilentAbort gives the fallback without reaching the handler, so only two texts are recorded.
    EXPECT_TRUE(ui::guard([] { return true; }, false));
    EXPECT_TRUE(ui::guard([]() -> bool { throw std::runtime_error("filtro"); }, true));
    EXPECT_EQ(ui::guard([]() -> int { throw ui::SilentAbort{}; }, -1), -1);
    EXPECT_EQ(ui::guard([]() -> int { throw std::runtime_error("evento"); }, -2), -2);
    EXPECT_EQ(handler.texts, (std::vector<std::string>{"filtro", "evento"}));
}

TEST(Guard, WithoutAnInstalledHandlerShowsTheTextAsAnError) {
    // No RecordingHandler here, so guard falls back to showing the text as an error through the
    // dialogs service.
    test::ScriptedDialogsScope dialogs;
    ui::guard([] { throw std::runtime_error("falha ao gravar"); });
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].message.kind, MessageKind::Error);
    EXPECT_EQ(dialogs->messages()[0].message.caption, "Erro");
    EXPECT_EQ(dialogs->messages()[0].message.text, "falha ao gravar");
}

TEST(Guard, AFailingHandlerHasItsOwnFailureShownAndNothingEscapes) {
    test::ScriptedDialogsScope dialogs;
    // A handler that throws has its own failure shown instead of the original text; a handler that
    // throws SilentAbort shows nothing, so only one text is recorded.
    ui::ExceptionHandler previous = ui::setExceptionHandler(
        [](const std::exception&) { throw std::runtime_error("connection lost"); });
    ui::guard([] { throw std::runtime_error("original"); });
    ui::setExceptionHandler([](const std::exception&) { throw ui::SilentAbort{}; });
    ui::guard([] { throw std::runtime_error("aborted by the handler"); });
    // Put back by hand, since no RecordingHandler restores it here.
    ui::setExceptionHandler(std::move(previous));
    EXPECT_EQ(dialogs->texts(), QStringList{"connection lost"});
}

TEST(Guard, AbortWithShowsTheMessageThenEndsSilently) {
    test::ScriptedDialogsScope dialogs;
    RecordingHandler handler;
    bool after = false;
    ui::guard([&] {
        // abortWith shows the message and then ends the body with SilentAbort, so the line after
        // it never runs and the handler sees nothing.
        ui::abortWith(MessageKind::Warning,
                      "O \"Peso Líquido/Peso Bruto\" do produto deve ser "
                      "preenchido e maior que zero!",
                      ".:: Advertência ::.");
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(handler.texts.empty());
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].message.kind, MessageKind::Warning);
    EXPECT_EQ(dialogs->messages()[0].message.caption, ".:: Advertência ::.");
}

TEST(Guard, HandleExceptionIgnoresSilentAbortAndOutsideACatchDoesNothing) {
    RecordingHandler handler;
    // A SilentAbort passed in is ignored, and outside a catch there is no current exception to
    // hand on, so only "shown" reaches the handler.
    ui::handleException(ui::SilentAbort{});
    ui::handleCurrentException();
    ui::handleException(std::runtime_error("shown"));
    EXPECT_EQ(handler.texts, std::vector<std::string>{"shown"});
}

// ---- busy cursor ---------------------------------------------------------------------------

TEST(BusyCursor, DoesNothingWithoutAGuiApplication) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    {
        // Even nested, busy cursors set no override cursor without a GUI application, while alive
        // or after they end.
        ui::BusyCursor outer;
        ui::BusyCursor inner;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace

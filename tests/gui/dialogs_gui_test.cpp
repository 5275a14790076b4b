// The UI platform inside a running QApplication (offscreen): Qt dialogs driven through the modal
// runner, guarded signal connections, the busy cursor.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/ui/BusyCursor.h"
#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/SilentAbort.h"
#include "support/gui_support.h"

using namespace trevalto;
using ui::Button;
using ui::Buttons;
using ui::MessageKind;

namespace {

// Every test of this fixture calls test::qtApp in SetUp, so widgets, dialogs and cursors can be
// created in its body.
class UiPlatform : public ::testing::Test {
protected:
    void SetUp() override { test::qtApp(); }
};

// Records what reaches the application exception handler during one test.
class RecordingHandler {
public:
    // Puts in a handler that appends each exception's what() text to texts, and keeps the handler
    // setExceptionHandler hands back so the destructor can reinstate it; the lambda captures this,
    // so the recorder must outlive every exception routed to it.
    RecordingHandler()
        : previous_(ui::setExceptionHandler(
              [this](const std::exception& e) { texts.push_back(e.what()); })) {}
    // Reinstating the kept handler stops a later test's exceptions from landing in a recorder that
    // no longer exists.
    ~RecordingHandler() { ui::setExceptionHandler(std::move(previous_)); }
    // Declared before previous_, so texts is already constructed when the constructor's
    // initializer points the handler at this object.
    std::vector<std::string> texts;

private:
    ui::ExceptionHandler previous_;
};

// Compares the exact caption, mnemonic ampersand included (for example "&Sim"), and returns the
// first match or nullptr; callers use it both to find the button to click and to check
// defaultButton.
QAbstractButton* buttonWithText(QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text) return b;
    return nullptr;
}

// ---- automatic choice ----------------------------------------------------------------------

TEST_F(UiPlatform, OffscreenApplicationAnswersOnTheConsole) {
    // Console answers depend on the platform, so the test stops here unless the application runs
    // offscreen.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    // dynamic_cast yields nullptr for any Dialogs implementation other than ConsoleDialogs.
    EXPECT_NE(dynamic_cast<ui::ConsoleDialogs*>(&ui::Dialogs::instance()), nullptr);
}

// ---- guarded connections -------------------------------------------------------------------

TEST_F(UiPlatform, GuardedSlotsKeepExceptionsInsideAndPassTheArgumentsTheyTake) {
    RecordingHandler handler;
    QPushButton button;
    // A checkable button makes clicked carry the toggled state, true on the first click and false
    // on the second, which is what checkedSeen records.
    button.setCheckable(true);
    QObject context;
    std::vector<bool> checkedSeen;
    // This slot takes no argument although clicked sends a bool, so the guarded connection must
    // drop the argument it does not use.
    ui::guardedConnect(&button, &QPushButton::clicked, &context,
                       [] { throw std::runtime_error("falha no clique"); });
    ui::guardedConnect(&button, &QPushButton::clicked, &context, [&](bool checked) {
        checkedSeen.push_back(checked);
        // SilentAbort ends the slot without reaching the handler, which is why texts holds only
        // the two runtime_error messages.
        throw ui::SilentAbort{};
    });

    button.click();  // would terminate the test if an exception left the slot
    button.click();

    // Two clicks give two reports from the first slot; the second slot's SilentAbort adds none.
    EXPECT_EQ(handler.texts, (std::vector<std::string>{"falha no clique", "falha no clique"}));
    EXPECT_EQ(checkedSeen, (std::vector<bool>{true, false}));
}

TEST_F(UiPlatform, GuardedQueuedSlotThrowsInsideTheEventLoop) {
    RecordingHandler handler;
    QObject sender;
    QObject context;
    int runs = 0;
    // With Qt::QueuedConnection the slot runs later from the event loop rather than inside
    // setObjectName, so the guard has to catch there too.
    ui::guardedConnect(
        &sender, &QObject::objectNameChanged, &context,
        [&](const QString& name) {
            ++runs;
            if (name == "silent") throw ui::SilentAbort{};
            throw std::runtime_error(name.toStdString());
        },
        Qt::QueuedConnection);

    // Each change to a new name emits objectNameChanged and queues one call.
    sender.setObjectName("silent");
    sender.setObjectName("erro na fila");
    // processEvents delivers both queued calls: runs becomes 2, but only "erro na fila" reaches
    // the handler because "silent" throws SilentAbort.
    QCoreApplication::processEvents();

    EXPECT_EQ(runs, 2);
    EXPECT_EQ(handler.texts, std::vector<std::string>{"erro na fila"});
}

TEST_F(UiPlatform, GuardedConnectionEndsWithItsContext) {
    QObject sender;
    int runs = 0;
    {
        // context is destroyed when this block ends, and the connection ends with it, so setting
        // "b" does not run the slot and runs stays 1.
        QObject context;
        ui::guardedConnect(&sender, &QObject::objectNameChanged, &context, [&] { ++runs; });
        sender.setObjectName("a");
    }
    sender.setObjectName("b");
    EXPECT_EQ(runs, 1);
}

// ---- modal runner --------------------------------------------------------------------------

// A small modal editor as the module's code would write it: returns the name typed, or nothing.
std::optional<QString> askName(const QString& current) {
    // The dialog lives on the stack and edit, box and layout are parented to it, so edit can still
    // be read after runModal returns.
    QDialog dialog;
    auto* edit = new QLineEdit(current, &dialog);
    edit->setObjectName("edtNome");
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    box->setObjectName("buttons");
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(box);
    // Anything but Accepted, whether the dialog was rejected or a runner returned another code,
    // gives nothing.
    if (ui::runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return edit->text();
}

TEST_F(UiPlatform, TestRunnerDrivesAModalForm) {
    struct Case {
        const char* typed;
        QDialogButtonBox::StandardButton click;
        std::optional<QString> result;
    };
    const Case cases[] = {
        {"Parafuso", QDialogButtonBox::Ok, QString("Parafuso")},
        {"Parafuso", QDialogButtonBox::Cancel, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        QString seenBefore;
        // While in scope the runner takes the place of the modal loop: it gets the dialog, types,
        // clicks and returns dialog.result(), which runModal hands to askName. Ok gives Accepted
        // and "Parafuso"; Cancel gives Rejected and nullopt.
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("edtNome");
            auto* box = dialog.findChild<QDialogButtonBox*>("buttons");
            // findChild looks up the objectName set in askName; returning Rejected on a wrong form
            // makes askName yield nothing instead of dereferencing nullptr.
            if (edit == nullptr || box == nullptr) {
                ADD_FAILURE() << "not the expected form";
                return int(QDialog::Rejected);
            }
            // Captured before typing, this proves askName put "Porca" into the edit before the
            // runner ran.
            seenBefore = edit->text();
            edit->setText(c.typed);
            box->button(c.click)->click();
            return dialog.result();
        });
        EXPECT_EQ(askName("Porca"), c.result);
        EXPECT_EQ(seenBefore, "Porca");
    }
}

// The innermost runner answers while it is in scope; when it ends the outer one answers again, and
// outerRuns equal to 1 shows the inner dialog never reached it.
TEST_F(UiPlatform, ScopedRunnersNestAndTheDefaultRunnerIsExec) {
    int outerRuns = 0;
    {
        // The comma operator counts the run, then yields Accepted.
        ui::ScopedModalRunner outer([&](QDialog&) { return ++outerRuns, int(QDialog::Accepted); });
        {
            ui::ScopedModalRunner inner([](QDialog&) { return int(QDialog::Rejected); });
            QDialog d;
            EXPECT_EQ(ui::runModal(d), QDialog::Rejected);
        }
        QDialog d;
        EXPECT_EQ(ui::runModal(d), QDialog::Accepted);
    }
    EXPECT_EQ(outerRuns, 1);

    // No runner installed: a real modal loop, ended from inside by the event loop.
    QDialog dialog;
    bool wasModalWhenAccepted = false;
    // A zero-delay timer fires only once an event loop runs, here the modal loop runModal starts;
    // done(7) ends it, so 7 coming back shows the code passes through unchanged.
    QTimer::singleShot(0, &dialog, [&] {
        wasModalWhenAccepted = QApplication::activeModalWidget() == &dialog;
        dialog.done(7);
    });
    EXPECT_EQ(ui::runModal(dialog), 7);
    EXPECT_TRUE(wasModalWhenAccepted);
}

// ---- Qt dialogs ----------------------------------------------------------------------------

TEST_F(UiPlatform, QtMessageBoxShowsTheMessageAndReturnsTheButtonClicked) {
    struct Case {
        MessageKind kind;
        Buttons buttons;
        Button defaultButton;
        const char* click;  // button text; nullptr closes the box without a button
        Button answer;
        QMessageBox::Icon icon;
        // Captions expected on the box; they are compared as sets, so the order the box lays them
        // out in does not matter.
        QStringList texts;
    };
    // Button::None as default expects Ok as default; closing without a button answers Cancel with
    // YesNoCancel and No with YesNo.
    const Case cases[] = {
        {MessageKind::Error,
         Buttons::Ok,
         Button::None,
         "&OK",
         Button::Ok,
         QMessageBox::Critical,
         {"&OK"}},
        {MessageKind::Confirmation,
         Buttons::YesNo,
         Button::No,
         "&Sim",
         Button::Yes,
         QMessageBox::Question,
         {"&Sim", "&Não"}},
        {MessageKind::Confirmation,
         Buttons::YesNoCancel,
         Button::Yes,
         "&Não",
         Button::No,
         QMessageBox::Question,
         {"&Sim", "&Não", "&Cancelar"}},
        {MessageKind::Warning,
         Buttons::OkCancel,
         Button::Ok,
         "&Cancelar",
         Button::Cancel,
         QMessageBox::Warning,
         {"&OK", "&Cancelar"}},
        {MessageKind::Confirmation,
         Buttons::YesNoCancel,
         Button::Yes,
         nullptr,
         Button::Cancel,
         QMessageBox::Question,
         {"&Sim", "&Não", "&Cancelar"}},
        {MessageKind::Information,
         Buttons::YesNo,
         Button::Yes,
         nullptr,
         Button::No,
         QMessageBox::Information,
         {"&Sim", "&Não"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ui::buttonsName(c.buttons).toStdString() + " clicking " +
                     (c.click ? c.click : "nothing"));
        bool ran = false;
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            ran = true;
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            if (box == nullptr) {
                ADD_FAILURE() << "not a message box";
                return 0;
            }
            // The text holds HTML tags but must come back as typed with Qt::PlainText, so it is
            // shown literally.
            EXPECT_EQ(box->windowTitle(), ".:: Advertência ::.");
            EXPECT_EQ(box->text(), "<b>não</b> é HTML");
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->icon(), c.icon);
            QStringList texts;
            for (QAbstractButton* b : box->buttons()) texts << b->text();
            EXPECT_EQ(QSet<QString>(texts.begin(), texts.end()),
                      QSet<QString>(c.texts.begin(), c.texts.end()));
            // The expected default is the given button, or Ok for Button::None, looked up through
            // buttonCaption so it matches the captions the box carries.
            EXPECT_EQ(box->defaultButton(),
                      buttonWithText(
                          *box, ui::buttonCaption(c.defaultButton == Button::None ? Button::Ok
                                                                               : c.defaultButton)));
            if (c.click == nullptr) {
                // reject closes the box as if no button were pressed.
                box->reject();
            } else if (QAbstractButton* b = buttonWithText(*box, QString::fromUtf8(c.click))) {
                b->click();
            } else {
                ADD_FAILURE() << "no button " << c.click;
            }
            // The code returned here is what QtDialogs turns into the Button compared with
            // c.answer.
            return box->result();
        });
        ui::QtDialogs qt;
        EXPECT_EQ(qt.message({c.kind, ".:: Advertência ::.", "<b>não</b> é HTML", c.buttons,
                              c.defaultButton}),
                  c.answer);
        EXPECT_TRUE(ran);
    }
}

// The plain kind: no icon, and the application's title unless a caption is given; on the
// console too.
TEST_F(UiPlatform, APlainMessageHasNoIconAndTheApplicationsTitle) {
    // The display name is global, so it is saved here and put back before the expectations.
    const QString before = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("Trevalto ERP");
    QString caption;
    std::optional<QMessageBox::Icon> icon;
    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                caption = box->windowTitle();
                icon = box->icon();
            }
            return 0;
        });
        ui::QtDialogs qt;
        // An empty caption makes the box take the application's display name; the runner returns 0
        // without clicking, yet the answer is Ok.
        EXPECT_EQ(qt.message({MessageKind::Plain, {}, "Sem ícone"}), Button::Ok);
    }
    std::ostringstream console;
    // ConsoleDialogs writes to the stream it is given, the title in brackets and then the text, as
    // the expectation below spells out.
    ui::ConsoleDialogs(console).message({MessageKind::Plain, {}, "Sem ícone"});
    QGuiApplication::setApplicationDisplayName(before);
    EXPECT_EQ(caption, "Trevalto ERP");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(console.str(), "[Trevalto ERP] Sem ícone\n");
}

TEST_F(UiPlatform, QtInputBoxReturnsTheTextOrNothingWhenCancelled) {
    ui::QtDialogs qt;
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        // The runner checks title, label, starting value and button captions, then changes the
        // value to "25" before accepting or rejecting.
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto* input = qobject_cast<QInputDialog*>(&dialog);
            if (input == nullptr) {
                ADD_FAILURE() << "not an input dialog";
                return 0;
            }
            EXPECT_EQ(input->windowTitle(), "Maior que");
            EXPECT_EQ(input->labelText(), "Valor:");
            EXPECT_EQ(input->textValue(), "10");
            EXPECT_EQ(input->okButtonText(), "&OK");
            EXPECT_EQ(input->cancelButtonText(), "&Cancelar");
            input->setTextValue("25");
            accept ? input->accept() : input->reject();
            return input->result();
        });
        // Accepted yields the edited "25", not the starting "10"; rejected yields nullopt.
        EXPECT_EQ(qt.input("Maior que", "Valor:", "10"),
                  accept ? std::optional<QString>("25") : std::nullopt);
    }
}

TEST_F(UiPlatform, QtDialogBelongsToTheActiveWindow) {
    QWidget window;
    window.show();
    // processEvents lets the activation take effect before the assertion reads activeWindow.
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &window);

    QWidget* parent = nullptr;
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        parent = dialog.parentWidget();
        return int(QDialog::Rejected);
    });
    ui::QtDialogs qt;
    qt.message({MessageKind::Information, {}, "texto"});
    // The box was created with the active window as its parent.
    EXPECT_EQ(parent, &window);
}

// Leaves a picture of a Qt question box in the build folder for a reader to look at.
TEST_F(UiPlatform, ScreenshotOfTheQtMessageBox) {
    const QString file = test::screenshotPath(QStringLiteral("qt_message_box"));
    // Removing an earlier picture first means the size check at the end proves this run wrote the
    // file.
    QFile::remove(file);

    QSize size;
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        // Showing the box and processing events lays it out and paints it before grab.
        dialog.show();
        QCoreApplication::processEvents();
        const QPixmap picture = dialog.grab();
        size = picture.size();
        EXPECT_TRUE(picture.save(file));
        // Only a message box reaches this runner, so the static_cast holds; clicking No makes
        // message answer Button::No.
        auto& box = static_cast<QMessageBox&>(dialog);
        box.button(QMessageBox::No)->click();
        return box.result();
    });
    ui::QtDialogs qt;
    EXPECT_EQ(qt.message({MessageKind::Confirmation,
                          {},
                          "Dados alterados. Deseja gravar o registro?",
                          Buttons::YesNoCancel}),
              Button::No);
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    // Minimum sizes reject a grab of an empty or unlaid-out widget.
    EXPECT_GT(size.width(), 100);
    EXPECT_GT(size.height(), 50);
}

// A plain TEST without the fixture, so it calls qtApp itself.
TEST(ScreenshotFolder, IsTheBuildFolderGivenAtRunTime) {
    test::qtApp();
    // The caller's value is kept and put back at the end; isNull tells an unset variable from one
    // set to empty.
    const QByteArray kept = qgetenv("TREVALTO_BUILD_DIR");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    qputenv("TREVALTO_BUILD_DIR", elsewhere.path().toUtf8());
    // With the variable set the picture goes to <dir>/screenshots/<name>.png, and the fresh
    // temporary dir shows the call itself creates the screenshots folder.
    EXPECT_EQ(test::screenshotPath(QStringLiteral("F_Teste")),
              elsewhere.path() + "/screenshots/F_Teste.png");
    EXPECT_TRUE(QFileInfo(elsewhere.path() + "/screenshots").isDir());
    qunsetenv("TREVALTO_BUILD_DIR");
    EXPECT_EQ(test::screenshotDir(), QCoreApplication::applicationDirPath() + "/screenshots")
        << "without it, beside the test program";
    if (!kept.isNull()) qputenv("TREVALTO_BUILD_DIR", kept);
}

// ---- icon theme ----------------------------------------------------------------------------

// The theme icons the forms name in their .ui files.
QStringList themeIconsOfTheForms() {
    QStringList names;
    // Captures the name inside theme="..."; for example <iconset theme="document-print"> yields
    // document-print.
    const QRegularExpression iconset(QStringLiteral("<iconset theme=\"([^\"]+)\""));
    for (const char* folder : {"/src/framework", "/src/module"}) {
        QDir dir(QStringLiteral(TREVALTO_SOURCE_DIR) + QString::fromLatin1(folder));
        for (const QString& file : dir.entryList({QStringLiteral("*.ui")})) {
            QFile f(dir.filePath(file));
            // Files that cannot be opened are skipped without failing.
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = iconset.globalMatch(text); m.hasNext();) names << m.next().captured(1);
        }
    }
    // Forms share icons, so duplicates go and each name is checked once.
    names.removeDuplicates();
    return names;
}

TEST_F(UiPlatform, EveryIconTheFormsNameIsFoundAndDrawn) {
    const QStringList names = themeIconsOfTheForms();
    // Guards against the scan finding nothing, which would let the loop below pass without
    // checking anything.
    ASSERT_GE(names.size(), 10) << "the toolbars name their icons";
    // document-print is checked along with the names the .ui files give.
    for (const QString& name : names + QStringList{QStringLiteral("document-print")}) {
        const QIcon icon = QIcon::fromTheme(name);
        EXPECT_FALSE(icon.isNull()) << name.toStdString() << " is in no installed theme";
        // A name can resolve yet fail to render, so a pixmap at toolbar size is drawn as well.
        EXPECT_FALSE(icon.pixmap(ui::kToolBarIconSize).isNull())
            << name.toStdString() << " cannot be drawn (SVG plug-in missing?)";
    }
}

TEST_F(UiPlatform, TheInstalledThemeFillsInForADesktopWithoutOneOrWithGaps) {
    // Theme and fallback are global, so both are saved and restored at the end.
    const QString theme = QIcon::themeName(), fallback = QIcon::fallbackThemeName();
    // No theme from the desktop: the installed one becomes the theme.
    QIcon::setThemeName(QStringLiteral("hicolor"));
    ui::installIconTheme();
    EXPECT_EQ(QIcon::themeName(), ui::kFallbackIconTheme);
    // A desktop theme stays; names it lacks come from the installed one.
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    ui::installIconTheme();
    EXPECT_EQ(QIcon::themeName(), "Adwaita");
    EXPECT_EQ(QIcon::fallbackThemeName(), ui::kFallbackIconTheme);
    EXPECT_FALSE(QIcon::fromTheme(QStringLiteral("view-filter")).isNull())
        << "Adwaita has no view-filter: the fallback theme's";
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);
}

// ---- busy cursor ---------------------------------------------------------------------------

TEST_F(UiPlatform, BusyCursorsNestAndRestore) {
    // Nesting is checked from an empty override stack, so leftovers from another test would skew
    // it.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        ui::BusyCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { ui::BusyCursor inner; }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Both cursors are gone once each BusyCursor is destroyed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    try {
        // The destructor runs during stack unwinding, so the exception does not leave the wait
        // cursor behind.
        ui::BusyCursor busy;
        throw ui::SilentAbort{};
    } catch (const ui::SilentAbort&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace

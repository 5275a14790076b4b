// families: the module's family register as the ERP opens it, and the completion of an
// incomplete family as the material editor asks for it; where there is no display the host
// writes what would be shown into a folder.
#include <trevalto/familias.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "Commands.h"
#include "ModuleLibrary.h"

namespace trevalto::host {

namespace {

// Saves grabs of widgets as PNG files into one folder and counts the ones written. runFamilies
// bases its exit status on that count.
class Fotografo {
public:
    Fotografo(QString dir, QTextStream& out) : dir_(std::move(dir)), out_(out) {}

    void foto(QWidget* w, const QString& nome) {
        // Three event passes let pending layout and painting finish before the grab.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const QString path = QDir(dir_).filePath(nome + QStringLiteral(".png"));
        // A failed save is reported but not counted.
        if (w->grab().save(path)) {
            out_ << "wrote " << path << '\n';
            ++escritas_;
        } else {
            out_ << "could not write " << path << '\n';
        }
        out_.flush();
    }

    // While `acao` runs (a modal form's loop inside it), the family editor, once shown, is
    // photographed tab by tab (`prefixo` + the tab's name) and closed.
    void editorDurante(const QString& prefixo, const std::function<void()>& acao) {
        // The timer has to fire inside the modal loop that acao() runs, or the editor would never
        // be seen. It lives only as long as this call, so if the editor never appears, watching
        // simply ends when acao() returns.
        QTimer vigia;
        vigia.setInterval(100);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget* editor = janelaVisivel("F_Familia_Detalhe");
            if (!editor) return;
            // Stopped first, so the event processing inside foto() cannot run this handler again
            // while it is still photographing.
            vigia.stop();
            auto* abas = editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            for (int i = 0; abas && i < abas->count(); ++i) {
                // Hidden tabs are skipped. Each file is named by the prefix, a dash and the tab
                // page's object name.
                if (!abas->isTabVisible(i)) continue;
                abas->setCurrentIndex(i);
                foto(editor, prefixo + QStringLiteral("-") + abas->widget(i)->objectName());
            }
            if (auto* sair = editor->findChild<QToolButton*>(QStringLiteral("B_Sair")))
                sair->click();
        });
        vigia.start();
        acao();
    }

    int escritas() const { return escritas_; }

private:
    QString dir_;
    QTextStream& out_;
    int escritas_ = 0;
};

// Takes "--screenshots DIR" out of args so the caller can check what is left. It creates the
// folder along with any missing parents, and gives an empty string when the option is absent.
QString pasta(QStringList& args) {
    const int s = args.indexOf(QStringLiteral("--screenshots"));
    if (s < 0) return {};
    if (s + 1 >= args.size()) throw HostError(QStringLiteral("--screenshots needs a folder"));
    const QString dir = args[s + 1];
    args.remove(s, 2);
    if (!QDir().mkpath(dir)) throw HostError(QStringLiteral("cannot create %1").arg(dir));
    return dir;
}

int completa(HostContext& context, QStringList args) {
    const QString dir = pasta(args);
    if (args.size() != 1)
        throw HostError(QStringLiteral("usage: families complete CODE [--screenshots DIR]"));
    // On a display with no folder, the editor is shown for real. Headless with no folder, nothing
    // could be seen, so the command refuses.
    if (dir.isEmpty() && headless())
        throw HostError(QStringLiteral(
            "there is no display: families complete needs --screenshots DIR to show anything"));
    const auto complete =
        context.module.require<TrevaltoModuleCompleteFamilyFn>("TrevaltoModule_CompleteFamily");
    const QByteArray codigo = args.first().toUtf8();
    bool aberto = false;
    if (dir.isEmpty()) {
        aberto = complete(codigo.constData());
    } else {
        Fotografo f(dir, context.out);
        f.editorDurante(QStringLiteral("familia-modo-completar"),
                        [&] { aberto = complete(codigo.constData()); });
    }
    // The module is checked on both paths, whether or not screenshots were taken.
    context.module.check("TrevaltoModule_CompleteFamily");
    context.out << "family " << args.first()
                << (aberto ? ": the editor opened to complete its defaults\n"
                           : ": nothing to complete (every default filled in, or no such "
                             "family)\n");
    context.out.flush();
    return 0;
}

}  // namespace

int runFamilies(HostContext& context, const QStringList& arguments) {
    // "complete" counts as the subcommand only when it is the first word.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("complete"))
        return completa(context, arguments.mid(1));
    QStringList args = arguments;
    // removeAll() drops every --modeless, so giving it twice is harmless.
    const bool modeless = args.removeAll(QStringLiteral("--modeless")) > 0;
    const QString dir = pasta(args);
    if (!args.isEmpty())
        throw HostError(
            QStringLiteral("usage: families [--modeless] [--screenshots DIR]\n"
                           "       families complete CODE [--screenshots DIR]"));
    if (dir.isEmpty() && headless())
        throw HostError(QStringLiteral(
            "there is no display: families needs --screenshots DIR to show anything"));
    const auto open = context.module.require<ExFFamiliaFn>("Ex_F_Familia");
    if (dir.isEmpty()) {
        // Modal unless --modeless. A modeless browse is still open when the call returns, so the
        // host runs the event loop until its last window closes.
        open(nullptr, !modeless);
        context.module.check("Ex_F_Familia");
        if (modeless && janelaVisivel("F_Familia")) {
            QApplication::setQuitOnLastWindowClosed(true);
            QApplication::exec();
        }
        return 0;
    }

    // Without a display: the browse, then its editor on the first family, tab by tab.
    open(nullptr, false);
    context.module.check("Ex_F_Familia");
    QWidget* browse = janelaVisivel("F_Familia");
    if (!browse) throw HostError(QStringLiteral("families: the browse did not open"));
    // A fixed size gives every run images of the same dimensions.
    browse->resize(760, 520);
    Fotografo f(dir, context.out);
    f.foto(browse, QStringLiteral("familias"));
    // With no B_Altera button, only the browse's image is written.
    if (auto* altera = browse->findChild<QToolButton*>(QStringLiteral("B_Altera")))
        f.editorDurante(QStringLiteral("familia-editor"), [altera] { altera->click(); });
    browse->close();
    // Runs the pending deferred deletions before returning, so the closed windows are destroyed
    // while the module is still loaded.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Exit status 1 when not one image could be written.
    return f.escritas() > 0 ? 0 : 1;
}

}  // namespace trevalto::host

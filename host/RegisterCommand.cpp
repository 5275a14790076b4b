// register: the supplies register as the ERP opens it, and the views the demo writes where there
// is no display.

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "Commands.h"
#include "ModuleLibrary.h"

namespace trevalto::host {

namespace {

// Takes the register through its views, as a user would, writing each into `dir`.
class Tour {
public:
    Tour(QString dir, QTextStream& out) : dir_(std::move(dir)), out_(out) {}

    // Waits for the register to be on screen and settled: it shows itself, opens its list and
    // searches once; the tour starts on the second tick that finds it visible, when the show
    // has ended.
    void start() {
        timer_.setInterval(150);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    bool done() const { return done_; }
    int written() const { return written_; }

private:
    void tick() {
        QWidget* form = janelaVisivel("F_Suprimentos");
        if (!form) {
            if (++missing_ > 200) finish(nullptr);  // the register never came up (it closed itself)
            return;
        }
        if (++seen_ < 2) return;
        timer_.stop();
        run(form);
        finish(form);
    }

    void finish(QWidget* form) {
        timer_.stop();
        done_ = true;
        if (form) form->close();
    }

    void shot(QWidget* form, const QString& name) {
        QApplication::processEvents();
        const QString path = QDir(dir_).filePath(name + QStringLiteral(".png"));
        if (form->grab().save(path)) {
            out_ << "wrote " << path << '\n';
            ++written_;
        } else {
            out_ << "could not write " << path << '\n';
        }
        out_.flush();
    }

    void run(QWidget* form) {
        // A desktop of 1280 x 720 (the offscreen screen is smaller).
        form->setWindowState(Qt::WindowNoState);
        form->resize(1280, 720);
        QApplication::processEvents();
        auto* grid = form->findChild<QTableView*>(QStringLiteral("grdMaterialDBTableView1"));
        auto* valor = form->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
        auto* campo = form->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        auto* operador = form->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
        auto* localizar = form->findChild<QToolButton*>(QStringLiteral("btnLocalizar"));
        auto* servicos = form->findChild<QRadioButton*>(QStringLiteral("RadioButton3"));
        if (!grid || !valor || !campo || !operador || !localizar || !servicos) {
            out_ << "the register does not have the controls the tour expects\n";
            return;
        }
        // The tour starts on the materials, whichever kind the register remembers.
        if (auto* materiais = form->findChild<QRadioButton*>(QStringLiteral("RadioButton1")))
            materiais->click();
        QApplication::processEvents();
        grid->setFocus();
        shot(form, QStringLiteral("suprimentos-materiais"));

        // A blocked row (its situation text comes from the database, in red) beside the
        // current one, then made current itself.
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, 0).data().toString() != QLatin1String("Bloqueado")) continue;
            const int vizinha = r + 1 < m->rowCount() ? r + 1 : r - 1;
            if (vizinha >= 0) {
                grid->setCurrentIndex(m->index(vizinha, 1));
                grid->scrollTo(m->index(r, 1), QAbstractItemView::PositionAtCenter);
                shot(form, QStringLiteral("suprimentos-bloqueado-nao-selecionado"));
            }
            grid->setCurrentIndex(m->index(r, 1));
            grid->scrollTo(m->index(r, 1), QAbstractItemView::PositionAtCenter);
            shot(form, QStringLiteral("suprimentos-bloqueado-selecionado"));
            break;
        }

        // "Material" containing LUVA.
        campo->setCurrentIndex(1);
        operador->setCurrentIndex(0);
        valor->setText(QStringLiteral("luva"));
        localizar->click();
        shot(form, QStringLiteral("suprimentos-pesquisa"));

        // Services, after emptying the value (the kind switch keeps the last condition).
        valor->clear();
        localizar->click();
        servicos->click();
        shot(form, QStringLiteral("suprimentos-servicos"));
    }

    QString dir_;
    QTextStream& out_;
    QTimer timer_;
    int seen_ = 0;
    int missing_ = 0;
    int written_ = 0;
    bool done_ = false;
};

}  // namespace

int runRegister(HostContext& context, const QStringList& arguments) {
    if (!arguments.isEmpty() &&
        QStringList{QStringLiteral("new"), QStringLiteral("change"), QStringLiteral("show"),
                    QStringLiteral("delete"), QStringLiteral("billing")}
            .contains(arguments.first()))
        return runRegisterEdit(context, arguments);
    if (!arguments.isEmpty() &&
        (arguments.first() == QLatin1String("block") || arguments.first() == QLatin1String("copy")))
        return runRegisterCopy(context, arguments);
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("export"))
        return runRegisterExport(context, arguments);
    QStringList args = arguments;
    const bool modeless = args.removeAll(QStringLiteral("--modeless")) > 0;
    QString dir;
    const int s = args.indexOf(QStringLiteral("--screenshots"));
    if (s >= 0) {
        if (s + 1 >= args.size()) throw HostError(QStringLiteral("--screenshots needs a folder"));
        dir = args[s + 1];
        args.remove(s, 2);
    }
    if (!args.isEmpty())
        throw HostError(QStringLiteral("usage: register [--modeless] [--screenshots DIR]"));
    if (dir.isEmpty() && headless())
        throw HostError(QStringLiteral(
            "there is no display: register needs --screenshots DIR to show anything"));
    if (!dir.isEmpty() && !QDir().mkpath(dir))
        throw HostError(QStringLiteral("cannot create %1").arg(dir));

    std::unique_ptr<Tour> tour;
    if (!dir.isEmpty()) {
        tour = std::make_unique<Tour>(dir, context.out);
        tour->start();
    }
    // Modal: returns when the register closes (the tour runs inside its loop). Not modal:
    // returns at once and the register runs on the host's loop until it is closed.
    context.module.exFSuprimentos(!modeless);
    if (modeless && janelaVisivel("F_Suprimentos")) {
        QApplication::setQuitOnLastWindowClosed(true);
        QApplication::exec();
    }
    if (tour && tour->written() == 0) {
        context.out << "no view of the register was written\n";
        context.out.flush();
        return 1;
    }
    return 0;
}

}  // namespace trevalto::host

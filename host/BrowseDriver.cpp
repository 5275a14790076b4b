/*
 * Drives the stages of the supplies-browse automation one timer tick at a time: tick() moves
 * etapa_ from Registro to Acao once the browse has been seen, then to Janela once the action's
 * window exists, and termina() alone sets Fim. falha() is how every stage and subclass reports
 * trouble, leaving ok_ false.
 */
#include "BrowseDriver.h"

#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include "Commands.h"

namespace trevalto::host {

BrowseDriver::BrowseDriver(QTextStream& out) : out_(out) {}

void BrowseDriver::start() {
    timer_.setInterval(100);
    // The lambda captures this, so the driver must outlive the running timer; timer_ is a member,
    // so it goes down with the driver.
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start();
}

void BrowseDriver::falha(const QString& texto) {
    out_ << texto << '\n';
    out_.flush();
    ok_ = false;
}

void BrowseDriver::tick() {
    if (etapa_ == Etapa::Registro) {
        QWidget* browse = janelaVisivel("F_Suprimentos");
        if (!browse) {
            // 200 ticks of 100 ms give the register about 20 seconds to appear before the run ends
            // with a failure.
            if (++espera_ > 200) termina(nullptr);
            return;
        }
        // The action starts on the second tick that finds the window, so the browse has one more
        // tick after becoming visible before it is used.
        if (++vista_ < 2) return;
        browse_ = browse;
        etapa_ = Etapa::Acao;
        // Queued with the browse as context, age() runs after this tick returns and is dropped if
        // the browse is destroyed first.
        QTimer::singleShot(0, browse, [this] { age(); });
        return;
    }
    if (etapa_ == Etapa::Acao) {
        QWidget* janela = janelaDaAcao();
        if (!janela) return;
        etapa_ = Etapa::Janela;
        // The timer is stopped while trabalha() runs, so no tick arrives inside it; restarted
        // afterwards, it only ticks idly because etapa_ is already Janela, until termina() stops
        // it.
        timer_.stop();
        trabalha(janela);
        timer_.start();
    }
}

void BrowseDriver::termina(QWidget* browse) {
    timer_.stop();
    etapa_ = Etapa::Fim;
    if (!browse) falha(QStringLiteral("the register never came up"));
    if (browse) browse->close();
}

void BrowseDriver::escolheTipo(bool servico) {
    if (auto* r = browse_->findChild<QRadioButton*>(servico ? QStringLiteral("RadioButton3")
                                                            : QStringLiteral("RadioButton1")))
        r->click();
    processaEventos();
}

bool BrowseDriver::localiza(const QString& codigo, bool servico) {
    const QString erro = localizaNoRegistro(browse_, codigo, servico);
    // An empty text means the item was found and selected; anything else is the reason, written
    // out through falha().
    if (!erro.isEmpty()) falha(erro);
    return erro.isEmpty();
}

QToolButton* BrowseDriver::botao(QWidget* w, const char* nome) {
    return w->findChild<QToolButton*>(QLatin1String(nome));
}

}  // namespace trevalto::host

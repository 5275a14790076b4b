/*
 * Shows the progress of a push made from a screen and lets the user cancel it. ProgressoIntegracao
 * gets the exchange's started, keepGoing and finished calls. keepGoing creates and shows the
 * TF_ProgressoIntegracao dialog once the delay has passed, updates its elapsed time, pumps events
 * so the screens repaint, and returns false after "Cancelar". For a replay, iniciaLote shows the
 * dialog at once with a counting bar and item moves it on; finished leaves it showing, so encerra
 * (or the destructor) hides it. The dialog keeps its own state so that retraduz can rebuild every
 * run-time text on a language change.
 */
#include "integration/TF_ProgressoIntegracao.h"

#include <QApplication>
#include <QEvent>
#include <QThread>

#include "integration/Icones.h"
#include "ui_TF_ProgressoIntegracao.h"

namespace trevalto::integration {

namespace {

// Rounds down to whole seconds and pads only the seconds: 75400 ms is 75 s, shown as "1:15".
QString minutosSegundos(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Widgets are touched only where a QApplication (not a bare QCoreApplication) exists and the
// caller is on its thread; elsewhere the watcher works with no dialog.
bool telaDisponivel() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

TF_ProgressoIntegracao::TF_ProgressoIntegracao(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TF_ProgressoIntegracao>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::ApplicationModal);
    const int lado = ui->lblIcone->minimumWidth();
    ui->lblIcone->setPixmap(
        iconeTema({"network-transmit-receive", "network-connect", "network-server"},
                  QStyle::SP_DriveNetIcon)
            .pixmap(lado, lado));
    ui->btnCancelar->setIcon(iconeTema("process-stop", QStyle::SP_DialogCancelButton));
    QFont titulo = ui->lblTitulo->font();
    titulo.setBold(true);
    ui->lblTitulo->setFont(titulo);
    // The item line belongs to a replay only; mostraLote turns it on.
    ui->lblItem->setVisible(false);
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { cancela(); });
}

TF_ProgressoIntegracao::~TF_ProgressoIntegracao() = default;

void TF_ProgressoIntegracao::mostraEnvio(const QString& api) {
    api_ = api;
    lote_ = false;
    // A 0..0 range makes the bar a busy indicator with no percentage.
    ui->barProgresso->setRange(0, 0);
    ui->barProgresso->setTextVisible(false);
    ui->lblItem->setVisible(false);
    retraduz();
}

void TF_ProgressoIntegracao::mostraLote(const QString& api, int total) {
    api_ = api;
    lote_ = true;
    total_ = total;
    ui->barProgresso->setRange(0, total);
    ui->barProgresso->setValue(0);
    ui->barProgresso->setTextVisible(true);
    ui->lblItem->setVisible(true);
    retraduz();
}

void TF_ProgressoIntegracao::mostraItem(int posicao, int total, const QString& descricao) {
    posicao_ = posicao;
    total_ = total;
    descricao_ = descricao;
    // Positions count from 1 and the bar counts finished rows, so row 1 of 3 shows 0 and row 3
    // shows 2.
    ui->barProgresso->setValue(posicao - 1);
    retraduz();
}

void TF_ProgressoIntegracao::mostraTempo(qint64 milissegundos) {
    tempo_ = milissegundos;
    ui->lblTempo->setText(tr("Tempo decorrido: %1").arg(minutosSegundos(milissegundos)));
}

void TF_ProgressoIntegracao::cancela() {
    if (cancelado_) return;
    cancelado_ = true;
    ui->btnCancelar->setEnabled(false);
    ui->lblTitulo->setText(tr("Cancelando o envio para a API %1...").arg(api_));
}

// Esc and closing the window go through reject; turning them into a cancel keeps the dialog open
// until the watcher hides it.
void TF_ProgressoIntegracao::reject() { cancela(); }

void TF_ProgressoIntegracao::retraduz() {
    setWindowTitle(tr("Integração"));
    if (cancelado_)
        ui->lblTitulo->setText(tr("Cancelando o envio para a API %1...").arg(api_));
    else if (lote_)
        ui->lblTitulo->setText(tr("Reenviando pendências para a API %1...").arg(api_));
    else
        ui->lblTitulo->setText(tr("Enviando para a API %1...").arg(api_));
    // The item line is written only once a row has been announced.
    if (lote_ && posicao_ > 0)
        ui->lblItem->setText(tr("%1 de %2: %3").arg(posicao_).arg(total_).arg(descricao_));
    ui->btnCancelar->setText(tr("&Cancelar"));
    ui->btnCancelar->setToolTip(tr("Interrompe o envio agora"));
    mostraTempo(tempo_);
}

void TF_ProgressoIntegracao::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi restores the form's static texts; retraduz then rewrites the ones built at
        // run time.
        ui->retranslateUi(this);
        retraduz();
    }
    QDialog::changeEvent(event);
}

ProgressoIntegracao::ProgressoIntegracao(QString api, std::chrono::milliseconds atraso)
    : api_(std::move(api)), atraso_(atraso) {
    relogio_.start();
}

ProgressoIntegracao::~ProgressoIntegracao() {
    encerra();
    // dialogo_ is a QPointer, so data() is null if the dialog is already gone, and deleting null
    // does nothing.
    delete dialogo_.data();
}

std::unique_ptr<ProgressoIntegracao> ProgressoIntegracao::paraTela(const QString& api) {
    if (!telaDisponivel()) return nullptr;
    return std::make_unique<ProgressoIntegracao>(api);
}

void ProgressoIntegracao::mostra() {
    if (!dialogo_) {
        dialogo_ = new TF_ProgressoIntegracao(QApplication::activeWindow());
        // Closing must not destroy the dialog: cancelado() still reads it afterwards, and the
        // destructor deletes it.
        dialogo_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    if (lote_)
        dialogo_->mostraLote(api_, total_);
    else
        dialogo_->mostraEnvio(api_);
    dialogo_->mostraTempo(relogio_.elapsed());
    // cursor_ keeps the override cursor pushed only once, so the single restore in encerra
    // balances it.
    if (!cursor_) {
        // The arrow with the hourglass: the application works, the dialog takes input.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        cursor_ = true;
    }
    dialogo_->show();
    dialogo_->raise();
    dialogo_->activateWindow();
}

void ProgressoIntegracao::encerra() {
    if (dialogo_) dialogo_->hide();
    if (cursor_) {
        QApplication::restoreOverrideCursor();
        cursor_ = false;
    }
}

// Before the dialog exists there is no button to press, so this is false.
bool ProgressoIntegracao::cancelado() const { return dialogo_ && dialogo_->cancelado(); }

void ProgressoIntegracao::iniciaLote(int total) {
    lote_ = true;
    total_ = total;
    relogio_.restart();
    // A replay shows the dialog immediately, with no delay.
    if (telaDisponivel()) mostra();
}

void ProgressoIntegracao::item(int posicao, const QString& descricao) {
    if (dialogo_) {
        dialogo_->mostraItem(posicao, total_, descricao);
        dialogo_->mostraTempo(relogio_.elapsed());
    }
    atende();
}

void ProgressoIntegracao::atende() {
    if (!telaDisponivel()) return;
    // Until the dialog shows no input is taken: a click must not reach the screen that is
    // pushing. Once it shows it is modal and takes the input itself.
    QCoreApplication::processEvents(dialogo_ && dialogo_->isVisible()
                                        ? QEventLoop::AllEvents
                                        : QEventLoop::ExcludeUserInputEvents);
}

void ProgressoIntegracao::started() {
    // During a replay the clock runs for the whole batch, not for each row.
    if (!lote_) relogio_.restart();
}

// With a delay of 1000 ms, a call at 400 ms only pumps events; the first call at or after 1000 ms
// shows the dialog.
bool ProgressoIntegracao::keepGoing() {
    if (cancelado()) return false;
    if (!telaDisponivel()) return true;
    const qint64 decorrido = relogio_.elapsed();
    if ((!dialogo_ || !dialogo_->isVisible()) && decorrido >= atraso_.count()) mostra();
    if (dialogo_ && dialogo_->isVisible()) dialogo_->mostraTempo(decorrido);
    atende();
    // processEvents may have delivered a "Cancelar" click, so the flag is checked again.
    return !cancelado();
}

void ProgressoIntegracao::finished() {
    // Between the rows of a replay the dialog stays up; each row's exchange ends here.
    if (!lote_) encerra();
}

}  // namespace trevalto::integration

#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

#include "integration/HttpClient.h"

namespace Ui {
class TF_ProgressoIntegracao;
}

namespace trevalto::integration {

/// The small dialog of a push in progress: the API's name, for a replay of several rows which
/// one is on its way, the time spent, and "Cancelar" (Esc and closing the window cancel too).
class TF_ProgressoIntegracao : public QDialog {
    Q_OBJECT
public:
    explicit TF_ProgressoIntegracao(QWidget* parent = nullptr);
    ~TF_ProgressoIntegracao() override;

    Ui::TF_ProgressoIntegracao& form() const { return *ui; }

    /// One push to the API: a bar that only says "busy".
    void mostraEnvio(const QString& api);
    /// A replay of `total` rows to the API: a bar that counts them.
    void mostraLote(const QString& api, int total);
    /// The row now on its way (position from 1).
    void mostraItem(int posicao, int total, const QString& descricao);
    void mostraTempo(qint64 milissegundos);

    /// "Cancelar" was pressed.
    bool cancelado() const { return cancelado_; }

protected:
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    void cancela();
    void retraduz();

    std::unique_ptr<Ui::TF_ProgressoIntegracao> ui;
    QString api_;
    bool lote_ = false;
    bool cancelado_ = false;
    int posicao_ = 0, total_ = 0;
    QString descricao_;
    qint64 tempo_ = 0;
};

/// Watches the exchanges of a push made from a screen. The exchange runs on the
/// user-interface thread; while it waits for the API, the screens are repainted (no input
/// reaches them), and when it takes longer than the delay (about a second) the progress
/// dialog shows, modal, until the exchange ends. "Cancelar" ends the exchange at once: the
/// push fails as for an unreachable API, with its log row written.
///
/// For a replay of several rows the dialog shows at once and stays until encerra().
class ProgressoIntegracao : public ExchangeWatcher {
public:
    static constexpr std::chrono::milliseconds kAtraso{1000};

    explicit ProgressoIntegracao(QString api, std::chrono::milliseconds atraso = kAtraso);
    ~ProgressoIntegracao() override;
    ProgressoIntegracao(const ProgressoIntegracao&) = delete;
    ProgressoIntegracao& operator=(const ProgressoIntegracao&) = delete;

    /// The watcher of a push made from a screen: none where no widget application runs on
    /// this thread (a script, a test without screens).
    static std::unique_ptr<ProgressoIntegracao> paraTela(const QString& api);

    /// Starts a replay of `total` rows: the dialog shows now.
    void iniciaLote(int total);
    /// The row now on its way; repaints the dialog and takes its input.
    void item(int posicao, const QString& descricao);
    /// Hides the dialog.
    void encerra();

    bool cancelado() const;
    /// The dialog while it shows; nullptr before.
    TF_ProgressoIntegracao* dialogo() const { return dialogo_.data(); }

    void started() override;
    bool keepGoing() override;
    void finished() override;

private:
    void mostra();
    void atende();

    QString api_;
    std::chrono::milliseconds atraso_;
    QElapsedTimer relogio_;
    QPointer<TF_ProgressoIntegracao> dialogo_;
    bool lote_ = false;
    int total_ = 0;
    bool cursor_ = false;
};

}  // namespace trevalto::integration

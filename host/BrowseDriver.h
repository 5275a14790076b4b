#pragma once

#include <QString>
#include <QTextStream>
#include <QTimer>

class QToolButton;
class QWidget;

namespace trevalto::host {

// What the commands that work the supplies browse share: a timer of 100 ms waits for the visible
// register (F_Suprimentos), gives up after 200 ticks, and on the second tick that finds it runs
// age() from the event loop (a modal loop the action opens runs inside it, and the timer with
// it); the timer then waits for the window of the action (janelaDaAcao()) and, stopped meanwhile,
// hands it once to trabalha(). A failure is written to the output and leaves ok() false.
class BrowseDriver {
public:
    explicit BrowseDriver(QTextStream& out);
    virtual ~BrowseDriver() = default;
    BrowseDriver(const BrowseDriver&) = delete;
    BrowseDriver& operator=(const BrowseDriver&) = delete;

    void start();
    bool ok() const { return ok_; }

protected:
    // The action on the browse, run once it is on screen; it ends with termina(browse()).
    virtual void age() = 0;
    // The window the action opens, once it is visible, or none yet.
    virtual QWidget* janelaDaAcao() = 0;
    // Works the window of the action (its modal loop runs around this).
    virtual void trabalha(QWidget* janela) = 0;

    QWidget* browse() const { return browse_; }
    void falha(const QString& texto);
    // Stops the timer and closes the browse; without one, the register never came up.
    void termina(QWidget* browse);
    // Shows the materials or the services, whichever the register remembers from its last
    // opening.
    void escolheTipo(bool servico);
    // Finds and selects the item of that code on the browse; false (and told) when it cannot.
    bool localiza(const QString& codigo, bool servico);
    static QToolButton* botao(QWidget* w, const char* nome);

    QTextStream& out_;

private:
    void tick();

    enum class Etapa { Registro, Acao, Janela, Fim };
    QTimer timer_;
    QWidget* browse_ = nullptr;
    Etapa etapa_ = Etapa::Registro;
    int espera_ = 0, vista_ = 0;
    bool ok_ = true;
};

}  // namespace trevalto::host

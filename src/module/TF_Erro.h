#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <exception>
#include <memory>

class QMenu;

namespace Ui {
class TF_Erro;
}

namespace trevalto::module {

// The application-wide error dialog (F_Erro): every error that escapes a handler of the module
// ends in Translate, which shows the database's message for it in a small borderless dialog
// and keeps the raw text for the copy action; an accounting posting error (tag CTB_ONLINE)
// lists the accounting inconsistencies instead.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    // The application exception handler. Catches nothing itself: a failure of the message
    // function or of the accounting statements leaves it, and the error that started it is
    // not shown.
    void Translate(QObject* Sender, const std::exception& E);

    // The raw text of the last error shown.
    QString sMensagemTecnica;

    // The text the copy action puts on the clipboard.
    QString technicalInformation() const;

    // Widgets, by their component names.
    Ui::TF_Erro& form() const { return *ui; }
    QMenu* PopupMenu1 = nullptr;

    // Handlers.
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // Where there is no display and no test drives the modal forms, the dialog and the
    // inconsistency list are written to the console through the dialogs service instead of
    // waiting for a click that cannot come.
    static bool answersOnConsole();

    // The pictures of the dialog (drawn, not loaded).
    static QPixmap backgroundPicture(const QSize& size);
    static QPixmap iconPicture(int side);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The caption band moves the dialog, which has no frame.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMessage(const QString& text);
    void showInconsistencies();

    std::unique_ptr<Ui::TF_Erro> ui;
    QPoint dragFrom_;
    bool dragging_ = false;
};

}  // namespace trevalto::module

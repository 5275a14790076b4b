#pragma once

#include <QDialog>
#include <memory>

class QKeyEvent;
class QToolButton;

namespace Ui {
class TFilter;
class TFilter5;
}  // namespace Ui

namespace trevalto::framework {

// Base of the small OK/Cancel dialogs. Both buttons only close the form: a derived dialog
// gives OK its meaning (its B_OKClick checks, then accept()s). Enter moves the focus to the
// next control, except in a data grid (next column) and in a memo (new line).
class TFilter : public QDialog {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);
    ~TFilter() override;

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QWidget* clientArea() const;
    void adoptClientTitle();

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual bool FormKeyPress(QKeyEvent* event);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<::Ui::TFilter> ui_;
};

// Base of OK/Cancel dialogs whose buttons first take the focus away from the focused control,
// so that a pending edit is written and its exit checks run (OK stops when they fail), then
// end the dialog with OK or Cancel. Enter moves the focus to the next control everywhere but
// in a data grid (next column).
class TFilter5 : public QDialog {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);
    ~TFilter5() override;

    QToolButton* SpeedButton2;  // OK
    QToolButton* SpeedButton1;  // Cancela
    QWidget* clientArea() const;
    void adoptClientTitle();

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();
    virtual bool FormKeyPress(QKeyEvent* event);

protected:
    void changeEvent(QEvent* event) override;
    // Takes the focus away from the focused control; false when its exit checks failed.
    bool leaveFocusedControl();

private:
    std::unique_ptr<::Ui::TFilter5> ui_;
};

}  // namespace trevalto::framework

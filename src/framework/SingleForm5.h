#pragma once

#include <QDialog>

class QAction;
class QFrame;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace trevalto::framework {

// Base of the simple forms: a white toolbar panel at the top (Panel_Botoes) above the form's
// body (Panel_Corpo).
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_Botoes = nullptr;
    QWidget* Panel_Corpo = nullptr;

    // A toolbar button: the theme icon `iconName` (a freedesktop name, ui::installIconTheme)
    // beside a bold caption, hand cursor. Buttons are placed from the left in the order they
    // are added.
    QToolButton* addToolButton(const QString& objectName, const QString& iconName = {});

protected:
    QHBoxLayout* toolbarLayout() const { return toolbar_; }

private:
    QHBoxLayout* toolbar_ = nullptr;
    int buttons_ = 0;
};

// A single-screen form: "&Sair" (B_Sair, at the right end of the toolbar) and its menu item
// Sair1 (Esc) close it; the form previews the keys: Enter moves to the next control, in a grid
// to the next column (after the last, the first), and is left to a multi-line text editor. The
// window can be resized and minimized.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair = nullptr;
    QAction* Sair1 = nullptr;

    virtual void B_SairClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    // Sets the texts of the form's components in the active language.
    virtual void retranslateUi();

private:
    void watch(QObject* object);
    bool handleEnter(QWidget* target);
};

}  // namespace trevalto::framework

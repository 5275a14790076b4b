#pragma once

// Drives forms of the form framework on the offscreen platform: shows them as the user would
// see them, types and presses keys through the application (so forms that preview keys see
// them), runs their modal loops through a script of steps, and writes a screenshot of every
// form shown into the screenshot folder (screenshotDir(): <build>/screenshots).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QDir>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>
#include <deque>
#include <functional>
#include <typeinfo>

#include "platform/ui/ModalRunner.h"
#include "support/gui_support.h"

namespace trevalto::test {

// Writes the widget as painted now.
inline void screenshot(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QPixmap shot = w.grab();
    EXPECT_FALSE(shot.isNull()) << name.toStdString();
    EXPECT_TRUE(shot.save(screenshotPath(name))) << name.toStdString();
}

// A widget as painted now, one pixel per device-independent pixel whatever the scale factor
// (QT_SCALE_FACTOR), so that a test reads its pixels by the widget's own coordinates.
inline QImage picture(QWidget* w) {
    QImage image = w->grab().toImage();
    if (image.size() != w->size())
        image = image.scaled(w->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image.setDevicePixelRatio(1);
    return image;
}

// Shows a window and makes it the active one, so that focus and keys reach its controls.
inline void showActive(QWidget& w) {
    w.show();
    w.raise();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
}

// Sends a key as the keyboard would: to the control that has the focus (or `target`).
inline void pressKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {},
                     QWidget* target = nullptr) {
    QWidget* w = target ? target : QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no control has the focus";
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

inline int keyOf(QChar c) {
    if (c.isDigit()) return Qt::Key_0 + c.digitValue();
    if (c.isLetter() && c.unicode() < 128) return Qt::Key_A + (c.toUpper().unicode() - 'A');
    switch (c.unicode()) {
        case ',':
            return Qt::Key_Comma;
        case '.':
            return Qt::Key_Period;
        case '-':
            return Qt::Key_Minus;
        case ' ':
            return Qt::Key_Space;
        case '\'':
            return Qt::Key_Apostrophe;
        case '%':
            return Qt::Key_Percent;
        case '_':
            return Qt::Key_Underscore;
        default:
            return Qt::Key_unknown;
    }
}

// Types text into a control (gives it the focus first).
inline void typeText(QWidget* w, const QString& text) {
    if (QApplication::focusWidget() != w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // One key per character: one outside the basic plane (an emoji) is one key whose text is
    // its whole surrogate pair.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        pressKey(n == 1 ? keyOf(text.at(i)) : int(Qt::Key_unknown), Qt::NoModifier, text.mid(i, n),
                 w);
        i += n;
    }
}

// Moves the focus to another control (the first one leaves, its exit checks run).
inline void focusTo(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// The modal runner of a test: each modal form the code shows takes the next scripted step,
// which receives the form shown and active (a screenshot of it already written) and must end
// it. A modal form nobody scripted, a step left over, or a form a step leaves open fails the
// test.
class ModalScript {
public:
    using Step = std::function<void(QDialog& dialog)>;

    ModalScript() : runner_([this](QDialog& d) { return run(d); }) {}
    ~ModalScript() {
        if (!steps_.empty()) ADD_FAILURE() << steps_.size() << " scripted modal step(s) never used";
    }

    // The next modal form must be a T; `drive` works it and ends it.
    template <typename T>
    ModalScript& then(std::function<void(T&)> drive, const QString& shot = {}) {
        steps_.push_back([drive, shot](QDialog& d) {
            T* form = dynamic_cast<T*>(&d);
            if (!form) {
                ADD_FAILURE() << "expected a " << typeid(T).name() << ", the code showed "
                              << d.metaObject()->className() << " " << d.objectName().toStdString();
                return;
            }
            if (!shot.isEmpty()) screenshot(d, shot);
            drive(*form);
        });
        return *this;
    }
    std::size_t pending() const { return steps_.size(); }
    int shown() const { return shown_; }

private:
    int run(QDialog& d) {
        ++shown_;
        if (steps_.empty()) {
            ADD_FAILURE() << "unexpected modal form " << d.metaObject()->className() << " "
                          << d.objectName().toStdString();
            return QDialog::Rejected;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        d.setResult(0);
        showActive(d);
        const QString name =
            QString::fromLatin1(d.metaObject()->className()).section(QStringLiteral("::"), -1);
        if (!shotTaken_.contains(name)) {
            shotTaken_.insert(name);
            screenshot(d, name);
        }
        step(d);
        QApplication::processEvents();
        if (d.isVisible()) {
            ADD_FAILURE() << "the step left " << d.metaObject()->className() << " open";
            d.done(QDialog::Rejected);
        }
        return d.result();
    }

    std::deque<Step> steps_;
    QSet<QString> shotTaken_;
    int shown_ = 0;
    ui::ScopedModalRunner runner_;
};

}  // namespace trevalto::test

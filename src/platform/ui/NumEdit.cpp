/*
 * Runs a right-aligned line edit for numbers that shows a plain number while focused and a grouped
 * one otherwise, switching on focus in and focus out. Typed keys are filtered one character at a
 * time by typeChar, while clipboard, editing and navigation keys go to QLineEdit unfiltered. On
 * focus out the value is checked against the range, then onExit runs, and a failure of either sets
 * exitFailed and takes the focus back on a deferred call.
 */
#include "platform/ui/NumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QTimer>

#include "platform/text/FormatFloat.h"
#include "platform/ui/HandlerGuard.h"

namespace trevalto::ui {

namespace {

// Parsing and typing both use this separator from the shared format settings, so they match the
// formatted text.
QChar decimalSeparator() { return text::formatSettings().decimalSeparator; }

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Keeps only the digits and the first decimal separator, which becomes '.', and takes the sign
// from a leading '-'. With ',' as separator, "-1.234,5" gives digits "1234.5" and the result
// -1234.5.
double TNumEdit::Value() const {
    const QString t = text().trimmed();
    const QChar sep = decimalSeparator();
    QString digits;
    for (QChar c : t) {
        if (c.isDigit())
            digits += c;
        else if (c == sep && !digits.contains(QLatin1Char('.')))
            digits += QLatin1Char('.');
    }
    // Empty or separator-only text counts as 0.
    if (digits.isEmpty() || digits == QLatin1String(".")) return 0;
    const double v = digits.toDouble();
    return t.startsWith(QLatin1Char('-')) ? -v : v;
}

void TNumEdit::initStyleOption(QStyleOptionFrame* option) const {
    QLineEdit::initStyleOption(option);
    paintReadOnlyPanel(this, option);
}

void TNumEdit::setValue(double v) { setText(hasFocus() ? focusedText(v) : unfocusedText(v)); }

void TNumEdit::Clear() { clear(); }

// Negative counts become 0. Text already there is redrawn at the new precision.
void TNumEdit::setDecimals(int n) {
    decimals_ = std::max(0, n);
    if (!text().isEmpty()) reformat(hasFocus());
}

void TNumEdit::setShowSeparator(bool on) {
    showSeparator_ = on;
    if (!text().isEmpty()) reformat(hasFocus());
}

// Builds the mask "0", or e.g. "0.00" for two decimals, with no group separator.
QString TNumEdit::focusedText(double v) const {
    QString mask = QStringLiteral("0");
    if (decimals_ > 0) mask += QLatin1Char('.') + QString(decimals_, QLatin1Char('0'));
    return text::formatFloat(mask, v);
}

QString TNumEdit::unfocusedText(double v) const {
    if (!showSeparator_) return focusedText(v);
    // The leading ',' of the mask is the only difference from focusedText.
    QString mask = QStringLiteral(",0");
    if (decimals_ > 0) mask += QLatin1Char('.') + QString(decimals_, QLatin1Char('0'));
    return text::formatFloat(mask, v);
}

void TNumEdit::reformat(bool focused) {
    // Empty text stays empty, so a blank field is never turned into 0 by a format change.
    if (text().isEmpty()) return;
    const double v = Value();
    setText(focused ? focusedText(v) : unfocusedText(v));
}

void TNumEdit::beep() {
    QApplication::beep();
    emit beeped();
}

// Returns false to make the caller beep.
bool TNumEdit::typeChar(QChar c) {
    const QChar sep = decimalSeparator();
    const QString t = text();
    const int pos = cursorPosition();
    const bool selected = hasSelectedText();
    const bool allSelected = selected && selectedText().size() == t.size();
    const bool negative = t.startsWith(QLatin1Char('-'));

    if (c == QLatin1Char('-')) {
        // With everything selected, '-' starts a new negative entry. Otherwise it toggles the sign
        // and moves the caret with the text.
        if (allSelected) {
            setText(QStringLiteral("-"));
            setCursorPosition(1);
        } else if (negative) {
            setText(t.mid(1));
            setCursorPosition(std::max(0, pos - 1));
        } else {
            setText(QLatin1Char('-') + t);
            setCursorPosition(pos + 1);
        }
        return true;
    }
    // Nothing may be typed in front of the minus sign.
    if (negative && pos == 0 && !selected) return false;
    // Either key types the settings' separator. If a separator exists and is not being replaced,
    // the caret just jumps past it.
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
        if (decimals_ == 0) return false;
        const int existing = t.indexOf(sep);
        if (existing >= 0 && !(selected && selectedText().contains(sep))) {
            deselect();
            setCursorPosition(existing + 1);
            return true;
        }
        insert(QString(sep));
        return true;
    }
    if (c.isDigit()) {
        const int sepPos = t.indexOf(sep);
        // Rejects a digit after the separator when the decimals are full, e.g. two decimals,
        // "1,25" with the caret at the end: 4-1-1=2 >= 2.
        if (!selected && sepPos >= 0 && pos > sepPos && t.size() - sepPos - 1 >= decimals_)
            return false;
        insert(QString(c));
        return true;
    }
    return false;
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
    // onKeyDown sees the key first and consumes it by returning true. If it throws, the key is
    // handled as usual.
    if (onKeyDown && guard([&] { return onKeyDown(e); }, false)) {
        e->accept();
        return;
    }
    // Clipboard keys go to QLineEdit, so pasted text is not filtered.
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste) ||
        e->matches(QKeySequence::Cut)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            QLineEdit::keyPressEvent(e);
            return;
        default:
            break;
    }
    const QString t = e->text();
    if (t.isEmpty()) {  // caret movement, Delete and the like
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Only the first character of the key's text is typed.
    if (!typeChar(t.at(0))) beep();
    e->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Shows the plain form and selects it all, so typing replaces the value.
    reformat(true);
    selectAll();
}

void TNumEdit::refocus() {
    QPointer<TNumEdit> self(this);
    // Deferred until the focus change ends. The QPointer and the context object drop the call if
    // the edit is gone.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->isEnabled() || !self->isVisible()) return;
        self->setFocus(Qt::OtherFocusReason);
        self->selectAll();
    });
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Popups and window switches leave the value unchecked, as does a hidden edit or window.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason ||
        !isVisible() || !window()->isVisible())
        return;
    const double v = Value();
    exitFailed = false;
    if (hasRange() && (v < min_ || v > max_)) {
        exitFailed = true;
        if (OnOutOfRange)
            guard([&] { OnOutOfRange(*this); });
        else
            beep();
        selectAll();
        refocus();
        return;
    }
    reformat(false);
    if (!onExit) return;
    // exitFailed is true when onExit throws, since the guard then returns false.
    exitFailed = !guard(
        [&] {
            onExit();
            return true;
        },
        false);
    if (exitFailed) refocus();
}

}  // namespace trevalto::ui

/*
 * Binds Qt input widgets to the fields of a data source, each control owning a FieldLink that gets
 * a load callback (show the field) and a writer callback (put the control's value into the field).
 * A user change asks the link's beginChange() first; a refusal reloads the control, undoing the
 * change, and an allowed one reaches the field through updateRecord(). Line edits and memos wait
 * until the focus really leaves before writing, then run their exit hook, and take the focus back
 * when either fails. Every control raises a loading flag or blocks its signals while it shows the
 * field's value, so its own change signals do not write that value back. bindControls walks a
 * window and binds every unbound control that names a field.
 */
#include "platform/ui/DataControls.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/db/Error.h"
#include "platform/db/Sql.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

namespace trevalto::ui {

namespace {

// Leaving for a pop-up menu or another window, or because the form closes, is not leaving the
// edit.
bool leavesControl(const QWidget* w, const QFocusEvent* e) {
    // A popup, a window activation change, or a hidden control or window gives false, so no write
    // and no exit hook run then.
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason &&
           w->isVisible() && w->window()->isVisible();
}

// What typing gives: no control character (pasted text can hold them; a NUL would even cut
// what follows it on its way to the database). A multi-line text keeps its line breaks and tabs.
bool typeable(QChar c, bool multiLine) {
    // Everything outside Qt's Other_Control category passes; a carriage return is a control
    // character, so it is dropped even in a multi-line text, where only line feed and tab survive.
    if (c.category() != QChar::Other_Control) return true;
    return multiLine && (c == QLatin1Char('\n') || c == QLatin1Char('\t'));
}

// The label the user knows a control by (the label whose buddy it is, without its accelerator
// and colon), else its field's caption.
QString labelOf(const QWidget* control, const db::Field& field) {
    // Every label in the window is checked; the first buddy label whose cleaned text is not empty
    // wins.
    for (const QLabel* l : control->window()->findChildren<QLabel*>()) {
        if (l->buddy() != control) continue;
        QString t = l->text();
        // A doubled ampersand is parked as U+0001 while the accelerator ampersands go, then
        // restored, so "&Valor && Taxa:" becomes "Valor & Taxa".
        t.replace(QLatin1String("&&"), QChar(0x1)).remove(QLatin1Char('&'));
        t.replace(QChar(0x1), QLatin1Char('&'));
        t = t.trimmed();
        // Only one trailing colon is cut; the text is trimmed again afterwards, so "Nome :" gives
        // "Nome".
        if (t.endsWith(QLatin1Char(':'))) t.chop(1);
        if (!t.trimmed().isEmpty()) return t.trimmed();
    }
    return field.caption();
}

// Values compared as the texts a statement would receive.
QString keyText(const QVariant& v) {
    // A null value gives an empty text.
    if (v.isNull()) return {};
    // Floating values are written as db::formatNumber writes them and everything else by its
    // trimmed string, so a key from the list query and a field value compare as text even when
    // their types differ.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return db::formatNumber(v.toDouble());
    return v.toString().trimmed();
}

// Runs the exit hook of an edit that the user left; on failure the edit takes the focus back.
template <typename Edit>
void leaveEdit(Edit* edit, const std::function<void()>& updateRecord) {
    // ok is false when guard does not return the lambda's true, which is when updateRecord or the
    // exit hook fails.
    const bool ok = guard(
        [&] {
            updateRecord();
            if (edit->onExit) edit->onExit();
            return true;
        },
        false);
    // The outcome stays on the edit for its own handlers to read.
    edit->exitFailed = !ok;
    if (!ok) {
        // The refocus runs from the event loop, after the current focus change has ended; the
        // QPointer and the timer's context object turn it into nothing if the edit is gone, and a
        // disabled or hidden edit is left alone.
        QPointer<Edit> self(edit);
        QTimer::singleShot(0, edit, [self] {
            if (self && self->isEnabled() && self->isVisible())
                self->setFocus(Qt::OtherFocusReason);
        });
    }
}

}  // namespace

// True for a read-only QLineEdit or QPlainTextEdit, or for a DBEdit or DBMemo whose field is
// marked readOnly; false for any other widget.
bool looksReadOnly(const QWidget* edit) {
    if (const auto* line = qobject_cast<const QLineEdit*>(edit); line && line->isReadOnly())
        return true;
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(edit); text && text->isReadOnly())
        return true;
    const db::Field* f = nullptr;
    if (const auto* e = qobject_cast<const DBEdit*>(edit))
        f = e->field();
    else if (const auto* m = qobject_cast<const DBMemo*>(edit))
        f = m->field();
    return f && f->readOnly;
}

// Only enabled edits are changed: a read-only one gets the window colour as its base, so it looks
// like a panel, while a disabled one keeps the style's own look.
void paintReadOnlyPanel(const QWidget* edit, QStyleOptionFrame* option) {
    if (edit->isEnabled() && looksReadOnly(edit))
        option->palette.setBrush(QPalette::Base, option->palette.brush(QPalette::Window));
}

// ---------------------------------------------------------------------------------------------
// DBEdit

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent),
      link_(std::make_unique<FieldLink>(
          this, [this](db::Field* f) { load(f); },
          [this](db::Field& f) {
              // The writer turns the text into the field's value; a FieldTextError becomes an
              // aborting error message that names the field by its label.
              try {
                  storeText(f, text());
              } catch (const FieldTextError& e) {
                  // Refused as a rule refuses: the message names the field by its label.
                  abortWith(MessageKind::Error, e.message(labelOf(this, f)));
              }
          })) {
    // Typing and a text set by code alike: the text changed while the edit was not showing
    // the field's value.
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& t) { guard([&] { textChangedHere(t); }); });
}

DBEdit::~DBEdit() = default;

void DBEdit::setDataSource(DataSource* source) {
    // The design-time maxLength is captured once, at the first binding, so a field's size can only
    // lower the limit: with a design limit of 50 and a field of size 10 the limit is 10, and a
    // later field of size 0 brings it back to 50.
    if (designMaxLength_ < 0) designMaxLength_ = maxLength();
    link_->setDataSource(source);
}

void DBEdit::setDataField(const QString& name) { link_->setFieldName(name); }

void DBEdit::setCharCase(CharCase c) { charCase_ = c; }

QString DBEdit::textFor(db::Field* field, bool editing) const {
    if (!field) return {};
    return editing ? editTextOf(*field) : displayTextOf(*field, field->value());
}

void DBEdit::storeText(db::Field& field, const QString& t) { setFieldText(field, t); }

void DBEdit::load(db::Field* field) {
    if (!link_->dataSource()) return;  // unbound: a plain edit
    // loading_ makes the textChanged from setText below come back to textChangedHere as a load,
    // not as typing.
    loading_ = true;
    if (designMaxLength_ >= 0) {
        int limit = designMaxLength_;
        if (field && field->size() > 0) limit = std::min(limit, field->size());
        // Setting either lays the text out again: only when it changes.
        if (maxLength() != limit) setMaxLength(limit);
    }
    // Inside the edit the field shows in its edit form; outside it, in its display form.
    const QString t = textFor(field, hasFocus());
    if (t != text()) setText(t);
    // The line edit's own modified flag is reset, so a load never counts as a user edit.
    setModified(false);
    loading_ = false;
}

// Works in passes: strip what typing could not give, then convert the case, then write; each
// setText comes back into this method, and only a text needing neither cleanup reaches the field.
void DBEdit::textChangedHere(const QString& t) {
    if (loading_) return;
    // Half of a character outside the basic plane is no character either: what is left of one
    // cut by the length limit.
    const auto kept = [&t](qsizetype i) {
        const QChar c = t[i];
        if (c.isHighSurrogate()) return i + 1 < t.size() && t[i + 1].isLowSurrogate();
        if (c.isLowSurrogate()) return i > 0 && t[i - 1].isHighSurrogate();
        return typeable(c, false);
    };
    // first ends at the first character to drop; typed starts with the clean text before it.
    qsizetype first = 0;
    while (first < t.size() && kept(first)) ++first;
    if (first < t.size()) {
        int pos = cursorPosition();
        QString typed = t.left(first);
        // The cursor moves back once for each dropped character before it: "ab", U+0001, "c" with
        // the cursor at 4 gives "abc" with the cursor at 3.
        for (qsizetype i = first; i < t.size(); ++i) {
            if (kept(i))
                typed += t[i];
            else if (i < pos)
                --pos;
        }
        setText(typed);  // comes back here with what typing would give
        setCursorPosition(pos);
        return;
    }
    // setText puts the cursor at the end, so it is restored after the conversion.
    if (charCase_ != Normal) {
        const QString converted = charCase_ == UpperCase ? t.toUpper() : t.toLower();
        if (converted != t) {
            const int pos = cursorPosition();
            setText(converted);  // comes back here with the converted text
            setCursorPosition(pos);
            return;
        }
    }
    // An unbound edit stops here: cleanup and case conversion only.
    if (!link_->dataSource()) return;
    // Only the first change of an unmodified link asks beginChange(); a refusal reloads the
    // field's text over what was typed.
    if (!link_->modified() && !link_->beginChange()) {
        link_->reload();  // the field cannot change now
        return;
    }
    // Typed text is written when the edit is left; a text set by code into an edit the user
    // is not in has no leaving to wait for.
    if (!hasFocus()) link_->updateRecord();
}

void DBEdit::updateRecord() { link_->updateRecord(); }

void DBEdit::runExitHook() {
    if (onExit) onExit();
}

// An unchanged bound edit swaps its display text for its edit text on entry; an edit holding typed
// text keeps it.
void DBEdit::focusInEvent(QFocusEvent* e) {
    if (link_->dataSource() && !link_->modified()) {
        loading_ = true;
        setText(textFor(link_->field(), true));
        loading_ = false;
    }
    QLineEdit::focusInEvent(e);
}

void DBEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (!leavesControl(this, e)) return;
    leaveEdit(this, [this] { updateRecord(); });
    // An unchanged bound edit that has not taken the focus back returns to the display form;
    // loading_ keeps the swap from counting as typing.
    if (link_->dataSource() && !link_->modified() && !hasFocus()) {
        loading_ = true;
        setText(textFor(link_->field(), false));
        loading_ = false;
    }
}

void DBEdit::initStyleOption(QStyleOptionFrame* option) const {
    QLineEdit::initStyleOption(option);
    paintReadOnlyPanel(this, option);
}

// A key that onKeyDown handles (returns true) goes no further; a hook that fails counts as false,
// so the key still reaches the line edit.
void DBEdit::keyPressEvent(QKeyEvent* e) {
    if (onKeyDown && guard([&] { return onKeyDown(e); }, false)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------
// DBDateEdit

DBDateEdit::DBDateEdit(QWidget* parent) : DBEdit(parent) {
    // The mask's blank character is a space, so unfilled positions read as spaces in text().
    setInputMask(QStringLiteral("99/99/9999; "));
}

// Spaces are removed before parsing: "25/12/2024" gives a date, while a partly filled "25/1 /    "
// becomes "25/1/", which is invalid.
QDate DBDateEdit::date() const {
    QString t = text();
    t.remove(QLatin1Char(' '));
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

void DBDateEdit::setDate(const QDate& d) {
    setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Blank means no digit at all; a partly filled date is not blank, so storeText parses it and
// throws.
bool DBDateEdit::isBlank() const {
    for (QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

// The editing flag is ignored: the same dd/MM/yyyy text is shown inside the edit and outside it.
QString DBDateEdit::textFor(db::Field* field, bool) const {
    if (!field || field->isNull()) return {};
    return field->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The date is read from the edit's own text; the text passed in is not used.
void DBDateEdit::storeText(db::Field& field, const QString&) {
    if (isBlank()) {
        field.clear();
        return;
    }
    const QDate d = date();
    if (!d.isValid())
        throw db::DatabaseError(QStringLiteral("'%1' is not a valid date").arg(displayText()));
    // A DateTime field gets the date at midnight; any other field type gets the plain date.
    if (field.dataType() == db::FieldType::DateTime)
        field.setValue(QDateTime(d, QTime(0, 0)));
    else
        field.setValue(d);
}

// ---------------------------------------------------------------------------------------------
// DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent)
    : QCheckBox(parent),
      link_(std::make_unique<FieldLink>(
          this, [this](db::Field* f) { load(f); },
          [this](db::Field& f) { f.setValue(isChecked() ? valueChecked_ : valueUnchecked_); })) {
    // clicked comes only from a user click or click(); a setChecked by code arrives through
    // checkStateSet instead.
    connect(this, &QCheckBox::clicked, this,
            [this](bool checked) { guard([&] { userToggled(checked); }); });
}

DBCheckBox::~DBCheckBox() = default;

void DBCheckBox::setDataSource(DataSource* source) { link_->setDataSource(source); }
void DBCheckBox::setDataField(const QString& name) { link_->setFieldName(name); }

// Reloading shows the field again under the new checked value.
void DBCheckBox::setValueChecked(const QString& v) {
    valueChecked_ = v;
    link_->reload();
}

void DBCheckBox::setValueUnchecked(const QString& v) {
    valueUnchecked_ = v;
    link_->reload();
}

// Checked only when the field's trimmed text equals valueChecked_, ignoring case: with "S" as the
// checked value, a field holding " s " shows checked, and any other text shows unchecked.
bool DBCheckBox::checkedIn(const db::Field* field) const {
    return field && field->asString().trimmed().compare(valueChecked_, Qt::CaseInsensitive) == 0;
}

void DBCheckBox::load(db::Field* field) {
    if (!link_->dataSource()) return;
    // The blocker keeps the load from reaching outside listeners; loading_ keeps checkStateSet
    // from treating it as a change.
    const QSignalBlocker block(this);
    loading_ = true;
    setChecked(checkedIn(field));
    loading_ = false;
}

// clicking_ marks a check change that comes from a click, whose own clicked() follows.
void DBCheckBox::nextCheckState() {
    clicking_ = true;
    QCheckBox::nextCheckState();
    clicking_ = false;
}

void DBCheckBox::checkStateSet() {
    QCheckBox::checkStateSet();
    // setChecked() by code (a click comes through nextCheckState() and emits clicked() itself):
    // the value reaches the field and the click handlers run, as for the user's click.
    if (loading_ || clicking_ || !link_->dataSource() || checkedIn(link_->field()) == isChecked())
        return;
    emit clicked(isChecked());  // our own handler, connected first, writes the value
}

void DBCheckBox::userToggled(bool) {
    // A refused change reloads, putting the box back to the field's value.
    if (!link_->beginChange()) {
        link_->reload();
        return;
    }
    link_->updateRecord();
}

// ---------------------------------------------------------------------------------------------
// DBRadioGroup

namespace {

// A button of a radio group that tells a click (the user's, or click()) from setChecked() by
// code: nextCheckState() runs only for a click.
class RadioItem : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    // Read by the group's idToggled handler to leave clicks to idClicked.
    bool clicking = false;

protected:
    void nextCheckState() override {
        clicking = true;
        QRadioButton::nextCheckState();
        clicking = false;
    }
};

}  // namespace

DBRadioGroup::DBRadioGroup(QWidget* parent)
    : QGroupBox(parent),
      link_(std::make_unique<FieldLink>(
          this, [this](db::Field* f) { load(f); },
          [this](db::Field& f) { f.setValue(valueOf(itemIndex())); })),
      group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    // The layout belongs to the box; rebuild() reads it back through layout().
    new QGridLayout(this);
    connect(group_, &QButtonGroup::idClicked, this,
            [this](int id) { guard([&] { userClicked(id); }); });
    // A button checked by code (setItemIndex(), or the button's own setChecked()) writes and
    // runs the click handlers as the user's click does.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Every button in the group is a RadioItem made by rebuild(); an unchecked toggle, a load
        // and a click (handled by idClicked) are all ignored here.
        auto* b = static_cast<RadioItem*>(button(id));
        if (!checked || loading_ || !b || b->clicking) return;
        guard([&] { userClicked(id); });
    });
}

DBRadioGroup::~DBRadioGroup() = default;

void DBRadioGroup::setDataSource(DataSource* source) { link_->setDataSource(source); }
void DBRadioGroup::setDataField(const QString& name) { link_->setFieldName(name); }

void DBRadioGroup::setItems(const QStringList& items) {
    items_ = items;
    rebuild();
}

void DBRadioGroup::setValues(const QStringList& values) {
    values_ = values;
    link_->reload();
}

void DBRadioGroup::setColumns(int n) {
    // At least one column, so the division in rebuild() never divides by zero.
    columns_ = std::max(1, n);
    rebuild();
}

void DBRadioGroup::setReadOnly(bool on) { readOnly_ = on; }

void DBRadioGroup::rebuild() {
    // Each old button leaves the group before it is deleted.
    for (QRadioButton* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    auto* grid = static_cast<QGridLayout*>(layout());
    const int n = int(items_.size());
    // Items fill one column before the next: 5 items in 2 columns give 3 per column, so item 3
    // sits in row 0 of column 1 and item 4 in row 1.
    const int perColumn = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        auto* b = new RadioItem(items_[i], this);
        // Button names follow the group's name, so a group named "grpKind" gets "grpKind_item0",
        // "grpKind_item1" and so on.
        b->setObjectName(objectName() + QStringLiteral("_item%1").arg(i));
        group_->addButton(b, i);
        grid->addWidget(b, perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
        buttons_.push_back(b);
    }
    // Checks the button matching the field's current value.
    link_->reload();
}

QString DBRadioGroup::valueOf(int index) const {
    if (index < 0 || index >= int(items_.size())) return {};
    // Missing values fall back to the item text: items "Yes", "No" with values "S" give "S" and
    // "No"; an index out of range, including -1 for no checked button, gives an empty text.
    return index < values_.size() ? values_[index] : items_[index];
}

// Button ids are the item indexes, so -1 means that no button is checked.
int DBRadioGroup::itemIndex() const { return group_->checkedId(); }

void DBRadioGroup::select(int index) {
    if (index >= 0 && index < int(buttons_.size())) {
        buttons_[size_t(index)]->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is switched
    // off while all buttons are cleared.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_) b->setChecked(false);
    group_->setExclusive(true);
}

void DBRadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < int(buttons_.size())) {
        // The toggle goes through idToggled to userClicked(), which writes the value.
        select(index);  // the button's toggle writes the value
        return;
    }
    select(-1);
    // No item: the field has no value either.
    db::Field* f = link_->field();
    // No write when unbound, without a field, or when the field is already null.
    if (!link_->dataSource() || !f || f->isNull()) return;
    if (readOnly_ || !link_->beginChange()) {
        link_->reload();
        return;
    }
    link_->updateRecord();
}

QRadioButton* DBRadioGroup::button(int index) const {
    return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : nullptr;
}

void DBRadioGroup::load(db::Field* field) {
    if (!link_->dataSource()) return;
    loading_ = true;
    int found = -1;
    // The field's trimmed text is compared with each item's trimmed value; the first match wins,
    // and no match leaves every button unchecked.
    if (field && !field->isNull()) {
        const QString v = field->asString().trimmed();
        for (int i = 0; i < int(items_.size()) && found < 0; ++i)
            if (valueOf(i).trimmed() == v) found = i;
    }
    select(found);
    loading_ = false;
}

// A bound group writes and emits itemClicked only when the change is allowed; an unbound one emits
// it unless it is read-only.
void DBRadioGroup::userClicked(int index) {
    if (loading_) return;
    if (link_->dataSource()) {
        if (readOnly_ || !link_->beginChange()) {
            link_->reload();
            return;
        }
        link_->updateRecord();
    } else if (readOnly_) {
        return;
    }
    emit itemClicked(index);
}

// ---------------------------------------------------------------------------------------------
// DBMemo

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent),
      link_(std::make_unique<FieldLink>(
          this, [this](db::Field* f) { load(f); },
          [this](db::Field& f) { setFieldText(f, toPlainText()); })) {
    // A memo is one stop of its form's tab chain: Tab passes the focus on.
    setTabChangesFocus(true);
    // Order matters: control characters are stripped before the length is counted, and both happen
    // before any write.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        guard([&] {
            if (loading_) return;
            dropControlCharacters();
            limitLength();
            if (!link_->dataSource()) return;
            if (!link_->modified() && !link_->beginChange()) {
                link_->reload();
                return;
            }
            // As an edit: a text set by code while the user is elsewhere is written at once.
            if (!hasFocus()) link_->updateRecord();
        });
    });
}

DBMemo::~DBMemo() = default;

void DBMemo::setDataSource(DataSource* source) { link_->setDataSource(source); }
void DBMemo::setDataField(const QString& name) { link_->setFieldName(name); }
void DBMemo::updateRecord() { link_->updateRecord(); }

// The look is updated at every load, bound or not, since the field's readOnly flag may differ.
void DBMemo::load(db::Field* field) {
    updateLook();
    if (!link_->dataSource()) return;
    loading_ = true;
    setPlainText(field ? field->asString() : QString());
    loading_ = false;
}

void DBMemo::dropControlCharacters() {
    QTextDocument* doc = document();
    QTextCursor c(doc);
    bool editing = false;
    const bool wasLoading = std::exchange(loading_, true);  // our own removals: no echo
    // Walks backwards so removals leave the positions still to be checked unchanged, and within
    // one edit block so the cleanup is a single undo step; line breaks come back as paragraph
    // separators, which are not control characters and stay.
    for (int i = doc->characterCount() - 1; i >= 0; --i) {
        if (typeable(doc->characterAt(i), true)) continue;
        if (!editing) c.beginEditBlock();
        editing = true;
        c.setPosition(i);
        c.setPosition(i + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    if (editing) c.endEditBlock();
    loading_ = wasLoading;
}

void DBMemo::limitLength() {
    // A limit of 0 or below means no limit.
    if (maxLength_ <= 0) return;
    const int excess = int(toPlainText().size()) - maxLength_;
    if (excess <= 0) return;
    // What was just typed or pasted ends at the cursor.
    QTextCursor c = textCursor();
    // The excess is cut just before the cursor: limit 10, 13 characters, cursor at 8 removes
    // positions 5 to 8; when the cursor sits before that much text, the end of the text is cut
    // instead.
    const int end = c.position() >= excess ? c.position() : int(toPlainText().size());
    c.setPosition(end - excess);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    setTextCursor(c);
}

void DBMemo::updateLook() {
    // The text area of a QPlainTextEdit is its viewport, so the colour goes there.
    viewport()->setBackgroundRole(looksReadOnly(this) ? QPalette::Window : QPalette::Base);
}

bool DBMemo::event(QEvent* e) {
    const bool done = QPlainTextEdit::event(e);
    // Checked after the base class has handled the event, so the new read-only state is the one
    // looked at.
    if (e->type() == QEvent::ReadOnlyChange) updateLook();
    return done;
}

void DBMemo::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    if (!leavesControl(this, e)) return;
    leaveEdit(this, [this] { updateRecord(); });
}

void DBMemo::keyPressEvent(QKeyEvent* e) {
    if (onKeyDown && guard([&] { return onKeyDown(e); }, false)) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------
// DBText

DBText::DBText(QWidget* parent)
    : QLabel(parent),
      link_(std::make_unique<FieldLink>(
          this,
          [this](db::Field* f) {
              // Only a bound label shows the field; no field clears its text.
              if (link_ && link_->dataSource())
                  setText(f ? displayTextOf(*f, f->value()) : QString());
          },
          [](db::Field&) {})) {}

DBText::~DBText() = default;

void DBText::setDataSource(DataSource* source) { link_->setDataSource(source); }
void DBText::setDataField(const QString& name) { link_->setFieldName(name); }

// ---------------------------------------------------------------------------------------------
// DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent),
      link_(std::make_unique<FieldLink>(
          this, [this](db::Field* f) { load(f); },
          [this](db::Field& f) {
              // No valid selection, such as -1, writes null.
              const int i = currentIndex();
              f.setValue(i >= 0 && i < keys_.size() ? keys_[i] : QVariant());
          })) {
    setEditable(false);
    // The user's choice and setCurrentIndex() by code alike (a load blocks the signal).
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int index) { guard([&] { userActivated(index); }); });
}

DBLookupComboBox::~DBLookupComboBox() = default;

void DBLookupComboBox::setDataSource(DataSource* source) { link_->setDataSource(source); }
void DBLookupComboBox::setDataField(const QString& name) { link_->setFieldName(name); }

void DBLookupComboBox::setKeyField(const QString& name) {
    keyField_ = name;
    fillList();
}

void DBLookupComboBox::setListField(const QString& name) {
    listField_ = name;
    fillList();
}

void DBLookupComboBox::setListQuery(db::Query* query) {
    // Only the current list query refills the box: the old one's rowsReset connection is dropped
    // first.
    if (list_) disconnect(list_, nullptr, this, nullptr);
    list_ = query;
    if (query) connect(query, &db::Query::rowsReset, this, [this] { fillList(); });
    fillList();
}

void DBLookupComboBox::setListSql(const QString& sql) {
    auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    q->setSql(sql);
    q->open();
    // The box switches to the new query before the assignment releases any query it owned before,
    // so an old owned list is disconnected before it is destroyed.
    setListQuery(q.get());
    ownList_ = std::move(q);
}

void DBLookupComboBox::fillList() {
    // loading_ keeps the index changes from clear() and addItem() from writing to the field.
    loading_ = true;
    clear();
    keys_.clear();
    if (list_ && list_->active()) {
        const db::Field* key = list_->findField(keyField_);
        // Without a list field the keys themselves are shown; a missing key or list field leaves
        // the box empty.
        const db::Field* text = list_->findField(listField_.isEmpty() ? keyField_ : listField_);
        if (key && text) {
            for (int r = 0; r < list_->recordCount(); ++r) {
                keys_ << list_->valueAt(r, key->index());
                addItem(text->toText(list_->valueAt(r, text->index())));
            }
        }
    }
    loading_ = false;
    load(link_->field());
}

QVariant DBLookupComboBox::keyValue() const {
    const int i = currentIndex();
    return i >= 0 && i < keys_.size() ? keys_[i] : QVariant();
}

void DBLookupComboBox::load(db::Field* field) {
    if (!link_->dataSource()) return;
    // Blocked signals keep the selection made from the field from being written back.
    const QSignalBlocker block(this);
    int found = -1;
    if (field && !field->isNull()) {
        // Keys compare as texts, so a field holding "A1 " matches the key "A1"; no match selects
        // nothing (-1).
        const QString v = keyText(field->value());
        for (int i = 0; i < keys_.size() && found < 0; ++i)
            if (keyText(keys_[i]) == v) found = i;
    }
    setCurrentIndex(found);
}

void DBLookupComboBox::userActivated(int) {
    // A refused change reloads, putting the box back on the field's key.
    if (loading_ || !link_->dataSource()) return;
    if (!link_->beginChange()) {
        link_->reload();
        return;
    }
    link_->updateRecord();
}

// ---------------------------------------------------------------------------------------------

namespace {

// Returns true whenever the widget is of this type, even when it is left unbound, so the chain in
// bindControls stops at the first matching type.
template <typename Control>
bool bindIf(QWidget* w, DataSource* source) {
    auto* c = qobject_cast<Control*>(w);
    if (!c) return false;
    // Only a control without a source that names a field is bound; one already bound keeps its
    // source.
    if (!c->dataSource() && !c->dataField().isEmpty()) c->setDataSource(source);
    return true;
}

}  // namespace

// All descendants, not only direct children, are visited; a DBDateEdit is caught by the DBEdit
// test, since qobject_cast also matches subclasses.
void bindControls(QWidget* root, DataSource* source) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        bindIf<DBEdit>(w, source) || bindIf<DBCheckBox>(w, source) ||
            bindIf<DBRadioGroup>(w, source) || bindIf<DBMemo>(w, source) ||
            bindIf<DBText>(w, source) || bindIf<DBLookupComboBox>(w, source);
    }
}

}  // namespace trevalto::ui

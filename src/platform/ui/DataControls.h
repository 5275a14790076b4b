#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/DataSource.h"

class QButtonGroup;
class QStyleOptionFrame;
class QRadioButton;

namespace trevalto::ui {

// Data-aware controls. Each is bound to a field of a DataSource: the field's name is a property
// (`dataField`) set in the form's .ui, the data source is given by the form's code after
// setupUi(). Writing happens as the user works: a change puts the query into edit state; edits
// write their text into the field when they are left, or when the record is saved. A value set
// by code (setText(), setChecked(), setItemIndex(), setCurrentIndex(), setPlainText()) reaches
// the field as the user's change does, at once when the user is not in the control, and runs
// the same click handlers.
//
// Handlers that may end an operation (a validation that shows a message and throws SilentAbort)
// are plain callables, not Qt signals, so that a save can run them and stop on their failure:
//     ui->DBEdit5->onExit = [this] { DBEdit5Exit(); };
// When the control itself runs them (the user leaves the edit) they run through the handler
// guard.

// Read-only look of the edits. A read-only edit (a frozen code, a field that cannot change) is
// painted on the form's own colour (the button face) instead of the edit's white, with its text
// in the normal colour: the value stays legible, can be selected and copied, and plainly cannot
// be typed into. A disabled edit, by contrast, greys its text. Freeze a code with
// setReadOnly(true), not setEnabled(false). DBEdit, DBDateEdit, TNumEdit and DBMemo take this
// look by themselves, from their own read-only state or from their field's (Field::readOnly).
//
// Whether an edit (one of those, or any QLineEdit or QPlainTextEdit) is read-only, by its own
// state or its field's.
bool looksReadOnly(const QWidget* edit);
// For the initStyleOption() of a QLineEdit: the panel of an enabled read-only edit on the
// form's colour.
void paintReadOnlyPanel(const QWidget* edit, QStyleOptionFrame* option);

// Exit and key hooks shared by the edits.
class EditHooks {
public:
    // Runs when the user leaves the edit, after its text was written into the field. When it
    // fails the edit keeps the focus.
    std::function<void()> onExit;
    // Runs for every key pressed in the edit, before the edit handles it; returning true
    // consumes the key (a form's F3 opening a lookup).
    std::function<bool(QKeyEvent* event)> onKeyDown;
    // Whether the last time the user left the edit its checks failed (the edit then took the
    // focus back): an OK button that takes the focus away first stops on it.
    bool exitFailed = false;
};

// Single-line edit of a field (TDBEdit). Shows the field's display text while not focused and
// its edit text while focused; the length is limited to the column's declared length (and to
// the maxLength set in the .ui); CharCase upper or lower converts what is typed. It holds what
// typing gives: control characters that a paste brings are dropped. Text a number field cannot
// take (no finite number; for a code, no positive whole number) is refused with a message that
// names the field by the edit's label, and the edit keeps it for the user to correct.
class DBEdit : public QLineEdit, public EditHooks {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(CharCase charCase READ charCase WRITE setCharCase)
public:
    enum CharCase { Normal, UpperCase, LowerCase };
    Q_ENUM(CharCase)

    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataSource(DataSource* source);
    QString dataField() const { return link_->fieldName(); }
    void setDataField(const QString& name);
    db::Field* field() const { return link_->field(); }

    CharCase charCase() const { return charCase_; }
    void setCharCase(CharCase c);

    // Writes the text into the field now, when it was changed and not written yet.
    void updateRecord();
    // Whether the text holds a change not written into the field.
    bool modified() const { return link_->modified(); }
    // Runs the exit hook directly (a failure propagates): what a save does for the edit that
    // has the focus.
    void runExitHook();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void initStyleOption(QStyleOptionFrame* option) const override;
    // The text to show for the field (a derived edit formats differently).
    virtual QString textFor(db::Field* field, bool editing) const;
    // Writes text into the field.
    virtual void storeText(db::Field& field, const QString& text);

private:
    void load(db::Field* field);
    void textChangedHere(const QString& text);

    std::unique_ptr<FieldLink> link_;
    CharCase charCase_ = Normal;
    int designMaxLength_ = -1;
    bool loading_ = false;
};

// Date edit typed through the mask "99/99/9999" (date only). Bound to a field it edits the
// field; unbound it is a plain date entry (date(), setDate(), isBlank()).
class DBDateEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    // The date typed; invalid when blank or not a date.
    QDate date() const;
    void setDate(const QDate& d);
    // Whether nothing was typed (the text is the bare mask).
    bool isBlank() const;

protected:
    QString textFor(db::Field* field, bool editing) const override;
    void storeText(db::Field& field, const QString& text) override;
};

// Check box of a field whose values for checked and unchecked are texts ("1"/"0", "S"/"N").
// Any other value (null included) shows unchecked. A click writes at once; so does setChecked()
// by code, which also emits clicked() as the user's click does (a load emits nothing).
class DBCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString valueChecked READ valueChecked WRITE setValueChecked)
    Q_PROPERTY(QString valueUnchecked READ valueUnchecked WRITE setValueUnchecked)
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    ~DBCheckBox() override;

    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataSource(DataSource* source);
    QString dataField() const { return link_->fieldName(); }
    void setDataField(const QString& name);
    db::Field* field() const { return link_->field(); }

    QString valueChecked() const { return valueChecked_; }
    void setValueChecked(const QString& v);
    QString valueUnchecked() const { return valueUnchecked_; }
    void setValueUnchecked(const QString& v);

protected:
    void checkStateSet() override;
    void nextCheckState() override;

private:
    bool checkedIn(const db::Field* field) const;
    void load(db::Field* field);
    void userToggled(bool checked);

    std::unique_ptr<FieldLink> link_;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    bool loading_ = false;
    bool clicking_ = false;  // inside a click: it emits clicked() itself
};

// Group of radio buttons, one per item, writing the item's value into the field when clicked
// (the caption when no values are given). A value that matches no item selects nothing.
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(QStringList values READ values WRITE setValues)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    ~DBRadioGroup() override;

    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataSource(DataSource* source);
    QString dataField() const { return link_->fieldName(); }
    void setDataField(const QString& name);
    db::Field* field() const { return link_->field(); }

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    QStringList values() const { return values_; }
    void setValues(const QStringList& values);
    int columns() const { return columns_; }
    void setColumns(int n);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    // The selected item, -1 when none.
    int itemIndex() const;
    // Selects an item as the user's click does: its value is written and itemClicked() is
    // emitted (also when a button is checked by its own setChecked()); -1 selects none and
    // empties the field.
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

signals:
    // An item was selected by the user or by code (after its value was written).
    void itemClicked(int index);

private:
    void rebuild();
    // Shows an item as selected, writing nothing.
    void select(int index);
    void load(db::Field* field);
    QString valueOf(int index) const;
    void userClicked(int index);

    std::unique_ptr<FieldLink> link_;
    QStringList items_, values_;
    int columns_ = 1;
    bool readOnly_ = false;
    bool loading_ = false;
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
};

// Multi-line text of a field; writes when left. Enter is a new line. With a maxLength (0: no
// limit) what is typed or pasted beyond it is dropped.
class DBMemo : public QPlainTextEdit, public EditHooks {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
public:
    explicit DBMemo(QWidget* parent = nullptr);
    ~DBMemo() override;

    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataSource(DataSource* source);
    QString dataField() const { return link_->fieldName(); }
    void setDataField(const QString& name);
    db::Field* field() const { return link_->field(); }

    int maxLength() const { return maxLength_; }
    void setMaxLength(int n) { maxLength_ = n; }

    void updateRecord();

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void load(db::Field* field);
    void updateLook();
    // Drops what the last change put beyond maxLength.
    void limitLength();
    // Drops the control characters a paste brought (typing gives none); line breaks and tabs
    // stay.
    void dropControlCharacters();

    std::unique_ptr<FieldLink> link_;
    bool loading_ = false;
    int maxLength_ = 0;
};

// Label showing a field's display text (TDBText).
class DBText : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DBText(QWidget* parent = nullptr);
    ~DBText() override;

    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataSource(DataSource* source);
    QString dataField() const { return link_->fieldName(); }
    void setDataField(const QString& name);
    db::Field* field() const { return link_->field(); }

private:
    std::unique_ptr<FieldLink> link_;
};

// Drop-down list over the rows of a list query (a table of codes): shows `listField` of each
// row and writes the chosen row's `keyField` into the bound field. The list query is the
// caller's, or one the box makes from setListSql() on the module's database.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString keyField READ keyField WRITE setKeyField)
    Q_PROPERTY(QString listField READ listField WRITE setListField)
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;

    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataSource(DataSource* source);
    QString dataField() const { return link_->fieldName(); }
    void setDataField(const QString& name);
    db::Field* field() const { return link_->field(); }

    QString keyField() const { return keyField_; }
    void setKeyField(const QString& name);
    QString listField() const { return listField_; }
    void setListField(const QString& name);

    db::Query* listQuery() const { return list_; }
    // Rows of the list come from `query` (opened by the caller; the box follows its re-opens).
    void setListQuery(db::Query* query);
    // Makes and opens a list query of its own on the database "Data_Base".
    void setListSql(const QString& sql);

    // Key of the row shown (null when none).
    QVariant keyValue() const;

private:
    void fillList();
    void load(db::Field* field);
    void userActivated(int index);

    std::unique_ptr<FieldLink> link_;
    QString keyField_, listField_;
    QPointer<db::Query> list_;
    std::unique_ptr<db::Query> ownList_;
    QVariantList keys_;
    bool loading_ = false;
};

// Gives `source` to every data-aware control under `root` that names a field and has no source
// yet: what a form does after setupUi() when its controls all show one query.
void bindControls(QWidget* root, DataSource* source);

}  // namespace trevalto::ui

#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/Error.h"
#include "platform/db/Query.h"

class QWidget;

namespace trevalto::ui {

class FieldLink;

// Links a query to the data-aware controls of a form. Controls bound to the source show the
// current record and follow it as the query opens, scrolls, edits and closes; a control that
// the user changes puts the query into edit state (auto edit) and writes its value into the
// field: check boxes, radio groups and combo boxes at once, edits when they are left (or when
// the record is saved, see updateRecord()).
//
//     ui::DataSource DS_Familia(&Q_Familia);
//     ui->DBEdit2->setDataSource(&DS_Familia);   // the field name comes from the .ui
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(db::Query* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    db::Query* dataSet() const { return dataSet_; }
    void setDataSet(db::Query* dataSet);

    // Whether a change typed in a control puts a browsing query into edit state; with it off
    // the controls of a browsing query are read-only.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }

    // The field of the open query with that name (letter case ignored), else nullptr.
    db::Field* field(const QString& name) const;

    // Puts the query into edit state when it is browsing and auto edit is on. Returns whether
    // the query is now in edit or insert state.
    bool edit();

    // Writes into the record what the controls bound to this source hold and have not
    // written yet (an edit that still has the focus).
    void updateRecord();
    // The same for every source over `dataSet`: what a save runs before posting.
    static void updateRecord(db::Query& dataSet);

signals:
    // The record changed as a whole (opened, closed, scrolled, inserted, posted, cancelled):
    // controls show the new record and forget what they had not written.
    void recordChanged();
    // Values of the current record changed (a field written, edit state entered): controls
    // show the new values unless they hold a change of their own not written yet.
    void valuesChanged();

private:
    friend class FieldLink;
    void attach();
    void detach();

    QPointer<db::Query> dataSet_;
    // The state the rows were last announced in, until the query reports anything else.
    std::optional<db::DataSetState> resetIn_;
    bool autoEdit_ = true;
    std::vector<FieldLink*> links_;
    std::vector<QMetaObject::Connection> connections_;
};

// The binding of one control to one field of a data source: what every data-aware control
// holds. The control gives two callbacks: `load` shows the field's value (nullptr when there is
// no field: the query is closed or the name unknown), `store` writes the control's value into
// the field.
class FieldLink {
public:
    using Load = std::function<void(db::Field* field)>;
    using Store = std::function<void(db::Field& field)>;

    FieldLink(QWidget* control, Load load, Store store);
    ~FieldLink();
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);

    db::Field* field() const;
    // Whether the control may change the field: a field of a query that can be modified, the
    // field not read-only, and the query editing or auto edit on.
    bool canModify() const;

    // The user changed the control: puts the query into edit state (auto edit) and marks the
    // control as holding a change. Returns false when the field cannot be changed now (the
    // control should show the field's value again).
    bool beginChange();
    bool modified() const { return modified_; }
    // Writes the control's change into the field when it holds one.
    void updateRecord();
    // Shows the field's value again, dropping a change not written.
    void reload();

private:
    void onRecordChanged();
    void onValuesChanged();

    QWidget* control_;
    Load load_;
    Store store_;
    QPointer<DataSource> source_;
    QString fieldName_;
    // The field of the open query that field() found, with the query and its open.
    mutable db::Field* field_ = nullptr;
    mutable QPointer<db::Query> fieldOf_;
    mutable quint64 fieldGeneration_ = 0;
    bool modified_ = false;
    bool changing_ = false;  // inside beginChange(): ignore the echo of our own edit()
    std::vector<QMetaObject::Connection> connections_;
};

// Text of a value of a field for display: the format (or the field's display format) for
// numbers and dates, else the field's own text.
QString displayTextOf(const db::Field& field, const QVariant& value, const QString& format = {});
// Text of the field's value for editing: numbers with the decimal comma and no thousands
// separators, dates "dd/mm/yyyy".
QString editTextOf(const db::Field& field);
// Writes text typed by the user into a field: empty text is null; numbers accept the decimal
// comma; dates are read as "dd/mm/yyyy". Throws FieldTextError for text a number field cannot
// take (no finite number; for a code, FieldDef::code, no positive whole number), and
// db::DatabaseError for other text the field's type cannot take.
void setFieldText(db::Field& field, const QString& text);

// Text typed into a number field that is not a value of it. what() names the field by its
// caption; a control names it by its own label (message()).
class FieldTextError : public db::DatabaseError {
public:
    FieldTextError(const db::Field& field, const QString& text);
    // The message naming the field as `caption`.
    QString message(const QString& caption) const;

private:
    static QString messageOf(bool code, const QString& caption, const QString& text);
    QString text_;
    bool code_;
};

}  // namespace trevalto::ui

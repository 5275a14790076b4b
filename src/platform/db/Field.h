#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace trevalto::db {

class Query;
class Field;

enum class FieldType { Unknown, Boolean, Integer, Float, String, Memo, Date, Time, DateTime, Blob };

/// What a screen declares about a column of its query: how it shows, what it requires and
/// what runs when it changes. A query keeps one definition per column name for its whole life,
/// so a definition made once (before the first open, or on a field of an open query) holds
/// after every re-open and every change of the statement.
struct FieldDef {
    QString displayLabel;   // caption; the field name when empty
    QString displayFormat;  // number masks such as ",0.00" or "##0.00 %", date masks in Qt form
    QString editMask;
    bool visible = true;
    bool required = false;  // post refuses the record while the field is null
    bool readOnly = false;  // data-aware controls do not write it
    /// A text result the statement computes is a string; this makes it a memo (long text).
    bool memo = false;
    /// A code or key: what the user types into it must be a positive whole number. (A value set
    /// by the program is not held to it: a proposal of 0 that the save refuses, say.)
    bool code = false;
    /// Runs after the field's value was set, for the new value.
    std::function<void(Field&)> onChange;
    /// Runs before a new value is taken, with the new value already readable from the field;
    /// throwing refuses the value (the field keeps the one it had).
    std::function<void(Field&)> onValidate;
    /// The text shown for a value (grids, labels, listings), from the value as text: a word
    /// the statement writes in one language shown in the user's. Empty: the text as it is.
    std::function<QString(const QString& text)> onGetText;
};

/// A column of an open query, reading and writing the query's current record. Its settings
/// (displayLabel, displayFormat...) are those of the query's definition of the column: writing
/// them here writes the definition, which outlives this field.
class Field {
public:
    const QString& fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    int index() const { return index_; }
    /// Declared length of a text column (0 when unlimited or not text).
    int size() const { return size_; }
    bool isBlob() const { return type_ == FieldType::Blob || type_ == FieldType::Memo; }
    Query& dataSet() const { return *query_; }
    FieldDef& definition() const { return def_; }
    /// The caption users know the field by: its label, else its name in capitals.
    QString caption() const;

    QVariant value() const;
    /// The value read from the database (or last committed) for the current record.
    QVariant oldValue() const;
    void setValue(const QVariant& v);
    void clear() { setValue(QVariant()); }
    // isNull, asString, asFloat and asDateTime read a record as the server sent it straight
    // from the result, through the query's read cache.
    bool isNull() const;
    /// For the current record: whether the value differs from the old value.
    bool modified() const;

    QString asString() const;
    /// A value of this field as text: numbers without exponent or ".0", dates "dd/mm/yyyy".
    QString toText(const QVariant& v) const;
    double asFloat() const;
    qint64 asInteger() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    void setAsString(const QString& v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsInteger(qint64 v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }

    /// Text for grids and labels, shaped by displayFormat.
    QString displayText() const;

    QString& displayLabel;
    QString& displayFormat;
    QString& editMask;
    bool& visible;
    bool& required;
    bool& readOnly;
    std::function<void(Field&)>& onChange;
    std::function<void(Field&)>& onValidate;

    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

private:
    friend class Query;
    // The typed readers for a record that is not the server's as it sent it.
    bool recordIsNull() const;
    QString recordAsString() const;
    double recordAsFloat() const;
    QDateTime recordAsDateTime() const;
    Field(Query* query, FieldDef& def, const QString& name, FieldType type, unsigned oid, int index,
          int size);

    Query* query_;
    FieldDef& def_;
    QString name_;
    FieldType type_;
    unsigned oid_;
    int index_;
    int size_;
    bool emptyIsNull_;  // an empty text reads as null (the texts)
};

/// The field type of a column of the server's type `oid`.
FieldType fieldTypeOf(unsigned oid);

/// A number typed as text, in either notation ("1.5", or the Brazilian "1.234,5"); false in
/// `ok` for text that is no finite number (NaN and the infinities are none).
double numberFromText(const QString& text, bool* ok);

}  // namespace trevalto::db

#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Sql.h"

namespace trevalto::db {

class Query;
class UpdateSql;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

/// A named parameter of a statement. The type is a hint for the caller's intent; the value
/// goes out as text with an unspecified type so the server infers the column's type.
class Param {
public:
    enum class Type { Unknown, String, Float, Integer, DateTime, Blob, Boolean };

    Param() = default;
    explicit Param(const QString& name) : name_(name) {}

    const QString& name() const { return name_; }
    Type dataType() const { return type_; }
    void setDataType(Type t) { type_ = t; }
    const QVariant& value() const { return value_; }
    /// Empty text is stored as null.
    void setValue(const QVariant& v);
    void setAsString(const QString& v);
    void setAsFloat(double v);
    void setAsInteger(qint64 v);
    void setAsDateTime(const QDateTime& v);
    void setAsBlob(const QByteArray& v);
    void clear();  // null, and counts as assigned
    bool isNull() const { return value_.isNull(); }
    /// False until a value (or null) was assigned.
    bool isBound() const { return bound_; }

private:
    QString name_;
    Type type_ = Type::Unknown;
    QVariant value_;
    bool bound_ = false;
};

/// The insert, modify and delete statements that write the cached changes of a query.
/// Parameters name fields of the query; "OLD_" before a name takes the value the record
/// had when read, "NEW_" (or no prefix) the current value. An insert or modify statement may
/// return columns (RETURNING): those named as fields of the query become the record's values,
/// as the database stored them (a change stamp its triggers set, say).
class UpdateSql {
public:
    QString insertSql, modifySql, deleteSql;
    /// Optional: reads the record as it is stored now (one row; none when it is gone), with
    /// parameters named as in the other statements. Its columns named as fields of the query
    /// are what Query::refreshRecord gives the record.
    QString fetchRowSql;
    /// Optional, with fetchRowSql: the columns of the record's change stamp, who changed it last
    /// and when. A modify or delete statement that also compares the stamp with its "OLD_"
    /// values touches no row when someone else changed the record since it was read; the error
    /// of that refusal then names who and when.
    QString changedByField, changedAtField;
    const QString& sql(UpdateKind k) const {
        return k == UpdateKind::Insert   ? insertSql
               : k == UpdateKind::Modify ? modifySql
                                         : deleteSql;
    }
};

/// Position of a record that can be gone back to, also after the query was re-opened
/// (then the record is found again by its key values).
struct Bookmark {
    quint64 rowId = 0;
    quint64 generation = 0;
    int position = -1;
    QVariantList key;
    bool isNull() const { return position < 0; }
};

/// A statement with named parameters, its result rows held in memory, a current record,
/// editing states and, with cached updates, changes kept until applied through an UpdateSql.
class Query : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Query&)>;

    explicit Query(Database& db, QObject* parent = nullptr);
    /// Finds the database by its name ("Data_Base"), letter case ignored.
    explicit Query(const QString& databaseName, QObject* parent = nullptr);
    ~Query() override;

    Database& database() const;

    // --- statement ------------------------------------------------------------------
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text);
    void addSql(const QString& line);
    void clearSql();
    QString sqlText() const { return sql_.join(QLatin1Char('\n')); }

    // --- parameters -----------------------------------------------------------------
    int paramCount() const { return int(params_.size()); }
    Param& param(int i) { return params_[size_t(i)]; }
    /// Letter case ignored; unknown names throw.
    Param& paramByName(const QString& name);
    Param* findParam(const QString& name);

    // --- open, close, execute ---------------------------------------------------------
    void open();
    /// Opens inside a savepoint when a transaction is open, so that a statement that fails
    /// (a user's filter, a search) fails alone and the transaction goes on.
    void openInSavepoint();
    /// Opens the queries (all of one database) in a single exchange with the server, in
    /// their order; queries already open are left as they are. When one statement fails,
    /// the queries before it are open, it and the ones after it are not (their statements
    /// did not run), and its failure is thrown.
    static void openTogether(std::initializer_list<Query*> queries);
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    /// Runs the statement without keeping rows; returns the number of rows affected.
    int execSql();
    /// Appends the rows of `page`, an open query of the same columns (a further page of this
    /// query's list), after this query's records, as records read from the server: the
    /// records held, the current one and bookmarks stay as they are. `take` chooses the rows
    /// of `page` (0-based) to append; empty takes all. `page` is closed: its result now
    /// belongs to this query. Returns the number of records appended.
    int appendFrom(Query& page, const std::function<bool(int row)>& take = {});

    // --- navigation -----------------------------------------------------------------
    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    /// 1-based number of the current record, 0 when there is none.
    int recNo() const { return cur_ + 1; }
    void setRecNo(int recNo);
    int currentRow() const { return cur_; }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    /// Finds the first record whose fields (names separated by ';') equal the values.
    bool locate(const QString& fieldNames, const QVariantList& values,
                Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // --- fields ---------------------------------------------------------------------
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int i) const { return *fields_[size_t(i)]; }
    Field& fieldByName(const QString& name) const;
    Field* findField(const QString& name) const;
    /// The same for a name written in the program, without making a string of it first.
    Field* findField(QLatin1String name) const;
    QStringList fieldNames() const;
    /// Value of a field in any row (0-based), as shown in grids.
    QVariant valueAt(int row, int field) const;
    /// The lasting definition of a column (letter case ignored), made on first use: it may be
    /// declared before the query was ever opened and holds after every re-open.
    // `at`: where the name is likely kept (a statement opened again names its columns in the
    // same order).
    FieldDef& fieldDef(const QString& name, size_t at = 0);

    // --- editing --------------------------------------------------------------------
    DataSetState state() const { return state_; }
    // Counts the opens: the fields of an earlier open are gone.
    quint64 generation() const { return generation_; }
    bool modifying() const {
        return state_ == DataSetState::Edit || state_ == DataSetState::Insert;
    }
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void remove();  // deletes the current record
    bool canModify() const { return cachedUpdates_ || updateObject_ != nullptr; }
    /// Posts a pending edit, as navigation does.
    void checkBrowseMode();

    // --- cached updates -------------------------------------------------------------
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* u) { updateObject_ = u; }
    /// Writes every cached change through the update object (deletions first, then the
    /// records in their order). The cache is kept until commitUpdates or cancelUpdates.
    /// A change whose statement touches no row, or more than one, fails (ErrorKind::
    /// RecordChanged): the record was changed or deleted by someone else since it was read.
    void applyUpdates();
    /// Reads the current record again as it is stored (the update object's fetchRowSql): it
    /// takes the stored values and loses its cached change. False, and the record as it was,
    /// when it is no longer stored or was never stored. Not while editing.
    bool refreshRecord();
    /// The applied changes become the records' saved values; the cache is emptied. Inside a
    /// transaction the cache as it was is kept until the transaction ends: when it is rolled
    /// back (or a savepoint taken before is), the records get it back, so that the same
    /// changes are written again by the next save.
    void commitUpdates();
    /// Discards every cached change: inserted records go, deleted ones come back.
    void cancelUpdates();
    bool updatesPending() const;
    UpdateStatus updateStatus() const;

    // --- bookmarks and order --------------------------------------------------------
    /// Fields that identify a record (names separated by ';'); when empty the "OLD_"
    /// fields of the update object's modify or delete statement, else every field.
    QString keyFields;
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& b) const;
    void gotoBookmark(const Bookmark& b);
    /// Sorts the records in memory by fields (index, ascending); the current record stays.
    void sortBy(const std::vector<std::pair<int, bool>>& keys);

    // --- events ---------------------------------------------------------------------
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, onNewRecord, afterInsert, beforeEdit, afterEdit;
    Handler beforePost, afterPost, beforeCancel, afterCancel, beforeDelete, afterDelete;
    Handler beforeScroll, afterScroll;

signals:
    void opened();
    void closed();
    void rowsReset();
    /// Records `first` to `first + count - 1` are about to be appended, and were (appendFrom).
    void rowsAboutToBeAppended(int first, int count);
    void rowsAppended(int first, int count);
    void rowChanged(int row);
    void currentChanged(int row);
    void stateChanged();
    void fieldChanged(int field);

private:
    friend class Field;
    friend class Database;
    friend class Cursor;
    friend class Savepoint;
    /// A record of the query: its values are the result's row `src` until they change.
    struct Row {
        int src = -1;      // row of the result, -1 when the values live in orig
        int origPos = -1;  // position when read, to put deleted rows back in place
        quint64 id = 0;
        UpdateStatus status = UpdateStatus::Unmodified;
        std::vector<QVariant> orig;  // saved values when src < 0
        std::vector<QVariant> cur;   // changed values; empty when unchanged
    };

    void detachDatabase();
    void adoptFields(pg_result* res);
    static FieldType columnType(pg_result* res, int column, const FieldDef& def);
    void checkRequired() const;
    // Cache kept since the transaction began (see commitUpdates); the database calls these
    // when the transaction or a savepoint ends.
    struct Journal;
    size_t journalMark() const;
    void keepInJournal(const Row& before, bool deleted);
    void transactionCommitted();
    void rollBackJournal(size_t mark);
    void insertAt(int position);
    void reparse();
    Database::Statement statement() const;
    ResultPtr run(bool forRows);
    void requireRows(pg_result* r) const;
    /// Takes a result of the statement as the query's rows: the query is open.
    void adopt(ResultPtr r);
    QVariant decode(int src, int f) const;
    /// The record's row of the result while the current record is one the server sent, as it
    /// sent it (unchanged and not being edited), else -1: a field of such a record reads
    /// straight from the result.
    int serverRow() const {
        if (state_ != DataSetState::Browse || cur_ < 0) return -1;
        const Row& r = rows_[size_t(cur_)];
        return r.cur.empty() ? r.src : -1;
    }
    QVariant rowValue(const Row& r, int f) const;
    QVariant rowOldValue(const Row& r, int f) const;
    QVariant currentValue(int f) const;
    QVariant currentOldValue(int f) const;
    void setCurrentValue(int f, const QVariant& v);
    void applyRow(UpdateKind kind, Row& r, std::vector<QVariant>* newValues);
    /// Runs the update object's fetchRowSql for a record; nullptr when there is none.
    std::unique_ptr<Query> fetchRow(const Row& r) const;
    /// The error of a change that touched `touched` rows instead of one.
    DatabaseError recordChangedError(const Row& r, int touched, const QString& sql) const;
    /// A value of a field as a result's text gives it (-1 length: null).
    QVariant valueOfText(const Field& fld, const char* v, int len) const;
    void foldRow(Row& r);
    void scrolled();
    void requireActive() const;
    std::vector<int> keyFieldIndexes() const;
    QVariantList keyOf(const Row& r, const std::vector<int>& idx) const;

    Database* db_;
    QStringList sql_;
    ParsedSql parsed_;
    bool parsedValid_ = false;
    std::vector<Param> params_;

    ResultPtr result_;
    /// Results of the pages appended (appendFrom), and the first row number (of the rows'
    /// `src`) each begins at: a row past the first result is read from its page.
    struct Page {
        ResultPtr result;
        int start = 0;
    };
    std::vector<Page> pages_;
    std::vector<std::pair<QString, std::unique_ptr<FieldDef>>> defs_;
    std::vector<std::unique_ptr<Field>> fields_;
    /// What the fields read lately from the result, per column, and how they read it: the data
    /// layer's own (QueryRow.h). Made with the first result.
    struct Reader;
    mutable std::unique_ptr<Reader> reader_;
    std::vector<Row> rows_;  // one block: a large result costs no allocation per record
    std::vector<Row> deleted_;
    std::vector<QVariant> buffer_;
    int cur_ = -1;
    bool bof_ = true, eof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    bool cachedUpdates_ = false;
    UpdateSql* updateObject_ = nullptr;
    quint64 nextRowId_ = 1;
    quint64 generation_ = 0;
    std::unique_ptr<Journal> journal_;
};

}  // namespace trevalto::db

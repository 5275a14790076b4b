#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Field.h"

namespace trevalto::db {

class Query;

/// The rows of a query's statement read from the server a batch at a time through a cursor, so
/// that a result of any size takes the memory of one batch: what a whole list written to a file
/// needs. The query lends its statement and its parameters as bound; it is not opened, its
/// events do not run and its rows are not touched.
///
/// The cursor lives in a transaction: its own, read and rolled back when the cursor ends, when
/// none is open (every batch then comes from one snapshot of the database); else a savepoint
/// of the open one, so that a statement that fails leaves that transaction usable.
///
///     db::Cursor c(query, 10000);
///     while (c.fetch())
///         for (int r = 0; r < c.rows(); ++r) use(c.text(r, 0));
class Cursor {
public:
    /// Declares the cursor; the statement's errors are thrown here (DatabaseError).
    explicit Cursor(Query& query, int batchRows = 10000);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    /// The next batch of at most batchRows rows; false when none is left.
    bool fetch();
    /// Ends the cursor and its transaction or savepoint now (the destructor does it too).
    void close();

    // --- the columns: known once the cursor is declared --------------------------------------
    int columns() const { return int(names_.size()); }
    /// As the server names it (an unquoted alias in lower case).
    const QString& columnName(int column) const { return names_[size_t(column)]; }
    /// The column of that name, letter case ignored; -1 when none.
    int columnOf(const QString& name) const;
    FieldType columnType(int column) const { return types_[size_t(column)]; }
    /// The server's type (an OID: 1184 a timestamp with time zone, say).
    unsigned columnOid(int column) const { return oids_[size_t(column)]; }

    // --- the batch fetched last --------------------------------------------------------------
    int rows() const { return rows_; }
    bool isNull(int row, int column) const;
    /// The value as the server sends it in text (ISO dates, "." in numbers); empty for null.
    std::string_view text(int row, int column) const;
    /// Rows fetched so far, this batch included.
    qint64 rowsRead() const { return read_; }

private:
    void finish(bool keep);

    Database& db_;
    QByteArray name_;
    int batch_;
    bool ownTransaction_ = false;
    bool open_ = false;
    std::unique_ptr<Savepoint> savepoint_;
    ResultPtr result_;
    int rows_ = 0;
    qint64 read_ = 0;
    bool done_ = false;
    std::vector<QString> names_;
    std::vector<FieldType> types_;
    std::vector<unsigned> oids_;
};

}  // namespace trevalto::db

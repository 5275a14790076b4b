/*
 * Streams a query's rows through a server-side cursor. The constructor opens a transaction or a
 * savepoint, declares the cursor with the query's bound parameters and reads the column names and
 * types from its description. fetch() then pulls one batch at a time into result_, which the row
 * accessors read. finish() runs at most once, from close() or the destructor, and either closes
 * the cursor and releases the savepoint or rolls everything back.
 */
#include "platform/db/Cursor.h"

#include <libpq-fe.h>

#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace trevalto::db {

namespace {

// Each cursor of the process has a name of its own.
QByteArray nextCursorName() {
    // Counts the cursors made in the process, so cursors open together on one connection get
    // distinct names; the first is trevalto_cursor_1. The name holds only letters, digits and
    // underscores, so it goes into SQL unquoted.
    static quint64 n = 0;
    return "trevalto_cursor_" + QByteArray::number(++n);
}

// Throws unless the statement succeeded; a null result, as when libpq could not send, counts as a
// fatal error.
ResultPtr run(PGconn* c, const QByteArray& text, const QString& forError,
              const std::vector<const char*>& values = {}) {
    ResultPtr r(PQexecParams(c, text.constData(), int(values.size()), nullptr, values.data(),
                             nullptr, nullptr, 0));
    const auto st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw DatabaseError::fromResult(r.get(), PQerrorMessage(c), forError);
    return r;
}

}  // namespace

// A batch size of zero or less becomes 1, so each FETCH asks for at least one row.
Cursor::Cursor(Query& query, int batchRows)
    : db_(query.database()), name_(nextCursorName()), batch_(batchRows > 0 ? batchRows : 1) {
    const Database::Statement st = query.statement();
    PGconn* c = db_.connection();
    db_.requireUsableTransaction();
    if (db_.inTransaction()) {
        savepoint_ = std::make_unique<Savepoint>(db_);
    } else {
        db_.startTransaction();
        ownTransaction_ = true;
    }
    try {
        // A whole list is read: the plan that reads all of it soonest, not the first rows.
        if (ownTransaction_)
            run(c, "SET LOCAL cursor_tuple_fraction = 1", QStringLiteral("SET"));
        std::vector<const char*> values(st.values.size());
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = st.isNull[i] ? nullptr : st.values[i].constData();
        run(c, "DECLARE " + name_ + " NO SCROLL CURSOR FOR " + st.text, st.forError, values);
        // Set only once DECLARE succeeded, so finish() sends CLOSE only for a cursor that exists.
        open_ = true;
        ResultPtr d(PQdescribePortal(c, name_.constData()));
        if (!d || PQresultStatus(d.get()) != PGRES_COMMAND_OK)
            throw DatabaseError::fromResult(d.get(), PQerrorMessage(c), st.forError);
        const int n = PQnfields(d.get());
        for (int i = 0; i < n; ++i) {
            names_.push_back(QString::fromUtf8(PQfname(d.get(), i)));
            oids_.push_back(PQftype(d.get(), i));
            types_.push_back(fieldTypeOf(oids_.back()));
        }
    } catch (...) {
        finish(false);
        throw;
    }
}

Cursor::~Cursor() {
    try {
        finish(false);
    } catch (...) {
    }
}

void Cursor::close() { finish(true); }

void Cursor::finish(bool keep) {
    // The first call clears both, so later calls return here, such as the destructor's after
    // close().
    if (!ownTransaction_ && !savepoint_) return;
    result_.reset();
    rows_ = 0;
    done_ = true;
    const bool wasOpen = open_;
    open_ = false;
    if (ownTransaction_) {
        ownTransaction_ = false;
        // Nothing was written: ending it either way ends the cursor with it.
        if (db_.inTransaction()) db_.rollback();
        return;
    }
    // Moved out first: if CLOSE throws, savepoint_ is already empty, and destroying sp still rolls
    // back to the savepoint.
    std::unique_ptr<Savepoint> sp = std::move(savepoint_);
    // In an aborted transaction CLOSE would fail, so rolling back to the savepoint ends the cursor
    // instead.
    if (keep && wasOpen && !db_.transactionAborted()) {
        run(db_.connection(), "CLOSE " + name_, QStringLiteral("CLOSE"));
        sp->release();
    }
    // else the savepoint, destroyed unreleased, rolls back to where the cursor began
}

bool Cursor::fetch() {
    if (done_ || !open_) return false;
    result_ = run(db_.connection(), "FETCH FORWARD " + QByteArray::number(batch_) + " FROM " + name_,
                  QStringLiteral("FETCH"));
    rows_ = PQntuples(result_.get());
    read_ += rows_;
    // With a batch of 10000, 25000 rows come as 10000, 10000 and 5000, and the last batch sets
    // done_. 20000 rows need a third FETCH, which returns 0 rows and false.
    if (rows_ < batch_) done_ = true;  // the last batch: no more to ask for
    if (rows_ == 0) {
        result_.reset();
        return false;
    }
    return true;
}

int Cursor::columnOf(const QString& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

bool Cursor::isNull(int row, int column) const {
    return PQgetisnull(result_.get(), row, column) != 0;
}

std::string_view Cursor::text(int row, int column) const {
    return {PQgetvalue(result_.get(), row, column),
            size_t(PQgetlength(result_.get(), row, column))};
}

}  // namespace trevalto::db

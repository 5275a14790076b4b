/*
 * Writes, reads back and discards a Query's cached changes, and keeps a journal so that committed
 * changes come back when the transaction or a savepoint rolls back. applyUpdates sends each
 * deleted row, then each modified or inserted row, through applyRow. applyRow binds "OLD_" and
 * "NEW_" parameters from the row and, for an UPDATE or DELETE, requires exactly one row touched.
 * commitUpdates copies each changed row into the journal and then folds its current values into
 * the saved ones. The database calls journalMark, rollBackJournal and transactionCommitted as
 * savepoints and transactions end. cancelUpdates drops inserted rows and puts deleted ones back at
 * their read position.
 */
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <cstdlib>

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "QueryRow.h"

namespace trevalto::db {

// ---------------------------------------------------------------------------------------
// cached updates

void Query::setCachedUpdates(bool on) {
    if (on == cachedUpdates_) return;
    // Switching off with changes still cached throws; switching to the value already set does
    // nothing.
    if (!on && updatesPending())
        throw DatabaseError(QStringLiteral("Cached updates are pending"), ErrorKind::Usage);
    cachedUpdates_ = on;
}

namespace {

// The statements of update objects, parsed once: a record's save sends the same few again and
// again (the user interface thread is the only one that applies updates).
const ParsedSql& parsedUpdate(const QString& sql) {
    static QHash<QString, ParsedSql> parsed;
    auto it = parsed.find(sql);
    if (it == parsed.end()) {
        // The whole map is dropped at 256 entries instead of evicting single statements.
        if (parsed.size() >= 256) parsed.clear();
        it = parsed.insert(sql, parseSql(sql));
    }
    return it.value();
}

}  // namespace

namespace {

// The value of a parameter of an update statement for a record: "OLD_" the value it was read
// with, "NEW_" (or no prefix) its current one.
struct RowParameter {
    QString field;
    bool old = false;
};

RowParameter rowParameter(const QString& name) {
    // The prefix test ignores case: "old_id" gives {"id", true}, "NEW_ID" {"ID", false} and "ID"
    // {"ID", false}.
    if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) return {name.mid(4), true};
    if (name.startsWith(QLatin1String("NEW_"), Qt::CaseInsensitive)) return {name.mid(4), false};
    return {name, false};
}

}  // namespace

void Query::applyRow(UpdateKind kind, Row& r, std::vector<QVariant>* newValues) {
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("No update object to apply the cached updates"),
                            ErrorKind::Usage);
    const QString& sql = updateObject_->sql(kind);
    if (sql.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("No SQL statement for this kind of update"),
                            ErrorKind::Usage);
    const ParsedSql& parsed = parsedUpdate(sql);
    std::vector<QByteArray> values(size_t(parsed.names.size()));
    std::vector<bool> nulls(size_t(parsed.names.size()));
    for (int i = 0; i < parsed.names.size(); ++i) {
        const RowParameter p = rowParameter(parsed.names[i]);
        const Field* f = findField(p.field);
        if (!f)
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(p.field),
                                ErrorKind::Usage, sql);
        QVariant v;
        // newValues, when given, is indexed by field index and replaces the row's current values
        // for "NEW_" and unprefixed parameters.
        if (p.old)
            v = rowOldValue(r, f->index_);
        else if (newValues)
            v = (*newValues)[size_t(f->index_)];
        else
            v = rowValue(r, f->index_);
        // A false return from parameterText marks the parameter null.
        nulls[size_t(i)] = !parameterText(v, values[size_t(i)]);
    }
    const ResultPtr result = database().execRaw(parsed.text, values, nulls, sql);
    pg_result* const res = result.get();
    // Columns the statement returned are the record's values as stored.
    if (kind != UpdateKind::Delete && PQresultStatus(res) == PGRES_TUPLES_OK &&
        PQntuples(res) == 1) {
        // Targets newValues first, then the row's changed values, then saved values in orig; a row
        // still read straight from the result gets nothing.
        std::vector<QVariant>* into = newValues ? newValues : !r.cur.empty() ? &r.cur : nullptr;
        if (!into && r.src < 0 && !r.orig.empty()) into = &r.orig;
        // Returned columns that name no field of the query are ignored.
        for (int c = 0; into && c < PQnfields(res); ++c) {
            const Field* f = findField(QString::fromUtf8(PQfname(res, c)));
            if (!f) continue;
            (*into)[size_t(f->index_)] =
                PQgetisnull(res, 0, c)
                    ? QVariant()
                    : valueOfText(*f, PQgetvalue(res, 0, c), PQgetlength(res, 0, c));
        }
    }
    // An insert's count of rows is not checked.
    if (kind == UpdateKind::Insert) return;
    // An update or delete must find exactly its record: none means someone else changed it
    // (its key, or the change stamp the statement compares) or deleted it since it was read,
    // more than one a key that is not one. (A statement of another kind, such as a function
    // call, answers for itself.)
    const char* command = PQcmdStatus(res);
    // PQcmdStatus gives text such as "UPDATE 1"; any other command, a SELECT of a function say,
    // skips the check.
    if (qstrncmp(command, "UPDATE", 6) != 0 && qstrncmp(command, "DELETE", 6) != 0) return;
    // For "DELETE 0" this gives 0; atoi of an empty count also gives 0.
    const int touched = std::atoi(PQcmdTuples(res));
    if (touched == 1) return;
    throw recordChangedError(r, touched, sql);
}

std::unique_ptr<Query> Query::fetchRow(const Row& r) const {
    if (!updateObject_ || updateObject_->fetchRowSql.trimmed().isEmpty()) return nullptr;
    // The fetch uses its own Query on the same database, and its parameters follow the same
    // "OLD_"/"NEW_" rule as the update statements.
    auto fetch = std::make_unique<Query>(database());
    fetch->setSql(updateObject_->fetchRowSql);
    for (int i = 0; i < fetch->paramCount(); ++i) {
        Param& param = fetch->param(i);
        const RowParameter p = rowParameter(param.name());
        const Field* f = findField(p.field);
        if (!f)
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(p.field),
                                ErrorKind::Usage, updateObject_->fetchRowSql);
        param.setValue(p.old ? rowOldValue(r, f->index_) : rowValue(r, f->index_));
    }
    // A failure to open propagates to the caller.
    fetch->open();
    return fetch;
}

DatabaseError Query::recordChangedError(const Row& r, int touched, const QString& sql) const {
    // More than one row touched needs no lookup: the message gives the count.
    if (touched > 1)
        return DatabaseError(
            QCoreApplication::translate(
                "trevalto::db::Query",
                "O registro não foi gravado: a alteração atingiria %1 registros em vez de um.")
                .arg(touched),
            ErrorKind::RecordChanged, sql);
    // Who changed it and when, as the record is stored now; nothing is said when that cannot
    // be read.
    QString by;
    QDateTime at;
    bool gone = false;
    // No lookup is tried while the database reports the transaction aborted.
    if (updateObject_ && !database().transactionAborted()) {
        try {
            if (const std::unique_ptr<Query> stored = fetchRow(r)) {
                gone = stored->isEmpty();
                if (!gone) {
                    if (const Field* f = stored->findField(updateObject_->changedByField))
                        by = f->asString();
                    if (const Field* f = stored->findField(updateObject_->changedAtField))
                        at = f->asDateTime();
                }
            }
        } catch (const DatabaseError&) {
        }
    }
    QString text;
    // Three messages: deleted; changed, with who and when (both needed); or the general one.
    if (gone)
        text = QCoreApplication::translate(
            "trevalto::db::Query",
            "O registro não foi gravado: ele foi excluído por outro usuário desde que foi lido.");
    else if (!by.isEmpty() && at.isValid())
        text = QCoreApplication::translate("trevalto::db::Query",
                                           "O registro não foi gravado: %1 o alterou em %2, "
                                           "depois que ele foi lido.")
                   .arg(by, at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    else
        text = QCoreApplication::translate(
            "trevalto::db::Query",
            "O registro não foi gravado: ele foi alterado ou excluído por outro usuário "
            "desde que foi lido. Feche a tela, abra-a de novo e refaça a alteração.");
    return DatabaseError::recordChanged(text, sql, by, at, gone);
}

bool Query::refreshRecord() {
    requireActive();
    if (modifying())
        throw DatabaseError(QStringLiteral("Cannot refresh a record being edited"),
                            ErrorKind::Usage);
    if (cur_ < 0) return false;
    Row& r = rows_[size_t(cur_)];
    // A record inserted in the cache was never stored, so nothing is read.
    if (r.status == UpdateStatus::Inserted) return false;
    const std::unique_ptr<Query> stored = fetchRow(r);
    if (!stored)
        throw DatabaseError(QStringLiteral("No statement to read the record again"),
                            ErrorKind::Usage);
    // No row: the record is gone and stays as it was.
    if (stored->isEmpty()) return false;
    std::vector<QVariant> values(fields_.size());
    for (size_t f = 0; f < fields_.size(); ++f) {
        const Field* s = stored->findField(fields_[f]->name_);
        // Fields the fetch did not return keep their saved values.
        values[f] = s ? s->value() : rowOldValue(r, int(f));
    }
    r.orig = std::move(values);
    r.cur.clear();
    // With src -1 the fields now read from orig, not from the result.
    r.src = -1;
    r.status = UpdateStatus::Unmodified;
    emit rowChanged(cur_);
    emit currentChanged(cur_);
    return true;
}

void Query::applyUpdates() {
    requireActive();
    checkBrowseMode();
    // A thrown error stops here, with earlier statements already sent and later rows not applied.
    for (auto& r : deleted_) applyRow(UpdateKind::Delete, r, nullptr);
    for (auto& r : rows_) {
        if (r.status == UpdateStatus::Modified)
            applyRow(UpdateKind::Modify, r, nullptr);
        else if (r.status == UpdateStatus::Inserted)
            applyRow(UpdateKind::Insert, r, nullptr);
    }
}

void Query::foldRow(Row& r) {
    if (!r.cur.empty()) {
        r.orig = std::move(r.cur);
        r.cur.clear();
        r.src = -1;
    } else if (r.src < 0 && r.orig.empty()) {
        // A row with no result row and no saved values gets one null per field.
        r.orig.assign(fields_.size(), QVariant());
    }
    r.status = UpdateStatus::Unmodified;
}

void Query::commitUpdates() {
    if (!active()) return;
    checkBrowseMode();
    for (auto& r : rows_)
        if (r.status != UpdateStatus::Unmodified) {
            // The journal gets the row as it was before folding.
            keepInJournal(r, false);
            foldRow(r);
        }
    for (const auto& d : deleted_) keepInJournal(d, true);
    deleted_.clear();
}

// ---------------------------------------------------------------------------------------
// the cache of the open transaction

void Query::keepInJournal(const Row& before, bool deleted) {
    // Outside a transaction nothing is kept: the commit stands.
    if (!db_ || !db_->inTransaction()) return;  // committed for good
    if (!journal_) journal_ = std::make_unique<Journal>();
    journal_->entries.push_back({before, deleted});
}

// A savepoint keeps this count; rollBackJournal(mark) undoes only the entries after it, and mark 0
// undoes all.
size_t Query::journalMark() const { return journal_ ? journal_->entries.size() : 0; }

void Query::transactionCommitted() { journal_.reset(); }

void Query::rollBackJournal(size_t mark) {
    // A mark at or past the end has nothing to undo.
    if (!journal_ || journal_->entries.size() <= mark) return;
    auto& entries = journal_->entries;
    auto rowWithId = [](std::vector<Row>& list, quint64 id) {
        return std::find_if(list.begin(), list.end(), [id](const Row& r) { return r.id == id; });
    };
    // Newest first, so that a record committed twice ends with the values it was saved with
    // before the first commit, while its current values stay what the user made them.
    for (size_t i = entries.size(); i-- > mark;) {
        const Journal::Entry& e = entries[i];
        const Row& before = e.before;
        if (e.deleted) {
            Row back = before;
            // With cached updates the delete becomes pending again; without them the record
            // returns to rows_ before the first row read after it (origPos 3 goes before origPos
            // 4).
            if (cachedUpdates_) {
                back.status = UpdateStatus::Deleted;  // the delete is pending again
                deleted_.push_back(std::move(back));
            } else {
                back.status = UpdateStatus::Unmodified;  // the record is there again
                back.cur.clear();
                auto pos = std::find_if(rows_.begin(), rows_.end(),
                                        [&](const Row& k) { return k.origPos > back.origPos; });
                rows_.insert(pos, std::move(back));
            }
            continue;
        }
        if (auto it = rowWithId(rows_, before.id); it != rows_.end()) {
            Row& r = *it;
            // The values the user sees stay as current values, while the saved values go back to
            // those before the commit.
            std::vector<QVariant> now(fields_.size());
            for (size_t f = 0; f < fields_.size(); ++f) now[f] = rowValue(r, int(f));
            r.src = before.src;
            r.orig = before.orig;
            r.cur = std::move(now);
            // The record counts as changed again, or as inserted when it was inserted before the
            // commit, so the next save writes it again.
            r.status = before.status == UpdateStatus::Inserted ? UpdateStatus::Inserted
                                                               : UpdateStatus::Modified;
        } else if (auto d = rowWithId(deleted_, before.id); d != deleted_.end()) {
            // deleted after the commit: a record that was never stored has nothing to delete
            if (before.status == UpdateStatus::Inserted) {
                deleted_.erase(d);
            } else {
                // The saved values revert so that the delete's "OLD_" parameters match the stored
                // record.
                d->src = before.src;
                d->orig = before.orig;
            }
        }
    }
    entries.resize(mark);
    // The current record is clamped, to -1 when no records remain; bof is not touched.
    if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
    eof_ = rows_.empty();
    emit rowsReset();
}

void Query::cancelUpdates() {
    if (!active()) return;
    // A pending edit or insert is cancelled before the cache is undone.
    if (modifying()) cancel();
    std::vector<Row> kept;
    kept.reserve(rows_.size() + deleted_.size());
    const quint64 currentId = cur_ >= 0 ? rows_[size_t(cur_)].id : 0;
    for (auto& r : rows_) {
        // Records inserted in the cache are dropped.
        if (r.status == UpdateStatus::Inserted) continue;
        if (r.status == UpdateStatus::Modified) {
            r.cur.clear();
            r.status = UpdateStatus::Unmodified;
        }
        kept.push_back(std::move(r));
    }
    for (auto& d : deleted_) {
        d.status = UpdateStatus::Unmodified;
        // A deleted record goes before the first kept record read after it.
        auto pos = std::find_if(kept.begin(), kept.end(),
                                [&](const Row& k) { return k.origPos > d.origPos; });
        kept.insert(pos, std::move(d));
    }
    deleted_.clear();
    rows_ = std::move(kept);
    // The current record is kept by id; when it was dropped, the first record becomes current.
    cur_ = rows_.empty() ? -1 : 0;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == currentId) cur_ = int(i);
    bof_ = eof_ = rows_.empty();
    emit rowsReset();
    scrolled();
}

bool Query::updatesPending() const {
    // Deleted rows alone count as pending changes.
    if (!deleted_.empty()) return true;
    for (const auto& r : rows_)
        if (r.status != UpdateStatus::Unmodified) return true;
    return false;
}

UpdateStatus Query::updateStatus() const {
    // Inactive or with no current record counts as unmodified.
    if (cur_ < 0 || !active()) return UpdateStatus::Unmodified;
    return rows_[size_t(cur_)].status;
}

}  // namespace trevalto::db

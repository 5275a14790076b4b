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
        if (parsed.size() >= 256) parsed.clear();
        it = parsed.insert(sql, parseSql(sql));
    }
    return it.value();
}

}  // namespace

void Query::applyRow(UpdateKind kind, const Row& r, const std::vector<QVariant>* newValues) {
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
        QString name = parsed.names[i];
        bool old = false;
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            old = true;
            name = name.mid(4);
        } else if (name.startsWith(QLatin1String("NEW_"), Qt::CaseInsensitive)) {
            name = name.mid(4);
        }
        const Field* f = findField(name);
        if (!f)
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name), ErrorKind::Usage,
                                sql);
        QVariant v;
        if (old)
            v = rowOldValue(r, f->index_);
        else if (newValues)
            v = (*newValues)[size_t(f->index_)];
        else
            v = rowValue(r, f->index_);
        nulls[size_t(i)] = !parameterText(v, values[size_t(i)]);
    }
    const ResultPtr result = database().execRaw(parsed.text, values, nulls, sql);
    if (kind == UpdateKind::Insert) return;
    // An update or delete must find exactly its record: none means someone else changed its
    // key or deleted it since it was read, more than one a key that is not one. (A statement
    // of another kind, such as a function call, answers for itself.)
    const char* command = PQcmdStatus(result.get());
    if (qstrncmp(command, "UPDATE", 6) != 0 && qstrncmp(command, "DELETE", 6) != 0) return;
    const int touched = std::atoi(PQcmdTuples(result.get()));
    if (touched == 1) return;
    throw DatabaseError(
        touched == 0
            ? QCoreApplication::translate(
                  "trevalto::db::Query",
                  "O registro não foi gravado: ele foi alterado ou excluído por outro usuário "
                  "desde que foi lido. Feche a tela, abra-a de novo e refaça a alteração.")
            : QCoreApplication::translate(
                  "trevalto::db::Query",
                  "O registro não foi gravado: a alteração atingiria %1 registros em vez de um.")
                  .arg(touched),
        ErrorKind::RecordChanged, sql);
}

void Query::applyUpdates() {
    requireActive();
    checkBrowseMode();
    for (const auto& r : deleted_) applyRow(UpdateKind::Delete, r, nullptr);
    for (const auto& r : rows_) {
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
        r.orig.assign(fields_.size(), QVariant());
    }
    r.status = UpdateStatus::Unmodified;
}

void Query::commitUpdates() {
    if (!active()) return;
    checkBrowseMode();
    for (auto& r : rows_)
        if (r.status != UpdateStatus::Unmodified) {
            keepInJournal(r, false);
            foldRow(r);
        }
    for (const auto& d : deleted_) keepInJournal(d, true);
    deleted_.clear();
}

// ---------------------------------------------------------------------------------------
// the cache of the open transaction

void Query::keepInJournal(const Row& before, bool deleted) {
    if (!db_ || !db_->inTransaction()) return;  // committed for good
    if (!journal_) journal_ = std::make_unique<Journal>();
    journal_->entries.push_back({before, deleted});
}

size_t Query::journalMark() const { return journal_ ? journal_->entries.size() : 0; }

void Query::transactionCommitted() { journal_.reset(); }

void Query::rollBackJournal(size_t mark) {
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
            std::vector<QVariant> now(fields_.size());
            for (size_t f = 0; f < fields_.size(); ++f) now[f] = rowValue(r, int(f));
            r.src = before.src;
            r.orig = before.orig;
            r.cur = std::move(now);
            r.status = before.status == UpdateStatus::Inserted ? UpdateStatus::Inserted
                                                               : UpdateStatus::Modified;
        } else if (auto d = rowWithId(deleted_, before.id); d != deleted_.end()) {
            // deleted after the commit: a record that was never stored has nothing to delete
            if (before.status == UpdateStatus::Inserted) {
                deleted_.erase(d);
            } else {
                d->src = before.src;
                d->orig = before.orig;
            }
        }
    }
    entries.resize(mark);
    if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
    eof_ = rows_.empty();
    emit rowsReset();
}

void Query::cancelUpdates() {
    if (!active()) return;
    if (modifying()) cancel();
    std::vector<Row> kept;
    kept.reserve(rows_.size() + deleted_.size());
    const quint64 currentId = cur_ >= 0 ? rows_[size_t(cur_)].id : 0;
    for (auto& r : rows_) {
        if (r.status == UpdateStatus::Inserted) continue;
        if (r.status == UpdateStatus::Modified) {
            r.cur.clear();
            r.status = UpdateStatus::Unmodified;
        }
        kept.push_back(std::move(r));
    }
    for (auto& d : deleted_) {
        d.status = UpdateStatus::Unmodified;
        auto pos = std::find_if(kept.begin(), kept.end(),
                                [&](const Row& k) { return k.origPos > d.origPos; });
        kept.insert(pos, std::move(d));
    }
    deleted_.clear();
    rows_ = std::move(kept);
    cur_ = rows_.empty() ? -1 : 0;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == currentId) cur_ = int(i);
    bof_ = eof_ = rows_.empty();
    emit rowsReset();
    scrolled();
}

bool Query::updatesPending() const {
    if (!deleted_.empty()) return true;
    for (const auto& r : rows_)
        if (r.status != UpdateStatus::Unmodified) return true;
    return false;
}

UpdateStatus Query::updateStatus() const {
    if (cur_ < 0 || !active()) return UpdateStatus::Unmodified;
    return rows_[size_t(cur_)].status;
}

}  // namespace trevalto::db

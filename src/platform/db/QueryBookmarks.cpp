/*
 * Finds records again by bookmark and sorts the records in memory. A bookmark holds the record's
 * row id, the generation it was taken in, its position and its key values. While the generation is
 * unchanged the record is found by id alone. After a re-open the record is found by the key values
 * that keyFieldIndexes chooses. sortBy reorders rows_ in place and keeps the current record by its
 * id.
 */
#include <libpq-fe.h>

#include <algorithm>

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "QueryRow.h"

namespace trevalto::db {

// ---------------------------------------------------------------------------------------
// bookmarks and sorting

std::vector<int> Query::keyFieldIndexes() const {
    std::vector<int> idx;
    // SkipEmptyParts makes "A;;B" two names, and an empty keyFields none.
    QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.isEmpty() && updateObject_) {
        // The delete statement is read only when the modify statement has no "OLD_" parameter;
        // "OLD_ID" adds the name "ID".
        for (const QString* s : {&updateObject_->modifySql, &updateObject_->deleteSql}) {
            for (const QString& n : parseSql(*s).names)
                if (n.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) names << n.mid(4);
            if (!names.isEmpty()) break;
        }
    }
    // Names that match no field are skipped without an error.
    for (const QString& n : names)
        if (const Field* f = findField(n.trimmed())) idx.push_back(f->index_);
    // When no name matches, every field that is not a blob forms the key.
    if (idx.empty())
        for (const auto& f : fields_)
            if (!f->isBlob()) idx.push_back(f->index_);
    return idx;
}

QVariantList Query::keyOf(const Row& r, const std::vector<int>& idx) const {
    QVariantList key;
    for (int i : idx) key << rowValue(r, i);
    return key;
}

Bookmark Query::bookmark() const {
    Bookmark b;
    // Gives a null bookmark, position -1, when the query is closed or has no current record.
    if (!active() || cur_ < 0) return b;
    b.rowId = rows_[size_t(cur_)].id;
    b.generation = generation_;
    b.position = cur_;
    // The key holds the record's current values when the bookmark is taken, so a later change to a
    // key field means a re-opened query no longer finds it.
    b.key = keyOf(rows_[size_t(cur_)], keyFieldIndexes());
    return b;
}

bool Query::bookmarkValid(const Bookmark& b) const {
    if (b.isNull() || !active()) return false;
    // Within the same open only the id counts; the key is not compared.
    if (b.generation == generation_) {
        for (const auto& r : rows_)
            if (r.id == b.rowId) return true;
        return false;
    }
    const auto idx = keyFieldIndexes();
    for (const auto& r : rows_)
        if (keyOf(r, idx) == b.key) return true;
    return false;
}

void Query::gotoBookmark(const Bookmark& b) {
    requireActive();
    checkBrowseMode();
    int found = -1;
    if (b.generation == generation_) {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].id == b.rowId) found = int(i);
    } else if (!b.isNull()) {
        const auto idx = keyFieldIndexes();
        // the same position first: after a re-open the record is usually where it was
        if (b.position < int(rows_.size()) && keyOf(rows_[size_t(b.position)], idx) == b.key)
            found = b.position;
        for (size_t i = 0; found < 0 && i < rows_.size(); ++i)
            if (keyOf(rows_[i], idx) == b.key) found = int(i);
    }
    // Throws before beforeScroll runs, so the current record stays where it was.
    if (found < 0) throw DatabaseError(QStringLiteral("Record not found"), ErrorKind::Usage);
    if (beforeScroll) beforeScroll(*this);
    cur_ = found;
    bof_ = eof_ = false;
    scrolled();
}

void Query::sortBy(const std::vector<std::pair<int, bool>>& keys) {
    requireActive();
    checkBrowseMode();
    if (keys.empty() || rows_.size() < 2) return;
    // Id 0 stands for no current record.
    const quint64 currentId = cur_ >= 0 ? rows_[size_t(cur_)].id : 0;
    struct Keyed {
        std::vector<QVariant> k;
        Row row;
    };
    std::vector<Keyed> tmp;
    tmp.reserve(rows_.size());
    for (auto& r : rows_) {
        Keyed e;
        // The sort values are read before the row is moved out, because rowValue reads from the
        // row.
        for (auto [f, asc] : keys) e.k.push_back(rowValue(r, f));
        e.row = std::move(r);
        tmp.push_back(std::move(e));
    }
    std::stable_sort(tmp.begin(), tmp.end(), [&](const Keyed& a, const Keyed& b) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const QVariant &x = a.k[i], &y = b.k[i];
            int c;
            // A null sorts before any value when ascending: null against 5 gives -1.
            if (x.isNull() || y.isNull())
                c = x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
            else if (x.typeId() == QMetaType::QString)
                c = QString::localeAwareCompare(x.toString(), y.toString());
            else {
                // Values that cannot be ordered count as equal, so stable_sort keeps them in their
                // earlier order.
                const auto o = QVariant::compare(x, y);
                c = o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
            }
            // Descending inverts the test: c = 1 puts a first.
            if (c != 0) return keys[i].second ? c < 0 : c > 0;
        }
        return false;
    });
    for (size_t i = 0; i < tmp.size(); ++i) {
        rows_[i] = std::move(tmp[i].row);
        // The current record is found again by its id in the new order.
        if (rows_[i].id == currentId) cur_ = int(i);
    }
    emit rowsReset();
    scrolled();
}

}  // namespace trevalto::db

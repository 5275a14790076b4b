/*
 * Moves the cursor of Query over its cached rows. cur_ holds the current row index, or -1 when
 * there are no rows, and bof_/eof_ record whether a move hit either end. Every move first posts
 * any pending edit through checkBrowseMode, then calls beforeScroll, changes cur_ and the flags,
 * and finishes in scrolled, which emits currentChanged and runs afterScroll. locate searches the
 * rows in order for a set of field values.
 */
#include <libpq-fe.h>

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "QueryRow.h"

namespace trevalto::db {

// ---------------------------------------------------------------------------------------
// navigation

void Query::requireActive() const {
    if (!active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::scrolled() {
    emit currentChanged(cur_);
    if (afterScroll) afterScroll(*this);
}

void Query::checkBrowseMode() {
    // Leaving a record commits its edit. If post throws, the move never happens and the cursor
    // stays where it was.
    if (modifying()) post();
}

void Query::first() {
    requireActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    // bof_ is always set here, while eof_ is set only when there are no rows.
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    scrolled();
}

void Query::last() {
    requireActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    cur_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    scrolled();
}

int Query::moveBy(int distance) {
    requireActive();
    checkBrowseMode();
    // A zero move still posts a pending edit, but fires no scroll hooks or signals.
    if (distance == 0) return 0;
    if (beforeScroll) beforeScroll(*this);
    const int n = int(rows_.size());
    int target = cur_ + distance;
    bof_ = eof_ = false;
    // Targets are clamped to the ends. With 5 rows, cur 3 and distance 4, the target becomes 4,
    // eof_ is set and moveBy returns 1. With cur 1 and distance -3, the target becomes 0, bof_ is
    // set and it returns -1.
    if (target >= n) {
        target = n - 1;
        eof_ = true;
    }
    if (target < 0) {
        target = n > 0 ? 0 : -1;
        bof_ = true;
    }
    // An empty dataset sets both flags and leaves the target at -1.
    if (n == 0) bof_ = eof_ = true;
    const int moved = target - cur_;
    cur_ = target;
    if (moved != 0 || true) scrolled();
    return moved;
}

void Query::next() { moveBy(1); }
void Query::prior() { moveBy(-1); }

void Query::setRecNo(int recNo) {
    requireActive();
    // recNo is 1-based. Values outside 1..size are silently ignored.
    if (recNo < 1 || recNo > int(rows_.size())) return;
    moveBy(recNo - 1 - cur_);
    // moveBy sets bof_ only when it clamps, so landing on record 1 is marked here instead.
    bof_ = cur_ == 0;
    eof_ = false;
}

bool Query::locate(const QString& names, const QVariantList& values, Qt::CaseSensitivity cs) {
    requireActive();
    checkBrowseMode();
    std::vector<int> idx;
    // Names are separated by ';' and trimmed, and empty pieces are skipped, so "A; B;" names two
    // fields.
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        idx.push_back(fieldByName(n.trimmed()).index());
    // Each named field needs exactly one value: "A;B" with a single value throws.
    if (int(idx.size()) != values.size())
        throw DatabaseError(
            QStringLiteral("locate: %1 field(s), %2 value(s)").arg(idx.size()).arg(values.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k) {
            const QVariant a = rowValue(rows_[size_t(r)], idx[k]);
            // An empty search string counts as null, so it matches null cells.
            const QVariant b = normalized(values[int(k)]);
            // Null matches only null. If either side is a string, both are compared as text with
            // the given case sensitivity. Other values go through QVariant::compare, so an int 5
            // matches a double 5.0.
            if (a.isNull() || b.isNull())
                all = a.isNull() && b.isNull();
            else if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
                all = a.toString().compare(b.toString(), cs) == 0;
            else
                all = QVariant::compare(a, b) == QPartialOrdering::Equivalent;
        }
        // The cursor stops on the first matching row. With no match, nothing moves, no hooks run
        // and the result is false.
        if (all) {
            if (beforeScroll) beforeScroll(*this);
            cur_ = r;
            bof_ = eof_ = false;
            scrolled();
            return true;
        }
    }
    return false;
}

}  // namespace trevalto::db

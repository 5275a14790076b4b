/*
 * Implements the record-editing state machine of Query. insert, append and insertAt put a fresh
 * row into rows_ and enter Insert state with an all-null buffer_. edit copies the current row into
 * buffer_ and enters Edit state. post validates buffer_ and then either writes the row to the
 * server at once through applyRow or, with cached updates, only stores buffer_ in the row. cancel
 * drops buffer_ and any unposted inserted row, and remove deletes the current row. Each operation
 * runs its before/after hooks around the change and emits rowsReset, rowChanged or stateChanged so
 * views follow.
 */
#include <libpq-fe.h>

#include <QCoreApplication>
#include <algorithm>

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "QueryRow.h"

namespace trevalto::db {

// ---------------------------------------------------------------------------------------
// editing

void Query::insert() { insertAt(cur_ < 0 ? 0 : cur_); }

// checkBrowseMode posts a pending edit before the new row is placed at the end. The second check
// inside insertAt then finds Browse state and does nothing.
void Query::append() {
    requireActive();
    checkBrowseMode();
    insertAt(int(rows_.size()));
}

// The position is clamped to [0, size]: with 3 rows, at = 7 becomes 3, an append. beforeInsert
// runs before anything changes, so a hook that throws aborts the insert cleanly.
void Query::insertAt(int at) {
    requireActive();
    checkBrowseMode();
    if (!canModify())
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"), ErrorKind::Usage);
    if (beforeInsert) beforeInsert(*this);
    Row row;
    row.id = nextRowId_++;
    row.status = UpdateStatus::Inserted;
    at = std::clamp(at, 0, int(rows_.size()));
    rows_.insert(rows_.begin() + at, std::move(row));
    cur_ = at;
    bof_ = eof_ = false;
    // Every field starts null, so checkRequired rejects any required field the user leaves
    // unfilled.
    buffer_.assign(fields_.size(), QVariant());
    state_ = DataSetState::Insert;
    // A row inserted mid-list shifts every later row, so the model is fully reset rather than
    // given a single-row insert.
    emit rowsReset();
    emit stateChanged();
    // onNewRecord runs once state_ is Insert, so it can write default values into buffer_.
    if (onNewRecord) onNewRecord(*this);
    if (afterInsert) afterInsert(*this);
    scrolled();
}

void Query::edit() {
    requireActive();
    // A second call while a record is already in Insert or Edit state keeps the current buffer_
    // untouched.
    if (modifying()) return;
    if (!canModify())
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"), ErrorKind::Usage);
    // Editing an empty dataset turns into inserting its first row.
    if (rows_.empty()) {
        insert();
        return;
    }
    if (beforeEdit) beforeEdit(*this);
    const Row& r = rows_[size_t(cur_)];
    buffer_.resize(fields_.size());
    // buffer_ starts as a full copy of the row, so post writes back every field, including the
    // ones the user never touched.
    for (size_t f = 0; f < fields_.size(); ++f) buffer_[f] = rowValue(r, int(f));
    state_ = DataSetState::Edit;
    emit stateChanged();
    if (afterEdit) afterEdit(*this);
}

// Throws on the first required field whose buffered value is null, naming it by caption. This
// relies on buffer_ having one slot per field.
void Query::checkRequired() const {
    for (const auto& f : fields_)
        if (f->required && buffer_[size_t(f->index_)].isNull())
            throw DatabaseError(QCoreApplication::translate("trevalto::db::Query",
                                                            "O campo \"%1\" deve ser preenchido.")
                                    .arg(f->caption()),
                                ErrorKind::Usage);
}

void Query::post() {
    if (!modifying()) return;
    if (beforePost) beforePost(*this);
    // beforePost runs before validation, so it can still fill required fields.
    checkRequired();
    Row& r = rows_[size_t(cur_)];
    const bool inserting = state_ == DataSetState::Insert;
    // applyRow runs before the row is touched. If the statement throws, the row, buffer_ and the
    // Insert/Edit state all stay as they were, so the user can correct the data and post again.
    if (!cachedUpdates_) {
        if (!updateObject_)
            throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"),
                                ErrorKind::Usage);
        applyRow(inserting ? UpdateKind::Insert : UpdateKind::Modify, r, &buffer_);
        r.cur = buffer_;
        r.status = inserting ? UpdateStatus::Inserted : UpdateStatus::Modified;
        keepInJournal(r, false);
        foldRow(r);
    } else {
        r.cur = buffer_;
        // In cached mode a locally inserted row stays Inserted even after later edits. Only an
        // Unmodified row becomes Modified.
        if (!inserting && r.status == UpdateStatus::Unmodified) r.status = UpdateStatus::Modified;
    }
    buffer_.clear();
    state_ = DataSetState::Browse;
    emit rowChanged(cur_);
    emit stateChanged();
    if (afterPost) afterPost(*this);
}

void Query::cancel() {
    if (!modifying()) return;
    if (beforeCancel) beforeCancel(*this);
    const bool inserting = state_ == DataSetState::Insert;
    buffer_.clear();
    state_ = DataSetState::Browse;
    if (inserting) {
        // The unposted row is erased and the cursor is clamped. Inserting after the last of 3 rows
        // and cancelling erases row 3, which leaves 3 rows, so cur_ becomes 2. An empty dataset
        // gives -1.
        rows_.erase(rows_.begin() + cur_);
        if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
        emit rowsReset();
    } else {
        emit rowChanged(cur_);
    }
    emit stateChanged();
    if (afterCancel) afterCancel(*this);
    // Only a cancelled insert changes which row is current, so only that case reports a scroll.
    if (inserting) scrolled();
}

void Query::remove() {
    requireActive();
    // An unposted insert is simply discarded, and nothing is sent to the server.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!canModify())
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"), ErrorKind::Usage);
    // Pending edits are discarded, not posted, before the row is deleted.
    if (state_ == DataSetState::Edit) cancel();
    if (beforeDelete) beforeDelete(*this);
    auto it = rows_.begin() + cur_;
    if (!cachedUpdates_) {
        if (!updateObject_)
            throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"),
                                ErrorKind::Usage);
        // The DELETE goes to the server first. The journal records the row as deleted before it
        // leaves the cache.
        applyRow(UpdateKind::Delete, *it, nullptr);
        it->status = UpdateStatus::Deleted;
        keepInJournal(*it, true);
        rows_.erase(it);
    } else {
        // A cached row that was inserted locally and never applied just vanishes. Any other row
        // moves into deleted_ with Deleted status.
        if (it->status != UpdateStatus::Inserted) {
            it->status = UpdateStatus::Deleted;
            deleted_.push_back(std::move(*it));
        }
        rows_.erase(it);
    }
    // The cursor stays at the same position, or moves to the new last row, or goes to -1 when
    // nothing is left.
    if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
    eof_ = rows_.empty();
    emit rowsReset();
    if (afterDelete) afterDelete(*this);
    scrolled();
}

}  // namespace trevalto::db

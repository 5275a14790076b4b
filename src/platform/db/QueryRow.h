#pragma once

// The records a query holds, shared by the parts of the query's implementation.

#include <QVariant>
#include <vector>

#include "platform/db/Query.h"

namespace trevalto::db {

struct Query::Row {
    int src = -1;      // row of the result, -1 when the values live in orig
    int origPos = -1;  // position when read, to put deleted rows back in place
    quint64 id = 0;
    UpdateStatus status = UpdateStatus::Unmodified;
    std::vector<QVariant> orig;  // saved values when src < 0
    std::vector<QVariant> cur;   // changed values; empty when unchanged
};

/// The cache as it was before changes were committed inside the open transaction: one entry
/// per record and commit, in the order the commits happened.
struct Query::Journal {
    struct Entry {
        Row before;
        bool deleted = false;  // a deleted record that the commit dropped from the cache
    };
    std::vector<Entry> entries;
};

}  // namespace trevalto::db

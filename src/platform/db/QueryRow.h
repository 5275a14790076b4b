#pragma once

// The journal of the records a query committed, shared by the parts of the query's
// implementation.

#include <QVariant>
#include <vector>

#include "platform/db/Query.h"

namespace trevalto::db {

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

#pragma once

// The journal of the records a query committed and the values a column read lately, shared by
// the parts of the query's implementation.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstring>
#include <string>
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

/// The values a column read lately from the result: the text the server sent and the string or
/// date-time made of it. A column whose values do not repeat (a name, a time of creation) stops
/// keeping them: its first 256 values not found here came with fewer than 16 found.
struct Query::Recent {
    /// Enough for the few values of a unit, a user, a kind or a state; a column of more values
    /// than this still finds its most frequent ones most of the time.
    static constexpr size_t kValues = 16;
    struct Value {
        std::string text;
        QString string;
        QDateTime dateTime;
    };
    std::vector<Value> values;  // grows up to kValues, then the oldest is replaced
    size_t oldest = 0;
    size_t last = 0;  // the value found or kept last: a run of one value finds it first
    int misses = 0, hits = 0;
    bool distinct = false;

    /// The value of this text, or null.
    Value* find(const char* v, int len) {
        const auto same = [&](const Value& x) {
            if (x.text.size() != size_t(len)) return false;
            // the short codes most such columns hold are compared here, without a call
            if (len <= 8) {
                for (int i = 0; i < len; ++i)
                    if (x.text[size_t(i)] != v[i]) return false;
                return true;
            }
            return std::memcmp(x.text.data(), v, size_t(len)) == 0;
        };
        if (last < values.size() && same(values[last])) return &values[last];
        for (size_t i = 0; i < values.size(); ++i)
            if (same(values[i])) {
                last = i;
                return &values[i];
            }
        return nullptr;
    }
    /// A place for a new value (its text set), the oldest one when full.
    Value& add(const char* v, int len) {
        if (values.size() < kValues) {
            last = values.size();
            values.emplace_back();
        } else {
            last = oldest;
            oldest = (oldest + 1) % kValues;
        }
        values[last].text.assign(v, size_t(len));
        return values[last];
    }
    /// The remembered value of this text: `fresh` when it was just added (its string or
    /// date-time still to be made); null when the column does not keep its values. Inline in
    /// its two callers: it runs for most texts of a large result.
    Q_ALWAYS_INLINE Value* share(const char* v, int len, bool& fresh) {
        fresh = false;
        if (distinct) return nullptr;
        Value* known = find(v, len);
        if (count(known != nullptr)) return nullptr;
        if (!known) {
            known = &add(v, len);
            fresh = true;
        }
        return known;
    }
    /// Counts a lookup; true when the column turned out not to repeat its values.
    bool count(bool found) {
        if (found) {
            hits += hits < 16;  // only whether there were 16 matters
        } else if (misses < 256 && ++misses == 256 && hits < 16) {
            distinct = true;
            values = {};
        }
        return distinct;
    }
};

}  // namespace trevalto::db

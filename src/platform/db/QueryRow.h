#pragma once

// The journal of the records a query committed and the values its fields read lately from the
// result: the data layer's own, shared by the parts of the query's implementation and included
// by them alone.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstring>
#include <memory>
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

/// What the fields read lately from the result, per column, and the typed readers' way through
/// it for a record read straight from the server.
struct Query::Reader {
    /// The values a column read lately from the result: the text the server sent and the string or
    /// date-time made of it. A column whose values do not repeat (a name, a time of creation) stops
    /// keeping them: its first 256 values not found here came with fewer than 16 found.
    struct Recent {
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

    /// A value of the result as the fields read it: its text and its length, -1 for a null.
    /// Each column keeps the last value read from it, with the row of the result it is of: a
    /// field asked whether it is null and then for its value asks libpq once, and reading the
    /// columns of a record one after the other finds each its own value still there.
    struct Cell {
        const char* text = nullptr;
        int len = 0;
        int src = -1;  // row of the result; -1 until a value was read
    };
    std::vector<Cell> cells;  // one per column
    /// Per column, the values lately read as texts or date-times: registers repeat a few values
    /// down a column (a unit, a user, a kind, a date of import), and a repeated one shares the
    /// string or date-time already made instead of allocating its own. Made on the column's
    /// first read of such a value.
    std::vector<std::unique_ptr<Recent>> recent;

    /// Empty, for a result of this many columns.
    void reset(int columns) {
        recent.clear();
        recent.resize(size_t(columns));
        cells.assign(size_t(columns), Cell{});
    }
    void clear() {
        recent.clear();
        cells.clear();
    }

    static const Cell& cell(const Query& q, int src, int f) {
        const Cell& c = q.reader_->cells[size_t(f)];
        return c.src == src ? c : readCell(q, src, f);
    }
    /// Asks libpq for a value and keeps it as the column's cell.
    static const Cell& readCell(const Query& q, int src, int f);
    /// The current record's value of a column when the record is one the server sent, as it
    /// sent it (see serverRow), else null: what the fields' typed readers take first.
    static const Cell* serverCell(const Query& q, int f) {
        const int src = q.serverRow();
        return src < 0 ? nullptr : &cell(q, src, f);
    }
    /// The column's recent values, made on its first such value (a call only then).
    static Recent& recentOf(const Query& q, int f) {
        const std::unique_ptr<Recent>& r = q.reader_->recent[size_t(f)];
        return r ? *r : makeRecent(q, f);
    }
    static Recent& makeRecent(const Query& q, int f);
    /// A text of the result (not null, not empty) as a string, a repeated one shared.
    static QString serverText(const Query& q, int f, const char* v, int len);
    /// A timestamp of the result (not null) as a date-time, a repeated one shared.
    static QDateTime serverDateTime(const Query& q, int f, const char* v, int len);
    /// A number of the result (not null, not empty) of the field's column as a double.
    static double serverNumber(const Field& fld, const char* v, int len);
};

}  // namespace trevalto::db

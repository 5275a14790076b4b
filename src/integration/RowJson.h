#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "integration/Protocol.h"

namespace trevalto::integration {

/// Data kind of a column, as a dataset reports it. The kind, not the value, decides how the
/// column is written to JSON and what a null becomes.
enum class ColumnKind {
    String,  // variable-width text
    Memo,    // long text
    FixedString,
    Int8,
    Int16,
    Int32,
    Int64,
    UInt16,
    UInt32,
    Float,     // double precision
    Single,    // single precision
    Extended,  // extended precision floating point
    Decimal,   // fixed-point decimal
    Currency,
    Date,
    Time,
    Timestamp,
    DateTime,
    Boolean,
    Clob,
    Blob,
};

/// Calendar date and clock time without a time zone.
struct CivilDateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const CivilDateTime&) const = default;
};

/// Value of one column of the current row. Numbers may also come as their decimal text.
using ColumnValue =
    std::variant<std::monostate, std::string, std::int64_t, double, bool, CivilDateTime>;

struct Column {
    std::string name;
    ColumnKind kind = ColumnKind::String;
    ColumnValue value;
};

/// The current row of a dataset: its columns in column order.
using Row = std::vector<Column>;

/// A column whose kind has no JSON form, or whose value does not fit its kind.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One member per column, in column order, named by the column name in lower case:
///   String, Memo            -> string; null ""
///   Int8, Int16, Int32, Int64 -> integer; null 0
///   Float, Single           -> number, integral values without a decimal point; null 0
///   Decimal                 -> number; null null
///   Currency                -> string "0.00##"; null null
///   Date                    -> "YYYY-MM-DD"; null null
///   Time, Timestamp         -> "hh:nn:ss"; null null
///   DateTime                -> "yyyy-mm-dd hh:nn:ss"; null null
///   Boolean                 -> true/false; null false
/// Any other kind throws ConversionError "Cannot find type for field \"NAME\"".
Json rowToJson(const Row& row);

}  // namespace trevalto::integration

#pragma once

#include "integration/RowJson.h"

namespace trevalto::db {
class Query;
}

namespace trevalto::integration {

/// The current record of an open query as typed columns for rowToJson. Integer columns come
/// as 64-bit integers, every other number (numeric included) as floating point, varchar and
/// char as text, text and JSON as memo, bytea as a binary column (which has no JSON form).
Row currentRow(const db::Query& query);

}  // namespace trevalto::integration

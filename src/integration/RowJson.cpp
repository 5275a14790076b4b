/*
 * Writes a Row as a JSON object, one member per column. Each column's ColumnKind picks the JSON
 * shape and what a null becomes, and small accessor helpers coerce the stored ColumnValue
 * alternative into what that kind needs. A value of an alternative the kind cannot use raises
 * ConversionError naming the column. Text that stands for a number must parse in full. Dates and
 * times are formatted from CivilDateTime with zero-padded fields, and member names are lower-cased
 * on ASCII letters only.
 */
#include "integration/RowJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace trevalto::integration {

namespace {

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string dateText(const CivilDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buf;
}

std::string timeText(const CivilDateTime& t) {
    return twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

[[noreturn]] void badValue(const Column& c, const char* what) {
    throw ConversionError("Field \"" + c.name + "\" does not hold " + what);
}

double parseDouble(const Column& c, const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    // from_chars must consume the whole text: "12.5x" fails because ptr stops before end, and an
    // empty text fails with an error code.
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end)
        throw ConversionError("'" + text + "' is not a valid floating point value");
    return v;
}

double doubleOf(const Column& c) {
    // Accepts double, int64, numeric text and bool (true as 1); a CivilDateTime or an empty value
    // reaches badValue, which throws.
    if (auto* d = std::get_if<double>(&c.value)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&c.value)) return double(*i);
    if (auto* s = std::get_if<std::string>(&c.value)) return parseDouble(c, *s);
    if (auto* b = std::get_if<bool>(&c.value)) return *b ? 1 : 0;
    badValue(c, "a number");
}

std::int64_t integerOf(const Column& c) {
    if (auto* i = std::get_if<std::int64_t>(&c.value)) return *i;
    if (auto* d = std::get_if<double>(&c.value)) {
        // A double with a fractional part is refused: 3.0 gives 3, while 3.5 throws.
        if (std::trunc(*d) != *d)
            throw ConversionError("Field \"" + c.name + "\" does not hold an integer");
        return std::int64_t(*d);
    }
    if (auto* s = std::get_if<std::string>(&c.value)) {
        std::int64_t v = 0;
        const char* end = s->data() + s->size();
        auto [ptr, ec] = std::from_chars(s->data(), end, v);
        if (ec != std::errc() || ptr != end)
            throw ConversionError("'" + *s + "' is not a valid integer value");
        return v;
    }
    if (auto* b = std::get_if<bool>(&c.value)) return *b ? 1 : 0;
    badValue(c, "an integer");
}

std::string textOf(const Column& c) {
    if (auto* s = std::get_if<std::string>(&c.value)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&c.value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&c.value)) return toJsonText(Json(*d));
    if (auto* b = std::get_if<bool>(&c.value)) return *b ? "True" : "False";
    // A CivilDateTime becomes "YYYY-MM-DD hh:mm:ss"; an empty value gives an empty string.
    if (auto* t = std::get_if<CivilDateTime>(&c.value)) return dateText(*t) + " " + timeText(*t);
    return {};
}

bool booleanOf(const Column& c) {
    if (auto* b = std::get_if<bool>(&c.value)) return *b;
    if (auto* i = std::get_if<std::int64_t>(&c.value)) return *i != 0;
    if (auto* s = std::get_if<std::string>(&c.value)) {
        // The comparison ignores ASCII case, so "TRUE" and "T" are true; any other text, a double
        // or a date throws.
        const std::string v = lowerAscii(*s);
        if (v == "t" || v == "true" || v == "1") return true;
        if (v == "f" || v == "false" || v == "0") return false;
    }
    badValue(c, "a Boolean");
}

CivilDateTime dateTimeOf(const Column& c) {
    if (auto* t = std::get_if<CivilDateTime>(&c.value)) return *t;
    badValue(c, "a date or time");
}

/// A single-precision value written with the digits it was stored with (1.1, not
/// 1.100000023841858).
double singleOf(const Column& c) {
    // Round-trips through float: to_chars prints the shortest text that reads back to the same
    // float, so 1.1f prints as "1.1", and parsing that text as a double gives 1.1 rather than the
    // float's wider expansion.
    const float f = float(doubleOf(c));
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double v = f;
    std::from_chars(buf, end, v);
    return v;
}

/// Integral values go out as integers (no ".0"); others as the shortest exact decimal text.
Json floatNumber(double v) {
    // The 9.2e18 bound keeps the cast inside the int64 range: 5.0 becomes 5, while 5.5, NaN and
    // infinities stay doubles.
    if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 9.2e18) return std::int64_t(v);
    return v;
}

/// Pattern "0.00##": at least two decimals, at most four.
std::string currencyText(double v) {
    char buf[64];
    // %.4f rounds to four decimals, then trailing zeros are cut down to two decimals: 12.5 gives
    // "12.5000" and then "12.50", and 1.23456 gives "1.2346".
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    const auto point = s.find('.');
    while (s.size() > point + 3 && s.back() == '0') s.pop_back();
    // A small negative such as -0.00001 prints as "-0.0000" and trims to "-0.00", so it is written
    // as "0.00" instead.
    if (s == "-0.00") s = "0.00";
    return s;
}

bool isNull(const Column& c) { return std::holds_alternative<std::monostate>(c.value); }

}  // namespace

Json rowToJson(const Row& row) {
    Json object = Json::object();
    for (const Column& c : row) {
        Json value;
        const bool null = isNull(c);
        switch (c.kind) {
            case ColumnKind::String:
            case ColumnKind::Memo:
                value = null ? std::string() : textOf(c);
                break;
            case ColumnKind::Int8:
            case ColumnKind::Int16:
            case ColumnKind::Int32:
            case ColumnKind::Int64:
                value = null ? 0 : integerOf(c);
                break;
            case ColumnKind::Float:
                value = null ? Json(0) : floatNumber(doubleOf(c));
                break;
            case ColumnKind::Single:
                value = null ? Json(0) : floatNumber(singleOf(c));
                break;
            case ColumnKind::Decimal:
                value = null ? Json() : floatNumber(doubleOf(c));
                break;
            case ColumnKind::Currency:
                value = null ? Json() : Json(currencyText(doubleOf(c)));
                break;
            case ColumnKind::Date:
                value = null ? Json() : Json(dateText(dateTimeOf(c)));
                break;
            case ColumnKind::Time:
            case ColumnKind::Timestamp:
                value = null ? Json() : Json(timeText(dateTimeOf(c)));
                break;
            case ColumnKind::DateTime:
                // A null DateTime leaves value as a default Json, which is JSON null, as for the
                // other nullable kinds.
                if (null) break;
                {
                    const CivilDateTime t = dateTimeOf(c);
                    value = dateText(t) + " " + timeText(t);
                }
                break;
            case ColumnKind::Boolean:
                value = null ? false : booleanOf(c);
                break;
            default:
                // FixedString, UInt16, UInt32, Extended, Clob and Blob have no case above, so they
                // throw here even when the value is null.
                throw ConversionError("Cannot find type for field \"" + c.name + "\"");
        }
        // Because names are lower-cased, two columns that differ only in case share one member,
        // and the later column wins.
        object[lowerAscii(c.name)] = std::move(value);
    }
    return object;
}

}  // namespace trevalto::integration

// Value formats and text routines of the printed notes.  Numbers follow the Brazilian convention:
// decimal comma, full stop between thousands.  All pure functions.
#pragma once

#include <QString>
#include <string>

namespace trevalto::printing {

// A number rounded to a number of decimals (half away from zero), as digit strings.
struct DecimalDigits {
    bool negativo = false;  // false when the rounded value is zero
    std::string inteiro;    // at least "0"
    std::string fracao;     // exactly the requested number of digits
};
DecimalDigits roundDecimal(long double value, int decimals);

// A number formatted by a picture of '0' (digit always shown), '#' (digit shown when
// significant), ',' (thousands grouped when present in the integer part) and '.' (decimal
// point); other characters before or after the picture are kept as they stand ("###%").  The
// leftmost '0' of the integer part and the rightmost '0' of the fraction give the digits always
// shown; the number of placeholders after the point gives the decimals it is rounded to.
QString FormatFloat(const QString& picture, double value);

// Money "###,###,##0.00": 1234.5 gives "1.234,50".
QString FormatMoney(double value);
// Quantity "00#.###": 5 gives "005", 12.5 gives "012,5", 1234.125 gives "1234,125".
QString FormatQuantity(double value);
// Rate "#0.0": 12 gives "12,0".
QString FormatRate(double value);
// Note number "000000": 4521 gives "004521".
QString FormatNoteNumber(double value);

// The text trimmed of blanks (and control characters) on both sides, preceded by blanks up to
// the width; a longer text is returned whole.
QString PadLeftTrim(const QString& text, int width);
// The text preceded by blanks up to the width; a longer text is returned whole.
QString PadLeft(const QString& text, int width);
// Accented and special characters replaced by plain letters, digits or blanks.
QString StripAccents(const QString& text);
// Digits punctuated as a CNPJ (more than 11 digits: 99.999.999/9999-99) or a CPF
// (999.999.999-99); characters beyond the last group are dropped, missing ones give empty groups.
QString FormatCnpjCpf(const QString& digits);

}  // namespace trevalto::printing

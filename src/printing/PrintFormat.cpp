/*
 * Turns doubles into Brazilian-style number text and tidies strings for the printed notes.
 * roundDecimal gives each number as exact decimal digit strings, first through roundExactly's
 * integer arithmetic and, when that returns false, through a 40-place printf expansion that it
 * rounds by hand. format then lays those digits out by a Picture that parsePicture takes apart
 * from a FormatFloat pattern. The fixed formats parse their pictures once into function-local
 * statics. The text helpers pad, trim, replace accented characters through a table built once, and
 * punctuate CNPJ or CPF digits.
 */
#include "printing/PrintFormat.h"

#include <QHash>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

namespace trevalto::printing {

namespace {

// |value| × 10^decimals rounded to an integer (a tie away from zero), as decimal digits, computed
// exactly in integer arithmetic from the binary form of the value.  False when the product does
// not fit the arithmetic (huge values, many decimals), for the caller to take the slow path.
bool roundExactly(long double magnitude, int decimals, std::string& digits) {
    static_assert(std::numeric_limits<unsigned long long>::digits == 64);
    // The mantissa below needs a long double of at most 64 significant bits; 10^18 is below 2^60,
    // so mantissa × 10^decimals stays under 2^124 and fits the 128-bit product.
    if (std::numeric_limits<long double>::digits > 64 || decimals < 0 || decimals > 18 ||
        !std::isfinite(magnitude))
        return false;
    int exponent = 0;
    const long double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1) or 0
    // magnitude = mantissa × 2^(exponent - 64), the mantissa exact in 64 bits
    const auto mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 64));
    // shift is how far the product must move right to undo the 2^64 scaling; an exponent of 64 or
    // more (values from 2^63 up) would need a left shift, so it is refused.
    const int shift = 64 - exponent;
    if (shift <= 0) return false;
    unsigned __int128 power = 1;
    for (int i = 0; i < decimals; ++i) power *= 10;
    const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * power;
    unsigned __int128 quotient = 0;
    // At a shift of 128 or more the value is below 2^-64, so even times 10^18 it rounds to 0 and
    // quotient stays 0; zero itself gives exponent 0, shift 64 and the digits "0".
    if (shift < 128) {
        quotient = product >> shift;
        const unsigned __int128 remainder = product - (quotient << shift);
        // Ties round the magnitude up, i.e. away from zero: 2.5 at 0 decimals has fraction 0.625,
        // exponent 2 and shift 62, so the quotient is 2 and the remainder is exactly 2^61, half of
        // 2^62, giving 3.
        if (remainder >= (static_cast<unsigned __int128>(1) << (shift - 1))) ++quotient;
    }
    // Digits from the last one; 64-bit division once the rest fits (128-bit division is slow).
    char reversed[48];
    int n = 0;
    // The quotient is under 2^124, at most 39 digits, which fits the 48-character buffer.
    while (quotient > std::numeric_limits<unsigned long long>::max()) {
        reversed[n++] = static_cast<char>('0' + static_cast<int>(quotient % 10));
        quotient /= 10;
    }
    auto rest = static_cast<unsigned long long>(quotient);
    do {
        reversed[n++] = static_cast<char>('0' + static_cast<int>(rest % 10));
        rest /= 10;
    } while (rest != 0);
    // Reverse iterators turn the least-significant-first buffer into normal digit order.
    digits.assign(std::make_reverse_iterator(reversed + n), std::make_reverse_iterator(reversed));
    return true;
}

}  // namespace

DecimalDigits roundDecimal(long double value, int decimals) {
    DecimalDigits result;
    std::string digits;
    if (roundExactly(std::fabs(value), decimals, digits)) {
        // Padding to decimals + 1 digits leaves at least one integer digit: 0.05 at 2 decimals
        // yields "5", padded to "005", hence integer "0" and fraction "05".
        if (digits.size() <= static_cast<size_t>(decimals))
            digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    } else {
        // The exact decimal expansion (to far more places than a double carries), rounded by
        // hand so that a tie goes away from zero.
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "%.40Lf", std::fabs(value));
        std::string text(buffer);
        const size_t point = text.find('.');
        std::string inteiro = text.substr(0, point);
        std::string fracao = text.substr(point + 1);
        // The digit just after the last kept place decides the rounding: "5" or more rounds the
        // magnitude up.
        const bool up = fracao[static_cast<size_t>(decimals)] >= '5';
        digits = inteiro + fracao.substr(0, static_cast<size_t>(decimals));
        if (up) {
            int i = static_cast<int>(digits.size()) - 1;
            // Trailing nines become zeros and the first other digit is raised; when all are nines
            // a "1" is prepended, so 9.996 at 2 decimals goes from "999" to "1000", integer "10"
            // and fraction "00".
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
                digits[static_cast<size_t>(i--)] = '0';
            if (i < 0) {
                digits.insert(digits.begin(), '1');
            } else {
                ++digits[static_cast<size_t>(i)];
            }
        }
    }
    // The last decimals digits form the fraction and the rest the integer part, whose leading
    // zeros are then stripped down to a single "0".
    const size_t integerLength = digits.size() - static_cast<size_t>(decimals);
    result.inteiro = digits.substr(0, integerLength);
    result.fracao = digits.substr(integerLength);
    const size_t firstNonZero = result.inteiro.find_first_not_of('0');
    result.inteiro = firstNonZero == std::string::npos ? "0" : result.inteiro.substr(firstNonZero);
    const bool zero =
        result.inteiro == "0" && result.fracao.find_first_not_of('0') == std::string::npos;
    // A negative value that rounds to zero, such as -0.004 at 2 decimals, is not marked negative,
    // so no "-0,00" is printed.
    result.negativo = value < 0 && !zero;
    return result;
}

namespace {

/// A picture of FormatFloat taken apart: text before and after the number, digits the
/// integer part always shows, decimals shown at most and at least, thousands grouping.
struct Picture {
    QString prefix, suffix;
    int minInteger = 0;
    int maxDecimals = 0;
    int minDecimals = 0;
    bool grouped = false;
};

// The prefix runs up to the first '0', '#', ',' or '.', the body is the run of those characters
// that follows, and everything after that run is the suffix, even if it holds more picture
// characters.
Picture parsePicture(const QString& picture) {
    auto isPictureChar = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
               c == QLatin1Char('.');
    };
    qsizetype start = 0;
    while (start < picture.size() && !isPictureChar(picture[start])) ++start;
    qsizetype end = start;
    while (end < picture.size() && isPictureChar(picture[end])) ++end;
    Picture p;
    p.prefix = picture.left(start);
    p.suffix = picture.mid(end);
    const QStringView body = QStringView(picture).mid(start, end - start);

    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QStringView integerPart = point < 0 ? body : body.left(point);
    const QStringView fractionPart = point < 0 ? QStringView() : body.mid(point + 1);

    // Every '0' or '#' from the first '0' onward counts toward minInteger, commas not:
    // "###,###,##0" gives 1, "00#" gives 3.
    bool seenZero = false;
    for (QChar c : integerPart) {
        if (c == QLatin1Char('0')) seenZero = true;
        if (seenZero && (c == QLatin1Char('0') || c == QLatin1Char('#'))) ++p.minInteger;
    }
    p.grouped = integerPart.contains(QLatin1Char(','));
    for (QChar c : fractionPart) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            ++p.maxDecimals;
            // maxDecimals counts the fraction placeholders and minDecimals is the position of the
            // rightmost '0' among them: ".00" gives 2 and 2, ".###" gives 3 and 0.
            if (c == QLatin1Char('0')) p.minDecimals = p.maxDecimals;
        }
    }
    return p;
}

// The picture's '.' and ',' only describe the layout; the output always uses ',' before the
// decimals and '.' between thousands.
QString format(const Picture& picture, double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const DecimalDigits digits = roundDecimal(value, picture.maxDecimals);
    // With minInteger 0 a zero integer part disappears, so a "#.##" picture shows 0.5 as ",5".
    std::string inteiro =
        digits.inteiro == "0" && picture.minInteger == 0 ? std::string() : digits.inteiro;
    if (static_cast<int>(inteiro.size()) < picture.minInteger) {
        inteiro.insert(0, static_cast<size_t>(picture.minInteger) - inteiro.size(), '0');
    }
    std::string fracao = digits.fracao;
    // Rounding used maxDecimals; trailing zeros are now dropped down to minDecimals, so
    // FormatQuantity(12.5) rounds to "12" and "500", pads to "012", trims to "5" and gives
    // "012,5".
    while (static_cast<int>(fracao.size()) > picture.minDecimals && fracao.back() == '0')
        fracao.pop_back();

    QString number;
    number.reserve(qsizetype(picture.prefix.size() + picture.suffix.size() + inteiro.size() +
                             inteiro.size() / 3 + fracao.size() + 2));
    // The minus sign comes before the prefix text.
    if (digits.negativo) number += QLatin1Char('-');
    number += picture.prefix;
    if (picture.grouped) {
        for (size_t i = 0; i < inteiro.size(); ++i) {
            // A dot goes before each digit that leaves a multiple of three digits to its right:
            // "1234" becomes "1.234".
            if (i > 0 && (inteiro.size() - i) % 3 == 0) number += QLatin1Char('.');
            number += QLatin1Char(inteiro[i]);
        }
    } else {
        number += QLatin1String(inteiro.data(), static_cast<qsizetype>(inteiro.size()));
    }
    if (!fracao.empty()) {
        number += QLatin1Char(',');
        number += QLatin1String(fracao.data(), static_cast<qsizetype>(fracao.size()));
    }
    number += picture.suffix;
    return number;
}

}  // namespace

QString FormatFloat(const QString& picture, double value) {
    return format(parsePicture(picture), value);
}

// The pictures of the forms, taken apart once.
QString FormatMoney(double value) {
    // Parsed on the first call and reused; a function-local static is initialised only once, even
    // with several threads.
    static const Picture picture = parsePicture(QStringLiteral("###,###,##0.00"));
    return format(picture, value);
}

QString FormatQuantity(double value) {
    static const Picture picture = parsePicture(QStringLiteral("00#.###"));
    return format(picture, value);
}

QString FormatRate(double value) {
    static const Picture picture = parsePicture(QStringLiteral("#0.0"));
    return format(picture, value);
}

QString FormatNoteNumber(double value) {
    static const Picture picture = parsePicture(QStringLiteral("000000"));
    return format(picture, value);
}

QString PadLeftTrim(const QString& text, int width) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] <= QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] <= QLatin1Char(' ')) --last;
    return PadLeft(text.mid(first, last - first), width);
}

QString PadLeft(const QString& text, int width) {
    // A width not above the text's length, zero or negative included, returns the text unchanged.
    if (text.size() >= width) return text;
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

namespace {

const QHash<char16_t, char16_t>& accentTable() {
    // Filled once on first use; each listed UTF-16 code unit maps to one plain character.
    static const QHash<char16_t, char16_t> table = [] {
        QHash<char16_t, char16_t> map;
        auto add = [&map](const char16_t* characters, char16_t replacement) {
            for (const char16_t* c = characters; *c; ++c) map.insert(*c, replacement);
        };
        add(u"\"'£¤©¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021", u' ');
        add(u"ÀÁÂÃÄÅÆ", u'A');
        add(u"àáâãäåæ¦ª", u'a');
        add(u"Ç", u'C');
        add(u"ç¢", u'c');
        add(u"ÈÉÊË", u'E');
        add(u"èéêë", u'e');
        add(u"ÌÍÎÏ¡", u'I');
        add(u"ìíîï", u'i');
        add(u"Ð", u'D');
        add(u"Ñ", u'N');
        add(u"ñ", u'n');
        add(u"ÒÓÔÕÖØ", u'O');
        add(u"òóôõöøº°§", u'o');
        add(u"ÙÚÛ", u'U');
        add(u"ùúûµ", u'u');
        add(u"ÝŸ", u'Y');
        add(u"ýÿ¥", u'y');
        add(u"ß", u'b');
        add(u"²", u'2');
        add(u"³", u'3');
        add(u"\u0152", u'R');
        add(u"\u0153Š", u'S');
        add(u"Ž", u'Z');
        add(u"ž", u'z');
        add(u"ƒ", u'f');
        return map;
    }();
    return table;
}

}  // namespace

QString StripAccents(const QString& text) {
    const auto& table = accentTable();
    QString result = text;
    // Replacement works per UTF-16 code unit, so the text keeps its length, and units absent from
    // the table stay as they are.
    for (QChar& c : result) {
        const auto it = table.constFind(c.unicode());
        if (it != table.constEnd()) c = QChar(*it);
    }
    return result;
}

QString FormatCnpjCpf(const QString& digits) {
    // Twelve or more characters take the CNPJ grouping: "12345678901234" gives
    // "12.345.678/9012-34", while "12345678901" gives "123.456.789-01".
    if (digits.size() > 11) {
        return digits.mid(0, 2) + QLatin1Char('.') + digits.mid(2, 3) + QLatin1Char('.') +
               digits.mid(5, 3) + QLatin1Char('/') + digits.mid(8, 4) + QLatin1Char('-') +
               digits.mid(12, 2);
    }
    return digits.mid(0, 3) + QLatin1Char('.') + digits.mid(3, 3) + QLatin1Char('.') +
           digits.mid(6, 3) + QLatin1Char('-') + digits.mid(9, 2);
}

}  // namespace trevalto::printing

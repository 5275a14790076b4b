/*
 * Formats numbers with classic masks. formatFloat splits the mask into sections, picks the zero or
 * negative section when one is present and nonempty, and hands the absolute value to
 * formatSection. formatSection finds the run of placeholders, counts the required integer digits
 * and the decimal digits (shown and required), rounds, trims and groups, then wraps the result in
 * the section's literal text. formatSettings holds one shared set of separators, which is the
 * default for every call.
 */
#include "platform/text/FormatFloat.h"

#include <QStringList>
#include <cmath>

namespace trevalto::text {

// One instance, made on the first call. Changes through the returned reference reach every later
// call that uses the default settings.
FormatSettings& formatSettings() {
    static FormatSettings fs;
    return fs;
}

namespace {

// Splits the mask into sections at ';' outside quotes.
QStringList sections(const QString& mask) {
    QStringList out;
    QString cur;
    QChar quote;
    // Quote characters stay in the section so that literal() and formatSection can still tell
    // quoted text. A quote closes only with the same character, so "0;;" gives an empty second
    // section, which formatFloat then skips.
    for (QChar c : mask) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// Drops the quote marks and keeps what is inside them: 'R$ ' gives R$ followed by a space.
QString literal(const QString& s) {
    QString out;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

// Any '.' or ',' outside quotes counts here. Literal text around the number that holds them must
// therefore be quoted, or it joins the numeric part.
bool isPlaceholder(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

QString formatSection(const QString& sec, double absValue, bool withMinus, const FormatSettings& fs) {
    // locate the numeric part outside quotes
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < sec.size(); ++i) {
        const QChar c = sec[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (isPlaceholder(c)) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // A section with no placeholder is shown as its literal text alone, without the value.
    if (first < 0) return literal(sec);
    const QString prefix = literal(sec.left(first));
    const QString suffix = literal(sec.mid(last + 1));
    const QString num = sec.mid(first, last - first + 1);

    const int dot = num.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? num : num.left(dot);
    const QString decPart = dot < 0 ? QString() : num.mid(dot + 1);
    const bool thousands = intPart.contains(QLatin1Char(','));
    // Counts every '0' or '#' from the first '0' onward. "#,##0" gives 1 required integer digit,
    // and "00#" gives 3.
    int minInt = 0;
    {
        const int z = intPart.indexOf(QLatin1Char('0'));
        if (z >= 0)
            for (int i = z; i < intPart.size(); ++i)
                if (intPart[i] == QLatin1Char('0') || intPart[i] == QLatin1Char('#')) ++minInt;
    }
    // In "0.0#", maxDec is 2 and minDec is 1. A '#' before a later '0' is also required, since
    // minDec jumps to maxDec at each '0'.
    int maxDec = 0, minDec = 0;
    for (int i = 0; i < decPart.size(); ++i) {
        if (decPart[i] == QLatin1Char('0')) {
            ++maxDec;
            minDec = maxDec;
        } else if (decPart[i] == QLatin1Char('#')) {
            ++maxDec;
        }
    }

    // Rounds to maxDec decimals, then trims trailing zeros down to minDec. With "#0.0##", 0.5
    // gives "0.500", which is trimmed to "0.5".
    QString digits = QString::number(absValue, 'f', maxDec);
    QString ip = digits, dp;
    const int p = digits.indexOf(QLatin1Char('.'));
    if (p >= 0) {
        ip = digits.left(p);
        dp = digits.mid(p + 1);
    }
    while (dp.size() > minDec && dp.endsWith(QLatin1Char('0'))) dp.chop(1);
    // With no required integer digit, a zero integer part is dropped: "#.00" with 0.25 gives
    // ",25".
    if (ip == QLatin1String("0") && minInt == 0) ip.clear();
    while (ip.size() < minInt) ip.prepend(QLatin1Char('0'));
    // Groups from the right every three digits: 1234567 gives "1.234.567".
    if (thousands && ip.size() > 3) {
        QString grouped;
        int count = 0;
        for (int i = ip.size() - 1; i >= 0; --i) {
            grouped.prepend(ip[i]);
            if (++count % 3 == 0 && i > 0) grouped.prepend(fs.thousandSeparator);
        }
        ip = grouped;
    }
    QString out = ip;
    if (!dp.isEmpty()) out += fs.decimalSeparator + dp;
    // Nothing may be left, as with "#.##" and 0, so "0" is shown.
    if (out.isEmpty()) out = QStringLiteral("0");
    // The minus goes before the prefix: "R$ 0" with -3 gives "-R$ 3".
    return (withMinus ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

}  // namespace

QString formatFloat(const QString& mask, double value, const FormatSettings& fs) {
    // An empty mask gives up to 15 significant digits, possibly in exponent form.
    if (mask.isEmpty()) {
        QString s = QString::number(value, 'g', 15);
        return s.replace(QLatin1Char('.'), fs.decimalSeparator);
    }
    const QStringList sec = sections(mask);
    // The negative section gets the absolute value and no minus sign is added: "0.00;(0.00)" with
    // -2 gives "(2,00)".
    if (value == 0 && sec.size() >= 3 && !sec[2].isEmpty()) return formatSection(sec[2], 0, false, fs);
    if (value < 0 && sec.size() >= 2 && !sec[1].isEmpty())
        return formatSection(sec[1], -value, false, fs);
    // a negative number whose rounding gives zero prints without sign
    const QString s = formatSection(sec[0], std::fabs(value), false, fs);
    // Without a negative section, the minus is added only when the rounded text holds a nonzero
    // digit: "0.0" with -0.04 gives "0,0".
    if (value < 0) {
        const QString probe = formatSection(sec[0], std::fabs(value), false, fs);
        bool allZero = true;
        for (QChar c : probe)
            if (c.isDigit() && c != QLatin1Char('0')) allZero = false;
        if (!allZero) return formatSection(sec[0], -value, true, fs);
    }
    return s;
}

}  // namespace trevalto::text

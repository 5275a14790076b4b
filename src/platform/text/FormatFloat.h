#pragma once

#include <QChar>
#include <QString>

namespace trevalto::text {

/// The module's number and date conventions: Brazilian decimal comma, full stop between
/// thousands, short date "dd/mm/yyyy".
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
};
FormatSettings& formatSettings();

/// Formats a number with a mask of the classic kind: "0" a digit always shown, "#" a digit
/// shown when significant, "." the decimal point, "," anywhere in the integer part turns on
/// thousands separators, text in quotes and any other character literal; up to three
/// sections "positive;negative;zero". Examples: ",0.00" 1234.5 -> "1.234,50";
/// "##0.00 %" 7 -> "7,00 %"; "#0.000" 0.5 -> "0,500".
QString formatFloat(const QString& mask, double value, const FormatSettings& fs = formatSettings());

}  // namespace trevalto::text

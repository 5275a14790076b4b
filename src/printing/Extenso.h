// Amount in words (Brazilian Portuguese, lower case) for the amount-in-words box of the notes.
#pragma once

#include <QString>
#include <QStringList>

namespace trevalto::printing {

class TExtenso {
public:
    // Currency words "real", "reais", "centavo", "centavos"; Value 0 and an empty Text.
    TExtenso();

    long double Value() const { return FValue; }
    // A new amount recomputes Text; the amount already held changes nothing.  Throws
    // std::domain_error for a negative amount.
    void SetValue(long double amount);

    const QString& Text() const { return FText; }

    // The four currency words: unit singular, unit plural, fraction singular, fraction plural.
    const QStringList& Currency() const { return FCurrency; }
    // Copies the first (up to four) strings over the currency words and recomputes Text.
    void SetCurrency(const QStringList& words);

    // The words for an amount with this object's currency words.
    QString GetExtenso(long double AValue) const;
    // The words for an amount with the given unit and fraction words: empty for 0 and for
    // amounts of 10^12 or more.  Throws std::domain_error for a negative amount.
    static QString GetExtensoFmt(long double AValue, const QString& AUnit, const QString& AUnits,
                                 const QString& AFrac, const QString& AFracs);

private:
    long double FValue = 0;
    QString FText;
    QStringList FCurrency;
};

}  // namespace trevalto::printing

/*
 * Spells a non-negative amount below 10^12 in lower-case Brazilian Portuguese words. GetExtensoFmt
 * rounds the amount to two decimals and splits it into three-digit groups for billions, millions,
 * thousands, hundreds and the fraction. groupWords turns each group into words from the digit
 * tables, and GetExtensoFmt joins the groups with " e " or commas and appends the unit and
 * fraction words. TExtenso keeps four currency words, a value and its cached text. SetValue and
 * SetCurrency recompute that text through GetExtenso, which passes the currency words on to the
 * static GetExtensoFmt.
 */
#include "printing/Extenso.h"

#include <stdexcept>
#include <string>

#include "printing/PrintFormat.h"

namespace trevalto::printing {
namespace {

// Word tables indexed by a single digit; index 0 is empty so that a zero digit adds no word and no
// separator.
const char* const kUnidades[10] = {"",      "um",   "dois", "três", "quatro",
                                   "cinco", "seis", "sete", "oito", "nove"};
const char* const kDezenas[10] = {"",          "dez",      "vinte",   "trinta",  "quarenta",
                                  "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kCentenas[10] = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
// Used only when the tens digit is 1 and the units digit is not 0 (11 to 19); plain ten comes from
// kDezenas as "dez".
const char* const kOnzeADezenove[10] = {"",       "onze",      "doze",      "treze",   "quatorze",
                                        "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};

int digitOf(QChar c, const QString& group) {
    // Any character outside '0'..'9' throws, and the message quotes the whole group.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
        throw std::domain_error("'" + group.toStdString() + "' não é um número inteiro válido");
    }
    return c.unicode() - '0';
}

// Decimal value of a digit string, e.g. "042" gives 42; an empty string gives 0.
int valueOf(const QString& group) {
    int n = 0;
    for (QChar c : group) n = n * 10 + digitOf(c, group);
    return n;
}

// Words for a group of three digits with its singular and plural suffix.
QString groupWords(const QString& group, const QString& singular, const QString& plural) {
    const int n = valueOf(group);
    // A zero group yields an empty string, and the caller tests that emptiness to decide whether
    // to put a separator before or after the group.
    if (n == 0) return {};
    const int d1 = digitOf(group[0], group);
    const int d2 = digitOf(group[1], group);
    const int d3 = digitOf(group[2], group);
    // Exactly 100 is "cem", while 101 to 199 use "cento", e.g. "115" gives "cento" + " e " +
    // "quinze".
    QString result = QString::fromUtf8(n == 100 ? "cem" : kCentenas[d1]);
    QString dezena;
    QString unidade;
    // A teen replaces both the tens and units words; "110" falls to the else branch and gives
    // "cento e dez" with an empty units word.
    if (d2 == 1 && d3 != 0) {
        dezena = QString::fromUtf8(kOnzeADezenove[d3]);
    } else {
        dezena = QString::fromUtf8(kDezenas[d2]);
        unidade = QString::fromUtf8(kUnidades[d3]);
    }
    if (!result.isEmpty() && !dezena.isEmpty()) result += QStringLiteral(" e ");
    result += dezena;
    if (!result.isEmpty() && !unidade.isEmpty()) result += QStringLiteral(" e ");
    result += unidade;
    // The singular suffix is used only when the whole group is 1. For the thousands group both
    // suffixes are " mil", so "001" gives "um mil".
    result += (n == 1) ? singular : plural;
    return result;
}

// A group of 100 or more that is not a whole hundred is joined by a comma.
bool joinsWithComma(int n) { return n >= 100 && n % 100 != 0; }

}  // namespace

TExtenso::TExtenso()
    : FCurrency{QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                QStringLiteral("centavos")} {}

void TExtenso::SetValue(long double amount) {
    // An unchanged amount returns before GetExtenso, so it neither recomputes the text nor checks
    // the sign.
    if (amount == FValue) return;
    // The text is computed before anything is assigned, so when GetExtenso throws for a negative
    // amount FValue and FText keep their old contents.
    QString text = GetExtenso(amount);
    FValue = amount;
    FText = std::move(text);
}

void TExtenso::SetCurrency(const QStringList& words) {
    // With fewer than four strings, the later currency words stay as they were; strings beyond the
    // fourth are ignored.
    for (int i = 0; i < 4 && i < words.size(); ++i) FCurrency[i] = words[i];
    FText = GetExtenso(FValue);
}

QString TExtenso::GetExtenso(long double AValue) const {
    return GetExtensoFmt(AValue, FCurrency[0], FCurrency[1], FCurrency[2], FCurrency[3]);
}

QString TExtenso::GetExtensoFmt(long double AValue, const QString& AUnit, const QString& AUnits,
                                const QString& AFrac, const QString& AFracs) {
    if (AValue < 0) {
        throw std::domain_error("Valor negativo não pode ser escrito por extenso: " +
                                std::to_string(static_cast<double>(AValue)));
    }
    // Zero and amounts of 10^12 or more return an empty string before any rounding, because only
    // twelve integer digits are laid out below.
    if (AValue == 0 || AValue >= 1e12L) return {};

    // Twelve integer digits, the separator and two decimals.
    const DecimalDigits digits = roundDecimal(AValue, 2);
    // The rounded digits are padded with twelve zeros and cut to the last 15 characters. For
    // example, "1234" and "50" give "000000001234.50", so B="000", M="000", T="001", H="234" and
    // C="050".
    QString text = QStringLiteral("000000000000") + QString::fromStdString(digits.inteiro) +
                   QLatin1Char('.') + QString::fromStdString(digits.fracao);
    text = text.right(15);
    const QString B = text.mid(0, 3);
    const QString M = text.mid(3, 3);
    const QString T = text.mid(6, 3);
    const QString H = text.mid(9, 3);
    // A '0' is prefixed so that the two-digit fraction becomes a three-digit group, e.g. "050"
    // gives "cinquenta centavos".
    const QString C = QLatin1Char('0') + text.mid(13, 2);

    const QString Bw = groupWords(B, QStringLiteral(" bilhão"), QStringLiteral(" bilhões"));
    const QString Mw = groupWords(M, QStringLiteral(" milhão"), QStringLiteral(" milhões"));
    const QString Tw = groupWords(T, QStringLiteral(" mil"), QStringLiteral(" mil"));
    const QString Hw = groupWords(H, QString(), QString());
    const QString Cw = groupWords(C, QLatin1Char(' ') + AFrac, QLatin1Char(' ') + AFracs);
    const int m = valueOf(M);
    const int t = valueOf(T);
    const int h = valueOf(H);

    QString r = Bw;
    // Billions join millions with a comma when the millions group is 100 or more and not a whole
    // hundred. Otherwise the join is " e " when no thousands or hundreds follow, and a comma when
    // they do.
    if (!r.isEmpty() && !Mw.isEmpty()) {
        if (joinsWithComma(m)) {
            r += QStringLiteral(", ");
        } else {
            r += (Tw.isEmpty() && Hw.isEmpty()) ? QStringLiteral(" e ") : QStringLiteral(", ");
        }
    }
    r += Mw;
    if (!r.isEmpty()) {
        // After billions or millions with nothing below them, " de" is added, e.g. 2000000 gives
        // "dois milhões de reais". When both thousands and hundreds are present a comma follows.
        // When only thousands follow, the join is chosen by joinsWithComma(t). When only hundreds
        // follow, the join is left to the next step.
        if (Tw.isEmpty() && Hw.isEmpty()) {
            r += QStringLiteral(" de");
        } else if (t != 0 && h != 0) {
            r += QStringLiteral(", ");
        } else if (!Tw.isEmpty()) {
            r += joinsWithComma(t) ? QStringLiteral(", ") : QStringLiteral(" e ");
        }
    }
    r += Tw;
    if (!r.isEmpty() && !Hw.isEmpty()) {
        // For example, 1234 gives "um mil" + ", " + "duzentos e trinta e quatro", since 234 is
        // over 100 and not a whole hundred.
        r += joinsWithComma(h) ? QStringLiteral(", ") : QStringLiteral(" e ");
    }
    r += Hw;
    // The unit word is chosen from the unrounded amount, so 0.5 gets none and reads "cinquenta
    // centavos", while 1.5 reads "um real e cinquenta centavos".
    if (AValue >= 2) {
        r += QLatin1Char(' ') + AUnits;
    } else if (AValue >= 1) {
        r += QLatin1Char(' ') + AUnit;
    }
    if (!r.isEmpty() && !Cw.isEmpty()) r += QStringLiteral(" e ");
    r += Cw;
    return r;
}

}  // namespace trevalto::printing

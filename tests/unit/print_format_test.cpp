// Value formats and text routines of the printed notes.
#include <gtest/gtest.h>

#include "printing/PrintFormat.h"

namespace trevalto::printing {
namespace {

// Money uses '.' for thousands and ',' for decimals, rounding half away from zero on the exact
// binary value, so 0.005 rounds up. A negative that rounds to zero prints with no sign. Quantity
// pads the integer part to three digits and shows up to three decimals only when they are nonzero.
// Rate always has one decimal, and note number pads to six digits without truncating.
TEST(PrintFormats, NamedFormats) {
    struct Case {
        // Rows name their formatter by function pointer, so each formatter checked here must take
        // a double and return a QString.
        QString (*format)(double);
        const char* name;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {FormatMoney, "money", 0, "0,00"},
        {FormatMoney, "money", 1234.5, "1.234,50"},
        {FormatMoney, "money", 0.005, "0,01"},
        {FormatMoney, "money", 999.995, "1.000,00"},
        {FormatMoney, "money", 1234567.891, "1.234.567,89"},
        {FormatMoney, "money", 100000000, "100.000.000,00"},
        {FormatMoney, "money", 123456789012.0, "123.456.789.012,00"},
        {FormatMoney, "money", -1234.5, "-1.234,50"},
        {FormatMoney, "money", -0.001, "0,00"},
        {FormatMoney, "money", 2.675, "2,67"},  // the nearest double lies below the tie
        {FormatQuantity, "quantity", 5, "005"},
        {FormatQuantity, "quantity", 12.5, "012,5"},
        {FormatQuantity, "quantity", 1234.125, "1234,125"},
        {FormatQuantity, "quantity", 0, "000"},
        {FormatQuantity, "quantity", 0.0004, "000"},
        {FormatQuantity, "quantity", 1.23456, "001,235"},
        {FormatQuantity, "quantity", 1000000, "1000000"},
        {FormatRate, "rate", 12, "12,0"},
        {FormatRate, "rate", 0, "0,0"},
        {FormatRate, "rate", 7.25, "7,3"},
        {FormatRate, "rate", 17.04, "17,0"},
        {FormatNoteNumber, "note number", 4521, "004521"},
        {FormatNoteNumber, "note number", 0, "000000"},
        {FormatNoteNumber, "note number", 1234567, "1234567"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.format(c.value), QString::fromUtf8(c.expected)) << c.name << " " << c.value;
    }
}

// In these pictures, '0' forces a digit and '#' shows one only when it is significant, so "######"
// prints 0 as empty and "###%" prints 0.4 as "%". A comma in the integer part turns on grouping,
// and other characters such as "R$ " and '%' are copied as they stand. Output always uses ',' for
// decimals and '.' for thousands.
TEST(PrintFormats, PicturesOfTheLayouts) {
    struct Case {
        const char* picture;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"##0.000#", 1.5, "1,500"},
        {"##0.000#", 1.23456, "1,2346"},
        {"#,##0.000", 1234.5, "1.234,500"},
        {"#,##0.00", 0.5, "0,50"},
        {",##0.0000", 1234.56789, "1.234,5679"},
        {"#0", 17.5, "18"},
        {"#0", 0.4, "0"},
        {"##0.00", 3, "3,00"},
        {"0%", 0, "0%"},
        {"###%", 12, "12%"},
        {"###%", 0.4, "%"},
        {"######", 42, "42"},
        {"######", 0, ""},
        {"#.##", 0.5, ",5"},
        {"R$ #,##0.00", 1500, "R$ 1.500,00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.picture), c.value), QString::fromUtf8(c.expected))
            << c.picture << " " << c.value;
    }
}

// The sign is returned apart from the digits, so -2.5 gives integer "3" with negativo set, and
// 0.125 rounds to 13. A carry runs into the integer part (99.9999 to two places gives 100 and 00),
// while 9.995L does not carry into 10.
TEST(PrintFormats, RoundingIsHalfAwayFromZeroOnTheExactValue) {
    const auto digits = roundDecimal(0.125L, 2);
    EXPECT_EQ(digits.inteiro, "0");
    EXPECT_EQ(digits.fracao, "13");
    EXPECT_EQ(roundDecimal(-2.5L, 0).inteiro, "3");
    EXPECT_TRUE(roundDecimal(-2.5L, 0).negativo);
    EXPECT_EQ(roundDecimal(1.005, 2).fracao, "00");  // the double 1.005 lies below the tie
    EXPECT_EQ(roundDecimal(9.995L, 2).inteiro, "9");
    EXPECT_EQ(roundDecimal(99.9999L, 2).inteiro, "100");
    EXPECT_EQ(roundDecimal(99.9999L, 2).fracao, "00");
}

// PadLeftTrim strips whitespace, tabs and line breaks included, from both ends before left-padding
// with spaces; PadLeft pads the text as given. Neither truncates: text at or beyond the width, or
// a zero width, comes back whole. Width counts characters, so "açaí" needs two spaces to reach
// six.
TEST(TextRoutines, Padding) {
    struct Case {
        bool trim;
        const char* text;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {true, "1.234,50", 10, "  1.234,50"},
        {true, "  12,00 ", 10, "     12,00"},
        {true, "\t5\r\n", 3, "  5"},
        {true, "1.234.567,89", 10, "1.234.567,89"},  // longer: whole
        {true, "", 3, "   "},
        {true, "   ", 2, "  "},
        {false, "12 ", 5, "  12 "},
        {false, " ab", 2, " ab"},
        {false, "açaí", 6, "  açaí"},
        {false, "abc", 0, "abc"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString result = c.trim ? PadLeftTrim(text, c.width) : PadLeft(text, c.width);
        EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.text << " " << c.width;
    }
}

// Each listed character maps to one ASCII replacement, so the expected result is that letter
// repeated once per input character.
TEST(TextRoutines, StripAccentsTable) {
    struct Case {
        const char* characters;
        char replacement;
    };
    const Case table[] = {
        {"\"'£¤©¬±¶¼½¾¿Þ÷þ”†‡", ' '},
        {"ÀÁÂÃÄÅÆ", 'A'},
        {"àáâãäåæ¦ª", 'a'},
        {"Ç", 'C'},
        {"ç¢", 'c'},
        {"ÈÉÊË", 'E'},
        {"èéêë", 'e'},
        {"ÌÍÎÏ¡", 'I'},
        {"ìíîï", 'i'},
        {"Ð", 'D'},
        {"Ñ", 'N'},
        {"ñ", 'n'},
        {"ÒÓÔÕÖØ", 'O'},
        {"òóôõöøº°§", 'o'},
        {"ÙÚÛ", 'U'},
        {"ùúûµ", 'u'},
        {"ÝŸ", 'Y'},
        {"ýÿ¥", 'y'},
        {"ß", 'b'},
        {"²", '2'},
        {"³", '3'},
        {"Œ", 'R'},
        {"œŠ", 'S'},
        {"Ž", 'Z'},
        {"ž", 'z'},
        {"ƒ", 'f'},
    };
    for (const Case& c : table) {
        const QString characters = QString::fromUtf8(c.characters);
        EXPECT_EQ(StripAccents(characters), QString(characters.size(), QLatin1Char(c.replacement)))
            << c.characters;
    }
    // Everything else stays.
    const QString kept = QString::fromUtf8("ÜüðוABCxyz0129.,;:-/()[]{}@#$%&*+=?!<>_ \t“€ù");
    // Ü and ü are absent from the table and stay, while the closing ù is a table entry and becomes
    // u, showing that mapping works per character inside longer text.
    EXPECT_EQ(StripAccents(kept),
              QString::fromUtf8("ÜüðוABCxyz0129.,;:-/()[]{}@#$%&*+=?!<>_ \t“€u"));
    EXPECT_EQ(StripAccents(QString()), QString());
    // Text upper-cased before stripping must still hit table entries, as Ê and Õ do here.
    EXPECT_EQ(StripAccents(QString::fromUtf8("TRÊS MILHÕES, CENTO E UM REAIS").toUpper()),
              QStringLiteral("TRES MILHOES, CENTO E UM REAIS"));
    EXPECT_EQ(StripAccents(QString::fromUtf8("três milhões").toUpper()),
              QStringLiteral("TRES MILHOES"));
}

// Punctuation is always emitted and digits fill fixed groups, so a short input leaves later groups
// empty. The CPF layout is 3.3.3-2, and the 12-, 14- and 16-digit rows take the CNPJ layout
// 2.3.3/4-2. Digits past the last group are dropped.
TEST(TextRoutines, FormatCnpjCpf) {
    struct Case {
        const char* digits;
        const char* expected;
    };
    const Case cases[] = {
        {"12345678000195", "12.345.678/0001-95"},
        {"12345678901", "123.456.789-01"},
        {"", "..-"},
        {"123", "123..-"},
        {"1234567", "123.456.7-"},
        {"123456789012", "12.345.678/9012-"},        // 12 digits: CNPJ groups, last one empty
        {"1234567800019599", "12.345.678/0001-95"},  // beyond the last group: dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCnpjCpf(QString::fromUtf8(c.digits)), QString::fromUtf8(c.expected))
            << c.digits;
    }
}

}  // namespace
}  // namespace trevalto::printing

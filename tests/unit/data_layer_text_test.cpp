// Pure parts of the data layer: the statement parser, number texts, parameter lines,
// number masks and the one-line text routine.
#include <gtest/gtest.h>

#include "database/SharedRoutines.h"
#include "platform/db/Params.h"
#include "platform/db/Sql.h"
#include "platform/text/FormatFloat.h"

using namespace trevalto;

TEST(ParseSql, NamedParametersBecomePositional) {
    struct Case {
        const char* sql;
        const char* text;
        QStringList names;
    };
    // Parameters are numbered by first appearance, and names keeps each once in its first
    // spelling, as the DECODE case shows with $1 twice and only "TIPO" listed. A colon followed by
    // another colon, by a blank or by the end of the text opens no parameter, and names may hold
    // non-ASCII letters.
    const Case cases[] = {
        {"select * from t where a = :A and b = :b", "select * from t where a = $1 and b = $2", {"A", "b"}},
        {"WHERE Chave = :1", "WHERE Chave = $1", {"1"}},
        // the same name in another letter case is the same parameter
        {"DECODE(:TIPO,NULL,'M',:tipo)", "DECODE($1,NULL,'M',$1)", {"TIPO"}},
        // literals, quoted identifiers and comments are left alone
        {"select ':x', \"a:b\" from t -- :c\n where d = :d", "select ':x', \"a:b\" from t -- :c\n where d = $1", {"d"}},
        {"select /* :x /* nested :y */ */ :z", "select /* :x /* nested :y */ */ $1", {"z"}},
        {"select 'it''s :no' || :yes", "select 'it''s :no' || $1", {"yes"}},
        {"select E'\\' :no' , :yes", "select E'\\' :no' , $1", {"yes"}},
        {"select $$ :no $$, $tag$ :no $tag$ , :yes", "select $$ :no $$, $tag$ :no $tag$ , $1", {"yes"}},
        // casts and assignments are not parameters
        {"select :v::numeric, x := 1", "select $1::numeric, x := 1", {"v"}},
        {"select a:: text", "select a:: text", {}},
        {"select 1 :", "select 1 :", {}},
        {"insert into t values (:OLD_CODIGO, :código)", "insert into t values ($1, $2)", {"OLD_CODIGO", "código"}},
    };
    for (const Case& c : cases) {
        // fromUtf8 is needed because the cases hold non-ASCII text such as "código".
        const db::ParsedSql p = db::parseSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.text.toStdString(), std::string(c.text)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

TEST(FormatNumber, IntegralWithoutExponentOrPoint) {
    // Whole numbers come out with no exponent and no decimal point, even 1e20; fractions with only
    // the digits they need.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},           {1, "1"},          {-7, "-7"},
        {1234567890123, "1234567890123"},      {1e20, "100000000000000000000"},
        {0.5, "0.5"},       {1.1, "1.1"},      {-0.000015, "-0.000015"},
        {123456.789, "123456.789"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(db::formatNumber(v).toStdString(), text) << v;
}

TEST(ParameterText, NullsAndTypes) {
    QByteArray out;
    // false means the parameter is sent as null, here for a null variant.
    EXPECT_FALSE(db::parameterText(QVariant(), out));
    EXPECT_FALSE(db::parameterText(QString(""), out)) << "empty text is null";
    // The text is passed as it stands, with no quoting, since it travels as a parameter value and
    // is never spliced into the statement.
    ASSERT_TRUE(db::parameterText(QString("O'Brien; 100% --"), out));
    EXPECT_EQ(out, QByteArray("O'Brien; 100% --"));
    ASSERT_TRUE(db::parameterText(5.0, out));
    EXPECT_EQ(out, QByteArray("5"));
    ASSERT_TRUE(db::parameterText(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), out));
    EXPECT_EQ(out, QByteArray("2026-01-02 03:04:05"));
    // A byte array becomes the hex text form: a backslash, an x, then two hex digits per byte.
    ASSERT_TRUE(db::parameterText(QByteArray("\x01\xff", 2), out));
    EXPECT_EQ(out, QByteArray("\\x01ff"));
}

TEST(Params, LinesLookupsAndDuplicates) {
    db::Params p;
    // Lines end in CRLF; lookups ignore the case of the key, and the duplicate LANGUAGE line still
    // counts in size.
    p.setText("SERVER NAME=srv\r\nUSER NAME=ana\r\nLANGUAGE=3\r\nlanguage=2\r\nEMPTY=\r\n");
    EXPECT_EQ(p.size(), 5);
    EXPECT_EQ(p.value("server name"), "srv");
    EXPECT_EQ(p.value("LANGUAGE"), "3") << "the first of duplicate keys wins";
    EXPECT_TRUE(p.contains("Empty"));
    EXPECT_EQ(p.value("EMPTY"), "");
    EXPECT_EQ(p.value("MISSING"), "");
    // text() gives back the lines exactly as set, duplicates and empty values included.
    EXPECT_EQ(p.text(), "SERVER NAME=srv\r\nUSER NAME=ana\r\nLANGUAGE=3\r\nlanguage=2\r\nEMPTY=\r\n");
    p.setText("");
    EXPECT_TRUE(p.isEmpty());
}

TEST(FormatFloat, ClassicMasksInBrazilianConvention) {
    struct Case {
        const char* mask;
        double value;
        const char* text;
    };
    // Masks mark grouping with ',' and the decimal point with '.', while the output groups with
    // '.' and uses ',' as decimal. Sections after ';' give the negative and zero forms, quoted or
    // not, and -0.001 under "0.00" rounds to "0,00" with no minus sign.
    const Case cases[] = {
        {",0.00", 1234.5, "1.234,50"},
        {",0.00", 0, "0,00"},
        {",0.00", -1234567.891, "-1.234.567,89"},
        {"##,###,##0.00", 12, "12,00"},
        {"##0.00 %", 7, "7,00 %"},
        {",0.00000", 3.1415926, "3,14159"},
        {"#0.000", 0.5, "0,500"},
        {"#,##0.##", 1000.1, "1.000,1"},
        {"#,##0.##", 1000, "1.000"},
        {"000000", 42, "000042"},
        {"0.00;(0.00);zero", -3, "(3,00)"},
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00", -0.001, "0,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::formatFloat(c.mask, c.value).toStdString(), c.text) << c.mask << " " << c.value;
}

TEST(TextoEmLinha, JoinsTrimmedLines) {
    // A blank line in the middle keeps its place, giving two spaces between a and b, while line
    // breaks at the end add nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"  a  \n b ", "a b"},
        {"a\n\nb", "a  b"},
        {"a\r\nb\r\n", "a b"},
        {"\n\n", ""},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(database::TextoEmLinha(QString::fromUtf8(in)).toStdString(), out) << in;
}

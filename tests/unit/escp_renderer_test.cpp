// ESC/P rendering: read back by a printer-like decoder, the bytes must place the same texts at
// the same lines and columns, in the same pitch and attributes, as the report holds.
#include <gtest/gtest.h>

#include "platform/report/EscpRenderer.h"
#include "platform/report/PlainTextRenderer.h"
#include "support/escp_decoder.h"

namespace trevalto::report {
namespace {

using namespace std::string_literals;

using testing::decodeEscP;
using testing::printedAttributes;

// Texts in every pitch, with and without bold, italic, underline and expanded, over three pages
// (the middle one empty) and a trailing empty page.
GridDocument multiPitchFixture(Fonte padrao, Lpp lpp, int linhas) {
    GridDocument document;
    document.settings = {linhas, 160, lpp, padrao};
    document.pages.resize(4);
    auto& p1 = document.pages[0].cells;
    p1.push_back({4, 117, TextReport::Expandido, "004521"});
    p1.push_back({6, 116, 0, "XX"});
    p1.push_back({12, 1, 0, "COMPRA PARA INDUSTRIALIZAÇÃO"});
    p1.push_back({12, 51, 0, "1.101"});
    p1.push_back({16, 1, 0, "00001234 - FRIGORÍFICO SÃO JOÃO LTDA"});
    p1.push_back({16, 96, 0, "12.345.678/0001-95"});
    p1.push_back(
        {27, 14, 0, "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"});
    p1.push_back({33, 1, TextReport::Comp10, "12"});
    p1.push_back({33, 11, TextReport::Comp12 | TextReport::Negrito, "Carne bovina açougue"});
    p1.push_back({33, 84, TextReport::Comp17, "KG"});
    p1.push_back({33, 97, TextReport::Comp20, "012,5"});
    p1.push_back({33, 113, TextReport::Comp15 | TextReport::Italico, "1.234,50"});
    p1.push_back({34, 11, TextReport::Sublinhado, "Observação: º ª ü €"});
    p1.push_back({63, 100, TextReport::Comp12, "DVS-1234"});
    p1.push_back({63, 2, 0, "O Mesmo"});  // placed after a later column of the same line
    p1.push_back({80, 3, TextReport::Expandido | TextReport::Comp17 | TextReport::Negrito, "fim"});
    auto& p3 = document.pages[2].cells;
    p3.push_back({1, 160, 0, "Z"});
    p3.push_back(
        {2, 2, TextReport::Comp12 | TextReport::Comp20, "dois tamanhos: vale o menor valor"});
    return document;
}

std::string plainTextOf(const GridDocument& document) {
    // Attributes are ignored by the plain text; the decoded cells must give the same text.
    return renderPlainText(document);
}

// Printers that end condensed printing with a pitch command read the same cells as Epson's.
TEST(EscPRenderer, DecodedCellsAreTheReportsCellsInEveryPitchAndModel) {
    const Fonte pitches[] = {Fonte::S05cpp, Fonte::S10cpp, Fonte::S12cpp,
                             Fonte::S15cpp, Fonte::S17cpp, Fonte::S20cpp};
    for (auto printer :
         {testing::PitchCommand::KeepsCondensed, testing::PitchCommand::EndsCondensed})
        for (PrinterModel model : {PrinterModel::Agulhas9, PrinterModel::Agulhas24}) {
            for (Fonte padrao : pitches) {
                for (Lpp lpp : {Lpp::Seis, Lpp::Oito}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "model " << static_cast<int>(model) << " pitch "
                                 << static_cast<int>(padrao) << " lpp " << static_cast<int>(lpp)
                                 << " pitch command " << static_cast<int>(printer));
                    GridDocument document = multiPitchFixture(padrao, lpp, 86);
                    const std::string bytes = renderEscP(document, {model});
                    const auto decoded = decodeEscP(bytes, padrao, printer);

                    EXPECT_TRUE(decoded.reset);
                    EXPECT_EQ(decoded.codeTable1, 3);  // PC850
                    EXPECT_EQ(decoded.selectedTable, 1);
                    EXPECT_EQ(decoded.document.settings.lpp, lpp);
                    EXPECT_EQ(decoded.document.settings.linhas, 86);
                    EXPECT_EQ(decoded.formFeeds, 3);  // three output pages, each ejected
                    EXPECT_EQ(decoded.document.outputPageCount(), 3);

                    // Same texts, lines and columns; the euro sign has no place in code page 850.
                    std::string expectedText = plainTextOf(document);
                    expectedText.replace(expectedText.find("€"), std::string("€").size(), "?");
                    EXPECT_EQ(plainTextOf(decoded.document), expectedText);
                    for (int p = 0; p < 3; ++p) {
                        auto expected = document.pages[static_cast<size_t>(p)].cells;
                        std::stable_sort(
                            expected.begin(), expected.end(),
                            [](const Cell& a, const Cell& b) { return a.linha < b.linha; });
                        const auto& actual = decoded.document.pages[static_cast<size_t>(p)].cells;
                        ASSERT_EQ(actual.size(), expected.size()) << "page " << p + 1;
                        for (size_t i = 0; i < expected.size(); ++i) {
                            Cell want = expected[i];
                            want.atributos = printedAttributes(want.atributos, padrao, model);
                            if (const auto euro = want.texto.find("€"); euro != std::string::npos) {
                                want.texto.replace(euro, std::string("€").size(), "?");
                            }
                            EXPECT_EQ(actual[i], want) << "page " << p + 1 << " cell " << i;
                        }
                    }
                }
            }
        }
}

TEST(EscPRenderer, PitchCommandsOfEachPrinterModel) {
    // What a printer is told for a text of each pitch (after the set-up commands).
    struct Case {
        int atributos;
        PrinterModel model;
        std::string commands;
    };
    const Case cases[] = {
        {TextReport::Comp10, PrinterModel::Agulhas24, "\x1BP\x12\x1BW\x00"s},
        {TextReport::Comp12, PrinterModel::Agulhas24, "\x1BM\x12\x1BW\x00"s},
        {TextReport::Comp15, PrinterModel::Agulhas24, "\x1Bg\x12\x1BW\x00"s},
        {TextReport::Comp15, PrinterModel::Agulhas9, "\x1BP\x0F\x1BW\x00"s},
        {TextReport::Comp17, PrinterModel::Agulhas24, "\x1BP\x0F\x1BW\x00"s},
        {TextReport::Comp20, PrinterModel::Agulhas24, "\x1BM\x0F\x1BW\x00"s},
        {TextReport::Comp10 | TextReport::Expandido, PrinterModel::Agulhas9, "\x1BP\x12\x1BW\x01"s},
    };
    for (const Case& c : cases) {
        GridDocument document;
        document.settings.fonte = Fonte::S10cpp;
        document.pages.push_back(Page{{Cell{1, 1, c.atributos, "A"}}});
        const std::string bytes = renderEscP(document, {c.model});
        const std::string expected = c.commands +
                                     "\x1B"
                                     "F"
                                     "\x1B"
                                     "5"
                                     "\x1B-\x00\x1B$\x00\x00"
                                     "A\r\f"s;
        ASSERT_GE(bytes.size(), expected.size());
        EXPECT_EQ(bytes.substr(bytes.size() - expected.size()), expected) << c.atributos;
    }
}

TEST(EscPRenderer, SetUpAndAbsolutePositionBytes) {
    GridDocument document;
    document.settings = {86, 160, Lpp::Oito, Fonte::S20cpp};
    document.pages.push_back(Page{{Cell{1, 117, 0, "A"}, Cell{3, 2, 0, "B"}}});
    const std::string bytes = renderEscP(document);
    const std::string header =
        "\x1B@"
        "\x1BR\x00"
        "\x1B(t\x03\x00\x01\x03\x00"
        "\x1Bt\x01"
        "\x1B"
        "0"
        "\x1B"
        "C\x56"s;
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    // Column 117 at 20 cpi: 116 characters of 3/60 inch = 348 = 0x15C.
    EXPECT_NE(bytes.find(std::string("\x1B$\x5C\x01"
                                     "A\r\n\n")),
              std::string::npos);
    EXPECT_NE(bytes.find("\x1B$\x03\x00"
                         "B\r\f"s),
              std::string::npos);

    struct Case {
        Fonte fonte;
        int coluna;
        int position;
    };
    const Case positions[] = {{Fonte::S10cpp, 11, 60}, {Fonte::S12cpp, 13, 60},
                              {Fonte::S15cpp, 16, 60}, {Fonte::S17cpp, 2, 4},
                              {Fonte::S17cpp, 3, 7},   {Fonte::S17cpp, 18, 60},
                              {Fonte::S05cpp, 6, 60},  {Fonte::S20cpp, 21, 60}};
    for (const Case& c : positions) {
        EXPECT_EQ(columnPosition60(c.coluna, c.fonte), c.position)
            << static_cast<int>(c.fonte) << " col " << c.coluna;
    }
}

TEST(EscPRenderer, CodePage850ForPortugueseTexts) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {"ç Ç", "\x87 \x80"},
        {"ã Ã õ Õ", "\xC6 \xC7 \xE4 \xE5"},
        {"á Á é É í Í ó Ó ú Ú", "\xA0 \xB5 \x82 \x90 \xA1 \xD6 \xA2 \xE0 \xA3 \xE9"},
        {"â Â ê Ê ô Ô à À", "\x83 \xB6 \x88 \xD2 \x93 \xE2 \x85 \xB7"},
        {"º ª ü", "\xA7 \xA6 \x81"},
        {"€ “x” ✓", "? ?x? ?"},
        {"a\xC3(b\xFF", "a?(b?"},  // invalid UTF-8
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(encodePc850(c.text), c.bytes) << c.text;
}

TEST(EscPRenderer, TextsNeverCarryPrinterCommands) {
    GridDocument document;
    document.pages.push_back(Page{{Cell{1, 1, 0, withoutControlCharacters("a\x1B@b\fc\rd")}}});
    const auto decoded = decodeEscP(renderEscP(document), Fonte::S10cpp);
    ASSERT_EQ(decoded.document.pages[0].cells.size(), 1u);
    EXPECT_EQ(decoded.document.pages[0].cells[0].texto, "a @b c d");
    EXPECT_EQ(decoded.formFeeds, 1);
}

TEST(EscPRenderer, EmptyReportIsOnlyTheSetUp) {
    GridDocument document;
    document.pages.resize(3);
    const auto decoded = decodeEscP(renderEscP(document), Fonte::S10cpp);
    EXPECT_EQ(decoded.formFeeds, 0);
    EXPECT_EQ(decoded.document.outputPageCount(), 0);
}

}  // namespace
}  // namespace trevalto::report

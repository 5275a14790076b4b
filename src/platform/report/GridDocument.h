// The content of a character-grid report: its page settings and its pages of cells.
#pragma once

#include <trevalto/text_report.h>

#include <string>
#include <string_view>
#include <vector>

namespace trevalto::report {

using Fonte = TextReport::Fonte;
using Lpp = TextReport::Lpp;

// One text placed on the grid.  The text is UTF-8 without control characters.
struct Cell {
    int linha = 1;
    int coluna = 1;
    int atributos = 0;
    std::string texto;

    bool operator==(const Cell&) const = default;
};

struct Page {
    std::vector<Cell> cells;  // in the order they were placed

    // Whether the page holds no text other than blanks.
    bool empty() const;
};

struct GridSettings {
    int linhas = 66;
    int colunas = 80;
    Lpp lpp = Lpp::Seis;
    Fonte fonte = Fonte::S10cpp;
};

struct GridDocument {
    GridSettings settings;
    std::vector<Page> pages;

    // Pages up to the last one that holds a text; trailing empty pages are never output.
    int outputPageCount() const;
    // The document restricted to pages [from, to] (1-based, inclusive, clipped to the output
    // pages); to <= 0 means up to the last output page.
    GridDocument pageRange(int from, int to) const;
    bool hasText() const { return outputPageCount() > 0; }
};

// Character pitch of a text: the pitch named in its attribute set (the smallest attribute value
// when several are given), else the default pitch.
Fonte pitchOf(int atributos, Fonte padrao);
// Characters per inch of a pitch (condensed 10 cpi is 120/7, printed as "17").
double cpiOf(Fonte fonte);
// Width of one character of a pitch in 1/120 inch (an integer for every pitch).
int charWidth120(Fonte fonte);
// Lines per inch.
int linesPerInch(Lpp lpp);

// UTF-8 helpers; invalid sequences decode as U+FFFD.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(std::u32string_view text);

// Replaces control characters (below 0x20 and 0x7F) by blanks, so a text never moves the print
// head or reaches the printer as a command.
std::string withoutControlCharacters(std::string_view text);

}  // namespace trevalto::report

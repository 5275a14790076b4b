// ESC/P rendering of a grid report for 9- and 24-pin dot-matrix printers.
//
// The job starts with ESC @, selects the USA international set (ESC R 0) and code page 850
// (ESC ( t assigns it to table 1, ESC t 1 selects it), sets the line spacing (ESC 0 for 1/8
// inch, ESC 2 for 1/6 inch) and the page length in lines (ESC C n).  Every text is placed with
// ESC $ at the position of its column on the grid of the default pitch (in 1/60 inch), so a text
// in another pitch still starts at its column.  Pitches: 10 cpi ESC P, 12 cpi ESC M, 15 cpi
// ESC g, 17 cpi ESC P + SI, 20 cpi ESC M + SI, 5 cpi ESC P + ESC W 1; expanded ESC W 1, bold
// ESC E, italic ESC 4, underline ESC - 1.  Lines advance with LF; every page ends with a form
// feed.
//
// A calibration moves every text on the paper: its whole lines add line feeds before it, its
// whole columns and its fine horizontal offset add to the ESC $ position of every text, and its
// fine vertical offset is an ESC J advance at the top of every page.  Nothing else of the bytes
// changes.
#pragma once

#include <string>
#include <string_view>

#include "platform/report/GridDocument.h"

namespace trevalto::report {

enum class PrinterModel {
    Agulhas9,   // 9-pin ESC/P: no 15 cpi; 15 cpi texts are printed condensed (17 cpi)
    Agulhas24,  // 24-pin ESC/P2
};

// How far a printer puts the text off the form: whole lines and columns of the report's grid, a
// fine horizontal offset in 1/60 inch and a fine vertical one in ESC J steps (1/180 inch on
// ESC/P 2 printers, 1/216 on 9-pin ones).  Positive values move the text right and down.
struct Calibracao {
    int linhas = 0;
    int colunas = 0;
    int horizontal = 0;
    int vertical = 0;

    bool vazia() const { return linhas == 0 && colunas == 0 && horizontal == 0 && vertical == 0; }
    bool operator==(const Calibracao&) const = default;
};

struct EscpOptions {
    PrinterModel model = PrinterModel::Agulhas24;
    Calibracao calibracao;
    // The first page (1-based) the calibration moves; the pages before it print as the grid
    // places them (the alignment page's first page).
    int calibradaAPartirDaPagina = 1;
};

// Whether the calibration leaves a text on its form: not above the page's first line, not before
// the left margin, and not from the form onto the next one.
bool fitsOnForm(const Cell& cell, const Calibracao& calibracao, const GridSettings& settings);

// The ESC/P bytes of the output pages.  With a calibration, a text it would take above the
// page's first line, before the left margin or from the form onto the next one fails with
// PrintError (ReportOutput.h): it cannot be printed where the form expects it.
std::string renderEscP(const GridDocument& document, const EscpOptions& options = {});

// UTF-8 text to code page 850; characters without a mapping become '?'.
std::string encodePc850(std::string_view utf8);
// Code page 850 byte to Unicode.
char32_t decodePc850(unsigned char byte);

// Position of a grid column in 1/60 inch from the left margin.
int columnPosition60(int coluna, Fonte padrao);

}  // namespace trevalto::report

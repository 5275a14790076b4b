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
#pragma once

#include <string>
#include <string_view>

#include "platform/report/GridDocument.h"

namespace trevalto::report {

enum class PrinterModel {
    Agulhas9,   // 9-pin ESC/P: no 15 cpi; 15 cpi texts are printed condensed (17 cpi)
    Agulhas24,  // 24-pin ESC/P2
};

struct EscpOptions {
    PrinterModel model = PrinterModel::Agulhas24;
};

std::string renderEscP(const GridDocument& document, const EscpOptions& options = {});

// UTF-8 text to code page 850; characters without a mapping become '?'.
std::string encodePc850(std::string_view utf8);
// Code page 850 byte to Unicode.
char32_t decodePc850(unsigned char byte);

// Position of a grid column in 1/60 inch from the left margin.
int columnPosition60(int coluna, Fonte padrao);

}  // namespace trevalto::report

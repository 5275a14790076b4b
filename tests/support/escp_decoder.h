// Test support: reads ESC/P bytes of the grid report back into pages of cells, as a dot-matrix
// printer would place them, so tests can compare a print job with the cells that were placed.
#pragma once

#include <string>
#include <vector>

#include "platform/report/EscpRenderer.h"
#include "platform/report/GridDocument.h"

namespace trevalto::testing {

struct DecodedEscP {
    // Cells in the order they were printed; settings.lpp and settings.linhas as the job set
    // them, settings.fonte as given to the decoder.  Attributes as the printer sees them: one
    // pitch bit (the physical pitch), plus expanded, bold, italic and underline.
    report::GridDocument document;
    bool reset = false;      // ESC @ seen
    int codeTable1 = -1;     // code page assigned to table 1 by ESC ( t (3 = PC850)
    int selectedTable = -1;  // ESC t
    int formFeeds = 0;
    // Per output page: the ESC $ position (1/60 inch) of each of its cells, in the order of
    // document.pages[p].cells, and the paper advanced by ESC J (in the printer's steps).
    std::vector<std::vector<int>> positions;
    std::vector<int> verticalSteps;
};

// Whether every ESC $ must be the position of a grid column (a calibrated stream moves the texts
// by a fine offset off the grid).
enum class Positions { OnGrid, Any };

// How a printer takes the pitch commands (ESC P, ESC M, ESC g): Epson printers keep condensed
// printing across them; others end it, as if DC2 had been sent.
enum class PitchCommand { KeepsCondensed, EndsCondensed };

// Decodes the bytes; columns are computed on the grid of `padrao`.  Throws std::runtime_error
// on an unknown command, on text not preceded by an absolute position, and on a position that
// is not the position of a grid column.
DecodedEscP decodeEscP(const std::string& bytes, report::Fonte padrao,
                       PitchCommand pitchCommand = PitchCommand::KeepsCondensed,
                       Positions positions = Positions::OnGrid);

// The attributes a printer sees for a cell (see DecodedEscP::document).
int printedAttributes(int atributos, report::Fonte padrao, report::PrinterModel model);

}  // namespace trevalto::testing

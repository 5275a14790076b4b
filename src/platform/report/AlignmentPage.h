// The alignment page of a pre-printed form: printed on the form at the layout's pitch, line
// spacing and page length, it marks known cells with a cross ("+"): each corner of the grid and
// the first cell of each block of the layout, with the cell's line and column printed beside it
// ("L4 C117 cabeçalho").  The clerk reads how far off the printer puts the crosses and types the
// offset in the set-up dialog.  A second page, the same marks with the printer's calibration
// applied, shows them on their boxes.  The page is made from the layout's description alone: it
// reads and changes no note and takes no number.
#pragma once

#include <trevalto/text_report.h>

#include <QCoreApplication>
#include <QString>
#include <vector>

#include "platform/report/Calibration.h"
#include "platform/report/GridDocument.h"

namespace trevalto::report {

struct AlignmentMark {
    int linha = 0;
    int coluna = 0;
    QString rotulo;  // what the mark stands for ("canto", the block's name)
};

class AlignmentPage {
    Q_DECLARE_TR_FUNCTIONS(trevalto::report::AlignmentPage)

public:
    // The marks of a form on its grid: the four corners, then the blocks' first cells (a block
    // whose first cell is a corner, or another block's, shares that mark).
    static std::vector<AlignmentMark> marks(const GridSettings& grade,
                                            const FormDescription& formulario);

    // The two pages: the first as the layout's grid places them, the second the same with a
    // line saying which calibration the printer applies to it (the printer moves that page
    // only; see GridReport::imprimirAlinhamento).  Fails with CalibrationError when the grid has
    // no page (no line or no column).
    static GridDocument document(const GridSettings& grade, const FormDescription& formulario,
                                 const Calibracao& calibracao, PrinterModel modelo,
                                 const QString& impressora);

    // The text of the calibration ("+2 linhas, -1 coluna, 3/60 pol. horizontal, 5/180 pol.
    // vertical"; "sem calibração" when empty).
    static QString describe(const Calibracao& calibracao, PrinterModel modelo);
};

}  // namespace trevalto::report

// The Lumbaro layout: one form of 66 lines, the supplier from the note's supplier record, the
// note number repeated on the receipt stub, at most 13 items, the remarks at fixed lines.
#pragma once

#include <trevalto/text_report.h>

#include "printing/SingleForm.h"

namespace trevalto::printing {

// Behind ex_imprime_nota_entrada_lumbaro.
void ImprimeNotaEntradaLumbaro(void* owner, TextReport& report, double nota);

// The form.  Its positions reach column 157 (the dates at column 148): the grid is 160 columns
// wide, eight inches at 20 cpi, so that every value is printed.
const SingleForm& lumbaroForm();

}  // namespace trevalto::printing

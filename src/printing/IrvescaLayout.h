// The Irvesca layout: one form of 66 lines, the supplier from the note's supplier record, the
// instalments flowing along their lines, at most 13 item and remark lines.
#pragma once

#include <trevalto/text_report.h>

#include "printing/SingleForm.h"

namespace trevalto::printing {

// Behind ex_ImpressaoNotaEntradaIrvesca.
void ImpressaoNotaEntradaIrvesca(void* owner, TextReport& report, double nota);

const SingleForm& irvescaForm();

}  // namespace trevalto::printing

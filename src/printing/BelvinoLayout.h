// The Belvino layout: one form of 72 lines, the supplier from the note's supplier record, the
// company's parameters deciding the mark, the printer dialog at every job, all instalments on one
// line, every item value printed (also zero), at most 13 items, the remarks as stored at fixed
// lines.
#pragma once

#include <trevalto/text_report.h>

#include <QStringList>

#include "printing/SingleForm.h"

namespace trevalto::printing {

// Behind ex_imprime_nota_entrada_belvino.
void ImprimeNotaEntradaBelvino(void* owner, TextReport& report, double nota);

const SingleForm& belvinoForm();

// The company's parameter rows read before the form is opened: the sales parameters (their
// IMPRIME_TIPO_NOTA decides the mark) and the livestock parameters.  Parameter CODIGO_EMPRESA.
QStringList salesParametersStatement();
QStringList livestockParametersStatement();

}  // namespace trevalto::printing

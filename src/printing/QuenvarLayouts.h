// The Quenvar layouts: the main form (single form, amount in words, instalments, at most 20 item
// and remark lines) and the continuous form.
#pragma once

#include <trevalto/text_report.h>

#include <optional>

#include "printing/ContinuousForm.h"
#include "printing/NotePrintJob.h"
#include "printing/SingleForm.h"

namespace trevalto::printing {

// Behind ex_imprime_nota_entrada_quenvar.
void ImprimeNotaEntradaQuenvar(void* owner, TextReport& report, double nota);
// Behind ex_imprime_nota_entrada_quenvar_continuo.
void ImprimeNotaEntradaQuenvarContinuo(void* owner, TextReport& report, double nota);

// The layout that prints the notes of a company in place of the Quenvar layouts; none for the
// companies Quenvar prints itself (and for a note without company).
LayoutRoutine quenvarCompanyLayout(std::optional<double> company);

// The job of the Quenvar exports on continuous forms (Quenvar, Tamberu, Corvide): the company
// read with its warning, the delegation by company, then the continuous form.
void printQuenvarContinuous(void* owner, TextReport& report, double nota,
                            const ContinuousForm& form);

// The two forms.
const SingleForm& quenvarMainForm();
PageSettings quenvarPageSettings();
const ContinuousForm& quenvarContinuousForm();

}  // namespace trevalto::printing

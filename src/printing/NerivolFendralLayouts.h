// The Nerivol and Fendral forms, and the form of company 3 to which both hand that company's
// notes.  All three reach the supplier through the note's supplier record and print no time.
#pragma once

#include <trevalto/text_report.h>

#include <optional>

#include "printing/SingleForm.h"

namespace trevalto::printing {

// Behind ex_imprime_nota_entrada_nerivol.
void ImprimeNotaEntradaNerivol(void* owner, TextReport& report, double nota);
// Behind ex_ImprimeNotaEntradaFendral.
void ImprimeNotaEntradaFendral(void* owner, TextReport& report, double nota);
// Company 3's form: amount in words, two instalments, the items' tax classification and
// situation.
void ImprimeNotaEntradaEmpresa3(void* owner, TextReport& report, double nota);

// The layout that prints the notes of a company in place of the Nerivol and Fendral layouts;
// none for the companies they print themselves (and for a note without company).
LayoutRoutine nerivolFendralCompanyLayout(std::optional<double> company);

const SingleForm& empresa3Form();
const SingleForm& nerivolForm();
const SingleForm& fendralForm();

}  // namespace trevalto::printing

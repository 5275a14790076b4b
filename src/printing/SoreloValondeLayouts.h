// The forms of the Sorelo (company 4) and Valonde (company 5) plants: one form each, with a grid
// of instalments, remarks 122 characters wide and a receipt stub; Sorelo's stub lists the items
// again.  The Quenvar layouts hand the notes of these companies to them.
#pragma once

#include <trevalto/text_report.h>

#include "printing/SingleForm.h"

namespace trevalto::printing {

// Behind ex_imprime_nota_entrada_quenvar_sorelo.
void ImprimeNotaEntradaSorelo(void* owner, TextReport& report, double nota);
// Behind ex_imprime_nota_entrada_quenvar_valonde.
void ImprimeNotaEntradaValonde(void* owner, TextReport& report, double nota);

const SingleForm& soreloForm();
const SingleForm& valondeForm();

}  // namespace trevalto::printing

// Continuous-stationery forms of the Quenvar plants Tamberu and Corvide, and of Harvento: any
// number of items, a fixed number per form, carried totals between forms.
#pragma once

#include <trevalto/text_report.h>

#include "printing/ContinuousForm.h"

namespace trevalto::printing {

// Behind ex_imprime_nota_entrada_quenvar_tamberu: 24 items per form.
void ImprimeNotaEntradaQuenvarTamberu(void* owner, TextReport& report, double nota);
// Behind ex_imprime_nota_entrada_quenvar_corvide: 25 items per form, printed without the
// spooler.
void ImprimeNotaEntradaQuenvarCorvide(void* owner, TextReport& report, double nota);
// Behind ex_ImpressaoNotaEntradaHarvento: 32 items per form and a receipt line on every form.
void ImpressaoNotaEntradaHarvento(void* owner, TextReport& report, double nota);

const ContinuousForm& tamberuForm();
const ContinuousForm& corvideForm();
const ContinuousForm& harventoForm();

}  // namespace trevalto::printing

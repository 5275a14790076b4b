// The Jolvena layout for goods and services: the supplier from the note's supplier record, the
// goods (and after them the remarks as typed) in the upper item box, the services in the lower
// one with their total and their service tax, and continuation forms with carried totals when
// either box is full.
#pragma once

#include <trevalto/text_report.h>

#include <QStringList>
#include <vector>

#include "printing/NoteBlocks.h"
#include "printing/NotePrintJob.h"

namespace trevalto::printing {

// Behind ex_imprime_nota_entrada_jolvena.
void ImprimeNotaEntradaJolvena(void* owner, TextReport& report, double nota);

// The item boxes of the form.  Each box keeps its last line for the carried-out total of a form
// that is not the last; a form begun because a box was full carries the total in at the first
// line of that box.
struct JolvenaBox {
    int firstLine;
    int lastItemLine;
    int carryOutLine;
};
inline constexpr JolvenaBox kJolvenaGoods = {26, 40, 41};
inline constexpr JolvenaBox kJolvenaServices = {42, 51, 52};

// The form's grid and the places of its header, goods and totals.
struct JolvenaForm {
    PageSettings page;
    std::vector<NotePlace> header;
    std::vector<ItemPlace> goods;
    std::vector<NotePlace> totals;
};
const JolvenaForm& jolvenaForm();

// The service statements sent when the note has service items; parameter
// SEQUENCIAL_NOTA_ENTRADA.
QStringList serviceTotalStatement();
QStringList serviceTaxStatement();

}  // namespace trevalto::printing

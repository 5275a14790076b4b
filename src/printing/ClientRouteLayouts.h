// The single-form layouts of the client route: Pashtel and Durmeno.  They read the client and
// the carrier from the host's goods-receipt form (the owner argument, a trevalto::HostNoteForm),
// print the classification of the items' sales products and the remarks as the user typed them.
#pragma once

#include <trevalto/text_report.h>

#include "printing/NoteBlocks.h"
#include "printing/NotePrintJob.h"

namespace trevalto::printing {

// Behind ex_imprime_nota_entrada_pashtel: 72 lines of 83 columns at 10 cpi, at most 11 items.
void ImprimeNotaEntradaPashtel(void* owner, TextReport& report, double nota);
// Behind ex_imprime_nota_entrada_durmeno: 96 lines of 175 columns at 20 cpi, at most 20 items.
void ImprimeNotaEntradaDurmeno(void* owner, TextReport& report, double nota);

// A single form of the client route.
struct ClientSingleForm {
    PageSettings page;
    std::vector<NotePlace> header;
    int firstItemLine = 0;
    int itemLimit = 0;  // item lines (remark lines are not counted)
    std::vector<ItemPlace> items;
    int remarksColumn = 0;  // remark lines follow the last item, one per typed line
    std::vector<NotePlace> totals;
};

const ClientSingleForm& pashtelForm();
const ClientSingleForm& durmenoForm();

}  // namespace trevalto::printing

// The numbering layouts: Ostrelin, Ostrelin new form and Kestrano print on forms that carry the
// company's own note numbers.  The first print of a note gives it the next number of its company
// (NoteNumbering.h); later prints reuse it.  They read the host's goods-receipt form (the owner
// argument, a trevalto::HostNoteForm), print any number of items over continuation forms with
// carried totals, and send no separate printed mark: numbering marks the note.
#pragma once

#include <trevalto/text_report.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "printing/NoteBlocks.h"
#include "printing/NotePrintJob.h"

namespace trevalto::printing {

// Behind ex_imprime_nota_entrada_ostrelin.
void ImprimeNotaEntradaOstrelin(void* owner, TextReport& report, double nota);
// Behind ex_ImprimeNotaEntradaOstrelinNovo: the new form, with the items' IPI.
void ImprimeNotaEntradaOstrelinNovo(void* owner, TextReport& report, double nota);
// Behind ex_imprime_nota_entrada_kestrano.
void ImprimeNotaEntradaKestrano(void* owner, TextReport& report, double nota);

struct NumberingForm {
    PageSettings page;
    QString comment;  // program-number comment of the statements (may be empty)
    // Kestrano: the printer dialog right after opening (cancel ends the job silently, before
    // anything is numbered), the Kestrano column names, the carrier of the host form's row.
    bool kestrano = false;
    // Ostrelin: the rural property chosen on the host form replaces the client's data.
    bool ruralProperty = false;
    // The new Ostrelin form: the items' IPI rate and value.
    bool itemIpi = false;

    QString mark;                   // the mark's text
    bool clientCodeInName = false;  // the name printed as the client's code, "- " and name
    std::vector<NotePlace> header;  // every form
    std::vector<FixedText> fixed;   // every form
    std::vector<NotePlace> foot;    // every form (the receipt stub's number)

    int startLine = 0;        // the line counter on the first form (advanced before each item)
    int restartLine = 0;      // the line counter after a form change
    int firstFormItems = 0;   // items of the first form when the note needs more than one
    int laterFormItems = 0;   // items of each later form
    int singleFormItems = 0;  // a note of up to this many items stays on one form
    int carryInColumn = 0;
    int carryOutColumn = 0;
    std::vector<ItemPlace> items;

    std::vector<int> remarkLines;  // fixed lines of the remark pieces; empty: after the items
    int remarksColumn = 0;

    std::vector<NotePlace> totals;     // the last form
    std::vector<FixedText> asterisks;  // every form but the last
};

const NumberingForm& ostrelinForm();
const NumberingForm& ostrelinNovoForm();
const NumberingForm& kestranoForm();

// Texts of the carry lines; the carried total follows them in money format.
QString numberingCarryOutText();
QString numberingCarryInText();

// The note's rural property as the Ostrelin layouts read it; parameter propriedade.
QStringList ruralPropertyStatement();
// The items; parameters sequencial_nota_entrada and UF (the recipient's state).
QStringList numberingItemStatement(const QString& comment, bool itemIpi);

}  // namespace trevalto::printing

// Notes printed on one pre-printed form: the header block, the amount in words, the instalments,
// the items with the remarks right after them up to the form's line limit, the totals, carrier
// and volume blocks and the receipt stub, then SETUP once per component, FECHAR and the printed
// mark.  A note with more item and remark lines than the form holds is refused.
#pragma once

#include <QString>
#include <vector>

#include "printing/NoteBlocks.h"
#include "printing/NotePrintJob.h"
#include "printing/NoteStatements.h"

namespace trevalto::printing {

// The place of one instalment: its line and the columns of its title number, its due date and
// its value (money, padded to 10).
struct InstalmentPlace {
    int line = 0;
    int numberColumn = 0;
    int dateColumn = 0;
    int valueColumn = 0;
};

// The note total in words, in capitals without accents, cut into pieces of `width` characters
// printed on consecutive lines from `line`; at most `pieces` of them.
struct AmountInWords {
    int line = 0;  // 0: not printed
    int column = 0;
    int width = 80;
    int pieces = 1;
};

struct SingleForm {
    PageSettings page;
    HeaderStatementOptions header;
    ItemStatementOptions itemStatement;
    // Whether the instalment statement is sent (some forms send it and print nothing of it).
    bool sendsInstalments = true;
    // Program-number comment of the printed mark.
    QString markComment = QStringLiteral("/*PRG#7783*/");

    std::vector<NotePlace> headerBlock;
    AmountInWords amount;
    // One place per instalment printed, in the order the statement returns them; the
    // instalments beyond the places are not printed.
    std::vector<InstalmentPlace> instalments;
    // The instalment lines count from the line of the amount's last piece (its first line when
    // there is none): an instalment goes to that line plus its place's line.
    bool instalmentsFollowAmount = false;

    int firstItemLine = 33;
    std::vector<ItemPlace> items;
    // The remarks joined into one line, in pieces right after the last item.
    int remarksColumn = 11;
    int remarksWidth = 80;
    int remarkPieces = 3;
    // Item and remark lines together.
    int lineLimit = 20;

    // Totals, carrier, volumes and the receipt stub's values.
    std::vector<NotePlace> totals;
    // The items listed again on the receipt stub, one a line from this line (0: not listed);
    // not counted against the line limit.
    int stubItemsLine = 0;
    std::vector<ItemPlace> stubItems;
};

// Prints the note on the form: statements, page settings, ABRIR, every block, NOVA PÁGINA, SETUP
// once per component, FECHAR, printed mark.  A note without header row prints nothing (the report
// is abandoned when the job ends); a note over the line limit is refused.
void printSingleForm(NotePrintJob& job, const SingleForm& form);

}  // namespace trevalto::printing

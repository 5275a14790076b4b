// Notes printed on one pre-printed form: the header block, the amount in words, the instalments,
// the items with the remarks right after them up to the form's line limit, the totals, carrier
// and volume blocks and the receipt stub, then SETUP once per component, FECHAR and the printed
// mark.  A note with more item and remark lines than the form holds is refused.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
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

// How a form prints the instalments.
enum class InstalmentLayout {
    Places,   // one place per instalment (`instalments`)
    Flowing,  // each "title  due date  value" after the previous one along the line while it has
              // room, then on the next line from its first column (`flow`)
    OneLine,  // all of them as one text, "title - due date - value" each, nothing between two
              // instalments (`oneLine`)
};

// Instalments flowing along lines of `width` columns from line `line`, column 1, with `gap`
// blanks between two instalments of a line.
struct InstalmentFlow {
    int line = 0;
    int width = 0;
    int gap = 0;
};

// Where a form prints the remarks.
enum class RemarkLayout {
    AfterItems,          // joined into one line, in pieces right after the last item
    FixedLines,          // joined into one line, one piece at each of `remarkLines`, the last
                         // piece trimmed
    FixedLinesAsStored,  // the text as stored (line breaks kept), likewise at `remarkLines`
};

// A place where flowing texts go.
struct FlowPlace {
    int line = 0;
    int column = 0;
    QString text;
};
// Texts flowing from `line`, column 1: each after the previous one with `gap` blanks between,
// while its column plus its length does not exceed `width`; else at column 1 of the next line.
std::vector<FlowPlace> flowTexts(const QStringList& texts, int line, int width, int gap);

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
    InstalmentLayout instalmentLayout = InstalmentLayout::Places;
    InstalmentFlow flow;  // InstalmentLayout::Flowing
    At oneLine;           // InstalmentLayout::OneLine

    int firstItemLine = 33;
    std::vector<ItemPlace> items;
    // The remarks joined into one line, in pieces right after the last item.
    int remarksColumn = 11;
    int remarksWidth = 80;
    int remarkPieces = 3;
    RemarkLayout remarkLayout = RemarkLayout::AfterItems;
    std::vector<int> remarkLines;  // RemarkLayout::FixedLines and FixedLinesAsStored
    // Item and remark lines together (remarks after the items), or item lines only (also
    // whenever the remarks are at fixed lines).
    int lineLimit = 20;
    bool limitCountsRemarks = true;

    // Totals, carrier, volumes and the receipt stub's values.
    std::vector<NotePlace> totals;
    // The items listed again on the receipt stub, one a line from this line (0: not listed);
    // not counted against the line limit.
    int stubItemsLine = 0;
    std::vector<ItemPlace> stubItems;

    // Statements of the form's own, sent before the report is opened, giving places printed
    // with the header block (a mark that depends on the company's parameters, say).
    std::function<std::vector<NotePlace>(NotePrintJob& job, const db::Query& header)> extraPlaces;
    // The printer dialog right after opening, at every job (besides the one of setupOnce at the
    // end); cancelling it ends the job silently, nothing printed, nothing marked.
    bool setupAtOpening = false;
};

// Prints the note on the form: statements, page settings, ABRIR, every block, NOVA PÁGINA, SETUP
// once per component, FECHAR, printed mark.  A note without header row prints nothing (the report
// is abandoned when the job ends); a note over the line limit is refused.
void printSingleForm(NotePrintJob& job, const SingleForm& form);

}  // namespace trevalto::printing

/*
 * Prints one note across as many continuous forms as its items need. The header block, together
 * with the form's optional everyForm extra, is printed on every form and resets the line and used
 * counters. When a form fills, a carry-out line with the running total, the asterisk fill and a
 * new page are followed by the header block again and a carry-in line. The remarks, wrapped at
 * remarksWidth, follow the last item, and the totals go on the last form only.
 */
#include "printing/ContinuousForm.h"

#include "database/SharedRoutines.h"
#include "platform/db/Query.h"
#include "printing/NoteStatements.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

// Both carry texts end in padding so that the amount appended after them lines up at the same
// place.
QString carryOutText() { return QStringLiteral("A TRANSPORTAR....           "); }
QString carryInText() { return QStringLiteral("DE TRANSPORTE....           "); }

void printContinuous(NotePrintJob& job, const ContinuousForm& form) {
    job.writeSettings(form.page);
    job.openReport();
    bool printed = false;  // every block of the note was placed
    // The flag is set only at the end of this lambda, so an empty header or any failure inside it
    // leaves the note unmarked.
    job.runThenClose([&] {
        db::Query& header = job.open(headerStatement(
            {.route = HeaderRoute::Cliente, .comment = form.comment, .singleLine = true}));
        if (header.isEmpty()) return;
        const NoteTexts texts = NoteTexts::fromHeader(header);

        int line = 0;  // line counter
        int used = 0;  // item lines used on the current form
        auto printHeaderBlock = [&] {
            print(job, texts, form.headerBlock);
            if (form.everyForm) form.everyForm(job, header);
            line = form.startLine;
            used = 0;
        };
        printHeaderBlock();

        const QString remarks =
            database::TextoEmLinha(header.fieldByName(QStringLiteral("OBSERVACOES")).asString());
        // Rounds up: 131 characters at a width of 130 give (131+129)/130 = 2 lines; empty remarks
        // give 0.
        const int remarkLines = int((remarks.size() + form.remarksWidth - 1) / form.remarksWidth);

        db::Query& items = job.open(itemStatement({.comment = form.comment, .countItems = true}));
        double carried = 0;  // total of the items already printed
        int position = 0;
        for (items.first(); !items.eof(); items.next()) {
            const NoteItem item = NoteItem::fromRow(items);
            ++position;
            ++line;
            ++used;
            const bool last = position == item.count;
            // The last item also reserves room for the remarks. With a capacity of 24 and 3 remark
            // lines, a last item at used 22 moves to a new form.
            if (used > form.capacity || (last && used + remarkLines > form.capacity)) {
                // The carry-out goes on the line the item would have taken, and carried does not
                // yet include that item.
                job.print(line, form.carryColumn, carryOutText() + FormatMoney(carried));
                job.print(form.asterisks);
                job.newPage();
                printHeaderBlock();
                ++line;
                job.print(line, form.carryColumn, carryInText() + FormatMoney(carried));
                // Counts the carry-in line and the item that is about to be printed. After
                // startLine 27, the carry-in is on 28 and the item on 29.
                used = 2;
                ++line;
            }
            print(job, line, item, form.items);
            carried += item.total;
        }

        // Takes width-sized slices and stops at the first slice that is blank, so trailing spaces
        // print no empty line.
        for (QString rest = remarks; !rest.trimmed().isEmpty();
             rest = rest.mid(form.remarksWidth)) {
            ++line;
            job.print(line, form.remarksColumn, rest.left(form.remarksWidth));
        }

        print(job, texts, form.totals);
        printed = true;
    });
    // Only a note whose output was made is marked: a missing queue or a device that fails
    // leaves it unmarked, to be printed again.
    if (printed) job.markPrinted();
}

}  // namespace trevalto::printing

/*
 * Prints one note on a pre-printed form described by a SingleForm, driving a NotePrintJob through
 * a fixed order of steps. It opens the header, optional instalment and extra statements, writes
 * the page settings and opens the report, and prints the header block, the amount in words, the
 * instalments in one of three layouts, the items, the remarks, the totals and the stub items. A
 * single running line counter carries from the items into the remarks and then into the line-limit
 * check. The job then ends with a new page, one SETUP, the close and the printed mark, in that
 * order. flowTexts computes the places for the flowing instalment layout.
 */
#include "printing/SingleForm.h"

#include "platform/db/Query.h"
#include "platform/ui/SilentAbort.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

namespace {

// One instalment as title number, due date and formatted value, joined by the given separator; the
// flowing layout uses two blanks and the one-line layout uses " - ".
QString instalmentText(const db::Query& instalments, const QString& separator) {
    return instalments.fieldByName(QStringLiteral("NUMERO_TITULO")).asString() + separator +
           instalments.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asString() + separator +
           FormatMoney(instalments.fieldByName(QStringLiteral("VALOR")).asFloat());
}

}  // namespace

std::vector<FlowPlace> flowTexts(const QStringList& texts, int line, int width, int gap) {
    std::vector<FlowPlace> places;
    int column = 1;
    for (const QString& text : texts) {
        if (!places.empty()) {
            const FlowPlace& previous = places.back();
            // The next column is measured from the previous place, which after a wrap starts at
            // column 1 of the new line.
            column = previous.column + int(previous.text.size()) + gap;
            if (column + int(text.size()) > width) {
                ++line;
                column = 1;
            }
        }
        places.push_back({line, column, text});
    }
    return places;
}

void printSingleForm(NotePrintJob& job, const SingleForm& form) {
    db::Query& header = job.open(headerStatement(form.header));
    // When the form does not send the instalment statement, the pointer stays null and all three
    // instalment branches below are skipped.
    db::Query* instalments = form.sendsInstalments ? &job.open(instalmentStatement()) : nullptr;
    // The extra statements run before the report is opened, and their places are printed together
    // with the header block.
    const std::vector<NotePlace> extra =
        form.extraPlaces ? form.extraPlaces(job, header) : std::vector<NotePlace>();

    job.writeSettings(form.page);
    job.openReport();
    // Cancelling the dialog abandons the report: the job ends there.
    if (form.setupAtOpening && !job.report().Setup()) throw ui::SilentAbort();
    // Without a header row there is nothing to print; the report is abandoned on the way out.
    if (header.isEmpty()) return;

    const NoteTexts texts = NoteTexts::fromHeader(header);
    print(job, texts, extra);
    print(job, texts, form.headerBlock);

    // Starts at amount.line, so it stays 0 when no amount is printed and stays amount.line when
    // the amount yields no pieces.
    int last = form.amount.line;  // line of the amount's last piece
    if (form.amount.line > 0) {
        const QStringList pieces =
            amountInWordsPieces(header.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat(),
                                form.amount.width, form.amount.pieces);
        for (int i = 0; i < pieces.size(); ++i) {
            last = form.amount.line + i;
            job.print(last, form.amount.column, pieces[i]);
        }
    }

    if (instalments && form.instalmentLayout == InstalmentLayout::Flowing) {
        QStringList all;
        for (instalments->first(); !instalments->eof(); instalments->next())
            all << instalmentText(*instalments, QStringLiteral("  "));
        for (const FlowPlace& p : flowTexts(all, form.flow.line, form.flow.width, form.flow.gap))
            job.print(p.line, p.column, p.text);
    } else if (instalments && form.instalmentLayout == InstalmentLayout::OneLine) {
        QString all;
        for (instalments->first(); !instalments->eof(); instalments->next())
            all += instalmentText(*instalments, QStringLiteral(" - "));
        job.print(form.oneLine, all);
    } else if (instalments) {
        const int base = form.instalmentsFollowAmount ? last : 0;
        size_t n = 0;
        // Stops at whichever runs out first, the statement's rows or the form's places.
        for (instalments->first(); !instalments->eof() && n < form.instalments.size();
             instalments->next(), ++n) {
            const InstalmentPlace& at = form.instalments[n];
            const int line = base + at.line;
            job.print(line, at.numberColumn,
                      instalments->fieldByName(QStringLiteral("NUMERO_TITULO")).asString());
            job.print(line, at.dateColumn,
                      instalments->fieldByName(QStringLiteral("DATA_VENCIMENTO")).asString());
            job.print(
                line, at.valueColumn,
                PadLeftTrim(
                    FormatMoney(instalments->fieldByName(QStringLiteral("VALOR")).asFloat()), 10));
        }
    }

    db::Query& items = job.open(itemStatement(form.itemStatement));
    // Starts one line before the first item because the loop increments before printing, so the
    // first item lands on firstItemLine.
    int line = form.firstItemLine - 1;
    for (items.first(); !items.eof(); items.next()) {
        ++line;
        print(job, line, NoteItem::fromRow(items), form.items);
    }

    const QString remarks = header.fieldByName(QStringLiteral("OBSERVACOES")).asString();
    if (form.remarkLayout == RemarkLayout::AfterItems) {
        // Puts the first remark piece on the line after the last item, or on firstItemLine when
        // there are no items; after the loop, line is one past the last piece.
        ++line;
        for (const QString& piece : remarkPieces(remarks, form.remarksWidth, form.remarkPieces)) {
            job.print(line, form.remarksColumn, piece);
            ++line;
        }
    } else {
        const int lines = int(form.remarkLines.size());
        const QStringList pieces = form.remarkLayout == RemarkLayout::FixedLines
                                       ? remarkPieces(remarks, form.remarksWidth, lines)
                                       : cutPieces(remarks, form.remarksWidth, lines);
        // Only the piece on the last of remarkLines is trimmed, so the last piece stays as it is
        // when there are fewer pieces than lines.
        for (int i = 0; i < pieces.size(); ++i)
            job.print(form.remarkLines[size_t(i)], form.remarksColumn,
                      i + 1 == lines ? pieces[i].trimmed() : pieces[i]);
    }
    const bool remarkLinesCount =
        form.limitCountsRemarks && form.remarkLayout == RemarkLayout::AfterItems;
    // Example: items start on 22, with 3 items on 22–24 and 2 remark pieces on 25–26, so line ends
    // at 27 and 27−22 counts 5 lines; otherwise only the item rows count.
    job.enforceLineLimit(remarkLinesCount ? line - form.firstItemLine : items.recordCount(),
                         form.lineLimit);

    print(job, texts, form.totals);

    // The item statement is walked again from its first row for the stub, and these lines are not
    // counted against the limit.
    if (form.stubItemsLine > 0) {
        line = form.stubItemsLine;
        for (items.first(); !items.eof(); items.next(), ++line)
            print(job, line, NoteItem::fromRow(items), form.stubItems);
    }

    // The new page, SETUP, close and mark run in this order only after everything has been
    // printed.
    job.newPage();
    job.setupOnce();
    job.closeReport();
    job.markPrinted(form.markComment);
}

}  // namespace trevalto::printing

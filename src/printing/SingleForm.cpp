#include "printing/SingleForm.h"

#include "platform/db/Query.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

void printSingleForm(NotePrintJob& job, const SingleForm& form) {
    db::Query& header = job.open(headerStatement(form.header));
    db::Query* instalments = form.sendsInstalments ? &job.open(instalmentStatement()) : nullptr;

    job.writeSettings(form.page);
    job.openReport();
    // Without a header row there is nothing to print; the report is abandoned on the way out.
    if (header.isEmpty()) return;

    const NoteTexts texts = NoteTexts::fromHeader(header);
    print(job, texts, form.headerBlock);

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

    if (instalments) {
        const int base = form.instalmentsFollowAmount ? last : 0;
        size_t n = 0;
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
    int line = form.firstItemLine - 1;
    for (items.first(); !items.eof(); items.next()) {
        ++line;
        print(job, line, NoteItem::fromRow(items), form.items);
    }

    ++line;
    for (const QString& piece :
         remarkPieces(header.fieldByName(QStringLiteral("OBSERVACOES")).asString(),
                      form.remarksWidth, form.remarkPieces)) {
        job.print(line, form.remarksColumn, piece);
        ++line;
    }
    job.enforceLineLimit(line - form.firstItemLine, form.lineLimit);

    print(job, texts, form.totals);

    if (form.stubItemsLine > 0) {
        line = form.stubItemsLine;
        for (items.first(); !items.eof(); items.next(), ++line)
            print(job, line, NoteItem::fromRow(items), form.stubItems);
    }

    job.newPage();
    job.setupOnce();
    job.closeReport();
    job.markPrinted(form.markComment);
}

}  // namespace trevalto::printing

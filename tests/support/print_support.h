// Test support for the note print jobs: a report component as a host keeps it, whose closed
// reports are captured instead of printed, and the pages of a captured report as plain text.
#pragma once

#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "platform/report/GridReport.h"
#include "printing/NotePrintJob.h"

struct pg_conn;

namespace trevalto::test {

// One output page of a report as plain text (every text at its column of the default-pitch grid).
struct PrintedPage {
    std::vector<QString> lines;  // line 1 first

    // The line's text (empty beyond the last line).
    QString line(int number) const;
    // `length` characters of a line from a column (1-based), blanks beyond its end.
    QString at(int line, int column, int length) const;
    // The line's text from a column to its end.
    QString from(int line, int column) const;
};

std::vector<PrintedPage> plainTextPages(const report::GridDocument& document);

// A report component kept across print jobs.  FECHAR hands the report to a capture instead of a
// printer; SETUP answers OK and is counted; the component's refusals are recorded.
class CapturingReport {
public:
    CapturingReport();

    report::GridReport report;
    std::vector<report::GridDocument> outputs;  // every report output, in order
    std::vector<std::string> refusals;          // the component's error texts
    int setups = 0;                             // SETUP dialogs shown

    // The pages of the last output (fails the test when nothing was output).
    std::vector<PrintedPage> lastPages() const;
};

// Runs a layout routine as an export does: true when the job ran to its end, false when it ended
// with the silent abort (a refused note, a delegation, a cancelled set-up).
bool printNote(printing::LayoutRoutine layout, CapturingReport& report, double key,
               void* owner = nullptr);

// The note's printed mark (USO_INTERNO), "-" when it has none.
QString printedMark(pg_conn* conn, double key);

}  // namespace trevalto::test

// Failures of print tests show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

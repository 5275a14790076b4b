/*
 * Captures report output for the print tests instead of printing it. CapturingReport routes its
 * GridReport's preview, setup, error and message hooks into its own members. printNote runs a
 * layout routine against that report and turns the silent abort into false. plainTextPages renders
 * a captured document as plain text and cuts it at form feeds into PrintedPage lines, which line,
 * at and from read by 1-based line and column.
 */
#include "support/print_support.h"

#include "platform/ui/SilentAbort.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/report/PlainTextRenderer.h"

namespace trevalto::test {

// Only SilentAbort is caught here; any other exception from the layout routine reaches the test.
bool printNote(printing::LayoutRoutine layout, CapturingReport& report, double key, void* owner) {
    try {
        layout(owner, report.report, key);
        return true;
    } catch (const ui::SilentAbort&) {
        return false;
    }
}

QString printedMark(pg_conn* conn, double key) {
    return scalar(conn, QStringLiteral("select coalesce(uso_interno, '-') from quelt_mat.nota_entrada "
                                       "where sequencial_nota_entrada = %1")
                            .arg(key));
}

QString PrintedPage::line(int number) const {
    if (number < 1 || number > int(lines.size())) return {};
    return lines[size_t(number - 1)];
}

// Example: on line "abcdefgh", at(n, 5, 4) gives "efgh"; on line "ab" it gives four blanks, since
// mid past the end is empty and leftJustified pads it to the length.
QString PrintedPage::at(int number, int column, int length) const {
    return line(number).mid(column - 1, length).leftJustified(length, QLatin1Char(' '));
}

QString PrintedPage::from(int number, int column) const { return line(number).mid(column - 1); }

std::vector<PrintedPage> plainTextPages(const report::GridDocument& document) {
    std::vector<PrintedPage> pages;
    const QString text = QString::fromStdString(report::renderPlainText(document));
    if (text.isEmpty()) return pages;
    for (const QString& page : text.split(QLatin1Char('\f'))) {
        PrintedPage p;
        QStringList lines = page.split(QLatin1Char('\n'));
        // Only the empty piece after a trailing newline is dropped. A text that ends in a form
        // feed still yields a last page with no lines.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        p.lines.assign(lines.begin(), lines.end());
        pages.push_back(std::move(p));
    }
    return pages;
}

CapturingReport::CapturingReport() {
    report::OutputChoice preview;
    preview.visualizar = true;
    report.setEscolha(preview);
    // The hooks capture this, so the object has to stay where it was built for as long as the
    // report runs.
    report.setPreviewFunction([this](const report::GridDocument& d) { outputs.push_back(d); });
    report.setSetupFunction([this](const report::SetupContext& c) {
        // Answers the setup dialog with the choice it already holds, so the preview output set in
        // the constructor stays in force.
        ++setups;
        return std::optional<report::OutputChoice>(c.atual);
    });
    report.SetOnErro([this](const std::string& m) { refusals.push_back(m); });
    report.setMessageFunction([this](const std::string& m) { refusals.push_back(m); });
}

std::vector<PrintedPage> CapturingReport::lastPages() const {
    // ADD_FAILURE does not stop the test, so an empty page list is returned for the caller to go
    // on with.
    if (outputs.empty()) {
        ADD_FAILURE() << "nothing was output";
        return {};
    }
    return plainTextPages(outputs.back());
}

}  // namespace trevalto::test

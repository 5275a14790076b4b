/*
 * Lays each page's cells onto lines of UTF-32 text at their 1-based line and column, with a later
 * cell overwriting an earlier one. It then trims trailing blanks and trailing empty lines.
 * renderPlainText encodes those lines as UTF-8, ends each with "\n", and puts a form feed before
 * every page after the first.
 */
#include "platform/report/PlainTextRenderer.h"

#include <algorithm>

namespace trevalto::report {

std::vector<std::u32string> renderPageLines(const Page& page) {
    int lastLine = 0;
    for (const Cell& cell : page.cells) lastLine = std::max(lastLine, cell.linha);
    std::vector<std::u32string> lines(static_cast<size_t>(lastLine));
    for (const Cell& cell : page.cells) {
        const std::u32string text = decodeUtf8(cell.texto);
        if (text.empty()) continue;
        std::u32string& line = lines[static_cast<size_t>(cell.linha - 1)];
        const size_t start = static_cast<size_t>(cell.coluna - 1);
        // A line grows only as far as the text reaches, padded with blanks: "ab" at column 5 on an
        // empty line makes it "    ab", six characters.
        if (line.size() < start + text.size()) line.resize(start + text.size(), U' ');
        std::copy(text.begin(), text.end(), line.begin() + static_cast<std::ptrdiff_t>(start));
    }
    for (std::u32string& line : lines) {
        const size_t end = line.find_last_not_of(U' ');
        line.resize(end == std::u32string::npos ? 0 : end + 1);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string renderPlainText(const GridDocument& document) {
    std::string out;
    const int count = document.outputPageCount();
    for (int i = 0; i < count; ++i) {
        // The form feed separates pages; none leads the first page or follows the last.
        if (i > 0) out.push_back('\f');
        for (const std::u32string& line : renderPageLines(document.pages[static_cast<size_t>(i)])) {
            for (char32_t cp : line) appendUtf8(out, cp);
            out.push_back('\n');
        }
    }
    return out;
}

}  // namespace trevalto::report

// Checks of a printed form: texts expected at their (line, column), attributes of a cell.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "platform/report/GridDocument.h"
#include "support/print_support.h"

namespace trevalto::test {

struct Expected {
    int line;
    int column;
    QString text;
};

// Every expected text at its place of the page (the page's own text there, as long as the
// expected one).
inline void expectPlaced(const PrintedPage& page, const std::vector<Expected>& expected,
                         const char* what = "") {
    for (const Expected& e : expected)
        EXPECT_EQ(page.at(e.line, e.column, int(e.text.size())), e.text)
            << what << " line " << e.line << ", column " << e.column << ": "
            << page.line(e.line).toStdString();
}

// The attribute set of the cell placed at (line, column) of a page; -1 when none was placed.
inline int attributesAt(const report::GridDocument& document, size_t page, int line, int column) {
    if (page >= document.pages.size()) return -1;
    for (const auto& c : document.pages[page].cells)
        if (c.linha == line && c.coluna == column) return c.atributos;
    return -1;
}

// The text of the cell placed at (line, column) of a page (what the layout sent there, whatever
// a later text printed over it); empty when none was placed.
inline QString cellAt(const report::GridDocument& document, size_t page, int line, int column) {
    if (page >= document.pages.size()) return {};
    for (const auto& c : document.pages[page].cells)
        if (c.linha == line && c.coluna == column) return QString::fromStdString(c.texto);
    return {};
}

}  // namespace trevalto::test

// The Irvesca layout: one form of 66 lines, the supplier from the note's supplier record, the
// instalments flowing along the lines, at most 13 item and remark lines.
#pragma once

#include <trevalto/text_report.h>

#include <QString>
#include <QStringList>
#include <vector>

namespace trevalto::printing {

// Behind ex_ImpressaoNotaEntradaIrvesca.
void ImpressaoNotaEntradaIrvesca(void* owner, TextReport& report, double nota);

// Where flowing texts go: each after the previous one on the same line while the line has room,
// else at the first column of the next line.
struct FlowPlace {
    int line = 0;
    int column = 0;
    QString text;
};
// Texts flowing from `line`, column 1, on lines of `width` columns, with `gap` blanks between
// two texts of one line.
std::vector<FlowPlace> flowTexts(const QStringList& texts, int line, int width, int gap);

}  // namespace trevalto::printing

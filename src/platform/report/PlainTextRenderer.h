// Plain-text rendering of a grid report: every text at its column of the default-pitch grid,
// attributes ignored, a later text overwriting an earlier one where they overlap.
#pragma once

#include <string>

#include "platform/report/GridDocument.h"

namespace trevalto::report {

// Each output page as its lines up to the last line that holds a text, every line ending in
// "\n" and trimmed of trailing blanks; pages separated by a form feed ("\f").  UTF-8.
std::string renderPlainText(const GridDocument& document);

// The lines of one page, as above (without line ends).
std::vector<std::u32string> renderPageLines(const Page& page);

}  // namespace trevalto::report

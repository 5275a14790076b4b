/*
 * Implements the grid types' page, document and text helpers. It finds whether a page holds
 * visible text, counts the pages worth output and cuts a page range, which relies on that count so
 * trailing blank pages never reach a range. It also maps attribute bits to a pitch and a pitch to
 * its character width, and converts between UTF-8 and code points, turning malformed input into
 * U+FFFD.
 */
#include "platform/report/GridDocument.h"

#include <algorithm>

namespace trevalto::report {

// A page with no cells, or whose texts are all empty or all blanks, counts as empty; only ' ' is
// treated as blank.
bool Page::empty() const {
    return std::none_of(cells.begin(), cells.end(), [](const Cell& cell) {
        return cell.texto.find_first_not_of(' ') != std::string::npos;
    });
}

// Scans back from the last page and returns the 1-based number of the last page with text: pages
// [text, blank, text, blank] give 3, no pages or all blank give 0; blank pages between texts are
// kept.
int GridDocument::outputPageCount() const {
    for (int i = static_cast<int>(pages.size()); i > 0; --i) {
        if (!pages[static_cast<size_t>(i - 1)].empty()) return i;
    }
    return 0;
}

GridDocument GridDocument::pageRange(int from, int to) const {
    GridDocument result;
    result.settings = settings;
    const int count = outputPageCount();
    const int first = std::max(from, 1);
    // from below 1 becomes 1, and to <= 0 or past the count becomes the count; with 4 output
    // pages, pageRange(0, 9) copies pages 1..4, and pageRange(3, 2) copies none but keeps the
    // settings.
    const int last = (to <= 0) ? count : std::min(to, count);
    for (int i = first; i <= last; ++i) result.pages.push_back(pages[static_cast<size_t>(i - 1)]);
    return result;
}

Fonte pitchOf(int atributos, Fonte padrao) {
    // The tests run in this fixed order, so when several pitch bits are set the first one tested
    // wins.
    if (atributos & TextReport::Comp10) return Fonte::S10cpp;
    if (atributos & TextReport::Comp12) return Fonte::S12cpp;
    if (atributos & TextReport::Comp17) return Fonte::S17cpp;
    if (atributos & TextReport::Comp20) return Fonte::S20cpp;
    if (atributos & TextReport::Comp15) return Fonte::S15cpp;
    return padrao;
}

int charWidth120(Fonte fonte) {
    // Widths in 1/120 inch: 10 cpi is 12 units, condensed is 7 units (120/7, about 17.14 cpi); a
    // value outside the switch falls back to 12.
    switch (fonte) {
        case Fonte::S05cpp:
            return 24;
        case Fonte::S10cpp:
            return 12;
        case Fonte::S12cpp:
            return 10;
        case Fonte::S17cpp:
            return 7;
        case Fonte::S20cpp:
            return 6;
        case Fonte::S15cpp:
            return 8;
    }
    return 12;
}

// S12cpp gives 120/10 = 12.0, S15cpp gives 120/8 = 15.0.
double cpiOf(Fonte fonte) { return 120.0 / charWidth120(fonte); }

// Every value other than Oito gives 6.
int linesPerInch(Lpp lpp) { return lpp == Lpp::Oito ? 8 : 6; }

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            out.push_back(c);
            ++p;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        // Too few bytes left for the sequence: one U+FFFD is appended and decoding stops, so
        // "\xE2\x82" at the end (end - p = 2, extra = 2) yields a single U+FFFD.
        if (end - p <= extra) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Rejects overlong forms (C0 80 decodes to 0, below 0x80), surrogates and values past
        // U+10FFFF; on failure only the lead byte is skipped, so the following bytes are retried
        // as sequences of their own.
        const char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        out.push_back(cp);
        p += extra + 1;
    }
    return out;
}

// The byte count follows the code point's range; U+00E9 gives 0xC0|3 = C3 and 0x80|0x29 = A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) appendUtf8(out, cp);
    return out;
}

// Works byte by byte, so every byte of a multi-byte UTF-8 sequence (all 0x80 or above) is kept and
// the length never changes.
std::string withoutControlCharacters(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    return out;
}

}  // namespace trevalto::report

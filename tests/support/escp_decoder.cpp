/*
 * Reads ESC/P bytes back into a grid document. decodeEscP walks the stream one byte at a time,
 * keeping the printer's pitch, condensed, expanded, bold, italic and underline state and the
 * current line. Each ESC $ absolute position opens a cell, whose column is computed from the width
 * of the default pitch. Printable bytes are appended to the open cell, and an attribute change
 * after text closes it, so every cell carries one attribute set. printedAttributes reduces a
 * cell's intended attributes to the same form, so tests can compare the two directly.
 */
#include "support/escp_decoder.h"

#include <cmath>
#include <stdexcept>

namespace trevalto::testing {
namespace {

using report::Fonte;
using trevalto::TextReport;

// Reduces a base pitch plus condensed mode to one physical pitch bit: condensed 10 gives the 17
// bit, and condensed 12 gives the 20 bit. Any other base yields the 15 bit, whether condensed or
// not.
int pitchBit(int base, bool condensed) {
    if (base == 10) return condensed ? TextReport::Comp17 : TextReport::Comp10;
    if (base == 12) return condensed ? TextReport::Comp20 : TextReport::Comp12;
    return TextReport::Comp15;
}

// Width of a character of the default pitch in 1/120 inch, computed here on its own so a fault
// of the renderer's table is not repeated by the decoder.
double columnWidth60(Fonte padrao) {
    // For example, S12cpp gives 5 units per column, so ESC $ position 25 lands on column 6.
    switch (padrao) {
        case Fonte::S05cpp:
            return 60.0 / 5;
        case Fonte::S10cpp:
            return 60.0 / 10;
        case Fonte::S12cpp:
            return 60.0 / 12;
        case Fonte::S15cpp:
            return 60.0 / 15;
        case Fonte::S17cpp:
            return 60.0 * 7 / 120;  // condensed 10 cpi: 120/7 cpi
        case Fonte::S20cpp:
            return 60.0 / 20;
    }
    // A value outside the enum is treated like 10 cpi.
    return 6;
}

}  // namespace

int printedAttributes(int atributos, Fonte padrao, report::PrinterModel model) {
    // pitchOf resolves the effective pitch from the attributes and the default font.
    const Fonte pitch = report::pitchOf(atributos, padrao);
    int base = 10;
    bool condensed = false;
    bool expanded = (atributos & TextReport::Expandido) != 0;
    switch (pitch) {
        // 5 cpi is printed as 10 cpi expanded, whatever the Expandido bit says.
        case Fonte::S05cpp:
            expanded = true;
            break;
        case Fonte::S10cpp:
            break;
        case Fonte::S12cpp:
            base = 12;
            break;
        case Fonte::S15cpp:
            // On the 9-pin model, 15 cpi is printed as condensed 10, so the result carries the 17
            // bit, the same bit the decoder reports for SI after ESC P.
            if (model == report::PrinterModel::Agulhas9) {
                condensed = true;
            } else {
                base = 15;
            }
            break;
        case Fonte::S17cpp:
            condensed = true;
            break;
        // 20 cpi is condensed 12.
        case Fonte::S20cpp:
            base = 12;
            condensed = true;
            break;
    }
    int result = pitchBit(base, condensed);
    if (expanded) result |= TextReport::Expandido;
    // Only these three style bits pass through; any other bits of atributos are dropped.
    result |= atributos & (TextReport::Negrito | TextReport::Italico | TextReport::Sublinhado);
    return result;
}

DecodedEscP decodeEscP(const std::string& bytes, Fonte padrao, PitchCommand pitchCommand,
                       Positions positions) {
    // The first page and its lists exist before any byte is read. Every form feed appends to all
    // three, so pages, positions and verticalSteps keep the same indexes.
    DecodedEscP result;
    result.document.settings.fonte = padrao;
    result.document.pages.emplace_back();
    result.positions.emplace_back();
    result.verticalSteps.push_back(0);
    int base = 10;
    bool condensed = false, expanded = false, bold = false, italic = false, underline = false;
    // Lines are numbered from 1 and restart at 1 on each page.
    int line = 1;
    report::Cell* cell = nullptr;  // the cell receiving text, opened by ESC $
    bool cellHasText = false;

    auto endCell = [&] {
        cell = nullptr;
        cellHasText = false;
    };
    auto attributes = [&] {
        int value = pitchBit(base, condensed);
        if (expanded) value |= TextReport::Expandido;
        if (bold) value |= TextReport::Negrito;
        if (italic) value |= TextReport::Italico;
        if (underline) value |= TextReport::Sublinhado;
        return value;
    };
    auto need = [&](size_t at, size_t count) {
        if (at + count > bytes.size()) throw std::runtime_error("ESC/P truncado");
    };
    // A cell that has no text yet stays open, because its attributes are taken only when its first
    // character arrives. Styles set between ESC $ and the text therefore apply to that cell.
    auto attributeChange = [&] {
        if (cellHasText) endCell();
    };

    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i++]);
        switch (c) {
            // CR closes the cell without moving to a new line, so any text that follows needs
            // another ESC $.
            case 0x0D:
                endCell();
                continue;
            case 0x0A:
                endCell();
                ++line;
                continue;
            case 0x0C:
                endCell();
                ++result.formFeeds;
                result.document.pages.emplace_back();
                result.positions.emplace_back();
                result.verticalSteps.push_back(0);
                line = 1;
                continue;
            case 0x0F:
                attributeChange();
                condensed = true;
                continue;
            case 0x12:
                attributeChange();
                condensed = false;
                continue;
            case 0x1B:
                break;
            default:
                // Any other control byte, or DEL, is rejected rather than ignored.
                if (c < 0x20 || c == 0x7F) {
                    throw std::runtime_error("caractere de controle inesperado " +
                                             std::to_string(c));
                }
                if (cell == nullptr) throw std::runtime_error("texto sem posição absoluta");
                if (!cellHasText) cell->atributos = attributes();
                cellHasText = true;
                // Each byte is decoded as PC850 and appended as UTF-8.
                report::appendUtf8(cell->texto, report::decodePc850(c));
                continue;
        }
        // An ESC must be followed by a command byte.
        need(i, 1);
        const char command = bytes[i++];
        switch (command) {
            case '@':
                endCell();
                result.reset = true;
                base = 10;
                condensed = expanded = bold = italic = underline = false;
                break;
            // ESC R has one parameter byte, which is skipped.
            case 'R':
                need(i, 1);
                ++i;
                break;
            // ESC ( is followed by a letter and a two-byte little-endian length, then that many
            // bytes. Only ESC ( t with length 3 and first byte 1 records a code page, taken from
            // the second byte; every other form is skipped by its length.
            case '(': {
                need(i, 3);
                const char which = bytes[i];
                const size_t length = static_cast<unsigned char>(bytes[i + 1]) +
                                      256u * static_cast<unsigned char>(bytes[i + 2]);
                i += 3;
                need(i, length);
                if (which == 't' && length == 3 && bytes[i] == 1) {
                    result.codeTable1 = static_cast<unsigned char>(bytes[i + 1]);
                }
                i += length;
                break;
            }
            case 't':
                need(i, 1);
                result.selectedTable = bytes[i++];
                break;
            case '0':
                result.document.settings.lpp = report::Lpp::Oito;
                break;
            case 'J':
                // Paper advanced in the printer's steps; the carriage stays where it is.
                need(i, 1);
                endCell();
                // Advances add up per page, and a new page starts again at 0.
                result.verticalSteps.back() += static_cast<unsigned char>(bytes[i++]);
                break;
            case '2':
                result.document.settings.lpp = report::Lpp::Seis;
                break;
            case 'C':
                need(i, 1);
                // ESC C n sets the page length in lines.
                result.document.settings.linhas = static_cast<unsigned char>(bytes[i++]);
                break;
            // ESC P, ESC M and ESC g leave condensed mode as it was unless the decoder was told
            // that pitch commands end it.
            case 'P':
                attributeChange();
                base = 10;
                if (pitchCommand == PitchCommand::EndsCondensed) condensed = false;
                break;
            case 'M':
                attributeChange();
                base = 12;
                if (pitchCommand == PitchCommand::EndsCondensed) condensed = false;
                break;
            case 'g':
                attributeChange();
                base = 15;
                if (pitchCommand == PitchCommand::EndsCondensed) condensed = false;
                break;
            case 'W':
                need(i, 1);
                attributeChange();
                // Only the low bit counts, so both 1 and the character '1' (0x31) turn expanded
                // mode on.
                expanded = (bytes[i++] & 1) != 0;
                break;
            case 'E':
                attributeChange();
                bold = true;
                break;
            case 'F':
                attributeChange();
                bold = false;
                break;
            case '4':
                attributeChange();
                italic = true;
                break;
            case '5':
                attributeChange();
                italic = false;
                break;
            case '-':
                need(i, 1);
                attributeChange();
                underline = (bytes[i++] & 1) != 0;
                break;
            // The position is nL + 256 * nH. With S10cpp, each column is 6 units wide, so 66 gives
            // column 12. Position 68 rounds to the same column, but it is 2 units off the grid, so
            // under OnGrid it throws.
            case '$': {
                need(i, 2);
                const int position = static_cast<unsigned char>(bytes[i]) +
                                     256 * static_cast<unsigned char>(bytes[i + 1]);
                i += 2;
                const double width = columnWidth60(padrao);
                const int column = static_cast<int>(std::lround(position / width)) + 1;
                if (positions == Positions::OnGrid &&
                    std::fabs(position - (column - 1) * width) > 0.5) {
                    throw std::runtime_error("posição " + std::to_string(position) +
                                             " fora da grade");
                }
                auto& page = result.document.pages.back();
                // The attributes stay 0 until the first character sets them.
                page.cells.push_back(report::Cell{line, column, 0, {}});
                result.positions.back().push_back(position);
                // The pointer is taken after the push_back, so a reallocation of cells cannot
                // leave it dangling.
                cell = &page.cells.back();
                cellHasText = false;
                break;
            }
            default:
                throw std::runtime_error(std::string("comando ESC desconhecido: ") + command);
        }
    }
    // Cells opened without text are not texts.
    for (size_t p = 0; p < result.document.pages.size(); ++p) {
        auto& cells = result.document.pages[p].cells;
        auto& at = result.positions[p];
        size_t kept = 0;
        // Compacting in place keeps the order, and the same moves applied to positions keep at[k]
        // matched to cells[k].
        for (size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].texto.empty()) continue;
            cells[kept] = cells[c];
            at[kept] = at[c];
            ++kept;
        }
        cells.resize(kept);
        at.resize(kept);
    }
    return result;
}

}  // namespace trevalto::testing

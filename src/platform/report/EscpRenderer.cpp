/*
 * Turns a GridDocument into the byte stream of an ESC/P printer: a set-up sequence, then, for each
 * output page, its cells in line order. Each cell is placed with line feeds and an absolute
 * horizontal position; its pitch and style are switched only when they differ from what was last
 * sent, and its text is converted from UTF-8 to code page 850. From a given page on, a calibration
 * shifts the printed lines and columns and adds fine steps. A cell that the calibration would take
 * above the sheet, onto the next form or left of the margin stops the output with a PrintError.
 * fitsOnForm repeats the same placement tests without producing output, and columnPosition60
 * serves both.
 */
#include "platform/report/EscpRenderer.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>

#include "platform/report/ReportOutput.h"

namespace trevalto::report {
namespace {

constexpr char ESC = 0x1B;

// Upper half (0x80-0xFF) of code page 850.
constexpr std::array<char16_t, 128> kPc850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Reverse of kPc850High, built on the first call and kept afterwards: each code point of the upper
// half maps to its byte, 0x80 plus its index in the array.
const std::unordered_map<char32_t, unsigned char>& pc850Encoding() {
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> map;
        for (size_t i = 0; i < kPc850High.size(); ++i) {
            map.emplace(kPc850High[i], static_cast<unsigned char>(0x80 + i));
        }
        return map;
    }();
    return table;
}

// What the printer is set to; -1 fields are unknown and always re-sent.
struct PrinterState {
    int base = -1;  // 10, 12 or 15
    // Once a command has been sent, each flag holds 0 or 1. setFlag compares the flag with the
    // wanted value as an int, so -1 matches neither and forces the first command for each flag.
    int condensed = -1;
    int expanded = -1;
    int bold = -1;
    int italic = -1;
    int underline = -1;
};

// The printer settings one grid pitch needs: a base pitch of 10, 12 or 15 characters per inch,
// with the condensed and expanded modes on top of it.
struct Target {
    int base;
    bool condensed;
    bool expanded;
};

// Pitches without a base command of their own are built by condensing a base pitch. 15 cpi is a
// base pitch except on 9-pin printers, where it is sent as condensed 10. S05cpp is always expanded
// 10, whatever the expanded attribute says.
Target targetFor(Fonte pitch, bool expandido, PrinterModel model) {
    switch (pitch) {
        case Fonte::S05cpp:
            return {10, false, true};
        case Fonte::S10cpp:
            return {10, false, expandido};
        case Fonte::S12cpp:
            return {12, false, expandido};
        case Fonte::S15cpp:
            if (model == PrinterModel::Agulhas9) return {10, true, expandido};
            return {15, false, expandido};
        case Fonte::S17cpp:
            return {10, true, expandido};
        case Fonte::S20cpp:
            return {12, true, expandido};
    }
    // A value outside the listed enumerators falls back to 10 cpi, expanded only if the attribute
    // asks for it.
    return {10, false, expandido};
}

// Sends the on or off command only when the printer is not known to be in the wanted state
// already, then records the new state.
void setFlag(std::string& out, int& current, bool wanted, std::string_view on,
             std::string_view off) {
    if (current == static_cast<int>(wanted)) return;
    out.append(wanted ? on : off);
    current = wanted;
}

void applyAttributes(std::string& out, PrinterState& state, const Cell& cell, Fonte padrao,
                     PrinterModel model) {
    const Target target = targetFor(pitchOf(cell.atributos, padrao),
                                    (cell.atributos & TextReport::Expandido) != 0, model);
    // ESC P, ESC M and ESC g select the 10, 12 and 15 cpi base; targetFor gives no other base.
    if (state.base != target.base) {
        out.push_back(ESC);
        out.push_back(target.base == 10 ? 'P' : target.base == 12 ? 'M' : 'g');
        state.base = target.base;
        // Some printers end condensed printing with a pitch command (Epson's keep it): condensed
        // is switched on again after it, so every printer prints the text in the same pitch.
        if (target.condensed) state.condensed = -1;
    }
    setFlag(out, state.condensed, target.condensed, "\x0F", "\x12");
    setFlag(out, state.expanded, target.expanded, std::string_view("\x1BW\x01", 3),
            std::string_view("\x1BW\x00", 3));
    setFlag(out, state.bold, (cell.atributos & TextReport::Negrito) != 0,
            "\x1B"
            "E",
            "\x1B"
            "F");
    setFlag(out, state.italic, (cell.atributos & TextReport::Italico) != 0,
            "\x1B"
            "4",
            "\x1B"
            "5");
    setFlag(out, state.underline, (cell.atributos & TextReport::Sublinhado) != 0,
            std::string_view("\x1B-\x01", 3), std::string_view("\x1B-\x00", 3));
}

}  // namespace

// Bytes under 0x80 are their own code point; the rest are looked up in the table.
char32_t decodePc850(unsigned char byte) { return byte < 0x80 ? byte : kPc850High[byte - 0x80]; }

// Each character becomes exactly one byte, so the printed width in columns equals the number of
// characters. ASCII passes through unchanged, and any character missing from the upper half
// becomes '?'.
std::string encodePc850(std::string_view utf8) {
    const std::u32string text = decodeUtf8(utf8);
    std::string out;
    out.reserve(text.size());
    const auto& table = pc850Encoding();
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        const auto it = table.find(cp);
        out.push_back(it == table.end() ? '?' : static_cast<char>(it->second));
    }
    return out;
}

// With a width of 12, column 5 is (4 × 12 + 1) / 2 = 24 sixtieths. With a width of 7, column 2 is
// (7 + 1) / 2 = 4, so 3.5 rounds up. Column 1 is always 0.
int columnPosition60(int coluna, Fonte padrao) {
    // (coluna - 1) characters of charWidth120/120 inch, in 1/60 inch, rounded half up.
    return ((coluna - 1) * charWidth120(padrao) + 1) / 2;
}

// Applies the same tests renderEscP makes before sending a cell, so a calibration can be checked
// against a cell without rendering. A cell whose line already lies past the grid is not reported
// as pushed onto the next form.
bool fitsOnForm(const Cell& cell, const Calibracao& c, const GridSettings& settings) {
    const int line = cell.linha + c.linhas;
    if (line < 1 || (line > settings.linhas && cell.linha <= settings.linhas)) return false;
    if (cell.coluna + c.colunas < 1) return false;
    return columnPosition60(cell.coluna + c.colunas, settings.fonte) + c.horizontal >= 0;
}

std::string renderEscP(const GridDocument& document, const EscpOptions& options) {
    const GridSettings& settings = document.settings;
    std::string out;
    // ESC @ resets the printer before the set-up commands that follow.
    out.append("\x1B@");
    out.append("\x1BR\x00", 3);
    out.append("\x1B(t\x03\x00\x01\x03\x00", 8);
    out.append("\x1Bt\x01", 3);
    // Line spacing follows the layout: ESC 0 when lpp is Lpp::Oito, ESC 2 otherwise.
    out.append(settings.lpp == Lpp::Oito ? "\x1B"
                                           "0"
                                         : "\x1B"
                                           "2");
    // ESC C sets the page length in lines from the grid, clamped to 1 through 127 because it is
    // sent as one byte.
    out.push_back(ESC);
    out.push_back('C');
    out.push_back(static_cast<char>(std::clamp(settings.linhas, 1, 127)));

    // Pages before calibradaAPartirDaPagina are printed against this empty calibration.
    const Calibracao semCalibracao;
    enum Where { Above, NextForm, Left };
    // Builds the error rather than throwing it, so each check site throws. QT_TRANSLATE_NOOP only
    // marks the texts for extraction; the lookup happens in translate under the same context. The
    // message gives the cell's line and column in the layout and the page numbered from 1.
    auto offPage = [&](const Cell& cell, int page, Where where) {
        const char* text =
            where == Above      ? QT_TRANSLATE_NOOP("trevalto::report::CalibrationSettings",
                                                    "A calibração leva o texto da linha %1, coluna "
                                                         "%2 da página %3 para cima do início da folha: "
                                                         "corrija a calibração ou a posição do formulário "
                                                         "na impressora.")
            : where == NextForm ? QT_TRANSLATE_NOOP("trevalto::report::CalibrationSettings",
                                                    "A calibração leva o texto da linha %1, "
                                                    "coluna %2 da página %3 para o formulário "
                                                    "seguinte: corrija a calibração ou a posição "
                                                    "do formulário na impressora.")
                                : QT_TRANSLATE_NOOP("trevalto::report::CalibrationSettings",
                                                    "A calibração leva o texto da linha %1, "
                                                    "coluna %2 da página %3 para antes da margem "
                                                    "esquerda: corrija a calibração ou a posição "
                                                    "do formulário na impressora.");
        return PrintError(QCoreApplication::translate("trevalto::report::CalibrationSettings", text)
                              .arg(cell.linha)
                              .arg(cell.coluna)
                              .arg(page)
                              .toStdString());
    };

    PrinterState state;
    // Indexes of the page's cells, stable-sorted by line. The paper only moves forward, so cells
    // are sent top to bottom, while cells on the same line keep their order in the page.
    std::vector<size_t> order;
    const int count = document.outputPageCount();
    for (int p = 0; p < count; ++p) {
        const Page& page = document.pages[static_cast<size_t>(p)];
        order.resize(page.cells.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return page.cells[a].linha < page.cells[b].linha;
        });
        // Pages are numbered from 1 here: with calibradaAPartirDaPagina set to 2, the first page
        // prints uncalibrated and every later page calibrated.
        const Calibracao& calibracao =
            p + 1 >= options.calibradaAPartirDaPagina ? options.calibracao : semCalibracao;
        // The fine vertical offset is an ESC J feed at the top of each calibrated page;
        // calibrationProblem keeps it between 0 and one step under an inch, which fits the byte.
        if (calibracao.vertical > 0) {
            out.push_back(ESC);
            out.push_back('J');
            out.push_back(static_cast<char>(calibracao.vertical));
        }
        int line = 1;
        for (size_t index : order) {
            const Cell& cell = page.cells[index];
            // Empty cells move neither the paper nor the printer's state.
            if (cell.texto.empty()) continue;
            const int printedLine = cell.linha + calibracao.linhas;
            if (printedLine < 1) throw offPage(cell, p + 1, Above);
            // A cell whose layout line is already past the grid is let through; only a cell that
            // the calibration moves past the last line is refused.
            if (printedLine > settings.linhas && cell.linha <= settings.linhas)
                throw offPage(cell, p + 1, NextForm);
            if (printedLine > line) {
                out.push_back('\r');
                out.append(static_cast<size_t>(printedLine - line), '\n');
                line = printedLine;
            }
            applyAttributes(out, state, cell, settings.fonte, options.model);
            // The whole columns as a position of the grid (so 17 cpi rounds as the grid does).
            if (cell.coluna + calibracao.colunas < 1) throw offPage(cell, p + 1, Left);
            // The fine horizontal steps are added after the whole columns have been turned into
            // 1/60 inch.
            const int position =
                columnPosition60(cell.coluna + calibracao.colunas, settings.fonte) +
                calibracao.horizontal;
            if (position < 0) throw offPage(cell, p + 1, Left);
            // ESC $ takes the absolute position in 1/60 inch as a low byte, then a high byte: 300
            // is sent as 44 and 1.
            out.push_back(ESC);
            out.push_back('$');
            out.push_back(static_cast<char>(position & 0xFF));
            out.push_back(static_cast<char>(position >> 8));
            out.append(encodePc850(cell.texto));
        }
        // Every page ends with a carriage return and a form feed, so the next page starts at the
        // top of the following form.
        out.append("\r\f");
    }
    return out;
}

}  // namespace trevalto::report

/*
 * Builds a two-page alignment test document for a form printed on a character grid. marks collects
 * the '+' positions at the four corners and at each block's start. document places those marks on
 * page one, each labelled with its line and column so that no two texts overlap, then copies to
 * page two whatever fitsOnForm keeps under the calibration. Both pages get a word-wrapped caption
 * on free lines near the middle of the form. The Taken map of occupied column ranges per line is
 * shared by label placement and caption line choice.
 */
#include "platform/report/AlignmentPage.h"

#include <QStringList>
#include <algorithm>
#include <map>

#include "platform/report/EscpRenderer.h"

namespace trevalto::report {
namespace {

// What is already printed on a line: [first, last] column ranges.
using Taken = std::map<int, std::vector<std::pair<int, int>>>;

// Adjacent ranges count as taken so that one blank stays between texts. With [5,5] taken, [7,10]
// is free but [6,10] is not.
bool isFree(const Taken& taken, int line, int first, int last) {
    const auto it = taken.find(line);
    if (it == taken.end()) return true;
    return std::none_of(it->second.begin(), it->second.end(), [&](const auto& r) {
        return first <= r.second + 1 && r.first - 1 <= last;  // a blank between two texts
    });
}

// Counts code points, so a character outside the BMP takes one grid cell.
int length(const QString& text) { return int(text.toUcs4().size()); }

// The pitch as printers name it (condensed 10 cpi, 120/7, is "17").
int nominalCpi(Fonte fonte) {
    // Any font value not listed falls back to 10.
    switch (fonte) {
        case Fonte::S05cpp:
            return 5;
        case Fonte::S10cpp:
            return 10;
        case Fonte::S12cpp:
            return 12;
        case Fonte::S15cpp:
            return 15;
        case Fonte::S17cpp:
            return 17;
        case Fonte::S20cpp:
            return 20;
    }
    return 10;
}

}  // namespace

std::vector<AlignmentMark> AlignmentPage::marks(const GridSettings& grade,
                                                const FormDescription& formulario) {
    std::vector<AlignmentMark> result;
    auto add = [&](int line, int column, const QString& label) {
        // Marks outside the grid are dropped, such as a block at column 0.
        if (line < 1 || column < 1 || line > grade.linhas || column > grade.colunas) return;
        for (AlignmentMark& m : result) {
            // Marks at the same cell share it and join their labels. In a one-line grid, (1,1) is
            // two corners and becomes "canto, canto".
            if (m.linha == line && m.coluna == column) {
                m.rotulo += QStringLiteral(", ") + label;
                return;
            }
        }
        result.push_back({line, column, label});
    };
    const QString corner = tr("canto");
    add(1, 1, corner);
    add(1, grade.colunas, corner);
    add(grade.linhas, 1, corner);
    add(grade.linhas, grade.colunas, corner);
    for (const FormBlock& b : formulario.blocos)
        add(b.linha, b.coluna, QString::fromStdString(b.nome));
    return result;
}

QString AlignmentPage::describe(const Calibracao& c, PrinterModel modelo) {
    if (c.vazia()) return tr("sem calibração");
    auto sign = [](int n) { return n > 0 ? QStringLiteral("+%1").arg(n) : QString::number(n); };
    return tr("%1 linhas, %2 colunas, %3/60 pol. horizontal, %4/%5 pol. vertical")
        .arg(sign(c.linhas), sign(c.colunas), sign(c.horizontal), sign(c.vertical))
        .arg(verticalUnit(modelo));
}

GridDocument AlignmentPage::document(const GridSettings& grade, const FormDescription& formulario,
                                     const Calibracao& calibracao, PrinterModel modelo,
                                     const QString& impressora) {
    // A grid with no lines or no columns has nowhere to put marks, so it is rejected.
    if (grade.linhas < 1 || grade.colunas < 1)
        throw CalibrationError(tr("O formulário %1 tem %2 linhas e %3 colunas: não há página de "
                                  "alinhamento.")
                                   .arg(QString::fromStdString(formulario.layout))
                                   .arg(grade.linhas)
                                   .arg(grade.colunas)
                                   .toStdString());
    const std::vector<AlignmentMark> all = marks(grade, formulario);

    Page page;
    Taken taken;
    for (const AlignmentMark& m : all) {
        page.cells.push_back(Cell{m.linha, m.coluna, 0, "+"});
        // Every mark is placed before any label, so no label can cover a mark.
        taken[m.linha].push_back({m.coluna, m.coluna});
    }
    // Each mark's line and column beside it: to its right when there is room, else to its left;
    // shorter (without what it stands for) when neither has room; never over another text.
    for (const AlignmentMark& m : all) {
        const QString place = QStringLiteral("L%1 C%2").arg(m.linha).arg(m.coluna);
        // The full label is tried first, then the bare "L n C m" place.
        for (const QString& label : {place + QLatin1Char(' ') + m.rotulo, place}) {
            const int n = length(label);
            // A label starts two columns right of its mark or ends two columns left of it, leaving
            // a blank. For a mark at column 10 and a 6-character label, the right side is 12..17
            // and the left side is 3..8.
            const int right = m.coluna + 2;
            const int left = m.coluna - 1 - n;
            int start = 0;
            if (right + n - 1 <= grade.colunas && isFree(taken, m.linha, right, right + n - 1))
                start = right;
            else if (left >= 1 && isFree(taken, m.linha, left, left + n - 1))
                start = left;
            // If neither side is free, the shorter label is tried. If that fails too, the mark
            // stays unlabelled.
            if (start == 0) continue;
            page.cells.push_back(Cell{m.linha, start, 0, label.toStdString()});
            taken[m.linha].push_back({start, start + n - 1});
            break;
        }
    }

    // Lines saying what the page is, on the free lines nearest the middle of the form (that the
    // calibration leaves on the form), cut at blanks to the grid's width.
    auto caption = [&](Page& target, const QString& text, const Calibracao& c) {
        // The caption starts where calibration keeps it on the sheet. With c.colunas = -2 and
        // horizontal 0, the column is 3, and a negative horizontal shift adds one more column.
        const int column = std::max(1, 1 - c.colunas + (c.horizontal < 0 ? 1 : 0));
        const int width = std::max(1, grade.colunas - column + 1);
        QStringList pieces;
        QString current;
        // Greedy word wrap. A word longer than the width becomes its own piece and is cut by
        // left(width) below.
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!current.isEmpty() && length(current) + 1 + length(word) > width) {
                pieces << current;
                current.clear();
            }
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        if (!current.isEmpty()) pieces << current;
        std::vector<int> lines;
        // The search alternates outward from the middle: a 66-line grid tries 33, 34, 32, 35, 31
        // and so on.
        const int middle = (grade.linhas + 1) / 2;
        for (int d = 0; d < grade.linhas && lines.size() < size_t(pieces.size()); ++d) {
            for (int line : {middle + d, middle - d}) {
                if (d == 0 && lines.size() == 1 && lines[0] == middle) continue;
                // At d = 0 both candidates are the middle line, so the repeat is skipped here.
                if (std::find(lines.begin(), lines.end(), line) != lines.end()) continue;
                // Any line holding a mark or label is skipped entirely, even if part of it is
                // free.
                if (line < 1 || line > grade.linhas || taken.count(line)) continue;
                // A one-character probe at the caption column checks that the line survives the
                // calibration.
                if (!fitsOnForm(Cell{line, column, 0, "x"}, c, grade)) continue;
                lines.push_back(line);
                if (lines.size() == size_t(pieces.size())) break;
            }
        }
        // Lines are found in alternating order, so they are sorted to keep the pieces reading top
        // to bottom.
        std::sort(lines.begin(), lines.end());
        // When there are fewer free lines than pieces, the trailing pieces are dropped.
        for (size_t i = 0; i < lines.size(); ++i)
            target.cells.push_back(
                Cell{lines[i], column, 0, pieces[qsizetype(i)].left(width).toStdString()});
    };
    const QString grid =
        tr("Página de alinhamento %1: %2 linhas, %3 colunas, %4 cpi, %5 linhas por polegada.")
            .arg(QString::fromStdString(formulario.layout))
            .arg(grade.linhas)
            .arg(grade.colunas)
            .arg(nominalCpi(grade.fonte))
            .arg(linesPerInch(grade.lpp));
    // The second page: what the calibration leaves on the form (a mark it moves off the sheet,
    // say the last line's when the text goes down, is left out and named).
    Page moved;
    QStringList left;
    // Page two keeps only the cells that stay on the sheet. Lost marks are named in its caption,
    // while lost labels disappear without mention.
    for (const Cell& cell : page.cells) {
        if (fitsOnForm(cell, calibracao, grade)) {
            moved.cells.push_back(cell);
        } else if (cell.texto == "+") {
            left << QStringLiteral("L%1 C%2").arg(cell.linha).arg(cell.coluna);
        }
    }
    QString second =
        grid + QLatin1Char(' ') +
        tr("Com a calibração de %1: %2.").arg(impressora, describe(calibracao, modelo));
    if (!left.isEmpty())
        second += QLatin1Char(' ') + tr("Fora da folha: %1.").arg(left.join(QStringLiteral(", ")));

    GridDocument document;
    document.settings = grade;
    document.pages.push_back(page);
    document.pages.push_back(moved);
    // Captions are added after page two is copied, so each page gets only its own caption. Page
    // one is placed as if there were no calibration.
    caption(document.pages[0], grid + QLatin1Char(' ') + tr("Sem calibração."), Calibracao{});
    caption(document.pages[1], second, calibracao);
    return document;
}

}  // namespace trevalto::report

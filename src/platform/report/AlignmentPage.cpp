#include "platform/report/AlignmentPage.h"

#include <algorithm>
#include <map>

namespace trevalto::report {
namespace {

// What is already printed on a line: [first, last] column ranges.
using Taken = std::map<int, std::vector<std::pair<int, int>>>;

bool isFree(const Taken& taken, int line, int first, int last) {
    const auto it = taken.find(line);
    if (it == taken.end()) return true;
    return std::none_of(it->second.begin(), it->second.end(), [&](const auto& r) {
        return first <= r.second + 1 && r.first - 1 <= last;  // a blank between two texts
    });
}

int length(const QString& text) { return int(text.toUcs4().size()); }

}  // namespace

std::vector<AlignmentMark> AlignmentPage::marks(const GridSettings& grade,
                                                const FormDescription& formulario) {
    std::vector<AlignmentMark> result;
    auto add = [&](int line, int column, const QString& label) {
        if (line < 1 || column < 1 || line > grade.linhas || column > grade.colunas) return;
        for (AlignmentMark& m : result) {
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
        taken[m.linha].push_back({m.coluna, m.coluna});
    }
    // Each mark's line and column beside it: to its right when there is room, else to its left;
    // shorter (without what it stands for) when neither has room; never over another text.
    for (const AlignmentMark& m : all) {
        const QString place = QStringLiteral("L%1 C%2").arg(m.linha).arg(m.coluna);
        for (const QString& label : {place + QLatin1Char(' ') + m.rotulo, place}) {
            const int n = length(label);
            const int right = m.coluna + 2;
            const int left = m.coluna - 1 - n;
            int start = 0;
            if (right + n - 1 <= grade.colunas && isFree(taken, m.linha, right, right + n - 1))
                start = right;
            else if (left >= 1 && isFree(taken, m.linha, left, left + n - 1))
                start = left;
            if (start == 0) continue;
            page.cells.push_back(Cell{m.linha, start, 0, label.toStdString()});
            taken[m.linha].push_back({start, start + n - 1});
            break;
        }
    }

    // A line saying what the page is, on the free line nearest the middle of the form.
    auto caption = [&](Page& target, const QString& text) {
        const int middle = (grade.linhas + 1) / 2;
        for (int d = 0; d < grade.linhas; ++d) {
            for (int line : {middle + d, middle - d}) {
                if (line < 1 || line > grade.linhas || taken.count(line)) continue;
                const QString cut = text.left(grade.colunas);
                target.cells.push_back(Cell{line, 1, 0, cut.toStdString()});
                return;
            }
        }
    };
    const QString grid =
        tr("Página de alinhamento %1: %2 linhas, %3 colunas, %4 cpi, %5 linhas por polegada.")
            .arg(QString::fromStdString(formulario.layout))
            .arg(grade.linhas)
            .arg(grade.colunas)
            .arg(cpiOf(grade.fonte), 0, 'f', cpiOf(grade.fonte) == int(cpiOf(grade.fonte)) ? 0 : 1)
            .arg(linesPerInch(grade.lpp));
    GridDocument document;
    document.settings = grade;
    document.pages.push_back(page);
    document.pages.push_back(page);
    caption(document.pages[0], grid + QLatin1Char(' ') + tr("Sem calibração."));
    caption(document.pages[1], grid + QLatin1Char(' ') +
                                   tr("Com a calibração de %1: %2.")
                                       .arg(impressora, describe(calibracao, modelo)));
    return document;
}

}  // namespace trevalto::report

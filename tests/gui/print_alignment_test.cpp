// The alignment page of every layout's form and the preview on the form's grid.
//
// The alignment page must put its crosses at the cells it names (the grid's corners, the first
// cell of each block) in the plain text, in the ESC/P the printer receives (at the layout's
// pitch, line spacing and page length; the second page moved by the printer's calibration) and
// in the PDF; the preview with the grid, the block frames and a scan of the blank form is
// rendered to PDF and to a PNG (build/screenshots) for a person to look at.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <set>

#include "platform/report/AlignmentPage.h"
#include "platform/report/Calibration.h"
#include "platform/report/GridReport.h"
#include "platform/report/PdfRenderer.h"
#include "platform/report/PlainTextRenderer.h"
#include "printing/FormCatalogue.h"
#include "support/escp_decoder.h"
#include "support/gui_support.h"

namespace trevalto::report {
namespace {

using testing::decodeEscP;
using testing::PitchCommand;
using testing::Positions;

constexpr double kMargin = 18;  // a quarter of an inch, in points

double cpi(Fonte f) {
    switch (f) {
        case Fonte::S05cpp:
            return 5;
        case Fonte::S10cpp:
            return 10;
        case Fonte::S12cpp:
            return 12;
        case Fonte::S15cpp:
            return 15;
        case Fonte::S17cpp:
            return 120.0 / 7;
        case Fonte::S20cpp:
            return 20;
    }
    return 10;
}

int position60(int coluna, Fonte padrao) {
    return int(std::floor((coluna - 1) * 60.0 / cpi(padrao) + 0.5));
}

GridSettings gridOf(const printing::FormEntry& form) {
    EXPECT_TRUE(form.page.linhas && form.page.colunas && form.page.lpp && form.page.fonte)
        << form.nome;
    return {form.page.linhas.value_or(66), form.page.colunas.value_or(80),
            form.page.lpp.value_or(Lpp::Seis), form.page.fonte.value_or(Fonte::S10cpp)};
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};
// The words of each page of a PDF file, as pdftotext (poppler-utils) reads them.
std::vector<std::vector<Word>> pdfWords(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext did not read " << path.toStdString();
        return {};
    }
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    std::vector<std::vector<Word>> pages;
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = tag.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).isEmpty()) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty()) continue;
        pages.back().push_back({m.captured(1).toDouble(), m.captured(2).toDouble(),
                                m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return pages;
}

// The pages of a PDF file as PNG pictures in the screenshots folder (NAME-1.png, NAME-2.png...),
// for a person to look at.
void writePictures(const QString& pdf, const QString& name) {
    const QString png = test::screenshotPath(name);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                         QStringLiteral("100"), pdf, png.left(png.size() - 4)});
    EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0)
        << p.readAllStandardError().toStdString();
}

class Alignment : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::qtApp(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settingsPath = dir.filePath(QStringLiteral("suprimentos.ini"));
    }

    QTemporaryDir dir;
    QString settingsPath;
};

TEST_F(Alignment, EveryLayoutsMarksAreAtTheirCellsInTextEscPAndPdf) {
    const std::vector<printing::FormEntry> forms = printing::formCatalogue();
    ASSERT_EQ(forms.size(), 19u);
    const Calibracao calibration{1, 2, 3, 4};
    for (const printing::FormEntry& form : forms) {
        SCOPED_TRACE(form.nome);
        const GridSettings grade = gridOf(form);
        CalibrationSettings(settingsPath)
            .setCalibracao("fila", QString::fromStdString(form.nome), calibration, grade,
                           PrinterModel::Agulhas24);

        // The marks: the four corners and every block's first cell.
        const std::vector<AlignmentMark> marks = AlignmentPage::marks(grade, form.descricao);
        std::set<std::pair<int, int>> cells;
        for (const AlignmentMark& m : marks) cells.insert({m.linha, m.coluna});
        EXPECT_EQ(cells.size(), marks.size()) << "one mark per cell";
        for (auto corner : {std::pair{1, 1}, std::pair{1, grade.colunas},
                            std::pair{grade.linhas, 1}, std::pair{grade.linhas, grade.colunas}})
            EXPECT_TRUE(cells.count(corner)) << corner.first << "/" << corner.second;
        std::set<std::string> blocks;
        for (const FormBlock& b : form.descricao.blocos) {
            blocks.insert(b.nome);
            EXPECT_TRUE(cells.count({b.linha, b.coluna})) << b.nome;
        }
        EXPECT_TRUE(blocks.count("cabeçalho") && blocks.count("itens") && blocks.count("totais") &&
                    blocks.count("transportadora"));

        // Through the component, as the set-up dialog and the host print it.
        GridReportConfig config;
        config.arquivoCalibracao = settingsPath;
        GridReport report(config);
        report.SetTamanhoQteLinhas(grade.linhas);
        report.SetTamanhoQteColunas(grade.colunas);
        report.SetTamanhoQteLPP(grade.lpp);
        report.SetFonteTamanhoPadrao(grade.fonte);
        report.SetUsaGerenciadorImpr(true);
        report.SetFormulario(form.descricao);
        OutputChoice choice;
        choice.impressora = "fila";
        auto print = [&](const char* ext) {
            const QString path = dir.filePath(QString::fromStdString(form.nome) + ext);
            choice.arquivo = path.toStdString();
            report.imprimirAlinhamento(choice);
            return path;
        };

        // Plain text: a cross at each cell, its line and column beside it, on both pages.
        const QString text = QString::fromUtf8(readFile(print(".txt")));
        const QStringList pages = text.split(QLatin1Char('\f'));
        ASSERT_EQ(pages.size(), 2);
        for (int p = 0; p < 2; ++p) {
            const QStringList lines = pages[p].split(QLatin1Char('\n'));
            for (const AlignmentMark& m : marks) {
                if (p == 1 && m.linha == grade.linhas) continue;  // off the sheet (see below)
                ASSERT_GE(lines.size(), m.linha);
                const QString line = lines[m.linha - 1];
                EXPECT_EQ(line.mid(m.coluna - 1, 1), QStringLiteral("+"))
                    << "line " << m.linha << ", column " << m.coluna << ": " << line.toStdString();
                const QString label = QStringLiteral("L%1 C%2").arg(m.linha).arg(m.coluna);
                const bool right = line.mid(m.coluna + 1, label.size()) == label;
                const bool left =
                    line.indexOf(label) >= 0 && line.indexOf(label) + label.size() <= m.coluna - 2;
                EXPECT_TRUE(right || left) << label.toStdString() << ": " << line.toStdString();
            }
        }

        // ESC/P: the layout's page length and spacing, the crosses at their cells' positions;
        // the second page moved by the calibration of that printer.
        const auto escp = decodeEscP(readFile(print(".prn")).toStdString(), grade.fonte,
                                     PitchCommand::KeepsCondensed, Positions::Any);
        EXPECT_EQ(escp.document.settings.linhas, std::min(grade.linhas, 127));
        EXPECT_EQ(escp.document.settings.lpp, grade.lpp);
        ASSERT_EQ(escp.formFeeds, 2);
        EXPECT_EQ(escp.verticalSteps[0], 0);
        EXPECT_EQ(escp.verticalSteps[1], calibration.vertical);
        // The calibration moves the text one line down: the marks of the last line would go
        // onto the next form and are left out of the second page, which names them.
        for (int p = 0; p < 2; ++p) {
            const Calibracao c = p == 0 ? Calibracao{} : calibration;
            std::set<std::tuple<int, int>> crosses;
            const auto& decoded = escp.document.pages[size_t(p)].cells;
            for (size_t i = 0; i < decoded.size(); ++i)
                if (decoded[i].texto == "+")
                    crosses.insert({decoded[i].linha, escp.positions[size_t(p)][i]});
            size_t printed = 0;
            for (const AlignmentMark& m : marks) {
                if (p == 1 && m.linha == grade.linhas) {
                    QString caption;
                    for (const Cell& cell : decoded)
                        if (cell.texto.size() > 3)
                            caption += QString::fromStdString(cell.texto) + ' ';
                    EXPECT_TRUE(caption.contains(
                        QStringLiteral("L%1 C%2").arg(m.linha).arg(m.coluna) +
                        (m.coluna == grade.colunas ? QStringLiteral(".") : QStringLiteral(","))))
                        << "the off-sheet mark is not named: " << caption.toStdString();
                    continue;
                }
                ++printed;
                EXPECT_TRUE(
                    crosses.count({m.linha + c.linhas,
                                   position60(m.coluna + c.colunas, grade.fonte) + c.horizontal}))
                    << "page " << p + 1 << ": line " << m.linha << ", column " << m.coluna;
            }
            EXPECT_EQ(crosses.size(), printed);
        }

        // PDF: each cross where the printer puts its cell.
        const QString pdf = print(".pdf");
        if (form.nome == "quenvar" || form.nome == "ostrelin")
            writePictures(pdf, QStringLiteral("alinhamento-") + QString::fromStdString(form.nome));
        const auto words = pdfWords(pdf);
        ASSERT_EQ(words.size(), 2u);
        const double column = 72.0 / cpi(grade.fonte);
        const double lineHeight = grade.lpp == Lpp::Oito ? 9 : 12;
        for (size_t p = 0; p < words.size(); ++p) {
            std::vector<Word> crosses;
            for (const Word& w : words[p])
                if (w.text == QLatin1String("+")) crosses.push_back(w);
            size_t printed = 0;
            for (const AlignmentMark& m : marks) {
                if (p == 1 && m.linha == grade.linhas) continue;  // off the sheet
                ++printed;
                const double x = kMargin + (m.coluna - 1) * column;
                const double y = kMargin + (m.linha - 0.5) * lineHeight;
                const bool found = std::any_of(crosses.begin(), crosses.end(), [&](const Word& w) {
                    return std::abs(w.xMin - x) < 0.35 * column + 0.3 && w.yMin <= y && y <= w.yMax;
                });
                EXPECT_TRUE(found) << "line " << m.linha << ", column " << m.coluna;
            }
            EXPECT_EQ(crosses.size(), printed);
        }
    }
}

// A scan of a blank form, made here: white paper with a box drawn in red around the cells of
// each block and one cell (line 45, column 80) filled in red, at 100 pixels per inch, with a
// margin of 40 pixels around the grid.
QImage blankFormScan(const GridSettings& grade, const FormDescription& form, double& columnPx,
                     double& linePx) {
    columnPx = 100.0 / cpi(grade.fonte);
    linePx = 100.0 / (grade.lpp == Lpp::Oito ? 8 : 6);
    QImage image(int(80 + grade.colunas * columnPx), int(80 + grade.linhas * linePx),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(220, 40, 40), 3));
    for (const FormBlock& b : form.blocos)
        p.drawRect(QRectF(40 + (b.primeiraColuna - 1) * columnPx, 40 + (b.linha - 1) * linePx,
                          (b.ultimaColuna - b.primeiraColuna + 1) * columnPx,
                          (b.ultimaLinha - b.linha + 1) * linePx));
    p.fillRect(QRectF(40 + 79 * columnPx, 40 + 44 * linePx, columnPx, linePx), QColor(220, 40, 40));
    return image;
}

TEST_F(Alignment, PreviewOnTheFormsGridWithItsScanAndTheCalibration) {
    const auto form = printing::findForm("quenvar");
    ASSERT_TRUE(form.has_value());
    const GridSettings grade = gridOf(*form);
    double columnPx = 0, linePx = 0;
    const QImage scan = blankFormScan(grade, form->descricao, columnPx, linePx);
    const QString scanPath = dir.filePath(QStringLiteral("quenvar.png"));
    ASSERT_TRUE(scan.save(scanPath));

    // A note's texts: the header, an item and the totals at the layout's cells.
    GridDocument note;
    note.settings = grade;
    note.pages.resize(1);
    note.pages[0].cells = {{4, 117, TextReport::Expandido, "004521"},
                           {16, 1, 0, "00001234 - FRIGORIFICO SAO JOAO LTDA"},
                           {33, 1, 0, "12"},
                           {33, 11, 0, "CARNE BOVINA"},
                           {56, 145, 0, "  1.234,50"}};
    PreviewOptions options;
    options.grade = true;
    options.blocos = form->descricao.blocos;
    options.scan =
        FormScan{scanPath, {40, 40, 1, 1}, {40 + 100 * columnPx, 40 + 50 * linePx, 51, 101}};
    options.calibracao = {1, 2, 0, 0};
    const QString pdf = dir.filePath(QStringLiteral("previa.pdf"));
    writePdf(note, pdf, options);

    // The text moved by the calibration: one line down, two columns right.
    const auto words = pdfWords(pdf);
    ASSERT_EQ(words.size(), 1u);
    const double column = 72.0 / cpi(grade.fonte);
    auto at = [&](const QString& text) -> const Word* {
        for (const Word& w : words[0])
            if (w.text == text) return &w;
        return nullptr;
    };
    const Word* carne = at(QStringLiteral("CARNE"));
    ASSERT_NE(carne, nullptr);
    EXPECT_NEAR(carne->xMin, kMargin + (11 + 2 - 1) * column, 0.4);
    EXPECT_LE(carne->yMin, kMargin + (33 + 1 - 0.5) * 9);
    EXPECT_GE(carne->yMax, kMargin + (33 + 1 - 0.5) * 9);
    // The grid's numbers: lines in the left margin, every tenth column in the top one.
    for (const char* number : {"86", "71", "150"})
        EXPECT_NE(at(QString::fromLatin1(number)), nullptr) << number;
    EXPECT_NE(at(QStringLiteral("transportadora")), nullptr) << "the block frames' names";

    // The picture, for a person to look at, and checks of what it shows: the scan's red box of
    // the items block on the grid (the scan at the grid's scale), the grid's faint lines.
    const QString png = test::screenshotPath(QStringLiteral("previa-grade-quenvar"));
    QFile::remove(png);
    QProcess p;
    const QString base = png.left(png.size() - 4);
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
             QStringLiteral("-singlefile"), pdf, base});
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0)
        << p.readAllStandardError().toStdString();
    const QImage shot(png);
    ASSERT_FALSE(shot.isNull());
    // The middle of cell (45, 80) in the picture: a quarter inch of margin, then the grid at
    // 20 characters and 8 lines per inch, at 100 pixels per inch.
    auto isRed = [](const QColor& c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; };
    const int x = int(25 + 79.5 * 100.0 / 20), y = int(25 + 44.5 * 100.0 / 8);
    EXPECT_TRUE(isRed(shot.pixelColor(x, y))) << "the scan's filled cell is not at its cell";
    EXPECT_FALSE(isRed(shot.pixelColor(x + 10, y))) << "the scan is larger than the grid";
    EXPECT_FALSE(isRed(shot.pixelColor(x, y + 13))) << "the scan is taller than the grid";
    // A faint grid line between two lines of the grid, away from any text.
    const QColor gridLine = shot.pixelColor(x, int(std::round(25 + 44 * 100.0 / 8)));
    const QColor paper = shot.pixelColor(int(25 + 120.5 * 5), int(25 + 44.5 * 12.5));
    EXPECT_LT(gridLine.lightness(), paper.lightness()) << "no grid line";
}

}  // namespace
}  // namespace trevalto::report

#include "platform/report/PdfRenderer.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace trevalto::report {
namespace {

constexpr double kMarginInch = 0.25;

int lastLineOf(const GridDocument& document) {
    int last = 0;
    const int count = document.outputPageCount();
    for (int p = 0; p < count; ++p) {
        for (const Cell& cell : document.pages[static_cast<size_t>(p)].cells) {
            last = std::max(last, cell.linha);
        }
    }
    return last;
}

// Width of one character of a text in inches: its pitch, doubled when expanded (the 5-cpi
// pitch is already the expanded 10 cpi), as the printer prints it.
double advanceInch(const Cell& cell, Fonte padrao) {
    const Fonte pitch = pitchOf(cell.atributos, padrao);
    const double width = charWidth120(pitch) / 120.0;
    const bool expanded = (cell.atributos & TextReport::Expandido) != 0 && pitch != Fonte::S05cpp;
    return expanded ? 2 * width : width;
}

// The pages that are output.
template <typename Visit>
void forEachOutputCell(const GridDocument& document, Visit visit) {
    const int count = document.outputPageCount();
    for (int p = 0; p < count; ++p)
        for (const Cell& cell : document.pages[static_cast<size_t>(p)].cells) visit(cell);
}

class FontCache {
public:
    FontCache(const QPaintDevice* device, double lineHeight)
        : device_(device), lineHeight_(lineHeight) {
        base_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        base_.setStyleHint(QFont::Monospace);
        base_.setFixedPitch(true);
        base_.setKerning(false);
    }

    // The font for an advance of `advance` device pixels per character and an attribute set:
    // as high as the line allows, stretched so that one character is as wide as the advance.
    const QFont& fontFor(double advance, int atributos) {
        const auto key = std::make_tuple(qRound(advance * 16), atributos & 0x07);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;

        QFont font = base_;
        font.setPixelSize(
            std::max(1, static_cast<int>(std::min(lineHeight_ * 0.9, advance / 0.6))));
        font.setBold((atributos & TextReport::Negrito) != 0);
        font.setItalic((atributos & TextReport::Italico) != 0);
        font.setUnderline((atributos & TextReport::Sublinhado) != 0);
        const double natural = QFontMetricsF(font, device_).horizontalAdvance(QLatin1Char('M'));
        if (natural > 0) font.setStretch(std::clamp(qRound(100 * advance / natural), 1, 4000));
        return fonts_.emplace(key, font).first->second;
    }

private:
    const QPaintDevice* device_;
    double lineHeight_;
    QFont base_;
    std::map<std::tuple<int, int>, QFont> fonts_;
};

}  // namespace

QPageLayout pageLayoutFor(const GridDocument& document) {
    const GridSettings& settings = document.settings;
    const double column = charWidth120(settings.fonte) / 120.0;
    // As wide as the grid, or as the widest text where the printer places it.
    double width = settings.colunas * column;
    forEachOutputCell(document, [&](const Cell& cell) {
        const double end =
            (cell.coluna - 1) * column +
            static_cast<double>(decodeUtf8(cell.texto).size()) * advanceInch(cell, settings.fonte);
        width = std::max(width, end);
    });
    const int lines = std::max(settings.linhas, lastLineOf(document));
    const double height = static_cast<double>(lines) / linesPerInch(settings.lpp);
    const QPageSize size(QSizeF(width + 2 * kMarginInch, height + 2 * kMarginInch), QPageSize::Inch,
                         QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

void paintPage(const GridDocument& document, int page, QPainter& painter) {
    const GridSettings& settings = document.settings;
    QPaintDevice* device = painter.device();
    const double dpiX = device->logicalDpiX();
    const double dpiY = device->logicalDpiY();
    const double marginX = kMarginInch * dpiX;
    const double marginY = kMarginInch * dpiY;
    const double lineHeight = dpiY / linesPerInch(settings.lpp);
    const double column = charWidth120(settings.fonte) / 120.0 * dpiX;
    FontCache fonts(device, lineHeight);
    painter.setPen(Qt::black);
    for (const Cell& cell : document.pages[static_cast<size_t>(page)].cells) {
        if (cell.texto.empty()) continue;
        const double advance = advanceInch(cell, settings.fonte) * dpiX;
        painter.setFont(fonts.fontFor(advance, cell.atributos));
        // Every character where the printer's head puts it: the text starts at its column of
        // the default pitch and each character takes the width of the text's pitch.
        const double x = marginX + (cell.coluna - 1) * column;
        const double baseline = marginY + (cell.linha - 1) * lineHeight + lineHeight * 0.8;
        const std::u32string text = decodeUtf8(cell.texto);
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == U' ' && !(cell.atributos & TextReport::Sublinhado)) continue;
            painter.drawText(QPointF(x + static_cast<double>(i) * advance, baseline),
                             QString::fromUcs4(&text[i], 1));
        }
    }
}

void paintDocument(const GridDocument& document, QPagedPaintDevice& device) {
    QPainter painter(&device);
    if (!painter.isActive()) throw std::runtime_error("não foi possível iniciar a pintura");
    const int count = document.outputPageCount();
    for (int p = 0; p < count; ++p) {
        if (p > 0) device.newPage();
        paintPage(document, p, painter);
    }
    painter.end();
}

void writePdf(const GridDocument& document, const QString& path) {
    {
        QPdfWriter writer(path);
        writer.setResolution(720);
        writer.setCreator(QStringLiteral("Trevalto"));
        writer.setPageLayout(pageLayoutFor(document));
        if (document.outputPageCount() > 0) {
            paintDocument(document, writer);
        } else {
            // An empty report still gives a valid file of one blank page.
            QPainter painter(&writer);
        }
    }
    QFile file(path);
    if (!file.exists() || file.size() == 0) {
        throw std::runtime_error("não foi possível gravar o arquivo " + path.toStdString());
    }
}

}  // namespace trevalto::report

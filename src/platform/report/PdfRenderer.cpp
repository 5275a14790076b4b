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

class FontCache {
public:
    FontCache(const QPaintDevice* device, double lineHeight)
        : device_(device), lineHeight_(lineHeight) {
        base_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        base_.setStyleHint(QFont::Monospace);
        base_.setFixedPitch(true);
        base_.setKerning(false);
    }

    // The font for a pitch and attribute set, with its advance adjusted to exactly `advance`
    // device pixels per character.
    const QFont& fontFor(Fonte pitch, int atributos, double advance) {
        const auto key = std::make_tuple(static_cast<int>(pitch), atributos & 0x0F);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;

        QFont font = base_;
        const bool expanded = (atributos & TextReport::Expandido) != 0;
        const double natural = expanded ? advance / 2 : advance;
        font.setPixelSize(
            std::max(1, static_cast<int>(std::min(lineHeight_ * 0.9, natural / 0.6))));
        font.setBold((atributos & TextReport::Negrito) != 0);
        font.setItalic((atributos & TextReport::Italico) != 0);
        font.setUnderline((atributos & TextReport::Sublinhado) != 0);
        if (expanded) font.setStretch(200);
        const double actual = QFontMetricsF(font, device_).horizontalAdvance(QLatin1Char('M'));
        font.setLetterSpacing(QFont::AbsoluteSpacing, advance - actual);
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
    const double width = settings.colunas * charWidth120(settings.fonte) / 120.0;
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
        const Fonte pitch = pitchOf(cell.atributos, settings.fonte);
        double advance = charWidth120(pitch) / 120.0 * dpiX;
        if (cell.atributos & TextReport::Expandido) advance *= 2;
        painter.setFont(fonts.fontFor(pitch, cell.atributos, advance));
        const double x = marginX + (cell.coluna - 1) * column;
        const double baseline = marginY + (cell.linha - 1) * lineHeight + lineHeight * 0.8;
        painter.drawText(QPointF(x, baseline), QString::fromStdString(cell.texto));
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

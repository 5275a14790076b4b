#include "platform/report/PdfRenderer.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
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

// The grid under the note: a faint line at the top of every line and at the left of every column
// of the form, darker every tenth, and the numbers of the lines in the left margin and of every
// tenth column in the top margin.
void paintGrid(const GridSettings& settings, QPainter& painter, double marginX, double marginY,
               double column, double lineHeight) {
    const double right = marginX + settings.colunas * column;
    const double bottom = marginY + settings.linhas * lineHeight;
    const QColor faint(0xD8, 0xDE, 0xE8);
    const QColor tenth(0xA8, 0xB4, 0xC8);
    QPen pen(faint);
    pen.setWidthF(std::max(0.5, lineHeight / 40));
    for (int l = 0; l <= settings.linhas; ++l) {
        pen.setColor(l % 10 == 0 ? tenth : faint);
        painter.setPen(pen);
        const double y = marginY + l * lineHeight;
        painter.drawLine(QPointF(marginX, y), QPointF(right, y));
    }
    for (int c = 0; c <= settings.colunas; ++c) {
        pen.setColor(c % 10 == 0 ? tenth : faint);
        painter.setPen(pen);
        const double x = marginX + c * column;
        painter.drawLine(QPointF(x, marginY), QPointF(x, bottom));
    }
    QFont numbers = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    numbers.setPixelSize(std::max(1, int(lineHeight * 0.7)));
    painter.setFont(numbers);
    painter.setPen(QColor(0x70, 0x80, 0x98));
    for (int l = 1; l <= settings.linhas; ++l) {
        const QRectF box(0, marginY + (l - 1) * lineHeight, marginX - lineHeight * 0.2, lineHeight);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(l));
    }
    for (int c = 1; c <= settings.colunas; c += c == 1 ? 9 : 10) {
        const QRectF box(marginX + (c - 1) * column, 0, column * 10, marginY);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom, QString::number(c));
    }
}

// The frames of the layout's blocks, with the block's name inside its top left corner.
void paintBlocks(const std::vector<FormBlock>& blocks, QPainter& painter, double marginX,
                 double marginY, double column, double lineHeight) {
    QPen pen(QColor(0x30, 0x70, 0xC0));
    pen.setWidthF(std::max(1.0, lineHeight / 20));
    QFont name = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    name.setPixelSize(std::max(1, int(lineHeight * 0.6)));
    name.setItalic(true);
    painter.setFont(name);
    for (const FormBlock& b : blocks) {
        if (b.linha < 1 || b.coluna < 1) continue;
        const int left = b.primeiraColuna > 0 ? std::min(b.primeiraColuna, b.coluna) : b.coluna;
        const QRectF frame(
            QPointF(marginX + (left - 1) * column, marginY + (b.linha - 1) * lineHeight),
            QPointF(marginX + std::max(b.ultimaColuna, b.coluna) * column,
                    marginY + std::max(b.ultimaLinha, b.linha) * lineHeight));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
        painter.drawText(frame.adjusted(lineHeight * 0.1, -lineHeight * 0.75, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(b.nome));
    }
}

// The scan of the blank form, scaled and placed so that its two reference points fall on the
// top left corners of their cells.
void paintScan(const FormScan& scan, QPainter& painter, double marginX, double marginY,
               double column, double lineHeight) {
    const QImage image(scan.imagem);
    if (image.isNull()) return;
    const double x1 = marginX + (scan.p1.coluna - 1) * column;
    const double y1 = marginY + (scan.p1.linha - 1) * lineHeight;
    const double x2 = marginX + (scan.p2.coluna - 1) * column;
    const double y2 = marginY + (scan.p2.linha - 1) * lineHeight;
    const double sx = (x2 - x1) / (scan.p2.x - scan.p1.x);
    const double sy = (y2 - y1) / (scan.p2.y - scan.p1.y);
    const QRectF target(x1 - scan.p1.x * sx, y1 - scan.p1.y * sy, image.width() * sx,
                        image.height() * sy);
    painter.drawImage(target, image);
}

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

void paintPage(const GridDocument& document, int page, QPainter& painter,
               const PreviewOptions& options) {
    const GridSettings& settings = document.settings;
    QPaintDevice* device = painter.device();
    const double dpiX = device->logicalDpiX();
    const double dpiY = device->logicalDpiY();
    const double marginX = kMarginInch * dpiX;
    const double marginY = kMarginInch * dpiY;
    const double lineHeight = dpiY / linesPerInch(settings.lpp);
    const double column = charWidth120(settings.fonte) / 120.0 * dpiX;
    if (options.scan) paintScan(*options.scan, painter, marginX, marginY, column, lineHeight);
    if (options.grade) paintGrid(settings, painter, marginX, marginY, column, lineHeight);
    if (!options.blocos.empty())
        paintBlocks(options.blocos, painter, marginX, marginY, column, lineHeight);
    // The text where the calibrated printer puts it.
    const Calibracao& c = options.calibracao;
    const double shiftX = c.colunas * column + c.horizontal / 60.0 * dpiX;
    const double shiftY =
        c.linhas * lineHeight + double(c.vertical) / verticalUnit(options.modelo) * dpiY;
    FontCache fonts(device, lineHeight);
    painter.setPen(Qt::black);
    for (const Cell& cell : document.pages[static_cast<size_t>(page)].cells) {
        if (cell.texto.empty()) continue;
        const double advance = advanceInch(cell, settings.fonte) * dpiX;
        painter.setFont(fonts.fontFor(advance, cell.atributos));
        // Every character where the printer's head puts it: the text starts at its column of
        // the default pitch and each character takes the width of the text's pitch.
        const double x = marginX + (cell.coluna - 1) * column + shiftX;
        const double baseline = marginY + (cell.linha - 1) * lineHeight + lineHeight * 0.8 + shiftY;
        const std::u32string text = decodeUtf8(cell.texto);
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == U' ' && !(cell.atributos & TextReport::Sublinhado)) continue;
            painter.drawText(QPointF(x + static_cast<double>(i) * advance, baseline),
                             QString::fromUcs4(&text[i], 1));
        }
    }
}

void paintDocument(const GridDocument& document, QPagedPaintDevice& device,
                   const PreviewOptions& options) {
    QPainter painter(&device);
    if (!painter.isActive()) throw std::runtime_error("não foi possível iniciar a pintura");
    const int count = document.outputPageCount();
    for (int p = 0; p < count; ++p) {
        if (p > 0) device.newPage();
        paintPage(document, p, painter, options);
    }
    painter.end();
}

void writePdf(const GridDocument& document, const QString& path, const PreviewOptions& options) {
    {
        QPdfWriter writer(path);
        writer.setResolution(720);
        writer.setCreator(QStringLiteral("Trevalto"));
        writer.setPageLayout(pageLayoutFor(document));
        if (document.outputPageCount() > 0) {
            paintDocument(document, writer, options);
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

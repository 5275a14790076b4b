// Rendering of a grid report on a paged paint device (PDF file, printer, print preview):
// a monospaced font at the report's pitch and line spacing, every character where a dot-matrix
// printer places it, one device page per report page, the page as high as the form's lines.
#pragma once

#include <QPageLayout>
#include <QString>
#include <optional>

#include "platform/report/Calibration.h"
#include "platform/report/GridDocument.h"

class QPagedPaintDevice;
class QPainter;

namespace trevalto::report {

// What the preview shows besides the text: the form's grid, faint, with its line and column
// numbers; the frames of the layout's blocks; the scan of the blank form behind everything, at
// the scale of the grid; and the text moved by the printer's calibration, as it moves on paper.
// The default shows the text alone, where the layout places it.
struct PreviewOptions {
    bool grade = false;
    std::vector<FormBlock> blocos;  // frames drawn (empty: none)
    std::optional<FormScan> scan;
    Calibracao calibracao;
    PrinterModel modelo = PrinterModel::Agulhas24;  // unit of the calibration's vertical steps
};

// Page layout of a report: the grid's width at the default pitch (wider when a text runs past
// the grid's last column) and the form's height at the line spacing (taller when a text lies
// below the form's last line), with a small margin.
QPageLayout pageLayoutFor(const GridDocument& document);

// Paints the output pages of the document on the device, calling newPage() between them.  The
// device's page layout must already be pageLayoutFor(document).  Needs a QGuiApplication.
void paintDocument(const GridDocument& document, QPagedPaintDevice& device,
                   const PreviewOptions& options = {});

// Paints one page (0-based) of the document with an active painter, at the resolution of the
// painter's device, the page's top left corner at the origin.
void paintPage(const GridDocument& document, int page, QPainter& painter,
               const PreviewOptions& options = {});

// Writes the document as a PDF file; throws std::runtime_error when the file cannot be written.
void writePdf(const GridDocument& document, const QString& path,
              const PreviewOptions& options = {});

}  // namespace trevalto::report

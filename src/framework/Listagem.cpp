/*
 * Lays out and paints a paged A4 listing from bands of printable items. The bands are a header
 * with logo, title and line, a column-header band, a detail band repeated for each record, and a
 * footer with the date and page number. addColumn places grid columns side by side, turning the
 * page to landscape and then opening further sets of columns across when they do not fit. print
 * paints the pages, showing each group of records once per set. The TF_Listagem classes take their
 * columns and cell texts from a DBGrid, and both Preview and exportPdf paint through print.
 */
#include "framework/Listagem.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <cmath>

#include "database/SharedRoutines.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ModalRunner.h"

namespace trevalto::framework {

namespace {

// Report units are 96 per inch, so one millimetre is 96/25.4, about 3.78 units.
constexpr double kUnitsPerMm = 96.0 / 25.4;
constexpr double kMarginMm = 10;
// How far the footer's date and page controls move when the page turns to landscape.
constexpr double kLandscapeShift = 328;

QRPrintable printable(const QString& name, QRPrintable::Kind kind, double left, double top,
                      double width, double height, const QString& text = {}) {
    QRPrintable p;
    p.name = name;
    p.kind = kind;
    p.left = left;
    p.top = top;
    p.width = width;
    p.height = height;
    p.text = text;
    return p;
}

}  // namespace

TF_Relatorio_Default::TF_Relatorio_Default(QObject* parent) : TF_Relatorio_Default(false, parent) {}

TF_Relatorio_Default::TF_Relatorio_Default(bool variant5, QObject* parent)
    : QObject(parent), variant5_(variant5), printsWhenEmpty_(variant5) {
    build();
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

void TF_Relatorio_Default::build() {
    using K = QRPrintable::Kind;
    // Positions are built for portrait. After addColumn turns the page, only the title and the
    // line stretch, in paintBand, and only the footer items shift, in addColumn.
    const double w = bandWidth();

    QRBand2.name = QStringLiteral("QRBand2");
    QRBand2.height = 72;
    QRBand2.items.push_back(printable(QStringLiteral("QRImage1"), K::Image, 0, 0, 140, 60));
    // The title is the caller's (the browse names the listing after its caption): a listing
    // printed without one shows no placeholder text.
    QRPrintable title = printable(QStringLiteral("QRLabel1"), K::Label, 150, 18, w - 150, 26);
    title.alignment = Qt::AlignRight;
    title.pointSize = 14;
    QRBand2.items.push_back(title);
    QRBand2.items.push_back(printable(QStringLiteral("QRShape1"), K::Line, 0, 66, w, 1));

    ColumnHeaderBand1.name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1.height = 20;
    DetailBand1.name = QStringLiteral("DetailBand1");
    DetailBand1.height = 17;

    QRBand4.name = QStringLiteral("QRBand4");
    QRBand4.height = 22;
    const QString product = QStringLiteral("QUELT - Sistemas Corporativos");
    // The second variant's footer text gets a leading space.
    QRBand4.items.push_back(printable(QStringLiteral("QRLabel4"), K::Label, 0, 4, 260, 16,
                                      variant5_ ? QLatin1Char(' ') + product : product));
    QRBand4.items.push_back(
        printable(QStringLiteral("QRLabel5"), K::Label, 396, 4, 58, 16, tr("Emissão:")));
    QRBand4.items.push_back(
        printable(QStringLiteral("QRSysData1"), K::SysDateTime, 456, 4, 156, 16));
    QRBand4.items.push_back(
        printable(QStringLiteral("QRLabel6"), K::Label, 616, 4, 54, 16, tr("Página:")));
    QRPrintable page = printable(QStringLiteral("QRSysData2"), K::PageNumber, 672, 4, 44, 16);
    page.alignment = Qt::AlignRight;
    QRBand4.items.push_back(page);
}

// Searches the four bands in order and returns the first item with that name, or null; setTitle
// and title rely on build having created QRLabel1.
QRPrintable* TF_Relatorio_Default::item(const QString& name) {
    for (QRBand* b : {&QRBand2, &ColumnHeaderBand1, &DetailBand1, &QRBand4})
        for (QRPrintable& p : b->items)
            if (p.name == name) return &p;
    return nullptr;
}

void TF_Relatorio_Default::setTitle(const QString& t) {
    item(QStringLiteral("QRLabel1"))->text = t;
}

QString TF_Relatorio_Default::title() const {
    // item is non-const only because it returns a mutable pointer; here it is only read.
    return const_cast<TF_Relatorio_Default*>(this)->item(QStringLiteral("QRLabel1"))->text;
}

QPageLayout TF_Relatorio_Default::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::A4), orientation_,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

double TF_Relatorio_Default::bandWidth() const {
    const double mm = orientation_ == QPageLayout::Portrait ? 210 : 297;
    // Portrait gives (210 - 20) * 3.78, about 718 units; landscape gives (297 - 20) * 3.78, about
    // 1047 units.
    return (mm - 2 * kMarginMm) * kUnitsPerMm;
}

double TF_Relatorio_Default::pageHeight() const {
    const double mm = orientation_ == QPageLayout::Portrait ? 297 : 210;
    return (mm - 2 * kMarginMm) * kUnitsPerMm;
}

int TF_Relatorio_Default::recordCount() const {
    // No data set, or a closed one, counts as no records.
    return DataSet && DataSet->active() ? DataSet->recordCount() : 0;
}

int TF_Relatorio_Default::rowsPerPage() const {
    const double room = pageHeight() - QRBand2.height - ColumnHeaderBand1.height - QRBand4.height;
    // In portrait, about 1047 - 72 - 20 - 22 = 933 units are left, and floor(933 / 17) gives 54
    // rows. The result is never less than one, and a zero detail height is taken as one.
    return std::max(1, int(std::floor(room / std::max(1.0, DetailBand1.height))));
}

int TF_Relatorio_Default::pagesAcross() const {
    int across = 0;
    for (const QRPrintable& p : ColumnHeaderBand1.items) across = std::max(across, p.across);
    // Sets of columns are numbered from 0, so the highest number plus one is the count; with no
    // columns it is 1.
    return across + 1;
}

int TF_Relatorio_Default::pageCount() const {
    const int n = recordCount();
    // With no records, only the variant that prints when empty gives pages, one per set of
    // columns, holding just the bands.
    if (n == 0) return printsWhenEmpty_ ? pagesAcross() : 0;
    const int per = rowsPerPage();
    // Pages down, rounded up, times sets across: 120 records at 54 per page gives 3 pages down,
    // and with 2 sets that makes 6 pages.
    return (n + per - 1) / per * pagesAcross();
}

QString TF_Relatorio_Default::dataText(int record, const QRPrintable& item) const {
    // Only items tied to a grid column have text, taken from the grid's cell as displayed.
    if (sourceGrid_ && item.column >= 0) return sourceGrid_->cellText(record, item.column);
    return {};
}

void TF_Relatorio_Default::loadLogo() {
    QRPrintable* img = item(QStringLiteral("QRImage1"));
    // The logo is read at most once per report, and not at all when the image item is disabled; a
    // failed read leaves no image, and the band paints without it.
    if (!img || !img->enabled || logoLoaded_) return;
    logoLoaded_ = true;
    try {
        logo_ = database::LogotipoEmpresa();
    } catch (...) {
        logo_ = QImage();
    }
}

void TF_Relatorio_Default::paintBand(QPainter& p, const QRBand& band, double top, double scale,
                                     int record, int page, int across) const {
    if (!band.enabled) return;
    const double width = bandWidth();
    for (const QRPrintable& it : band.items) {
        if (!it.enabled || it.across != across) continue;
        // The title and the line run to the band's right edge, whatever the orientation.
        const bool stretch =
            it.name == QLatin1String("QRLabel1") || it.kind == QRPrintable::Kind::Line;
        // Stretched items ignore their own width, so they reach the right edge even after the page
        // turns to landscape.
        const double w = stretch ? width - it.left : it.width;
        // Positions are in report units and are multiplied by scale to get device pixels.
        const QRectF r(it.left * scale, (top + it.top) * scale, w * scale, it.height * scale);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(it.pointSize);
        font.setBold(it.bold);
        p.setFont(font);
        const int flags = int(it.alignment) | Qt::AlignVCenter | Qt::TextSingleLine;
        switch (it.kind) {
            case QRPrintable::Kind::Label:
                p.drawText(r, flags, it.text);
                break;
            case QRPrintable::Kind::DataText:
                p.drawText(r, flags, dataText(record, it));
                break;
            case QRPrintable::Kind::SysDateTime: {
                // When issuedAt is set it fixes the printed date; otherwise each page shows the
                // moment it was painted.
                const QDateTime at = issuedAt.isValid() ? issuedAt : QDateTime::currentDateTime();
                p.drawText(r, flags, at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
                break;
            }
            case QRPrintable::Kind::PageNumber:
                p.drawText(r, flags, QString::number(page));
                break;
            case QRPrintable::Kind::Image:
                if (!logo_.isNull()) {
                    const QSizeF s = QSizeF(logo_.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    p.drawImage(QRectF(r.topLeft(), s), logo_);
                }
                break;
            case QRPrintable::Kind::Line:
                p.drawLine(r.topLeft(), r.topRight());
                break;
        }
    }
}

int TF_Relatorio_Default::print(QPagedPaintDevice& device) {
    loadLogo();
    const int pages = pageCount();
    if (pages == 0) return 0;
    QPainter p(&device);
    // Device dots per 96 report units: a 1200 dpi printer gives a scale of 12.5.
    const double scale = device.logicalDpiX() / 96.0;
    const int n = recordCount();
    const int per = rowsPerPage();
    const int across = pagesAcross();
    // The records of a page down, then the same records with the next columns on the page
    // across.
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) device.newPage();
        // Page 5 with 2 sets and 54 rows per page: first = 4/2*54 = 108 and side = 0, so it shows
        // records 108 to 161 with the first set of columns.
        const int first = (page - 1) / across * per;
        const int side = (page - 1) % across;
        double y = 0;
        // The header and footer always paint set 0, so the title and footer appear on every page
        // whatever its set.
        paintBand(p, QRBand2, y, scale, -1, page, 0);
        y += QRBand2.height;
        paintBand(p, ColumnHeaderBand1, y, scale, -1, page, side);
        y += ColumnHeaderBand1.height;
        for (int record = first; record < first + per && record < n; ++record) {
            paintBand(p, DetailBand1, y, scale, record, page, side);
            y += DetailBand1.height;
        }
        // The footer sits at the bottom of the printable height, not right after the last detail
        // row.
        paintBand(p, QRBand4, pageHeight() - QRBand4.height, scale, -1, page, 0);
    }
    return pages;
}

bool TF_Relatorio_Default::exportPdf(const QString& path) {
    loadLogo();
    // When there are no pages, no file is made at all.
    if (pageCount() == 0) return false;
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayout());
    writer.setTitle(title());
    writer.setCreator(QStringLiteral("QUELT - Sistemas Corporativos"));
    return print(writer) > 0;
}

int TF_Relatorio_Default::Preview(QWidget* parent) {
    loadLogo();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout());
    printer.setDocName(title());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(ReportTitle.isEmpty() ? title() : ReportTitle);
    // Room for the whole toolbar and a readable page: most of the screen.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size();
        // Takes four fifths of the available screen, at least 900 by 700 but never beyond the
        // screen: 1920x1040 gives 1536x832.
        dialog.resize(
            QSize(std::max(room.width() * 4 / 5, 900), std::max(room.height() * 4 / 5, 700))
                .boundedTo(room));
    }
    // The preview paints through this signal each time it needs pages, and print runs under
    // ui::guard.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [this](QPrinter* pr) { ui::guard([&] { print(*pr); }); });
    return ui::runModal(dialog);
}

double TF_Relatorio_Default::neededWidth(const QString& titleText, int column) const {
    // Measured in report units: the fonts the bands paint with, on a 96 dpi device.
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    QFont bold = font;
    bold.setBold(true);
    // The title is measured bold, as the header labels paint it, and then every record's text is
    // measured, so the cost grows with the data set.
    double needed = QFontMetricsF(bold, &device).horizontalAdvance(titleText);
    if (sourceGrid_ && column >= 0) {
        const QFontMetricsF metrics(font, &device);
        QRPrintable probe;
        probe.column = column;
        for (int r = 0, n = recordCount(); r < n; ++r)
            needed = std::max(needed, metrics.horizontalAdvance(dataText(r, probe)));
    }
    // A little room on each side, as a text needs within its box.
    return std::ceil(needed) + 4;
}

bool TF_Relatorio_Default::addColumn(const QString& titleText, double width,
                                     Qt::Alignment titleAlignment, Qt::Alignment dataAlignment,
                                     int column) {
    // A column is never narrower than its title and widest cell, and never wider than a landscape
    // band less 2 units.
    width = std::min(std::max(width, neededWidth(titleText, column)),
                     (297 - 2 * kMarginMm) * kUnitsPerMm - 2);
    int across = 0;
    double left = 1;
    if (!ColumnHeaderBand1.items.empty()) {
        // New columns continue on the last column's set; that set's rightmost edge plus a 10-unit
        // gap gives the next left.
        across = ColumnHeaderBand1.items.back().across;
        double right = 0;
        for (const QRPrintable& p : ColumnHeaderBand1.items)
            if (p.across == across) right = std::max(right, p.right());
        left = right + 10;
    }
    // The first overflow turns the page to landscape, once, and moves the four footer items right.
    if (left + width > bandWidth() && orientation_ == QPageLayout::Portrait) {
        orientation_ = QPageLayout::Landscape;
        for (const char* name : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
            item(QString::fromLatin1(name))->left += kLandscapeShift;
    }
    // A column that still overflows starts a new set at the left, unless it is already the first
    // column of its set.
    if (left + width > bandWidth() && left > 1) {
        ++across;
        left = 1;
    }
    QRPrintable label =
        printable(QStringLiteral("QRLabel_%1").arg(column), QRPrintable::Kind::Label, left, 2,
                  width, ColumnHeaderBand1.height - 4, titleText);
    label.bold = true;
    // Only the horizontal part of the alignment is kept; paintBand adds the vertical centring.
    label.alignment = titleAlignment & Qt::AlignHorizontal_Mask;
    label.across = across;
    QRPrintable text =
        printable(QStringLiteral("QRDBText_%1").arg(column), QRPrintable::Kind::DataText, left, 1,
                  width, DetailBand1.height - 2);
    text.column = column;
    text.alignment = dataAlignment & Qt::AlignHorizontal_Mask;
    text.across = across;
    ColumnHeaderBand1.items.push_back(label);
    DetailBand1.items.push_back(text);
    return true;
}

// ---------------------------------------------------------------------------------------------

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* parent) : TF_Relatorio_Default(true, parent) {
    ReportTitle = tr("Visualização");
}

// ---------------------------------------------------------------------------------------------

namespace {

QString captionOf(const ui::DBGrid* grid, int column) {
    return grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The column's width by its definition, not as the grid happens to show it (a grid on a hidden
// tab, or the fill column stretched to the grid's edge).
double widthOf(const ui::DBGrid* grid, int column) { return grid->definedWidth(column); }

}  // namespace

TF_Listagem::TF_Listagem(QObject* parent) : TF_Relatorio_Default(parent) {}

void TF_Listagem::CriaRelatorio(ui::DBGrid* Grid) {
    if (!Grid || !Grid->dataSet()) return;
    DataSet = Grid->dataSet();
    sourceGrid_ = Grid;
    for (int c = 0; c < Grid->columnCount(); ++c) {
        if (!Grid->column(c).visible) continue;
        Qt::Alignment align = Grid->column(c).alignment;
        // A column without an alignment of its own is right-aligned for numeric fields and
        // left-aligned otherwise.
        if (!align) {
            const db::Field* f = Grid->columnField(c);
            const bool numeric = f && (f->dataType() == db::FieldType::Float ||
                                       f->dataType() == db::FieldType::Integer);
            align = numeric ? Qt::AlignRight : Qt::AlignLeft;
        }
        addColumn(captionOf(Grid, c), widthOf(Grid, c), Grid->column(c).titleAlignment, align, c);
    }
}

TF_Listagem5::TF_Listagem5(QObject* parent) : TF_Relatorio_Default5(parent) {}

void TF_Listagem5::CriaRelatorio(ui::DBGrid* Grid, View view) {
    if (!Grid || !Grid->dataSet()) return;
    DataSet = Grid->dataSet();
    sourceGrid_ = Grid;
    for (int c = 0; c < Grid->columnCount(); ++c) {
        // The Grid view takes every column, hidden ones included; only BandedView skips the hidden
        // columns.
        if (view == View::BandedView && !Grid->column(c).visible) continue;
        const db::Field* f = Grid->columnField(c);
        const db::FieldType t = f ? f->dataType() : db::FieldType::Unknown;
        bool right;
        if (view == View::Grid)
            right = t == db::FieldType::Integer || t == db::FieldType::Float;
        else
            right = t == db::FieldType::String || t == db::FieldType::Integer ||
                    t == db::FieldType::Float || t == db::FieldType::DateTime;
        const Qt::Alignment align = right ? Qt::AlignRight : Qt::AlignLeft;
        addColumn(captionOf(Grid, c), widthOf(Grid, c), align, align, c);
    }
}

}  // namespace trevalto::framework

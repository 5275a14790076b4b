#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <vector>

#include "platform/db/Query.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace trevalto::ui {
class DBGrid;
}

namespace trevalto::framework {

// A printable element of a report band. Positions and sizes are report units: pixels of a
// 96 dpi screen, measured from the band's top left corner inside the page margins.
struct QRPrintable {
    enum class Kind { Label, DataText, SysDateTime, PageNumber, Image, Line };

    QString name;
    Kind kind = Kind::Label;
    QString text;     // Label
    int column = -1;  // DataText: column of the source grid whose text is printed
    double left = 0, top = 0, width = 0, height = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool bold = false;
    double pointSize = 10;
    bool enabled = true;
    // Column headers and data texts: the page across the listing's columns continue on (0 the
    // first; a grid wider than a landscape page goes on on the page beside it).
    int across = 0;

    double right() const { return left + width; }
};

struct QRBand {
    QString name;
    double height = 0;
    bool enabled = true;
    std::vector<QRPrintable> items;
};

// The page layout of the default listing: A4, margins of 10 mm, Arial 10 points; a page header
// with the company's logo, the title and a line; a page footer with the product line, the issue
// date and time and the page number; between them a column header and one detail line per
// record of the data set. Rendered with QPainter on a printer, a PDF writer or the print
// preview.
class TF_Relatorio_Default : public QObject {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject* parent = nullptr);
    ~TF_Relatorio_Default() override;

    // --- bands ------------------------------------------------------------------------------
    QRBand QRBand2;            // page header: QRImage1, QRLabel1, QRShape1
    QRBand ColumnHeaderBand1;  // column titles
    QRBand DetailBand1;        // one line per record
    QRBand QRBand4;            // page footer: QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2
    // A printable of any band by name (nullptr when none).
    QRPrintable* item(const QString& name);
    // The title label's text.
    void setTitle(const QString& title);
    QString title() const;

    // --- page -------------------------------------------------------------------------------
    QPageLayout::Orientation orientation() const { return orientation_; }
    void setOrientation(QPageLayout::Orientation o) { orientation_ = o; }
    QPageLayout pageLayout() const;
    // Width and height of the printable area, in report units.
    double bandWidth() const;
    double pageHeight() const;

    // --- data -------------------------------------------------------------------------------
    QPointer<db::Query> DataSet;
    // Caption of the preview window.
    QString ReportTitle;
    // Date and time printed as the issue date (now when not set).
    QDateTime issuedAt;
    // Whether a data set without records still prints one page.
    bool printsWhenEmpty() const { return printsWhenEmpty_; }

    // Pages the report prints (0 when it prints nothing): the pages down the records times the
    // pages across the columns.
    int pageCount() const;
    // How many pages side by side the columns take (1 when they fit one page).
    int pagesAcross() const;
    // Prints on a device whose page layout was set to pageLayout(). Returns the pages printed.
    int print(QPagedPaintDevice& device);
    // Writes the report as a PDF file; false (and no file) when it prints nothing.
    bool exportPdf(const QString& path);
    // Shows the print preview modally (through the modal runner), from which the user prints
    // or saves a PDF.
    int Preview(QWidget* parent = nullptr);

    // Loads the session company's logo into QRImage1 once (failures leave it empty).
    void loadLogo();
    const QImage& logo() const { return logo_; }

protected:
    TF_Relatorio_Default(bool variant5, QObject* parent);
    // Text of a data text for a record.
    virtual QString dataText(int record, const QRPrintable& item) const;
    // Adds a column title and its data text (placed right of the last one), as wide as its
    // definition or, when wider, as its title and its widest text, so nothing is cut; turns the
    // page to landscape when the column does not fit a portrait page; starts a page across
    // when it does not fit a landscape page either. Returns whether the column was kept
    // (always: every column of the grid is printed).
    bool addColumn(const QString& title, double width, Qt::Alignment titleAlignment,
                   Qt::Alignment dataAlignment, int column);

    QPointer<ui::DBGrid> sourceGrid_;

private:
    void build();
    void paintBand(QPainter& p, const QRBand& band, double top, double scale, int record,
                   int page, int across) const;
    // The width a column needs for its title and its widest text.
    double neededWidth(const QString& titleText, int column) const;
    int recordCount() const;
    int rowsPerPage() const;

    bool variant5_;
    bool printsWhenEmpty_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QImage logo_;
    bool logoLoaded_ = false;
};

// The same layout where an empty data set still prints a page; its preview is titled
// "Visualização".
class TF_Relatorio_Default5 : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject* parent = nullptr);
};

// Default listing of a data grid: one column per visible column of the grid, in order.
class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject* parent = nullptr);
    void CriaRelatorio(ui::DBGrid* Grid);
};

// Default listing of a grid shown as a table view (every column, hidden ones included), as a
// banded view (visible columns only) or as a data grid (every column); alignment by the field's
// type.
class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    enum class View { Grid, TableView, BandedView };
    explicit TF_Listagem5(QObject* parent = nullptr);
    void CriaRelatorio(ui::DBGrid* Grid, View view);
};

}  // namespace trevalto::framework

#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/ui/DataSource.h"

namespace trevalto::ui {

class DBGridModel;
class DBGridFooter;

// A column of a DBGrid.
struct GridColumn {
    enum class Summary { None, Sum, Count, Min, Max, Average };

    QString fieldName;
    QString caption;        // empty: the field's display label, else its name
    int width = 0;          // 0: 64
    QString displayFormat;  // empty: the field's display format
    bool visible = true;
    Qt::Alignment alignment;  // empty: numbers right, everything else left
    Qt::Alignment titleAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    bool stretch = false;             // takes the grid's spare width (see DBGrid::fillColumn)
    Summary summary = Summary::None;  // footer summary of the column
    QString summaryFormat;            // empty: the column's display format

    // "FIELD|Caption|width|format|option|option...": the column written as one text, the form
    // the `columnDefinitions` property of a .ui takes. Options: hidden, left, right, center,
    // title-left, title-center, title-right, stretch, sum, count, min, max, avg. Empty parts
    // keep the defaults (titles centred).
    static GridColumn fromText(const QString& text);
    QString text() const;
};

// What the custom draw hook may change for one cell before it is painted.
struct CellStyle {
    int record = -1;  // 0-based record of the query
    int column = -1;  // column of the grid
    bool selected = false;
    QColor text;
    QColor background;
    QFont font;
};

// Read-only grid over the query of a data source. The grid's current row is the query's current
// record both ways. Columns are declared (setColumns or the `columnDefinitions` property) or, when
// none are declared, made from the query's visible fields at every open.
//
// Looks: titles centred, rows in alternating colours, each column as wide as its definition
// says (an automatic column as wide as its title and rows, within limits), and one column, the
// fill column, also taking whatever width the others leave, so the grid is filled edge to edge.
//
// Hooks: a record filter (hides records), a custom draw of cells (row colours), a footer
// summary per column; signals for title clicks and double clicks (bind them with
// guardedConnect). A title click sorts in memory when `inMemorySort` is on (ascending first,
// then toggling, with the sort marker on the title); otherwise the form decides what a title
// click does and may show the marker with setSortMarker().
class DBGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QStringList columnDefinitions READ columnDefinitions WRITE setColumnDefinitions)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool inMemorySort READ inMemorySort WRITE setInMemorySort)
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    db::Query* dataSet() const { return source_ ? source_->dataSet() : nullptr; }

    // --- columns ------------------------------------------------------------------------------
    void setColumns(std::vector<GridColumn> columns);
    QStringList columnDefinitions() const;
    void setColumnDefinitions(const QStringList& definitions);
    // The columns shown (declared or automatic), in order; hidden ones included.
    int columnCount() const { return int(columns_.size()); }
    const GridColumn& column(int index) const { return columns_[size_t(index)]; }
    GridColumn& column(int index) { return columns_[size_t(index)]; }
    int columnOf(const QString& fieldName) const;
    // The field of a column in the open query, else nullptr.
    db::Field* columnField(int index) const;
    // Applies changes made through column(i) (captions, widths, visibility, formats).
    void refreshColumns();
    // The width a column has by its definition: the declared width, or for a column without one
    // the width of its title and rows, within limits. What a printout of the grid takes, whatever
    // the grid's size on screen (the fill column may be wider there).
    int definedWidth(int column) const;
    // The column that takes the spare width: the visible column marked `stretch`, else the
    // description column (the first visible one whose caption, then whose field name, begins
    // with "Descri", then with "Nome" or "Razão Social"), else the last visible column; -1 when
    // none is visible.
    int fillColumn() const { return fill_; }

    // --- flags --------------------------------------------------------------------------------
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    bool inMemorySort() const { return inMemorySort_; }
    void setInMemorySort(bool on) { inMemorySort_ = on; }

    // --- record filter ------------------------------------------------------------------------
    // Decides for each record (0-based) whether it is shown; empty shows all.
    std::function<bool(int record)> recordFilter;
    // Applies the record filter again (it is applied by itself at every open).
    void refilter();
    bool recordShown(int record) const;

    // --- drawing ------------------------------------------------------------------------------
    std::function<void(CellStyle& cell)> customDrawCell;
    // Text of a cell as shown.
    QString cellText(int record, int column) const;

    // --- sorting ------------------------------------------------------------------------------
    // Sorts the records in memory by a column (the query's records are reordered; the current
    // record stays current) and shows the marker.
    void sortInMemory(int column, Qt::SortOrder order);
    // Shows the sort marker on a column (-1: none) without sorting; kept across re-opens.
    void setSortMarker(int column, Qt::SortOrder order = Qt::AscendingOrder);
    void clearSortMarker() { setSortMarker(-1); }
    // Column of the marker, -1 when none.
    int sortColumn() const;
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    // What a click on a column's title does: titleClicked, then the in-memory sort when on.
    void clickTitle(int column);

    // --- footer -------------------------------------------------------------------------------
    bool hasFooter() const;
    // Value of a column's summary over the records shown (null without a summary).
    QVariant summaryValue(int column) const;
    QString footerText(int column) const;

    // --- navigation ---------------------------------------------------------------------------
    int selectedColumn() const;
    void setSelectedColumn(int column);
    // Enter in a grid: the next visible column, wrapping from the last to the first.
    void selectNextColumn();
    // The record in the top visible row (-1 when none) and how many rows the view shows.
    int topRecord() const;
    int visibleRecordCount() const;

signals:
    void titleClicked(int column);
    // After a sort in memory.
    void sortingChanged();
    // The top visible row changed (scrolling): what a paged list watches to load more.
    void topRecordChanged(int record);

protected:
    // The grid with the focus shows it: a frame around its rows and one around its current
    // cell.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class DBGridModel;
    friend class DBGridFooter;
    void queryReset();
    void resolveColumns();
    void applyColumnLayout();
    void chooseFillColumn();
    void fitFillColumn();
    void applyMarker();
    void syncCurrentFromQuery();
    void updateFooter();

    QPointer<DataSource> source_;
    QPointer<db::Query> query_;
    std::vector<QMetaObject::Connection> queryConnections_;
    DBGridModel* model_;
    DBGridFooter* footer_;
    std::vector<GridColumn> declared_;
    std::vector<GridColumn> columns_;
    std::vector<int> fieldIndex_;
    std::vector<int> widths_;  // definedWidth() of each column
    int fill_ = -1;
    int footerHeight_ = 0;  // room below the viewport, 0 without a footer
    bool fitting_ = false;
    bool readOnly_ = true;
    bool inMemorySort_ = false;
    QString sortField_;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool sortedInMemory_ = false;
    bool syncing_ = false;
    bool resorting_ = false;
    int lastTop_ = -1;
};

}  // namespace trevalto::ui

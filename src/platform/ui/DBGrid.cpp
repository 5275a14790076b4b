/*
 * Shows the records of a db::Query in a read-only table view. DBGridModel exposes the query's rows
 * and the grid's resolved columns, while the delegate and the header cache cell and title sizes,
 * and DBGridFooter paints per-column summaries below the viewport. DBGrid follows a DataSource:
 * when the source's data set changes or the query resets, queryReset() rewires the query's
 * signals, reapplies an in-memory sort, maps columns to field indexes, resets the model and lays
 * the columns out, widening one of them to fill the view. The view's current row and the query's
 * current record follow each other, and syncing_ stops each move from echoing back.
 */
#include "platform/ui/DBGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/FormatFloat.h"
#include "platform/ui/HandlerGuard.h"

namespace trevalto::ui {

namespace {

// A null field counts as not numeric, so cells without a bound field align left.
bool isNumeric(const db::Field* f) {
    return f && (f->dataType() == db::FieldType::Float || f->dataType() == db::FieldType::Integer);
}

// An explicit column alignment wins over the type default, and vertical centring is added either
// way. Example: a Float field with no alignment set gives AlignRight|AlignVCenter.
Qt::Alignment cellAlignment(const GridColumn& c, const db::Field* f) {
    if (c.alignment) return c.alignment | Qt::AlignVCenter;
    return (isNumeric(f) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GridColumn

GridColumn GridColumn::fromText(const QString& text) {
    // Parses "field|caption|width|format|options...". The first four parts are positional and may
    // be empty; every later part is an option word, matched after trimming and lower-casing.
    // Example: "PRICE| Price |90|#,##0.00|Right|sum" gives field PRICE, caption " Price " (not
    // trimmed), width 90, right alignment and a Sum footer.
    GridColumn c;
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() > 0) c.fieldName = parts[0].trimmed();
    if (parts.size() > 1) c.caption = parts[1];
    // A width that is not a number yields 0, which applyColumnLayout treats as fit-to-contents.
    if (parts.size() > 2) c.width = parts[2].trimmed().toInt();
    if (parts.size() > 3) c.displayFormat = parts[3];
    for (int i = 4; i < parts.size(); ++i) {
        // Unknown words are ignored. When several words set the same property, such as two
        // summaries, the last one wins.
        const QString o = parts[i].trimmed().toLower();
        if (o == QLatin1String("hidden"))
            c.visible = false;
        else if (o == QLatin1String("left"))
            c.alignment = Qt::AlignLeft;
        else if (o == QLatin1String("right"))
            c.alignment = Qt::AlignRight;
        else if (o == QLatin1String("center"))
            c.alignment = Qt::AlignHCenter;
        else if (o == QLatin1String("title-left"))
            c.titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        else if (o == QLatin1String("title-center"))
            c.titleAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
        else if (o == QLatin1String("title-right"))
            c.titleAlignment = Qt::AlignRight | Qt::AlignVCenter;
        else if (o == QLatin1String("stretch"))
            c.stretch = true;
        else if (o == QLatin1String("sum"))
            c.summary = Summary::Sum;
        else if (o == QLatin1String("count"))
            c.summary = Summary::Count;
        else if (o == QLatin1String("min"))
            c.summary = Summary::Min;
        else if (o == QLatin1String("max"))
            c.summary = Summary::Max;
        else if (o == QLatin1String("avg"))
            c.summary = Summary::Average;
    }
    return c;
}

// Builds the inverse of fromText: the four positional parts, then option words. A width of 0 is
// written as an empty part, so reading it back gives 0 again.
QString GridColumn::text() const {
    QStringList parts{fieldName, caption, width ? QString::number(width) : QString(),
                      displayFormat};
    if (!visible) parts << QStringLiteral("hidden");
    // Only one cell alignment word is written, checked in the order right, centre, left; an
    // alignment of 0 writes none.
    if (alignment & Qt::AlignRight)
        parts << QStringLiteral("right");
    else if (alignment & Qt::AlignHCenter)
        parts << QStringLiteral("center");
    else if (alignment & Qt::AlignLeft)
        parts << QStringLiteral("left");
    // A title alignment with neither the right nor the horizontal-centre bit writes title-left; a
    // centred title writes no word.
    if (titleAlignment & Qt::AlignRight)
        parts << QStringLiteral("title-right");
    else if (!(titleAlignment & Qt::AlignHCenter))
        parts << QStringLiteral("title-left");
    if (stretch) parts << QStringLiteral("stretch");
    switch (summary) {
        case Summary::Sum:
            parts << QStringLiteral("sum");
            break;
        case Summary::Count:
            parts << QStringLiteral("count");
            break;
        case Summary::Min:
            parts << QStringLiteral("min");
            break;
        case Summary::Max:
            parts << QStringLiteral("max");
            break;
        case Summary::Average:
            parts << QStringLiteral("avg");
            break;
        case Summary::None:
            break;
    }
    while (parts.size() > 1 && parts.last().isEmpty()) parts.removeLast();
    // Trailing empty parts were trimmed before the join, so a column with only a field name
    // serialises as just that name; the first part always stays, even when it is empty.
    return parts.join(QLatin1Char('|'));
}

// ---------------------------------------------------------------------------------------------
// the header's sort arrow

// Qt draws an ascending sort with the arrow pointing down; the ERP's grids, as Windows' own
// lists, point it up for an ascending sort (the smallest on top) and down for a descending one.
// The header keeps its order; only the arrow drawn is turned.
class SortArrowStyle : public QProxyStyle {
public:
    // Only header arrows that come with a QStyleOptionHeader are altered; every other primitive
    // passes through unchanged.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorHeaderArrow)
            if (const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
                // A copy is changed, so the header's own option, and with it its sort state, stays
                // as it is; SortNone passes through unchanged.
                QStyleOptionHeader turned(*h);
                turned.sortIndicator = h->sortIndicator == QStyleOptionHeader::SortDown
                                           ? QStyleOptionHeader::SortUp
                                       : h->sortIndicator == QStyleOptionHeader::SortUp
                                           ? QStyleOptionHeader::SortDown
                                           : h->sortIndicator;
                QProxyStyle::drawPrimitive(element, &turned, painter, widget);
                return;
            }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// ---------------------------------------------------------------------------------------------
// model and delegate

class DBGridModel : public QAbstractTableModel {
public:
    // Holds no data of its own: every count, text and alignment is read from the grid on demand.
    // The grid must therefore call reset(), the append pair or rowChanged() whenever the query or
    // the columns change.
    explicit DBGridModel(DBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    // An empty reset bracket makes the view re-read everything from the grid, which must already
    // hold the new query and the resolved columns.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    // Records appended to the query (a further page): inserted rows, nothing else reset.
    void aboutToAppend(int first, int count) {
        // Must be followed by appended(). The new rows are first to first+count-1. Example: 50
        // rows loaded and a page of 25 arriving gives rows 50 to 74.
        beginInsertRows({}, first, first + count - 1);
    }
    void appended() { endInsertRows(); }
    // Rows out of range and a grid with no columns are ignored, since index() would give invalid
    // indexes there.
    void rowChanged(int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void headersChanged() {
        if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    // A missing or inactive query shows as an empty table. Otherwise the row count is the query's
    // record count, filtered records included, because filtering hides rows in the view instead of
    // removing them.
    int rowCount(const QModelIndex& parent = {}) const override {
        const db::Query* q = grid_->query_;
        return parent.isValid() || !q || !q->active() ? 0 : q->recordCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->columnCount();
    }
    // Only display text and alignment are supplied here; fonts and colours come from the delegate
    // and the drawing hook.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        switch (role) {
            case Qt::DisplayRole:
                return grid_->cellText(index.row(), index.column());
            case Qt::TextAlignmentRole:
                return int(cellAlignment(grid_->column(index.column()),
                                         grid_->columnField(index.column())));
            default:
                return {};
        }
    }
    // The title text falls back from the column caption to the field's display label, and then to
    // the column's field name.
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= grid_->columnCount())
            return QAbstractTableModel::headerData(section, o, role);
        const GridColumn& c = grid_->column(section);
        if (role == Qt::DisplayRole) {
            if (!c.caption.isEmpty()) return c.caption;
            const db::Field* f = grid_->columnField(section);
            return f && !f->displayLabel.isEmpty() ? f->displayLabel : c.fieldName;
        }
        if (role == Qt::TextAlignmentRole) return int(c.titleAlignment);
        return {};
    }
    // Items are selectable but never editable.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    DBGrid* grid_;
};

// Caches cell size hints, and applies the grid's customDrawCell hook to each cell's font and
// colours when the cell is styled.
class DBGridDelegate : public QStyledItemDelegate {
public:
    explicit DBGridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // The size of a cell depends on its text and on how it is drawn, not on its row: fitting a
    // column to its contents at every open lays out each distinct text once (a column such as
    // a situation holds two or three texts over all its rows), not every row's text again.
    // What decides it is read as initStyleOption() reads it: the model gives a text and its
    // alignment (no icon, check box, font or size of its own), the drawing hook may change the
    // font, the view gives the rest.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Wrapped text takes the cell's width.
        if (option.features & QStyleOptionViewItem::WrapText)
            return QStyledItemDelegate::sizeHint(option, index);
        const QWidget* widget = option.widget;
        const int column = index.column();
        // The key holds everything the base sizeHint reads for a text-only cell: the text, the
        // font (as the hook leaves it, when there is a hook), the metrics height, the alignment,
        // the option flags, the style and the pixel ratio. The row is left out, so equal texts
        // share one entry.
        SizeKey key{grid_->cellText(index.row(), column),
                    grid_->customDrawCell ? cellStyle(option, index).font : option.font,
                    option.fontMetrics.height(),
                    int(cellAlignment(grid_->column(column), grid_->columnField(column))),
                    int(option.features),
                    int(option.textElideMode),
                    int(option.decorationPosition),
                    widget ? widget->style() : QApplication::style(),
                    widget ? widget->devicePixelRatioF() : 1.0};
        // A cache hit skips text layout entirely.
        if (const auto it = sizes_.constFind(key); it != sizes_.cend()) return it.value();
        QSize size;
        {
            // sizing_ tells initStyleOption, which the base sizeHint calls, to skip the colour
            // work. The rollback resets the flag even if sizing throws.
            const QScopedValueRollback<bool> sizing(sizing_, true);
            size = QStyledItemDelegate::sizeHint(option, index);
        }
        // Once the cache reaches 4096 entries it is emptied as a whole, which bounds its memory
        // for columns with many distinct texts.
        if (sizes_.size() >= 4096) sizes_.clear();
        sizes_.insert(std::move(key), size);
        return size;
    }

protected:
    // Without a hook the base styling stands. With one, the hook's font is always applied, and its
    // colours only when painting.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!grid_->customDrawCell) return;
        QColor rowColour;
        const CellStyle cell = cellStyle(*option, index, &rowColour);
        option->font = cell.font;
        if (sizing_) return;  // the colours make no difference to the size
        // A selected cell is recoloured through the palette's highlight roles, because the style
        // paints the selection from those roles.
        if (cell.selected) {
            option->palette.setColor(QPalette::Highlight, cell.background);
            option->palette.setColor(QPalette::HighlightedText, cell.text);
        } else {
            // The background brush is set only when the hook changed the colour, so untouched
            // cells keep the view's alternating row paint.
            if (cell.background != rowColour) option->backgroundBrush = QBrush(cell.background);
            option->palette.setColor(QPalette::Text, cell.text);
        }
    }

private:
    // The cell as the drawing hook leaves it.
    CellStyle cellStyle(const QStyleOptionViewItem& option, const QModelIndex& index,
                        QColor* rowColourOut = nullptr) const {
        // Seeds a CellStyle with what the view would paint and runs the hook on it. rowColourOut
        // receives the unmodified row colour, so the caller can tell whether the hook changed the
        // background.
        CellStyle cell;
        cell.record = index.row();
        cell.column = index.column();
        cell.selected = option.state & QStyle::State_Selected;
        cell.text = option.palette.color(cell.selected ? QPalette::HighlightedText : QPalette::Text);
        // The row's own colour: the view paints the alternating rows before the cell.
        const QColor rowColour = option.backgroundBrush.style() != Qt::NoBrush
                                     ? option.backgroundBrush.color()
                                 : option.features & QStyleOptionViewItem::Alternate
                                     ? option.palette.color(QPalette::AlternateBase)
                                     : option.palette.color(QPalette::Base);
        cell.background = cell.selected ? option.palette.color(QPalette::Highlight) : rowColour;
        cell.font = option.font;
        // The hook is called through guard(), and whatever it leaves in cell is what gets used.
        guard([&] { grid_->customDrawCell(cell); });
        if (rowColourOut) *rowColourOut = rowColour;
        return cell;
    }

    // Key of the size cache. Equality and hashing cover the same members, and the style is
    // compared by its address.
    struct SizeKey {
        QString text;
        QFont font;
        int fontHeight;
        int alignment;
        int features;
        int elide;
        int decorationPosition;
        const QStyle* style;
        qreal pixelRatio;
        bool operator==(const SizeKey& o) const {
            return text == o.text && font == o.font && fontHeight == o.fontHeight &&
                   alignment == o.alignment && features == o.features && elide == o.elide &&
                   decorationPosition == o.decorationPosition && style == o.style &&
                   pixelRatio == o.pixelRatio;
        }
        friend size_t qHash(const SizeKey& k, size_t seed = 0) {
            return qHashMulti(seed, k.text, k.font, k.fontHeight, k.alignment, k.features,
                              k.elide, k.decorationPosition, quintptr(k.style), k.pixelRatio);
        }
    };

    DBGrid* grid_;
    // Mutable because sizeHint and initStyleOption are const overrides.
    mutable QHash<SizeKey, QSize> sizes_;
    // True only while the base sizeHint runs inside sizeHint.
    mutable bool sizing_ = false;
};

// The titles: the header works out its height from every title after each reset of the model
// (every open of the query); a title's size depends on its text and how it is drawn, not on the
// rows, and is kept.
class DBGridHeader : public QHeaderView {
public:
    explicit DBGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    // With no model the base sizing is used unchanged.
    QSize sectionSizeFromContents(int logicalIndex) const override {
        const QAbstractItemModel* m = model();
        if (!m) return QHeaderView::sectionSizeFromContents(logicalIndex);
        // Titles with a size, a font or an icon of their own are sized every time.
        for (int role : {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::DecorationRole)})
            if (m->headerData(logicalIndex, orientation(), role).isValid())
                return QHeaderView::sectionSizeFromContents(logicalIndex);
        // Plain titles are keyed by their text, the font, whether the sort indicator shows, the
        // elide mode, the style and the pixel ratio. Titles that supply their own size, font or
        // icon never reach this point, because those roles are not part of the key.
        TitleKey key{m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
                     font(),
                     isSortIndicatorShown(),
                     int(textElideMode()),
                     style(),
                     devicePixelRatioF()};
        if (const auto it = sizes_.constFind(key); it != sizes_.cend()) return it.value();
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        // Emptied as a whole once it reaches 1024 entries.
        if (sizes_.size() >= 1024) sizes_.clear();
        sizes_.insert(std::move(key), size);
        return size;
    }

private:
    struct TitleKey {
        QString text;
        QFont font;
        bool sortIndicator;
        int elide;
        const QStyle* style;
        qreal pixelRatio;
        bool operator==(const TitleKey& o) const {
            return text == o.text && font == o.font && sortIndicator == o.sortIndicator &&
                   elide == o.elide && style == o.style && pixelRatio == o.pixelRatio;
        }
        friend size_t qHash(const TitleKey& k, size_t seed = 0) {
            return qHashMulti(seed, k.text, k.font, k.sortIndicator, k.elide, quintptr(k.style),
                              k.pixelRatio);
        }
    };
    mutable QHash<TitleKey, QSize> sizes_;
};

// Paints one summary text for each visible column, aligned under its header section;
// DBGrid::updateGeometries sets its position and size.
class DBGridFooter : public QWidget {
public:
    explicit DBGridFooter(DBGrid* grid) : QWidget(grid), grid_(grid) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Draws a separator along the top edge in the palette's mid colour.
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        const QHeaderView* h = grid_->horizontalHeader();
        for (int c = 0; c < grid_->columnCount(); ++c) {
            if (h->isSectionHidden(c)) continue;
            const QString t = grid_->footerText(c);
            if (t.isEmpty()) continue;
            // Positions come from the header, so the footer follows horizontal scrolling and
            // column resizing, with 3 pixels of padding on each side. Example: a section at
            // viewport x 100 that is 80 wide gives a text box at x 103 that is 74 wide.
            const QRect r(h->sectionViewportPosition(c) + 3, 1, h->sectionSize(c) - 6,
                          height() - 2);
            // Uses the same alignment as the column's cells.
            p.drawText(r, int(cellAlignment(grid_->column(c), grid_->columnField(c))), t);
        }
    }

private:
    DBGrid* grid_;
};

// ---------------------------------------------------------------------------------------------
// DBGrid

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), model_(new DBGridModel(this)), footer_(new DBGridFooter(this)) {
    // The caching header replaces the default one. The arrow-turning style is parented to the
    // header and set only on it, so the cells keep the application style.
    auto* header = new DBGridHeader(this);
    header->setSectionsClickable(true);
    setHorizontalHeader(header);
    setModel(model_);
    setItemDelegate(new DBGridDelegate(this));
    auto* arrows = new SortArrowStyle;
    arrows->setParent(horizontalHeader());
    horizontalHeader()->setStyle(arrows);
    // Read-only, with one whole row selected at a time.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    // Alternate rows that show, also where the style's alternate colour is next to white.
    QPalette p = palette();
    const QColor base = p.color(QPalette::Base), alternate = p.color(QPalette::AlternateBase);
    // If base and alternate differ by less than 8 in lightness, the alternate is derived from
    // base: about 6% darker for a light base, 25% lighter for a dark one. Example: lightness 255
    // against 250 differs by 5, so the alternate becomes base.darker(106).
    if (std::abs(base.lightness() - alternate.lightness()) < 8)
        p.setColor(QPalette::AlternateBase,
                   base.lightness() > 128 ? base.darker(106) : base.lighter(125));
    setPalette(p);
    setWordWrap(false);
    // Tab and Shift+Tab leave the grid for the next or previous control; the arrows move
    // between its cells.
    setTabKeyNavigation(false);
    // Each row is the font height plus 6 pixels tall.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    // No sort column at start; -1 shows no arrow.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setHighlightSections(false);
    footer_->hide();

    // Header clicks go to clickTitle, called through guard().
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { guard([&] { clickTitle(section); }); });
    // Every resize repaints the footer. Resizes made by the grid itself set fitting_ and stop
    // there. When the user drags the fill column, its new width becomes its floor; after any drag,
    // the fill column is fitted again to the room that is left.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                footer_->update();
                if (fitting_) return;
                // The user dragged a title's edge: a new width for the fill column, or room
                // that the fill column gives or takes.
                if (section == fill_ && section < int(widths_.size()))
                    widths_[size_t(section)] = size;
                fitFillColumn();
            });
    // A row chosen in the view moves the query's current record, and setRecNo is given the row
    // plus one. syncing_ is set while the grid moves its own current index, so moves that start
    // from the query do not echo back.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (syncing_ || !query_ || !query_->active() || !current.isValid()) return;
                guard([&] {
                    if (query_->currentRow() != current.row()) query_->setRecNo(current.row() + 1);
                });
            });
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSource(DataSource* source) {
    // Drops the connections to the previous source before taking the new one. recordChanged
    // triggers a reset only when the source's data set is no longer the query being shown.
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &DataSource::recordChanged, this, [this] {
            if (dataSet() != query_) queryReset();
        });
    queryReset();
}

// The central refresh, run for a new source, for new columns and for each rowsReset of the query.
// Connections are rebuilt only when the data set is a different query, and the old ones are
// disconnected by handle, so a query never feeds the grid twice.
void DBGrid::queryReset() {
    db::Query* q = dataSet();
    if (q != query_) {
        for (auto& c : queryConnections_) disconnect(c);
        queryConnections_.clear();
        query_ = q;
        if (q) {
            queryConnections_.push_back(
                connect(q, &db::Query::rowsReset, this, [this] { queryReset(); }));
            queryConnections_.push_back(connect(q, &db::Query::rowsAboutToBeAppended, this,
                                                [this](int first, int count) {
                                                    model_->aboutToAppend(first, count);
                                                }));
            queryConnections_.push_back(
                connect(q, &db::Query::rowsAppended, this, [this](int first, int count) {
                    model_->appended();
                    // Appended rows get the filter applied too, and the footer totals change.
                    for (int r = first; r < first + count; ++r) setRowHidden(r, !recordShown(r));
                    updateFooter();
                }));
            queryConnections_.push_back(connect(q, &db::Query::rowChanged, this, [this](int row) {
                model_->rowChanged(row);
                updateFooter();
            }));
            queryConnections_.push_back(
                connect(q, &db::Query::currentChanged, this, [this] { syncCurrentFromQuery(); }));
        }
    }
    // A sort made in memory is kept over re-opens, as the grid's own order of the records
    // (not while a record is being edited or inserted: sorting would post it).
    if (sortedInMemory_ && !resorting_ && query_ && query_->active() && !query_->modifying() &&
        query_->recordCount() > 1) {
        // resorting_ makes any queryReset that runs during the sort skip this block, so the sort
        // is not started again. The sort is skipped when the sort field is no longer a column or
        // no longer in the query.
        const int col = columnOf(sortField_);
        db::Field* f = query_->findField(sortField_);
        if (col >= 0 && f) {
            resorting_ = true;
            guard([&] { query_->sortBy({{f->index(), sortOrder_ == Qt::AscendingOrder}}); });
            resorting_ = false;
        }
    }
    // syncing_ covers the model reset and the layout, during which the view may move its current
    // index, so the query's record is not moved by those changes.
    syncing_ = true;
    resolveColumns();
    model_->reset();
    applyColumnLayout();
    syncing_ = false;
    // Filtering and the current-row sync run only after the model has its new rows.
    refilter();
    syncCurrentFromQuery();
}

// Declared columns are used as given; without them, every field of an active query becomes a
// column in field order, with the field's visibility. Each column is then mapped to its field
// index, or to -1 when the query is inactive or lacks the field, which leaves that column's cells
// empty.
void DBGrid::resolveColumns() {
    columns_.clear();
    fieldIndex_.clear();
    if (!declared_.empty()) {
        columns_ = declared_;
    } else if (query_ && query_->active()) {
        for (int f = 0; f < query_->fieldCount(); ++f) {
            const db::Field& fld = query_->field(f);
            GridColumn c;
            c.fieldName = fld.fieldName();
            c.visible = fld.visible;
            columns_.push_back(c);
        }
    }
    for (const GridColumn& c : columns_) {
        const db::Field* f = query_ && query_->active() ? query_->findField(c.fieldName) : nullptr;
        fieldIndex_.push_back(f ? f->index() : -1);
    }
}

// fitting_ stops the sectionResized handler from treating these resizes as drags. widths_ records
// each column's base width: the declared width, the measured automatic width, or 64 for hidden
// columns that have no width.
void DBGrid::applyColumnLayout() {
    QHeaderView* h = horizontalHeader();
    fitting_ = true;
    widths_.assign(size_t(columnCount()), 64);
    for (int i = 0; i < columnCount(); ++i) {
        const GridColumn& c = columns_[size_t(i)];
        setColumnHidden(i, !c.visible);
        if (c.width > 0) {
            h->resizeSection(i, c.width);
        } else if (c.visible) {
            // No width given: wide enough for the title and the rows, within limits.
            resizeColumnToContents(i);
            // Example: contents measuring 20 pixels give 64, and contents measuring 500 pixels
            // give 360.
            h->resizeSection(i, std::clamp(h->sectionSize(i), 64, 360));
        }
        widths_[size_t(i)] = c.width > 0 ? c.width : c.visible ? h->sectionSize(i) : 64;
    }
    fitting_ = false;
    // The fill column is chosen only after the base widths are known, because fitFillColumn uses
    // them as its floor.
    chooseFillColumn();
    fitFillColumn();
    applyMarker();
    updateGeometries();
    updateFooter();
}

// Gives 0 for columns out of range; a declared width wins over the recorded one.
int DBGrid::definedWidth(int column) const {
    if (column < 0 || column >= columnCount()) return 0;
    if (columns_[size_t(column)].width > 0) return columns_[size_t(column)].width;
    return column < int(widths_.size()) ? widths_[size_t(column)] : 64;
}

// Picks the column that takes spare width. It is the first visible column marked stretch;
// otherwise the first visible column whose plain caption, then plain field name, starts with a
// prefix of the first group; then the same for the second group; otherwise the last visible
// column. With no visible column there is no fill column.
void DBGrid::chooseFillColumn() {
    fill_ = -1;
    std::vector<int> shown;
    for (int i = 0; i < columnCount(); ++i)
        if (columns_[size_t(i)].visible) shown.push_back(i);
    if (shown.empty()) return;
    for (int i : shown)
        if (columns_[size_t(i)].stretch) {
            fill_ = i;
            return;
        }
    // Compared without accents or letter case: "Descrição", "DESCRICAO_UNIDADE", "Razão Social".
    const auto plain = [](const QString& text) {
        // Decomposition splits an accented letter into a base letter and a non-spacing mark, and
        // the mark is dropped. Example: "Razão" becomes "razao".
        QString out;
        for (QChar ch : text.normalized(QString::NormalizationForm_D))
            if (ch.category() != QChar::Mark_NonSpacing) out += ch.toLower();
        return out;
    };
    const auto caption = [this](int i) {
        return model_->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    };
    const auto name = [this](int i) { return columns_[size_t(i)].fieldName; };
    // Within each prefix group, captions are tried before field names.
    const std::function<QString(int)> texts[] = {caption, name};
    const QStringList prefixes[] = {
        {QStringLiteral("descri")},
        {QStringLiteral("nome"), QStringLiteral("razao social"), QStringLiteral("razao_social")}};
    for (const QStringList& wanted : prefixes)
        for (const auto& text : texts)
            for (int i : shown) {
                const QString t = plain(text(i));
                for (const QString& prefix : wanted)
                    if (t.startsWith(prefix)) {
                        fill_ = i;
                        return;
                    }
            }
    fill_ = shown.back();
}

// Widens the fill column to the viewport width minus the other visible columns, never below its
// recorded base width. Example: viewport 800, others 500 and base 150 give 300; with others at 700
// it stays at 150 and the view scrolls.
void DBGrid::fitFillColumn() {
    if (fill_ < 0 || fill_ >= columnCount() || fill_ >= int(widths_.size()) ||
        isColumnHidden(fill_))
        return;
    QHeaderView* h = horizontalHeader();
    int others = 0;
    for (int i = 0; i < columnCount(); ++i)
        if (i != fill_ && !isColumnHidden(i)) others += h->sectionSize(i);
    const int wanted = std::max(widths_[size_t(fill_)], viewport()->width() - others);
    if (h->sectionSize(fill_) == wanted) return;
    // fitting_ keeps this resize from being read as a drag.
    fitting_ = true;
    h->resizeSection(fill_, wanted);
    fitting_ = false;
}

// Refits after the base class has handled the event, so the viewport width is already current.
bool DBGrid::viewportEvent(QEvent* event) {
    const bool done = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize) fitFillColumn();
    return done;
}

// While the grid has focus, the current cell gets a 2-pixel inner frame in the highlighted text
// colour and a dotted outer frame in the text colour, and the whole viewport gets a border in the
// highlight colour.
void DBGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(viewport());
    p.setBrush(Qt::NoBrush);
    const QModelIndex atual = currentIndex();
    if (atual.isValid() && !isColumnHidden(atual.column())) {
        const QRect celula = visualRect(atual);
        if (!celula.isEmpty()) {
            // Drawn in the text colour of the row it lies on, which is the selected one.
            p.setPen(QPen(palette().color(QPalette::HighlightedText), 2));
            p.drawRect(celula.adjusted(2, 2, -2, -2));
            p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
            p.drawRect(celula.adjusted(0, 0, -1, -1));
        }
    }
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
}

// The focus frames depend on focus, so the viewport is repainted on both focus changes.
void DBGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void DBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

// Shows the arrow on the column whose field is sortField_; when that field is not a column, -1
// hides the arrow.
void DBGrid::applyMarker() {
    const int col = sortColumn();
    horizontalHeader()->setSortIndicator(col, col >= 0 ? sortOrder_ : Qt::AscendingOrder);
}

// An empty list makes the columns come from the query's fields.
void DBGrid::setColumns(std::vector<GridColumn> columns) {
    declared_ = std::move(columns);
    queryReset();
}

// Serialises only the declared columns, so automatic columns give an empty list.
QStringList DBGrid::columnDefinitions() const {
    QStringList out;
    for (const GridColumn& c : declared_) out << c.text();
    return out;
}

// Blank entries are skipped.
void DBGrid::setColumnDefinitions(const QStringList& definitions) {
    std::vector<GridColumn> cols;
    for (const QString& s : definitions)
        if (!s.trimmed().isEmpty()) cols.push_back(GridColumn::fromText(s));
    setColumns(std::move(cols));
}

// Field names match without regard to letter case, and the first match wins when two columns share
// a field.
int DBGrid::columnOf(const QString& fieldName) const {
    if (fieldName.isEmpty()) return -1;
    for (int i = 0; i < columnCount(); ++i)
        if (columns_[size_t(i)].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Null for a column out of range, a column without a field, an inactive query, or a stored index
// beyond the query's current field count.
db::Field* DBGrid::columnField(int index) const {
    if (index < 0 || index >= int(fieldIndex_.size()) || fieldIndex_[size_t(index)] < 0)
        return nullptr;
    if (!query_ || !query_->active() || fieldIndex_[size_t(index)] >= query_->fieldCount())
        return nullptr;
    return &query_->field(fieldIndex_[size_t(index)]);
}

// When columns were declared, columns_ is copied back into declared_, so a later queryReset
// resolves the same columns; then titles, layout and cells are refreshed.
void DBGrid::refreshColumns() {
    if (!declared_.empty()) declared_ = columns_;
    model_->headersChanged();
    applyColumnLayout();
    viewport()->update();
}

// Rows are hidden in the view, not removed from the model, so row numbers stay equal to record
// numbers.
void DBGrid::refilter() {
    const int n = model_->rowCount();
    for (int r = 0; r < n; ++r) setRowHidden(r, !recordShown(r));
    updateFooter();
}

// With no filter set, every record shows.
bool DBGrid::recordShown(int record) const {
    if (!recordFilter) return true;
    return guard([&] { return recordFilter(record); }, true);
}

// Empty for a column without a field; otherwise the stored value is formatted by displayTextOf
// with the column's display format.
QString DBGrid::cellText(int record, int column) const {
    const db::Field* f = columnField(column);
    if (!f) return {};
    return displayTextOf(*f, query_->valueAt(record, f->index()),
                         columns_[size_t(column)].displayFormat);
}

// --- sorting ---------------------------------------------------------------------------------

int DBGrid::sortColumn() const { return columnOf(sortField_); }

// Sets only the arrow. Clearing sortedInMemory_ stops queryReset from sorting again, and a column
// out of range clears the sort field.
void DBGrid::setSortMarker(int column, Qt::SortOrder order) {
    sortField_ =
        column >= 0 && column < columnCount() ? columns_[size_t(column)].fieldName : QString();
    sortOrder_ = order;
    sortedInMemory_ = false;
    applyMarker();
}

// Ignored for a column without a field. If the sort throws, resorting_ is cleared and the marker
// refreshed before the exception is rethrown, so the grid is not left in the resorting state.
void DBGrid::sortInMemory(int column, Qt::SortOrder order) {
    db::Field* f = columnField(column);
    if (!f) return;
    sortField_ = columns_[size_t(column)].fieldName;
    sortOrder_ = order;
    sortedInMemory_ = true;
    resorting_ = true;
    try {
        query_->sortBy({{f->index(), order == Qt::AscendingOrder}});
    } catch (...) {
        resorting_ = false;
        applyMarker();
        throw;
    }
    resorting_ = false;
    applyMarker();
    emit sortingChanged();
}

// With in-memory sorting on, a click on the column already sorted ascending sorts it descending;
// any other click, including one on a column sorted descending, sorts ascending.
void DBGrid::clickTitle(int column) {
    if (column < 0 || column >= columnCount()) return;
    emit titleClicked(column);
    if (inMemorySort_) {
        const bool same = sortedInMemory_ && sortColumn() == column;
        sortInMemory(column, same && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                      : Qt::AscendingOrder);
    } else {
        applyMarker();  // the header flips its marker by itself on a click; ours stands
    }
}

// --- footer ----------------------------------------------------------------------------------

bool DBGrid::hasFooter() const {
    // The footer shows when any column has a summary, whether or not that column is visible.
    for (const GridColumn& c : columns_)
        if (c.summary != GridColumn::Summary::None) return true;
    return false;
}

QVariant DBGrid::summaryValue(int column) const {
    if (column < 0 || column >= columnCount()) return {};
    const GridColumn& c = columns_[size_t(column)];
    const db::Field* f = columnField(column);
    if (c.summary == GridColumn::Summary::None || !f) return {};
    int count = 0;
    // lo and hi start at the opposite extremes, so the first value replaces both.
    double sum = 0, lo = std::numeric_limits<double>::max(),
           hi = std::numeric_limits<double>::lowest();
    for (int r = 0; r < query_->recordCount(); ++r) {
        if (!recordShown(r)) continue;
        const QVariant v = query_->valueAt(r, f->index());
        if (v.isNull()) continue;
        ++count;
        const double x = v.toDouble();
        sum += x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    switch (c.summary) {
        case GridColumn::Summary::Count:
            return count;
        case GridColumn::Summary::Sum:
            return sum;
        case GridColumn::Summary::Min:
            return count ? QVariant(lo) : QVariant();
        case GridColumn::Summary::Max:
            return count ? QVariant(hi) : QVariant();
        case GridColumn::Summary::Average:
            return count ? QVariant(sum / count) : QVariant();
        case GridColumn::Summary::None:
            break;
    }
    return {};
}

// Count prints as an integer. Other results use the summary format, else the column's display
// format, else the field's display format, else a pattern with up to ten decimals.
QString DBGrid::footerText(int column) const {
    const QVariant v = summaryValue(column);
    if (v.isNull()) return {};
    const GridColumn& c = columns_[size_t(column)];
    if (c.summary == GridColumn::Summary::Count) return QString::number(v.toInt());
    const db::Field* f = columnField(column);
    const QString fmt = !c.summaryFormat.isEmpty()   ? c.summaryFormat
                        : !c.displayFormat.isEmpty() ? c.displayFormat
                        : f                          ? f->displayFormat
                                                     : QString();
    return text::formatFloat(fmt.isEmpty() ? QStringLiteral("0.##########") : fmt, v.toDouble());
}

// The footer is the font height plus 8 pixels tall when any column has a summary, and 0 tall
// otherwise.
void DBGrid::updateFooter() {
    const bool show = hasFooter();
    const int h = show ? fontMetrics().height() + 8 : 0;
    // The margins lay the whole view out again: only when they change.
    if (footerHeight_ != h) {
        footerHeight_ = h;
        updateGeometries();
    }
    if (footer_->isVisibleTo(this) != show) footer_->setVisible(show);
    if (show) footer_->update();
}

// The base class runs first because it resets the viewport margins; the bottom margin is then set
// again to make room for the footer.
void DBGrid::updateGeometries() {
    // The table view sets the viewport's margins for its headers; the footer's room goes
    // below the viewport, above the horizontal scroll bar.
    QTableView::updateGeometries();
    QMargins m = viewportMargins();
    if (m.bottom() != footerHeight_) {
        m.setBottom(footerHeight_);
        setViewportMargins(m);
    }
    if (footer_ && footerHeight_ > 0) {
        const QRect vp = viewport()->geometry();
        // The footer sits directly under the viewport and has the same width.
        footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), footerHeight_);
    }
}

// Horizontal scrolling repaints the footer, so the totals follow their columns; vertical scrolling
// reports the new top record, once for each change.
void DBGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dx && footer_->isVisible()) footer_->update();
    // A grid being hidden (its form closing) shows no rows: nothing to report.
    if (dy && isVisible()) {
        const int top = topRecord();
        if (top != lastTop_) {
            lastTop_ = top;
            emit topRecordChanged(top);
        }
    }
}

// Gives -1 when no row lies at the top of the viewport.
int DBGrid::topRecord() const { return rowAt(0); }

// Counts the rows that are not hidden, from the top visible row to the bottom one; when the rows
// end above the viewport's bottom edge, the last row is used. Example: rows 10 to 29 in view, 3 of
// them hidden, give 17.
int DBGrid::visibleRecordCount() const {
    const int top = rowAt(0);
    if (top < 0) return 0;
    int bottom = rowAt(viewport()->height() - 1);
    if (bottom < 0) bottom = model_->rowCount() - 1;
    int n = 0;
    for (int r = top; r <= bottom; ++r) n += !isRowHidden(r);
    return n;
}

// --- navigation ------------------------------------------------------------------------------

void DBGrid::syncCurrentFromQuery() {
    // Moves the view's current cell to the query's current row. It keeps the current column if
    // that column is shown, else takes the first shown column, and does nothing when no column is
    // shown or the cell is already current.
    if (!query_ || !query_->active()) return;
    const int row = query_->currentRow();
    if (row < 0 || row >= model_->rowCount()) return;
    int col = currentIndex().isValid() ? currentIndex().column() : -1;
    if (col < 0 || isColumnHidden(col)) {
        col = -1;
        for (int c = 0; c < columnCount() && col < 0; ++c)
            if (!isColumnHidden(c)) col = c;
    }
    if (col < 0) return;
    if (currentIndex().row() == row && currentIndex().column() == col) return;
    // syncing_ stops currentRowChanged from setting the query's record back.
    syncing_ = true;
    setCurrentIndex(model_->index(row, col));
    syncing_ = false;
}

int DBGrid::selectedColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

// Uses the view's current row, or the query's current record when the view has no current index.
void DBGrid::setSelectedColumn(int column) {
    const int row =
        currentIndex().isValid() ? currentIndex().row() : (query_ ? query_->currentRow() : -1);
    if (row < 0 || column < 0 || column >= columnCount()) return;
    syncing_ = true;
    setCurrentIndex(model_->index(row, column));
    syncing_ = false;
}

// Steps right to the next shown column, wrapping around; from no selection (-1) the search starts
// at column 0. Example: 4 columns, column 3 current and column 0 hidden select column 1.
void DBGrid::selectNextColumn() {
    const int n = columnCount();
    if (n == 0) return;
    int c = selectedColumn();
    for (int step = 0; step < n; ++step) {
        c = (c + 1) % n;
        if (!isColumnHidden(c)) break;
    }
    setSelectedColumn(c);
}

}  // namespace trevalto::ui

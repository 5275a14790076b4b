/*
 * Implements three modal lookup dialogs that show a query's rows in a grid and return a value from
 * the row the user accepts. TF_PesquisaGlobal runs a statement it is given, with a wordsearch
 * parameter filled from the search box, and sorts by editing the statement's where and order by
 * text. TF_PesquisaComMarcadores, the base of TF_PesquisaGlobal2 and TF_PesquisaGlobal5, wraps the
 * caller's SQL between two marker comment lines, so a search swaps only the WHERE part and a title
 * click swaps only the ORDER BY part. The subclasses supply the form, map the operator combo's
 * index to an operator and, for the fifth form, react to a search's result. One instance of each
 * dialog is kept in module-level pointers, built by LookupDialogs::create once the database exists
 * and reached through accessors that throw when it is missing.
 */
#include "framework/LookupDialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <stdexcept>

#include "database/SharedRoutines.h"
#include "platform/db/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/SilentAbort.h"
#include "ui_TF_PesquisaGlobal.h"
#include "ui_TF_PesquisaGlobal2.h"
#include "ui_TF_PesquisaGlobal5.h"

namespace trevalto::framework {

namespace {

// Marker lines that open() writes as lines of their own; search() and the title click find them by
// an exact trimmed match, and as SQL comments they do not change the statement the database runs.
const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");

// Quotes an identifier by doubling its inner double quotes and wrapping it in them: a"b becomes
// "a""b".
QString quotedName(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Index of the first line equal to the marker once trimmed, or -1; a marker that shares a line
// with other text is not found.
int lineOf(const QStringList& lines, const QString& marker) {
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == marker) return i;
    return -1;
}

// True when no modifier but the keypad flag is held, so keypad Enter counts as a plain key while
// Shift+Enter or Ctrl+F3 do not.
bool isPlainKey(const QKeyEvent* e) { return !(e->modifiers() & ~Qt::KeypadModifier); }

// A text as the word searches compare it: without accents and in lower case (the database's
// quelt.texto_pesquisa).
QString formaDePesquisa(const QString& expression) {
    // Only builds text; the database applies the function when the statement runs, and search()
    // wraps both the column and the parameter in it so both sides are normalized alike.
    return QStringLiteral("quelt.texto_pesquisa(") + expression + QLatin1Char(')');
}

}  // namespace

// =============================================================================================
// TF_PesquisaGlobal

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::TF_PesquisaGlobal>()) {
    // Runs first because the member pointers below are taken from the widgets that setupUi
    // creates.
    ui_->setupUi(this);
    // The query belongs to the dialog and runs on the module's database; no SQL is set here, and
    // bindSearch expects the statement it is given to have a parameter named wordsearch.
    Query = new db::Query(database::kDataBase, this);
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1 = new ui::DataSource(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = ui_->DBGrid1;
    DBGrid1->setDataSource(DataSource1);
    B_OK = ui_->B_OK;
    B_Cancela = ui_->B_Cancela;
    B_Tabela = ui_->B_Tabela;
    B_Pesquisa = ui_->B_Pesquisa;
    ui::setUpToolBar(ui_->pnlToolBar);
    Panel1 = ui_->Panel1;
    Word_Search = ui_->Word_Search;
    RadioButton1 = ui_->RadioButton1;
    RadioButton2 = ui_->RadioButton2;
    RadioButton3 = ui_->RadioButton3;
    Pesquisar1 = ui_->Pesquisar1;
    OK1 = ui_->OK1;
    Cancela1 = ui_->Cancela1;
    Pesquisar2 = ui_->Pesquisar2;
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({Pesquisar1, OK1, Cancela1});
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addAction(Pesquisar2);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);

    using ui::guardedConnect;
    // The grid's menu offers search, OK and cancel; the search panel's menu offers only search.
    guardedConnect(DBGrid1, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->mapToGlobal(p)); });
    guardedConnect(Panel1, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& p) { PopupMenu2->popup(Panel1->mapToGlobal(p)); });
    guardedConnect(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    guardedConnect(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    guardedConnect(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
    guardedConnect(Pesquisar1, &QAction::triggered, this, [this] { B_PesquisaClick(); });
    guardedConnect(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    guardedConnect(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    // After searching from the panel, focus moves to the grid so that the next Enter accepts the
    // current row.
    guardedConnect(Pesquisar2, &QAction::triggered, this, [this] {
        B_PesquisaClick();
        DBGrid1->setFocus(Qt::OtherFocusReason);
    });
    guardedConnect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { B_OKClick(); });
    guardedConnect(DBGrid1, &ui::DBGrid::titleClicked, this,
                   [this](int c) { DBGrid1TitleClick(c); });
    // The key preview sees keys before the child widgets; FormKeyPress returns true for the keys
    // it consumes.
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e); });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ui_->retranslateUi(this);
    QDialog::changeEvent(event);
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimizing;
    // only a show from code resets the dialog, so the typed text survives a restore.
    if (!event->spontaneous()) ui::guard([&] { FormShow(); });
}

// Binds the pattern before reopening, so an empty search box gives "%%" and lists every row;
// without word search the parameter keeps its last value and the query is still reopened, loading
// its rows afresh on each showing.
void TF_PesquisaGlobal::FormShow() {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus(Qt::OtherFocusReason);
        bindSearch();
    } else {
        Panel1->hide();
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
    DBGrid1->clearSortMarker();
    Query->close();
    Query->openInSavepoint();
}

void TF_PesquisaGlobal::bindSearch() {
    // Example: " abc " gives "ABC%" under RadioButton2, "%ABC" under RadioButton3 and "%ABC%"
    // otherwise.
    const QString text = Word_Search->text().trimmed().toUpper();
    QString pattern;
    if (RadioButton2->isChecked())
        pattern = text + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        pattern = QLatin1Char('%') + text;
    else
        pattern = QLatin1Char('%') + text + QLatin1Char('%');
    Query->paramByName(QStringLiteral("wordsearch")).setAsString(pattern);
}

// The pattern is bound before the close and reopen so the new rows use it; the busy cursor is
// restored when this scope ends.
void TF_PesquisaGlobal::B_PesquisaClick() {
    bindSearch();
    ui::BusyCursor busy;
    Query->close();
    Query->openInSavepoint();
}

// Accepting copies every field of the current row into Results, so GetResults can read any of them
// after the query is closed; ResultField is 1-based, so 2 returns field(1), and a value out of
// range returns a null value although Results is still filled. A cancel or empty query leaves
// Results holding the previous row.
QVariant TF_PesquisaGlobal::Open() {
    const int result = ui::runModal(*this);
    QVariant value;
    if (result == QDialog::Accepted && Query->active() && !Query->isEmpty()) {
        QVariantList row;
        for (int f = 0; f < Query->fieldCount(); ++f) row << Query->field(f).value();
        Results = row;
        if (ResultField >= 1 && ResultField <= row.size()) value = row[ResultField - 1];
    }
    Query->close();
    return value;
}

// 1-based like ResultField: index 1 is the first field; anything outside 1..size gives a null
// value.
QVariant TF_PesquisaGlobal::GetResults(int index) const {
    return index >= 1 && index <= Results.size() ? Results[index - 1] : QVariant();
}

void TF_PesquisaGlobal::B_OKClick() { accept(); }

void TF_PesquisaGlobal::B_CancelaClick() { reject(); }

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
    const db::Field* field = DBGrid1->columnField(column);
    if (!field) return;
    ui::BusyCursor busy;
    std::vector<db::Param> kept;
    // Parameters are kept before setSql and written back by name after it, so the bound search
    // pattern outlives the change of statement.
    for (int i = 0; i < Query->paramCount(); ++i) kept.push_back(Query->param(i));
    const QStringList previous = Query->sql();
    const QString text = Query->sqlText();
    const QString lower = text.toLower();
    const int where = lower.indexOf(QLatin1String("where"));
    const int order = lower.indexOf(QLatin1String("order by"));

    QString head = text, condition, oldSort;
    bool hasCondition = false;
    if (where >= 0) {
        head = text.left(where);
        hasCondition = true;
        // The condition runs up to the order by when that comes after the where, or to the end; +6
        // skips "where" and the character after it, and +9 below skips "order by" and the
        // character after it.
        const int end = order > where ? order : int(text.size());
        condition = text.mid(where + 6, end - (where + 6));
    } else if (order >= 0) {
        head = text.left(order);
    }
    if (order >= 0) oldSort = text.mid(order + 9);

    // The field goes with the re-open: its name is kept for the sort marker.
    const QString fieldName = field->fieldName();
    const QString quotedColumn = quotedName(fieldName);
    QString statement = head;
    if (hasCondition) statement += QStringLiteral(" where ") + condition.trimmed();
    bool descending = false;
    // When the old sort is exactly the quoted column with no direction, no order by is appended
    // and the marker shows ascending.
    if (oldSort.trimmed() != quotedColumn) {
        descending = text.contains(QStringLiteral(" order by ") + quotedColumn +
                                   QStringLiteral(" ASC /* ORDER ASC */"));
        statement += QStringLiteral(" order by ") + quotedColumn +
                     (descending ? QStringLiteral(" DESC /* ORDER DESC */")
                                 : QStringLiteral(" ASC /* ORDER ASC */"));
    }
    auto restoreParams = [&] {
        for (const db::Param& p : kept)
            if (db::Param* q = Query->findParam(p.name())) *q = p;
    };
    Query->setSql(statement);
    restoreParams();
    // On failure the previous statement and parameters are restored and reopened, and the click
    // ends by throwing ui::SilentAbort after the error has been shown, leaving the sort marker as
    // it was.
    try {
        Query->openInSavepoint();
    } catch (const std::exception&) {
        ui::showError(tr("Erro no filtro!"));
        Query->setSql(previous);
        restoreParams();
        Query->openInSavepoint();
        throw ui::SilentAbort();
    }
    DBGrid1->setSortMarker(DBGrid1->columnOf(fieldName),
                           descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// F3 is consumed even while searching is disabled; Enter in the search box searches and moves to
// the grid, Enter in the grid accepts, and every other key goes on to the focused widget.
bool TF_PesquisaGlobal::FormKeyPress(QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress || !isPlainKey(event)) return false;
    if (event->key() == Qt::Key_F3) {
        if (Pesquisar1->isEnabled()) Pesquisar1->trigger();
        return true;
    }
    if (!ui::isEnterKey(event)) return false;
    if (focusWidget() == Word_Search) {
        Pesquisar2->trigger();
        return true;
    }
    if (focusWidget() == DBGrid1) {
        OK1->trigger();
        return true;
    }
    return false;
}

// =============================================================================================
// TF_PesquisaComMarcadores

const QString TF_PesquisaComMarcadores::kSearchParameter = QStringLiteral("VALOR_PESQUISA");

// Builds nothing: a subclass must fill the control pointers and then call init before the dialog
// is used.
TF_PesquisaComMarcadores::TF_PesquisaComMarcadores(QWidget* parent) : QDialog(parent) {}

TF_PesquisaComMarcadores::~TF_PesquisaComMarcadores() = default;

// Expects the shared control pointers already set, since it reads B_OK's parent and connects the
// other controls.
void TF_PesquisaComMarcadores::init(QToolButton* searchButton) {
    searchButton_ = searchButton;
    ui::setUpToolBar(B_OK->parentWidget());
    Query = new db::Query(database::kDataBase, this);
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1 = new ui::DataSource(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1->setDataSource(DataSource1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({Pesquisar1, OK1, Cancela1});
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    if (hidesRowId()) {
        // The ROWID column is never shown, whatever the statement.
        connect(Query, &db::Query::opened, this, [this] {
            if (db::Field* f = Query->findField(QStringLiteral("ROWID"))) f->visible = false;
        });
    }
    using ui::guardedConnect;
    guardedConnect(DBGrid1, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->mapToGlobal(p)); });
    guardedConnect(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    guardedConnect(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    guardedConnect(searchButton, &QToolButton::clicked, this, [this] { search(); });
    guardedConnect(Pesquisar1, &QAction::triggered, this, [this] { search(); });
    guardedConnect(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    guardedConnect(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    guardedConnect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { B_OKClick(); });
    guardedConnect(DBGrid1, &ui::DBGrid::titleClicked, this,
                   [this](int c) { DBGrid1TitleClick(c); });
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e); });
}

void TF_PesquisaComMarcadores::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // Focus goes to the search box only when open() chose word search and the box can take focus.
    if (focusSearchOnShow_ && ui::canFocus(Word_Search)) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

// Example: sql "select id, nome from clientes" with orderField "nome" gives the lines SELECT *
// FROM ( / the sql / ) X / WHERE marker / ORDER BY marker / ORDER BY "nome". Wrapping lets any
// statement take a WHERE on its result's columns, and the ORDER BY marker follows the WHERE
// marker, as search() requires.
QVariant TF_PesquisaComMarcadores::open(const QString& sql, int resultField, int defaultField,
                                        int defaultOperator, pgStyle style,
                                        const QString& orderField) {
    Query->close();
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") X"), kWhereMarker,
                      kOrderMarker};
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedName(orderField.trimmed());
    Query->setSql(lines);
    DBGrid1->clearSortMarker();
    Query->openInSavepoint();
    if (!orderField.trimmed().isEmpty())
        DBGrid1->setSortMarker(DBGrid1->columnOf(orderField.trimmed()), Qt::AscendingOrder);

    focusSearchOnShow_ = false;
    if (style == pgWordSearch) {
        searchButton_->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        ComboBox1->addItems(Query->fieldNames());
        // Both defaults are 1-based: defaultField 1 selects the first field name, and 0 gives
        // index -1, which leaves no item selected.
        ComboBox1->setCurrentIndex(defaultField - 1);
        ComboBox2->setCurrentIndex(defaultOperator - 1);
        if (hidesRowId()) {
            // Walks backwards so that removing an item does not skip the one after it.
            for (int i = ComboBox1->count() - 1; i >= 0; --i)
                if (ComboBox1->itemText(i).compare(QLatin1String("ROWID"), Qt::CaseInsensitive) ==
                    0)
                    ComboBox1->removeItem(i);
        }
        focusSearchOnShow_ = true;
    } else {
        searchButton_->hide();
        Panel1->hide();
        Pesquisar1->setEnabled(false);
    }

    // The value comes from the current row with a 1-based resultField; the query is closed before
    // returning whatever the outcome.
    const int result = ui::runModal(*this);
    QVariant value;
    if (result == QDialog::Accepted && Query->active() && !Query->isEmpty() && resultField >= 1 &&
        resultField <= Query->fieldCount())
        value = Query->field(resultField - 1).value();
    Query->close();
    return value;
}

void TF_PesquisaComMarcadores::search() {
    ui::BusyCursor busy;
    const QString column = ComboBox1->currentText();
    const db::Field* field = Query->findField(column);
    // A missing field is an error only while the query is open; otherwise the column is treated as
    // text.
    if (!field && Query->active())
        throw db::DatabaseError(QStringLiteral("Field '%1' not found").arg(column));

    QString value = Word_Search->text().trimmed();
    // compared as text, dates as the user types them ("10/01/2024")
    const QString asText =
        db::typedDateText(quotedName(column), field ? field->dataType() : db::FieldType::String);
    QString expression = asText;
    // Under Maiúsculas or Minúsculas the typed value is folded to that case and comparison
    // operators wrap the column in Upper or Lower; the LIKE operators use the normalizing function
    // instead.
    if (RadioMaiuscula->isChecked()) {
        value = value.toUpper();
        expression = QStringLiteral("Upper(") + expression + QLatin1Char(')');
    } else if (RadioMinuscula->isChecked()) {
        value = value.toLower();
        expression = QStringLiteral("Lower(") + expression + QLatin1Char(')');
    }
    QString condition, bound = value;
    const QString param = QLatin1Char(':') + kSearchParameter;
    // The word search: under "Maiúsculas" and "Minúsculas" the column and the pattern are
    // compared without accents and in lower case, so a word is found however it is written;
    // "Idêntico" compares them as they are.
    const bool semCaixa = RadioMaiuscula->isChecked() || RadioMinuscula->isChecked();
    const QString like =
        semCaixa ? formaDePesquisa(asText) + QStringLiteral(" LIKE ") + formaDePesquisa(param)
                 : expression + QStringLiteral(" LIKE ") + param;
    // Example: column nome, Contendo, "Silva" under Maiúsculas gives quelt.texto_pesquisa(column)
    // LIKE quelt.texto_pesquisa(:VALOR_PESQUISA) bound to "%SILVA%"; comparison operators bind the
    // value without wildcards.
    switch (operatorAt(ComboBox2->currentIndex())) {
        case Operador::Contendo:
            bound = QLatin1Char('%') + value + QLatin1Char('%');
            condition = like;
            break;
        case Operador::Iniciado:
            bound = value + QLatin1Char('%');
            condition = like;
            break;
        case Operador::Finalizado:
            bound = QLatin1Char('%') + value;
            condition = like;
            break;
        case Operador::Igual:
            condition = expression + QStringLiteral(" = ") + param;
            break;
        case Operador::Menor:
            condition = expression + QStringLiteral(" < ") + param;
            break;
        case Operador::MenorIgual:
            condition = expression + QStringLiteral(" <= ") + param;
            break;
        case Operador::Maior:
            condition = expression + QStringLiteral(" > ") + param;
            break;
        case Operador::MaiorIgual:
            condition = expression + QStringLiteral(" >= ") + param;
            break;
        case Operador::Diferente:
            condition = expression + QStringLiteral(" <> ") + param;
            break;
    }

    // Replaces the lines from the WHERE marker up to the ORDER BY marker, so the previous
    // condition is dropped and the sort is kept; it throws when either marker is missing or the
    // ORDER BY marker comes first.
    QStringList lines = Query->sql();
    const int where = lineOf(lines, kWhereMarker);
    const int order = lineOf(lines, kOrderMarker);
    if (where < 0 || order < where)
        throw db::DatabaseError(QStringLiteral("Search markers not found"));
    QStringList rebuilt = lines.mid(0, where);
    rebuilt << kWhereMarker << QStringLiteral("WHERE ") + condition;
    rebuilt << lines.mid(order);
    Query->setSql(rebuilt);
    // Bound after setSql, since the parameter only appears in the new statement; afterSearch then
    // lets a subclass react to the rows found.
    Query->paramByName(kSearchParameter).setAsString(bound);
    Query->openInSavepoint();
    afterSearch();
}

// Cuts everything from the ORDER BY marker and writes the marker back with the new sort, always
// ascending; the search condition above the marker is kept, and without a marker the sort is added
// at the end.
void TF_PesquisaComMarcadores::DBGrid1TitleClick(int column) {
    const db::Field* field = DBGrid1->columnField(column);
    if (!field) return;
    ui::BusyCursor busy;
    QStringList lines = Query->sql();
    const int order = lineOf(lines, kOrderMarker);
    if (order >= 0) lines = lines.mid(0, order);
    const QString name = field->fieldName();
    lines << kOrderMarker << QStringLiteral("ORDER BY ") + quotedName(name);
    Query->setSql(lines);
    Query->openInSavepoint();
    DBGrid1->setSortMarker(DBGrid1->columnOf(name), Qt::AscendingOrder);
}

void TF_PesquisaComMarcadores::B_OKClick() { accept(); }

void TF_PesquisaComMarcadores::B_CancelaClick() { reject(); }

bool TF_PesquisaComMarcadores::FormKeyPress(QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress || !isPlainKey(event)) return false;
    if (event->key() == Qt::Key_F3) {
        // F3 searches only while Pesquisar1 is enabled, which open() allows only for word search.
        if (Pesquisar1->isEnabled()) search();
        return true;
    }
    if (!ui::isEnterKey(event)) return false;
    if (focusWidget() == Word_Search) {
        // Enter searches even while the search button is disabled (empty value).
        search();
        // The search can accept the dialog, as the fifth form does on a single row, so focus moves
        // only while the dialog is still shown.
        if (isVisible()) DBGrid1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (focusWidget() == DBGrid1) {
        B_OKClick();
        return true;
    }
    return false;
}

// The controls that the two marker dialogs' forms share, by their component names.
template <typename Form>
void takeSharedControls(TF_PesquisaComMarcadores& dialog, Form& form) {
    // The search buttons are named differently on each form, so each subclass passes its own to
    // init.
    dialog.DBGrid1 = form.DBGrid1;
    dialog.B_OK = form.B_OK;
    dialog.B_Cancela = form.B_Cancela;
    dialog.B_Tabela = form.B_Tabela;
    dialog.Panel1 = form.Panel1;
    dialog.ComboBox1 = form.ComboBox1;
    dialog.ComboBox2 = form.ComboBox2;
    dialog.Word_Search = form.Word_Search;
    dialog.RadioMaiuscula = form.RadioMaiuscula;
    dialog.RadioMinuscula = form.RadioMinuscula;
    dialog.RadioIdentico = form.RadioIdentico;
    dialog.Pesquisar1 = form.Pesquisar1;
    dialog.OK1 = form.OK1;
    dialog.Cancela1 = form.Cancela1;
}

// =============================================================================================
// TF_PesquisaGlobal2

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TF_PesquisaComMarcadores(parent), ui_(std::make_unique<::Ui::TF_PesquisaGlobal2>()) {
    // setupUi, then the shared controls, then init: init reads the pointers that
    // takeSharedControls fills.
    ui_->setupUi(this);
    takeSharedControls(*this, *ui_);
    B_Pesquisa = ui_->B_Pesquisa;
    init(B_Pesquisa);
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

void TF_PesquisaGlobal2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ui_->retranslateUi(this);
    QDialog::changeEvent(event);
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style) {
    // This form never passes an order field, so its statement has no ORDER BY line until a title
    // is clicked.
    return open(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

// Maps the operator combo's index in this form's order, Contendo first; any index outside 0..8,
// such as -1 with nothing selected, gives Contendo.
TF_PesquisaComMarcadores::Operador TF_PesquisaGlobal2::operatorAt(int index) const {
    static const Operador ops[] = {Operador::Contendo, Operador::Iniciado,   Operador::Finalizado,
                                   Operador::Igual,    Operador::Menor,      Operador::MenorIgual,
                                   Operador::Maior,    Operador::MaiorIgual, Operador::Diferente};
    return index >= 0 && index < 9 ? ops[index] : Operador::Contendo;
}

// =============================================================================================
// TF_PesquisaGlobal5

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TF_PesquisaComMarcadores(parent), ui_(std::make_unique<::Ui::TF_PesquisaGlobal5>()) {
    ui_->setupUi(this);
    takeSharedControls(*this, *ui_);
    B_Localiza = ui_->B_Localiza;
    init(B_Localiza);
    // Disabled until text is typed and re-enabled on each change that leaves text; Enter in the
    // box still searches with it empty.
    B_Localiza->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString& t) { B_Localiza->setEnabled(!t.isEmpty()); });
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ui_->retranslateUi(this);
    QDialog::changeEvent(event);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    return open(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

// This form lists Iniciado first, and an index outside 0..8 gives Iniciado.
TF_PesquisaComMarcadores::Operador TF_PesquisaGlobal5::operatorAt(int index) const {
    static const Operador ops[] = {Operador::Iniciado, Operador::Finalizado, Operador::Contendo,
                                   Operador::Igual,    Operador::Menor,      Operador::MenorIgual,
                                   Operador::Maior,    Operador::MaiorIgual, Operador::Diferente};
    return index >= 0 && index < 9 ? ops[index] : Operador::Iniciado;
}

// One row accepts the dialog at once, two or more move to the first row, and none leaves the
// dialog open.
void TF_PesquisaGlobal5::afterSearch() {
    if (Query->recordCount() == 1)
        B_OKClick();
    else if (Query->recordCount() >= 2)
        Query->first();
}

// =============================================================================================
// the module's instances

namespace {

// Guarded pointers become null when a dialog is deleted, also by its parent, so create can rebuild
// it and the accessors notice.
struct Instances {
    QPointer<TF_PesquisaGlobal> global;
    QPointer<TF_PesquisaGlobal2> global2;
    QPointer<TF_PesquisaGlobal5> global5;
};

Instances& instances() {
    static Instances i;
    return i;
}

// Throws logic_error naming the dialog when it was not created or has since been deleted.
template <typename T>
T& require(const QPointer<T>& p, const char* name) {
    if (!p) throw std::logic_error(std::string(name) + " was not created (LookupDialogs::create)");
    return *p;
}

}  // namespace

// The database must exist because each dialog creates its query on it; only missing dialogs are
// built, so a second call keeps those already there.
void LookupDialogs::create(QWidget* parent) {
    if (!db::Database::find(database::kDataBase))
        throw std::logic_error(
            "LookupDialogs::create: the module's database Data_Base does not exist yet "
            "(create the data module first)");
    Instances& i = instances();
    if (!i.global) {
        i.global = new TF_PesquisaGlobal(parent);
        i.global->setObjectName(QStringLiteral("F_PesquisaGlobal"));
    }
    if (!i.global2) {
        i.global2 = new TF_PesquisaGlobal2(parent);
        i.global2->setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    }
    if (!i.global5) {
        i.global5 = new TF_PesquisaGlobal5(parent);
        i.global5->setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    }
}

// Deleting a null pointer does nothing, so this works when only some dialogs exist; the guarded
// pointers become null afterwards.
void LookupDialogs::destroy() {
    Instances& i = instances();
    delete i.global.data();
    delete i.global2.data();
    delete i.global5.data();
}

// True only when all three dialogs exist.
bool LookupDialogs::created() {
    const Instances& i = instances();
    return i.global && i.global2 && i.global5;
}

// Each accessor returns the module's single instance and throws logic_error when create has not
// built it.
TF_PesquisaGlobal& F_PesquisaGlobal() { return require(instances().global, "F_PesquisaGlobal"); }
TF_PesquisaGlobal2& F_PesquisaGlobal2() {
    return require(instances().global2, "F_PesquisaGlobal2");
}
TF_PesquisaGlobal5& F_PesquisaGlobal5() {
    return require(instances().global5, "F_PesquisaGlobal5");
}

}  // namespace trevalto::framework

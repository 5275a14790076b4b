/*
 * Runs the filter dialog of a browse. Filtro copies the browse query's parameters, labels its
 * fields through labelFields and fills the criterion list and the sort lists with entries built by
 * entry; then it either builds the statement at once or shows the dialog. The buttons append SQL
 * pieces to MemoWhere through Expressao, ExpressaoLike, the period prompt and the fixed
 * connectors, and move fields between the available and chosen sort lists. On OK, buildStatement
 * wraps SQL_MAINTABLE as a subquery, adds the criterion, CONDICAO_EXTRA and the sort, test-runs
 * the result on Query1 with the saved parameters and stores it in ResultCommand.
 */
#include "framework/TF_FiltroGlobal.h"

#include <QSet>

#include <QCollator>
#include <QDate>
#include <QEvent>
#include <stdexcept>

#include "database/SharedRoutines.h"
#include "platform/db/Error.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/WindowLayout.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/SilentAbort.h"
#include "ui_TF_FiltroGlobal.h"

namespace trevalto::framework {

namespace {

// Written just before the order by clause, in both the test statement and ResultCommand.
const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");

// Double-quotes an identifier and doubles any inner double quote, so a"b becomes "a""b". A field
// name with capitals or blanks keeps its exact spelling in the statement.
QString quoted(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Single-quotes a text value and doubles inner apostrophes, so d'agua becomes 'd''agua'.
QString textLiteral(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// What an entry of the field lists keeps besides the label it shows: the field's name, with
// " desc" after it in the sort list when descending.
constexpr int kNameRole = Qt::UserRole;

// The names kept by each entry of a list, any " desc" included, in the list's order.
QStringList namesOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->data(kNameRole).toString();
    return out;
}

// Marks a descending entry of the sort list; entry and B_RemoveClick strip exactly this suffix.
const QString kDescSuffix = QStringLiteral(" desc");

}  // namespace

// Quotes an entry when it is empty or holds a control character, a blank, a double quote or a
// comma, so that fromCommaText can split it back. For example, NOME and DATA desc give NOME,"DATA
// desc", and an empty entry gives "".
QString commaText(const QStringList& items) {
    QStringList out;
    for (const QString& s : items) {
        bool quote = s.isEmpty();
        for (QChar c : s)
            if (c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(',')) quote = true;
        if (!quote) {
            out << s;
            continue;
        }
        QString q = s;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out << QLatin1Char('"') + q + QLatin1Char('"');
    }
    return out.join(QLatin1Char(','));
}

// Splits comma text back into entries. Blanks around entries are skipped, a quoted entry runs to
// its closing quote, and an unquoted one ends at a comma or a blank. For example, text of the form
// a , "b c" gives a and b c.
QStringList fromCommaText(const QString& text) {
    QStringList out;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= ' ') ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    // A doubled quote inside a quoted entry is one literal quote; a single quote
                    // closes the entry, and an unmatched one lets the entry run to the end of the
                    // text.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            // An unquoted entry also stops at a blank, so a b,c gives three entries: a, b and c.
            while (i < n && text[i] != QLatin1Char(',') && text[i].unicode() > ' ')
                item += text[i++];
        }
        out << item;
        skipBlanks();
        // One comma is consumed between entries, so two commas in a row yield an empty entry
        // between them.
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
        }
    }
    return out;
}

// Copies the designer's widgets into the public members the handlers use, creates Query1 on the
// application's main database as a child of the dialog, and connects the buttons and list double
// clicks to their handlers.
TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::TF_FiltroGlobal>()) {
    ui_->setupUi(this);
    new ui::WindowLayout(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ListFieldWhere = ui_->ListFieldWhere;
    MemoWhere = ui_->MemoWhere;
    ListFieldOrder = ui_->ListFieldOrder;
    ListFieldOrderSelect = ui_->ListFieldOrderSelect;
    ckDesc = ui_->ckDesc;
    B_OK = ui_->B_OK;
    B_Cancela = ui_->B_Cancela;
    // Icons beside the texts; the buttons never take the focus (the control being edited
    // keeps it).
    ui::setUpToolBar(ui_->pnlToolBar);
    // Query1 only test-runs the built statement and is closed again after each test.
    Query1 = new db::Query(database::kDataBase, this);
    Query1->setObjectName(QStringLiteral("Query1"));

    using ui::guardedConnect;
    guardedConnect(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    guardedConnect(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    guardedConnect(ui_->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    guardedConnect(ui_->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    struct Comparison {
        QToolButton* button;
        const char* title;
        const char* op;
    };
    // Each comparison button appends field, operator and a prompted value. The titles are marked
    // with QT_TR_NOOP and passed through tr at click time, so the input box shows them in the
    // current language.
    const Comparison comparisons[] = {
        {ui_->SpeedButton3, QT_TR_NOOP("Valor igual a"), "="},
        {ui_->SpeedButton6, QT_TR_NOOP("Diferente de"), "<>"},
        {ui_->SpeedButton14, QT_TR_NOOP("Menor que"), "<"},
        {ui_->SpeedButton16, QT_TR_NOOP("Maior que"), ">"},
        {ui_->SpeedButton13, QT_TR_NOOP("Menor ou igual a"), "<="},
        {ui_->SpeedButton15, QT_TR_NOOP("Maior ou igual a"), ">="},
    };
    for (const Comparison& c : comparisons) {
        const char* title = c.title;
        const QString op = QString::fromLatin1(c.op);
        guardedConnect(c.button, &QToolButton::clicked, this,
                       [this, title, op] { append(Expressao(tr(title), op)); });
    }
    // The pattern buttons pass 1 (starts with), 2 (contains) and 3 (ends with) to ExpressaoLike.
    guardedConnect(ui_->SpeedButton7, &QToolButton::clicked, this,
                   [this] { append(ExpressaoLike(1)); });
    guardedConnect(ui_->SpeedButton11, &QToolButton::clicked, this,
                   [this] { append(ExpressaoLike(2)); });
    guardedConnect(ui_->SpeedButton10, &QToolButton::clicked, this,
                   [this] { append(ExpressaoLike(3)); });
    guardedConnect(ui_->SpeedButton12, &QToolButton::clicked, this,
                   [this] { SpeedButton12Click(); });
    // The connectors are appended with blanks around them; like every piece, they go to the end of
    // the criterion, not to the cursor.
    guardedConnect(ui_->SpeedButton9, &QToolButton::clicked, this,
                   [this] { append(QStringLiteral(" AND ")); });
    guardedConnect(ui_->SpeedButton8, &QToolButton::clicked, this,
                   [this] { append(QStringLiteral(" OR ")); });
    guardedConnect(ui_->SpeedButton4, &QToolButton::clicked, this,
                   [this] { append(QStringLiteral(" ( ")); });
    guardedConnect(ui_->SpeedButton5, &QToolButton::clicked, this,
                   [this] { append(QStringLiteral(" ) ")); });
    guardedConnect(ui_->B_adiciona, &QToolButton::clicked, this, [this] { B_adicionaClick(); });
    guardedConnect(ui_->B_Remove, &QToolButton::clicked, this, [this] { B_RemoveClick(); });
    // A double click moves a field the same way as the add and remove buttons.
    guardedConnect(ListFieldOrder, &QListWidget::itemDoubleClicked, this,
                   [this] { B_adicionaClick(); });
    guardedConnect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
                   [this] { B_RemoveClick(); });
}

TF_FiltroGlobal::~TF_FiltroGlobal() = default;

// Retranslates the designer's texts on a language change, before the base class handles the event.
void TF_FiltroGlobal::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ui_->retranslateUi(this);
    QDialog::changeEvent(event);
}

QString TF_FiltroGlobal::sortCommaText() const { return commaText(namesOf(ListFieldOrderSelect)); }

// Rebuilds the chosen sort entries from comma text. entry reads a trailing " desc" as descending
// and labels each name with the current labels_, so a name MTable lacks still gets an entry under
// its fallback label.
void TF_FiltroGlobal::setSortCommaText(const QString& text) {
    ListFieldOrderSelect->clear();
    for (const QString& name : fromCommaText(text)) ListFieldOrderSelect->addItem(entry(name));
}

// Works in three passes. First, each field gets a caption from its grid column, else its display
// label, else its name (in capitals when all lower case), and the captions are counted ignoring
// case. Next, a caption used more than once gets its field's name in parentheses, unless the
// caption already equals that name. Last, listed_ keeps the first field of each caption, in grid,
// label, alias order, and gives it the bare caption back. Example: if nome and cliente_nome are
// both captioned Nome, nome is listed as Nome, while cliente_nome stays unlisted as Nome
// (CLIENTE_NOME).
void TF_FiltroGlobal::labelFields() {
    labels_.clear();
    listed_.clear();
    // Without an open MTable the labels stay empty, and fieldLabel falls back to the names.
    if (!MTable || !MTable->active()) return;
    std::vector<std::pair<QString, QString>> named;
    QHash<QString, int> uses;
    // The captions in the order they win a shared caption: the grid's columns, then the
    // display labels, then the quoted aliases.
    QStringList porGrade, porRotulo, porAlias;
    QHash<QString, QString> legenda;
    for (const QString& name : MTable->fieldNames()) {
        QString label;
        if (CaptionGrid) {
            const int column = CaptionGrid->columnOf(name);
            if (column >= 0) label = CaptionGrid->column(column).caption.trimmed();
            if (!label.isEmpty()) porGrade << name;
        }
        if (label.isEmpty())
            if (const db::Field* f = MTable->findField(name)) {
                label = f->displayLabel.trimmed();
                if (!label.isEmpty()) porRotulo << name;
            }
        // Only an uncaptioned name that mixes cases is offered as an alias; uncaptioned all-lower
        // or all-upper names are not listed unless no field is.
        if (label.isEmpty() && name != name.toLower() && name != name.toUpper()) porAlias << name;
        if (!label.isEmpty()) legenda.insert(name, label);
        // A name the server folded to lower case is shown as the program writes it.
        if (label.isEmpty()) label = name == name.toLower() ? name.toUpper() : name;
        named.emplace_back(name, label);
        ++uses[label.toLower()];
    }
    for (auto& [name, label] : named) {
        if (uses[label.toLower()] > 1 && label.compare(name, Qt::CaseInsensitive) != 0)
            label += QStringLiteral(" (") + (name == name.toLower() ? name.toUpper() : name) +
                     QLatin1Char(')');
        labels_.insert(name.toLower(), label);
    }
    QSet<QString> vistas;
    for (const QStringList* grupo : {&porGrade, &porRotulo, &porAlias})
        for (const QString& name : *grupo) {
            // A field without a caption keys on its own name, so of two aliases that differ only
            // in case, only the first is listed.
            const QString chave = legenda.value(name, name).toLower();
            if (vistas.contains(chave)) continue;
            vistas.insert(chave);
            listed_ << name;
            // One field per caption: it needs no name beside it.
            labels_.insert(name.toLower(), legenda.value(name, name));
        }
    // When no field has any caption, every field of MTable is offered under its fallback label.
    if (listed_.isEmpty()) listed_ = MTable->fieldNames();
}

// Looks up the name ignoring case in labels_. An unknown name shows as itself, in capitals when
// all lower case: codigo gives CODIGO, and Codigo stays Codigo.
QString TF_FiltroGlobal::fieldLabel(const QString& fieldName) const {
    const auto found = labels_.constFind(fieldName.toLower());
    if (found != labels_.constEnd()) return *found;
    return fieldName == fieldName.toLower() ? fieldName.toUpper() : fieldName;
}

// Builds a list item. DATA desc is shown as the label of DATA followed by (decrescente) and keeps
// DATA desc under kNameRole. The caller owns the item until it is added to a list.
QListWidgetItem* TF_FiltroGlobal::entry(const QString& name) const {
    const bool descending = name.endsWith(kDescSuffix);
    const QString field = descending ? name.chopped(kDescSuffix.size()) : name;
    auto* item = new QListWidgetItem(descending ? tr("%1 (decrescente)").arg(fieldLabel(field))
                                                : fieldLabel(field));
    item->setData(kNameRole, name);
    // The name to write in a criterion typed by hand.
    item->setToolTip(field);
    return item;
}

// Scans for the first entry whose text sorts after the new one by Brazilian Portuguese collation,
// ignoring case, so a text equal to existing ones goes after them.
void TF_FiltroGlobal::insertSorted(QListWidget* list, QListWidgetItem* item) const {
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int row = 0;
    while (row < list->count() && collator.compare(list->item(row)->text(), item->text()) <= 0)
        ++row;
    list->insertItem(row, item);
}

// Copies MainTable's parameters so the test run can give them to Query1, relabels its fields, and
// refills the criterion list and the available sort list.
QString TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
    MTable = &MainTable;
    ParametersValues.clear();
    for (int i = 0; i < MainTable.paramCount(); ++i) {
        const db::Param& p = MainTable.param(i);
        ParametersValues.push_back({p.value(), p.name(), p.dataType()});
    }
    ParametersCount = int(ParametersValues.size());

    labelFields();
    // By their captions only: a field without one is not offered.
    const QStringList names = MainTable.active() ? listed_ : QStringList();
    ListFieldWhere->clear();
    for (const QString& n : names) insertSorted(ListFieldWhere, entry(n));
    // The chosen sort survives between calls. It is rebuilt so its labels follow the current
    // fields, and a field chosen either ascending or with desc stays out of the available list.
    const QStringList selected = namesOf(ListFieldOrderSelect);
    setSortCommaText(commaText(selected));  // the sort list named as the fields now are
    ListFieldOrder->clear();
    for (const QString& n : names)
        if (!selected.contains(n, Qt::CaseInsensitive) &&
            !selected.contains(n + kDescSuffix, Qt::CaseInsensitive))
            insertSorted(ListFieldOrder, entry(n));

    // StrWhere keeps the criterion as it stood on entry, for the restore button.
    StrWhere = MemoWhere->toPlainText();

    if (Oculto) {
        // When hidden, the criterion already in MemoWhere is built and test-run without showing
        // the dialog.
        buildStatement();
        return ResultCommand;
    }
    if (ui::runModal(*this) == QDialog::Accepted) return ResultCommand;
    return MainTable.sqlText();
}

// The current item must also be selected, so an item that is current but deselected counts as
// none.
QString TF_FiltroGlobal::selectedField() const {
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->data(kNameRole).toString() : QString();
}

// Null when MTable is gone, closed or lacks the field; callers then treat the value by their
// default type.
db::Field* TF_FiltroGlobal::fieldOf(const QString& name) const {
    return MTable && MTable->active() ? MTable->findField(name) : nullptr;
}

// Turns a typed value into SQL by the field's type. Text and memo become quoted literals, and a
// date typed as DD/MM/YYYY becomes TO_DATE of that text. Any other type, or a name MTable lacks,
// is used verbatim, so 10 typed for a numeric field stays 10.
QString TF_FiltroGlobal::literalFor(const QString& fieldName, const QString& value) {
    const db::Field* f = fieldOf(fieldName);
    const db::FieldType t = f ? f->dataType() : db::FieldType::Unknown;
    switch (t) {
        case db::FieldType::String:
        case db::FieldType::Memo:
            return textLiteral(value);
        case db::FieldType::Date:
        case db::FieldType::DateTime: {
            const QDate d = QDate::fromString(value.trimmed(), QStringLiteral("dd/MM/yyyy"));
            // A value that does not parse as DD/MM/YYYY is reported through ui::abortWith, with
            // the expected format in the message.
            if (!d.isValid())
                ui::abortWith(ui::MessageKind::Error,
                              tr("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
            return QStringLiteral("TO_DATE('") + d.toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral("', 'DD-MM-YYYY')");
        }
        default:
            return value;
    }
}

// Empty pieces, which the prompts return on cancel, leave the text untouched; anything else goes
// at the end.
void TF_FiltroGlobal::append(const QString& piece) {
    if (piece.isEmpty()) return;
    MemoWhere->setPlainText(MemoWhere->toPlainText() + piece);
}

// Asks for a value under the comparison's title. For field valor, operator > and 10 typed for a
// numeric field, it returns "valor" > 10 with a leading blank. With no selected field it shows an
// error and returns empty, and a cancelled or empty answer also returns empty.
QString TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador) {
    const QString field = selectedField();
    if (field.isEmpty()) {
        ui::showError(tr("Selecione um campo disponível!"));
        return {};
    }
    const auto typed = ui::inputBox(titulo, QString());
    if (!typed || typed->isEmpty()) return {};
    return QLatin1Char(' ') + quoted(field) + QLatin1Char(' ') + operador + QLatin1Char(' ') +
           literalFor(field, *typed);
}

// Unlike Expressao, a missing field throws std::runtime_error to the caller. Any opcao other than
// 1 or 2 builds the ends-with pattern. The answer is trimmed, so a padded abc with opcao 2 gives
// like '%abc%'.
QString TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const QString field = selectedField();
    if (field.isEmpty())
        throw std::runtime_error(tr("Nenhum campo foi selecionado !").toStdString());
    const QString title = opcao == 1   ? tr("Iniciado por")
                          : opcao == 2 ? tr("Contendo")
                                       : tr("Finalizado por");
    const auto typed = ui::inputBox(title, QString());
    if (!typed || typed->isEmpty()) return {};
    const QString v = typed->trimmed();
    const QString pattern = opcao == 1   ? v + QLatin1Char('%')
                            : opcao == 2 ? QLatin1Char('%') + v + QLatin1Char('%')
                                         : QLatin1Char('%') + v;
    // a pattern matches text: other columns as their text, dates as the user types them
    const db::Field* f = fieldOf(field);
    // A name MTable does not know is compared as plain text, with no conversion around the column.
    const db::FieldType type = f ? f->dataType() : db::FieldType::String;
    const QString column = type == db::FieldType::String || type == db::FieldType::Memo
                               ? quoted(field)
                               : db::typedDateText(quoted(field), type);
    return QLatin1Char(' ') + column + QStringLiteral(" like ") + textLiteral(pattern);
}

void TF_FiltroGlobal::SpeedButton1Click() { MemoWhere->clear(); }

// Restores the criterion that Filtro saved when the dialog opened.
void TF_FiltroGlobal::SpeedButton2Click() { MemoWhere->setPlainText(StrWhere); }

// Appends field BETWEEN first AND last, each value converted by literalFor. Cancelling either
// prompt appends nothing, and a bad date is reported by literalFor before anything is appended.
void TF_FiltroGlobal::SpeedButton12Click() {
    const QString field = selectedField();
    if (field.isEmpty()) {
        ui::showError(tr("Selecione um campo disponível!"));
        return;
    }
    const auto first = ui::inputBox(tr("Valor Inicial"), QString());
    if (!first || first->isEmpty()) return;
    const QString from = literalFor(field, *first);
    const auto second = ui::inputBox(tr("Valor Final"), QString());
    if (!second || second->isEmpty()) return;
    const QString to = literalFor(field, *second);
    MemoWhere->setPlainText(MemoWhere->toPlainText() + QLatin1Char(' ') + quoted(field) +
                            QStringLiteral(" BETWEEN ") + from + QStringLiteral(" AND ") + to);
}

// Moves the selected available field to the end of the chosen list, so the sort order is the order
// of adding; with ckDesc checked, the field is kept with " desc".
void TF_FiltroGlobal::B_adicionaClick() {
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item || !item->isSelected()) return;
    const QString name = item->data(kNameRole).toString();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    ListFieldOrderSelect->addItem(entry(ckDesc->isChecked() ? name + kDescSuffix : name));
}

// Moves a chosen field back into its alphabetical place among the available fields, dropping any "
// desc".
void TF_FiltroGlobal::B_RemoveClick() {
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected()) return;
    QString name = item->data(kNameRole).toString();
    if (name.endsWith(kDescSuffix)) name.chop(kDescSuffix.size());
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    insertSorted(ListFieldOrder, entry(name));
}

// Wraps the criterion and CONDICAO_EXTRA in parentheses each, so an OR in either stays inside. For
// example, x = 1 or y = 2 with extra z = 3 gives (x = 1 or y = 2) AND (z = 3).
void TF_FiltroGlobal::buildStatement() {
    const QString criterio = MemoWhere->toPlainText().trimmed();
    const QString extra = CONDICAO_EXTRA.trimmed();
    QString condicao;
    if (!criterio.isEmpty() && !extra.isEmpty())
        condicao =
            QLatin1Char('(') + criterio + QStringLiteral(") AND (") + extra + QLatin1Char(')');
    else if (!criterio.isEmpty())
        condicao = QLatin1Char('(') + criterio + QLatin1Char(')');
    else if (!extra.isEmpty())
        condicao = QLatin1Char('(') + extra + QLatin1Char(')');

    QString ordem;
    // When no field is chosen, there is neither an order clause nor a marker.
    if (ListFieldOrderSelect->count() > 0) {
        QString lista = sortCommaText();
        // "NAME desc" comes out quoted whole; the quote must close the name before the keyword.
        lista.replace(QStringLiteral(" desc\""), QStringLiteral("\" desc"));
        ordem = kOrderMarker + QStringLiteral(" order by ") + lista;
    }

    // The browse's statement becomes a subquery aliased X, so the criterion and the sort refer to
    // its output columns by name.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    // Adding 1 = 0 lets the server parse and plan the whole statement, criterion and sort
    // included, while returning no rows.
    const QString teste =
        base +
        (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                            : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0")) +
        ordem;
    try {
        Query1->close();
        Query1->setSql(teste);
        for (const ParameterValue& p : ParametersValues) {
            db::Param& param = Query1->paramByName(p.name);
            param.setDataType(p.type);
            param.setValue(p.value);
        }
        // Opened inside a savepoint and closed straight away; on any failure Query1 is closed and
        // the database's message is reported through ui::abortWith.
        Query1->openInSavepoint();
        Query1->close();
    } catch (const std::exception& e) {
        Query1->close();
        ui::abortWith(
            ui::MessageKind::Error,
            tr("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                QString::fromUtf8(e.what()));
    }
    // The stored statement is the tested one without the 1 = 0 guard.
    ResultCommand =
        base + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao) + ordem;
}

// ResultCommand is built before accept, so Filtro returns the statement built here.
void TF_FiltroGlobal::B_OKClick() {
    buildStatement();
    accept();
}

void TF_FiltroGlobal::B_CancelaClick() { reject(); }

}  // namespace trevalto::framework

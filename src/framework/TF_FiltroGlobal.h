#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/Query.h"

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QCheckBox;
class QToolButton;

namespace Ui {
class TF_FiltroGlobal;
}

namespace trevalto::ui {
class DBGrid;
}

namespace trevalto::framework {

// The filter dialog of a browse form: the user writes a selection criterion in SQL (helped by
// buttons that insert comparisons) and picks sort columns; the dialog builds the browse's new
// statement from its initial one, test-runs it and hands it back.
//
// The lists show the fields as the user knows them: by the caption of their column in the
// browse's grid (CaptionGrid), else by their display label, else by their name, in capitals
// where PostgreSQL folded it to lower case; each entry keeps the field's own name, which is
// what the criterion and the sort are written with.
//
// The criterion is SQL that the user writes and it runs as written, with the user's database
// rights: this dialog is the user's own query tool. It runs as one statement only (the data
// layer sends statements through the extended protocol, which refuses a second one).
class TF_FiltroGlobal : public QDialog {
    Q_OBJECT
public:
    // A parameter of the browse dataset as the dialog saved it.
    struct ParameterValue {
        QVariant value;
        QString name;
        db::Param::Type type = db::Param::Type::Unknown;
    };

    explicit TF_FiltroGlobal(QWidget* parent = nullptr);
    ~TF_FiltroGlobal() override;

    // --- components -------------------------------------------------------------------------
    QListWidget* ListFieldWhere;
    QPlainTextEdit* MemoWhere;
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;
    QCheckBox* ckDesc;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    db::Query* Query1;

    // --- fields -----------------------------------------------------------------------------
    QPointer<db::Query> MTable;
    // The grid showing MTable, whose column captions name the fields in the lists (optional;
    // the browse base gives its own).
    QPointer<ui::DBGrid> CaptionGrid;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    QString StrWhere;
    QString ResultCommand;
    int ParametersCount = 0;
    std::vector<ParameterValue> ParametersValues;

    // Builds the new statement for MainTable: shows the dialog (unless Oculto) and returns the
    // statement on OK, or MainTable's current statement on Cancel. With Oculto an invalid
    // criterion ends the caller's operation silently after its message.
    QString Filtro(db::Query& MainTable, bool Oculto);

    // The sort list as comma text of field names (entries with blanks in double quotes).
    QString sortCommaText() const;
    void setSortCommaText(const QString& text);
    // How the lists name a field of MTable.
    QString fieldLabel(const QString& fieldName) const;

    // The piece a comparison button appends (asks the value in an input box; empty when
    // nothing is to be appended).
    QString Expressao(const QString& titulo, const QString& operador);
    // The piece a pattern button appends: 1 starts with, 2 contains, 3 ends with.
    QString ExpressaoLike(int opcao);

    // --- handlers ---------------------------------------------------------------------------
    void B_OKClick();
    void B_CancelaClick();
    void SpeedButton1Click();   // Limpar
    void SpeedButton2Click();   // Restaurar
    void SpeedButton12Click();  // Período
    void B_adicionaClick();
    void B_RemoveClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The field selected in ListFieldWhere, empty when none.
    QString selectedField() const;
    // An entry of a list: the field's label shown, its name (with " desc") kept.
    QListWidgetItem* entry(const QString& name) const;
    // Puts an entry into one of the two lists of available fields, in alphabetical order.
    void insertSorted(QListWidget* list, QListWidgetItem* item) const;
    // The labels of MTable's fields, made unique (a repeated caption shows its field's name).
    void labelFields();
    db::Field* fieldOf(const QString& name) const;
    // A value typed for a field, written for the statement; nullopt when the click ends.
    QString literalFor(const QString& fieldName, const QString& value);
    void append(const QString& piece);
    // Builds and test-runs the statement; on success sets ResultCommand.
    void buildStatement();

    std::unique_ptr<::Ui::TF_FiltroGlobal> ui_;
    QHash<QString, QString> labels_;  // field name in lower case -> label
    // The fields the lists offer: those with a caption (a grid column's, a display label or a
    // quoted caption alias), one per caption; every field when none has one.
    QStringList listed_;
};

// Delphi-style comma text of a list: entries joined by commas, an entry holding a blank, a
// comma or a double quote enclosed in double quotes (inner quotes doubled).
QString commaText(const QStringList& items);
QStringList fromCommaText(const QString& text);

}  // namespace trevalto::framework

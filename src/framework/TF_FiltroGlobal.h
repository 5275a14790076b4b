#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/Query.h"

class QListWidget;
class QPlainTextEdit;
class QCheckBox;
class QToolButton;

namespace Ui {
class TF_FiltroGlobal;
}

namespace trevalto::framework {

// The filter dialog of a browse form: the user writes a selection criterion in SQL (helped by
// buttons that insert comparisons) and picks sort columns; the dialog builds the browse's new
// statement from its initial one, test-runs it and hands it back.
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

    // The sort list as comma text (entries with blanks in double quotes).
    QString sortCommaText() const;
    void setSortCommaText(const QString& text);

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
    db::Field* fieldOf(const QString& name) const;
    // A value typed for a field, written for the statement; nullopt when the click ends.
    QString literalFor(const QString& fieldName, const QString& value);
    void append(const QString& piece);
    // Builds and test-runs the statement; on success sets ResultCommand.
    void buildStatement();

    std::unique_ptr<::Ui::TF_FiltroGlobal> ui_;
};

// Delphi-style comma text of a list: entries joined by commas, an entry holding a blank, a
// comma or a double quote enclosed in double quotes (inner quotes doubled).
QString commaText(const QStringList& items);
QStringList fromCommaText(const QString& text);

}  // namespace trevalto::framework

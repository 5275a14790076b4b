#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/db/Query.h"

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace Ui {
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
}  // namespace Ui

namespace trevalto::ui {
class DBGrid;
class DataSource;
}  // namespace trevalto::ui

namespace trevalto::framework {

// Modal pick lists: the caller gives a select statement whose columns carry their captions as
// quoted aliases; the dialog shows its rows and returns one column of the chosen row, or null
// when the user cancels (or confirms on an empty list). One instance of each lives for the
// module's lifetime (LookupDialogs); callers never make their own.
//
// Search values are always bound as parameters, never pasted into the statement.

enum pgStyle { pgSingle, pgWordSearch };

// The caller fills Query with its statement (filtering on :wordsearch when WordSearch is on),
// sets ResultField (1-based) and WordSearch, and calls Open.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // --- components -------------------------------------------------------------------------
    db::Query* Query;
    ui::DataSource* DataSource1;
    ui::DBGrid* DBGrid1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela;
    QToolButton* B_Pesquisa;
    QFrame* Panel1;
    QLineEdit* Word_Search;
    QRadioButton* RadioButton1;  // "Conteúdo"
    QRadioButton* RadioButton2;  // "Iniciado por"
    QRadioButton* RadioButton3;  // "Finalizado por"
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Pesquisar2;

    // --- fields -----------------------------------------------------------------------------
    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;

    // Shows the dialog; the value of column ResultField of the chosen row, or null.
    QVariant Open();
    // Column `index` (1-based) of the last row confirmed.
    QVariant GetResults(int index) const;

    // --- handlers ---------------------------------------------------------------------------
    void FormShow();
    void B_PesquisaClick();
    void B_OKClick();
    void B_CancelaClick();
    // Sorts by the clicked column; clicking it again toggles ascending and descending.
    void DBGrid1TitleClick(int column);
    bool FormKeyPress(QKeyEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void bindSearch();
    std::unique_ptr<::Ui::TF_PesquisaGlobal> ui_;
};

// What TF_PesquisaGlobal2 and TF_PesquisaGlobal5 share: the statement wrapped with the markers
// "/* Clausula WHERE */" and "/* Clausula ORDER BY */", which the search and the sort rewrite.
class TF_PesquisaComMarcadores : public QDialog {
    Q_OBJECT
public:
    ~TF_PesquisaComMarcadores() override;

    db::Query* Query;
    ui::DataSource* DataSource1;
    ui::DBGrid* DBGrid1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela;
    QFrame* Panel1;
    QComboBox* ComboBox1;  // columns
    QComboBox* ComboBox2;  // operators
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;

    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1TitleClick(int column);
    bool FormKeyPress(QKeyEvent* event);

    // Name of the parameter that carries the search value.
    static const QString kSearchParameter;

protected:
    enum class Operador {
        Contendo,
        Iniciado,
        Finalizado,
        Igual,
        Menor,
        MenorIgual,
        Maior,
        MaiorIgual,
        Diferente
    };

    explicit TF_PesquisaComMarcadores(QWidget* parent);
    // Called by the derived constructor once its .ui is set up.
    void init(QToolButton* searchButton);
    QVariant open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                  pgStyle style, const QString& orderField);
    // The search: rewrites the condition line, binds the value and re-opens.
    void search();
    virtual Operador operatorAt(int index) const = 0;
    virtual bool hidesRowId() const { return false; }
    virtual void afterSearch() {}

    QToolButton* searchButton_ = nullptr;
    bool focusSearchOnShow_ = false;

    void showEvent(QShowEvent* event) override;
};

class TF_PesquisaGlobal2 : public TF_PesquisaComMarcadores {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    QToolButton* B_Pesquisa;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);
    void B_PesquisaClick() { search(); }

protected:
    Operador operatorAt(int index) const override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<::Ui::TF_PesquisaGlobal2> ui_;
};

class TF_PesquisaGlobal5 : public TF_PesquisaComMarcadores {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    QToolButton* B_Localiza;

    // OrderField: a column (alias) to sort by at first, or empty. A search that finds exactly
    // one row confirms it.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField);
    void B_LocalizaClick() { search(); }

protected:
    Operador operatorAt(int index) const override;
    bool hidesRowId() const override { return true; }
    void afterSearch() override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<::Ui::TF_PesquisaGlobal5> ui_;
};

// The module's lookup dialogs: created once when the module loads and destroyed when it
// unloads. Their queries name the module's database, so create() needs the database
// "Data_Base" to exist (the data module first; it throws std::logic_error otherwise); destroy()
// may run before or after the database goes. Calling create() again keeps the instances.
class LookupDialogs {
public:
    static void create(QWidget* parent = nullptr);
    static void destroy();
    static bool created();
};

// The global instances; using one before LookupDialogs::create() throws std::logic_error.
TF_PesquisaGlobal& F_PesquisaGlobal();
TF_PesquisaGlobal2& F_PesquisaGlobal2();
TF_PesquisaGlobal5& F_PesquisaGlobal5();

}  // namespace trevalto::framework

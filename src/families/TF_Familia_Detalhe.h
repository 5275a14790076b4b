#pragma once

#include <QString>
#include <memory>

#include "framework/TF_DetailGrid2.h"

class QAbstractButton;

namespace Ui {
class TF_Familia_Detalhe;
}

namespace trevalto::ui {
class DataSource;
class DBEdit;
}  // namespace trevalto::ui

namespace trevalto::families {

// The family editor ("Detalhes Família"). It edits the current row of the family browse's
// query through the browse's data source DS_Familia: the family's code and name, the two
// options of "Geral", and on "Informações Iniciais" the defaults a new material of the family
// takes over. Each code field has its lookup (button, or F3 in the edit) and its exit rule, which
// shows the description beside it and keeps the key the family stores.
//
// The completion mode (TF_Familia::ValidarAbrirModoEdicao): no "new", code and name read-only,
// only "Informações Iniciais".
class TF_Familia_Detalhe : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Familia_Detalhe(ui::DataSource* DS_Familia, QWidget* parent = nullptr);
    ~TF_Familia_Detalhe() override;

    // "I" insert, "U" update, "N" after the editor closed; empty until a browse button sets it.
    QString Tipo_Operacao;
    // "S" when the family must be pushed at the next save.
    QString EnviaWebHooks;

    // Restricted to completing the family's defaults (see above).
    void modoCompletar();

    // The commit hook: pushes a new or renamed family inside the save's transaction.
    void ConfirmaGravacaoFamilia(bool Excluindo);

    // --- handlers ---------------------------------------------------------------------------
    void FormShow() override;
    bool FormClose() override;
    void b_identificacaoClick();
    void b_almoxarifadoClick();
    void b_unidadeClick();
    void b_marcaClick();
    void btnTipoEFDClick();
    void b_LinhaClick();
    void btnGrupoICMSClick();
    void DBEdit4Exit();  // identification
    void DBEdit5Exit();  // warehouse
    void DBEdit6Exit();  // unit
    void DBEdit1Exit();  // brand
    void edtTipoEFDExit();
    void edtLinhaExit();
    void edtGrupoICMSExit();

    // Shows the tab that holds a control and gives it the focus when it can take it.
    void focaCampo(QWidget* w);

    Ui::TF_Familia_Detalhe& controls() const { return *ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    // The lookup of a field: the list's code goes into `coluna`, then the exit handler runs.
    void procura(ui::DBEdit* edit, const char* coluna, const QString& sql, bool comPesquisa,
                 void (TF_Familia_Detalhe::*saida)());
    void ligaCampo(ui::DBEdit* edit, QAbstractButton* botao, void (TF_Familia_Detalhe::*clique)(),
                   void (TF_Familia_Detalhe::*saida)());
    void alinhaRotulos();
    // In the completion mode: the first of the defaults, in the screen's order, still empty
    // (the first of them when all are filled).
    QWidget* primeiroACompletar() const;
    QVariant valor(const char* coluna) const;
    void define(const char* coluna, const QVariant& v);

    std::unique_ptr<Ui::TF_Familia_Detalhe> ui;
};

}  // namespace trevalto::families

#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "framework/TF_DetailGrid2.h"
#include "platform/db/Query.h"

class QAbstractButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace Ui {
class TF_SuprimentosDetalhe;
}

namespace trevalto::ui {
class DataSource;
class DBGrid;
}  // namespace trevalto::ui

namespace trevalto::supplies {

class ProdutoFaturamento;
class SubRegistrosUnidades;

// The material editor. It has no record of its own: its controls are bound to the browse's
// data source DS_Material and edit the browse's current row of Q_Material, whose rules
// (defaults, checks, what is written with the item) are MaterialRecord's. Around that row it
// shows, in tabs, the item's sub-record lists, its billing product, its stock by warehouse and
// its change and block histories.
//
// The browse creates one editor and drives it with the detail-form calls:
//     detalhe->Tipo_Operacao = "U";
//     detalhe->AlteraRegistro(*Q_Material);
class TF_SuprimentosDetalhe : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_SuprimentosDetalhe(ui::DataSource* DS_Material, QWidget* parent = nullptr);
    ~TF_SuprimentosDetalhe() override;

    // --- fields of the record's life ------------------------------------------------------
    // Operation letter handed to the push: "I", "U", "N" after the editor closes.
    QString Tipo_Operacao = QStringLiteral("N");
    // "S" when the next commit must push the item.
    QString EnviaWebHooks = QStringLiteral("N");
    // 1 while the editor saves only to enter the purchase tab or to add a purchase-unit
    // conversion: the commit hook then skips the default-unit check.
    int Tag = 0;
    // The item's code when the editor was shown: what a refused typed code goes back to.
    QVariant CodigoInicial;
    // The change stamps the item's own saves left on its billing products (a new name goes to
    // them, Carimbo): a product changed only by those is taken up by the "Faturamento" tab,
    // not refused as changed by someone else. Emptied when the editor shows.
    QSet<QString> CarimbosDosProdutos;
    static QString Carimbo(const QVariant& dataAlteracao, const QVariant& usuarioAlteracao);

    // --- datasets of the editor -------------------------------------------------------------
    db::Query* Q_Conversao_Unidade;
    db::Query* Q_Fornecimento;
    db::Query* Q_Enderecamento;
    db::Query* Q_Unidade_Equivalente;
    db::Query* Q_Observacao_Material;
    db::Query* Q_Produto;
    db::Query* Q_Estoque;
    db::Query* Q_Informativo;
    db::Query* Q_Bloqueio;
    db::Query* Q_Historico;
    db::UpdateSql Upd_Enderecamento;
    ui::DataSource* DS_Conversao_Unidade;
    ui::DataSource* DS_Fornecimento;
    ui::DataSource* DS_Enderecamento;
    ui::DataSource* DS_Unidade_Equivalente;
    ui::DataSource* DS_Observacao_Material;
    ui::DataSource* DS_Produto;
    ui::DataSource* DS_Estoque;
    ui::DataSource* DS_Informativo;
    ui::DataSource* DS_Bloqueio;
    ui::DataSource* DS_Historico;

    // --- operations --------------------------------------------------------------------------
    // The save of the detail form base; kind and code are frozen once it has committed (a save
    // that rolled back leaves them editable), and the lists read inside the rolled-back
    // transaction are read again.
    void Grava() override;
    // The editor's own saves (entering "Compra", adding a sub-record, switching billing): the
    // row is put into edit, saved with `tag` as Tag, and put into edit again; Tag is 0 again
    // afterwards, also when the save fails (which propagates). Without the right to change
    // the item (the editor opened read-only) nothing is written and the result is false.
    bool GravaPeloEditor(int tag);
    // Before a sub-record editor opens to add a row: the item is saved (GravaPeloEditor with
    // `tag`: 1 for a unit conversion, which needs no default purchase unit yet) and the list's
    // item parameter set to the item's code, the list opened when it is not. False when the
    // editor may not write (opened read-only); a failed save propagates and nothing opens.
    bool preparaAdicao(db::Query* lista, int tag);
    // Whether the editor shows an existing item to a user without the right to change it.
    bool somenteLeitura() const;
    // Whether the editor is on screen.
    bool emTela() const;
    // Shows a tab and gives the focus to one of its controls when it can take it.
    void mostraAba(QWidget* aba, QWidget* foco = nullptr);
    // The item's code in the row.
    QVariant codigoMaterial() const;
    // Whether a list of the editor is open on the item's code.
    bool listaDoItem(db::Query* lista) const;
    // Re-opens a list of the editor with the item's code.
    void reabre(db::Query* lista);

    // Binds the action of a lookup or list button (or "Gerar Produto"): such a button is shown
    // only once it has an action.
    void ligaBotao(QAbstractButton* botao, std::function<void()> acao);

    // The commit hook of the item's save (flag false) and delete (flag true).
    void ConfirmaGravacaoSuprimento(bool Excluindo);

    // --- handlers ----------------------------------------------------------------------------
    void FormShow() override;
    // Closes without asking: the operation letters go back to "N" and what was not saved is
    // discarded.
    bool FormClose() override;
    void rgTipoMaterialClick();
    void PageControl1Change(int index);
    void btnPesquisarHistoricoClick();
    void DBEdit1Exit();
    void DBEditANPExit();
    void cbkPapelImuneClick();
    void DBEdit14Exit();

    // The unit conversion, equivalent unit and note lists with their editors.
    SubRegistrosUnidades* subRegistrosUnidades = nullptr;

    // The controls, for the rules of the record and the tests.
    Ui::TF_SuprimentosDetalhe& controls() const { return *ui; }
    QTabWidget* PageControl1() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void criaConsultas();
    void defineColunas();
    void ordemDeTabulacao();
    void ajustaLayout();
    void congelaTipoECodigo(bool congelado);
    void layoutPorTipo();
    void regraAnp(bool focar);
    void regraPapelImune();
    void habilita(QWidget* w, bool on);
    void mostra(QWidget* w, bool on);
    db::Field* campo(const char* nome) const;

    ui::DataSource* DS_Material_;
    // The statements of the commit hook, kept (parsed once).
    std::unique_ptr<db::Query> vinculo_, conversao_;
    std::unique_ptr<Ui::TF_SuprimentosDetalhe> ui;
    // The billing tab's product and its rules.
    ProdutoFaturamento* faturamento_ = nullptr;
    bool mostrando_ = false;
};

}  // namespace trevalto::supplies

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "platform/db/Query.h"

class QKeyEvent;

namespace trevalto::supplies {

class TF_SuprimentosDetalhe;

// --- sales lines and ICMS groups -----------------------------------------------------------------
// Shared by every register that points to a line or an ICMS group (the billing product, the
// family).

// A registered line or ICMS group: its sequence (the key other tables keep) and description.
struct CadastroVenda {
    QVariant sequencial;
    QVariant descricao;
};

// Opens the list of sales lines (F_PesquisaGlobal, no search box); the chosen line's code, or
// null when the user cancels.
QVariant PesquisaLinha();
// Opens the list of ICMS groups; the chosen group's code, or null.
QVariant PesquisaGrupoIcms();
// The line or ICMS group of a code typed by the user; nothing when the code is not registered.
std::optional<CadastroVenda> BuscaLinha(const QString& codigo);
std::optional<CadastroVenda> BuscaGrupoIcms(const QString& codigo);

// --- the billing product of the item -------------------------------------------------------------

// The "Faturamento" tab of the material editor: the item's billing products in the editor's
// Q_Produto (cached updates through Upd_Produto), switching billing on and off, generating or
// updating the product, its defaults and its rules before and after it is written, and the
// line and ICMS-group fields. The editor makes one and keeps it:
//     faturamento_ = new ProdutoFaturamento(*this);
// and calls atualizaControles() when it shows.
//
// The material is saved first, in its own transaction; the product row and the database's
// completion of it are written afterwards, each at once.
class ProdutoFaturamento : public QObject {
    Q_OBJECT
public:
    explicit ProdutoFaturamento(TF_SuprimentosDetalhe& editor);
    ~ProdutoFaturamento() override;

    // The insert, update and delete statements of the product (Upd_Produto).
    static db::UpdateSql statements();

    // The product's controls follow the check box; the generate button says what it does.
    void atualizaControles();

    // --- handlers ---------------------------------------------------------------------------
    void DBCheckBox4Click();
    void SpeedButton7Click();
    void Q_ProdutoAfterInsert(db::Query& q);
    void Q_ProdutoBeforePost(db::Query& q);
    void Q_ProdutoAfterPost(db::Query& q);
    void b_linhaClick();
    bool DBEdit35KeyDown(QKeyEvent* event);
    void DBEdit35Exit();
    void SpeedButton8Click();
    bool DBEdit39KeyDown(QKeyEvent* event);
    void DBEdit39Exit();

    db::UpdateSql Upd_Produto;

private:
    db::Query& produto() const;
    db::Query& material() const;
    // Puts the product into edit (a new row when there is none).
    void editaProduto();
    /// The item's save writes its name, weights and classifications into its products: the
    /// product held here takes what the database now holds in every column the user did not
    /// change, so that writing it does not put the item's old values back.
    void acompanhaOMaterial();
    void regraLinha();
    void regraGrupoIcms();
    void propagaAosOutrosProdutos(db::Query& q);

    TF_SuprimentosDetalhe& editor_;
    // The statements of every generate, kept (parsed once).
    std::unique_ptr<db::Query> Q_AlteraProdutos_, outrosProdutos_, cadastroDoProduto_;
};

}  // namespace trevalto::supplies

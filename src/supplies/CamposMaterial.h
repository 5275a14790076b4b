#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

class QAbstractButton;

namespace trevalto::db {
class Query;
}

namespace trevalto::ui {
class DBEdit;
}

namespace trevalto::supplies {

class TF_SuprimentosDetalhe;

// The code fields of the material editor that point into another register: family, group,
// identification, brand, unit, default warehouse, fiscal classification (with its NCM), label
// layout, return type, ICMS group for transfers, EFD type, genre and NF-e classification. Each
// has a lookup (its button beside the edit, or F3 in the edit: the same list) that stores the
// chosen code and runs the field's exit rule, and the exit rule itself, run when the edit is
// left, which shows the description and, for the fiscal fields, keeps the id the item stores.
// The family's exit also completes an incomplete family (its editor in completion mode) and
// gives a new item the family's defaults.
//
// Made by the editor, which owns it:
//     new CamposMaterial(*this);
class CamposMaterial : public QObject {
    Q_OBJECT
public:
    explicit CamposMaterial(TF_SuprimentosDetalhe& editor);
    ~CamposMaterial() override;

    // The message of a label layout that is not active (its exit rule and the save's check).
    static QString layoutInativo(const QString& layout);

    // --- lookups ----------------------------------------------------------------------------
    void b_familiaClick();
    void b_grupoClick();
    void b_identificacaoClick();
    void b_marcaClick();
    void b_unidadeClick();
    void b_almoxarifadoClick();
    void b_classificacao_fiscalClick();
    void b_layout_expClick();
    void b_DevolucaoClick();
    void B_ICMSClick();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();

    // --- exit rules -------------------------------------------------------------------------
    void DBEdit4Exit();   // family
    void DBEdit5Exit();   // group
    void DBEdit3Exit();   // identification
    void DBEdit15Exit();  // brand
    void DBEdit11Exit();  // unit
    void DBEdit13Exit();  // default warehouse
    void DBEdit10Exit();  // fiscal classification and NCM
    void DBEdit18Exit();  // label layout
    void DBEdit37Exit();  // return type
    void DBEdit24Exit();  // ICMS group for transfers
    void DBEdit25Exit();  // EFD type
    void DBEdit40Exit();  // genre
    void DBEdit41Exit();  // NF-e classification

private:
    using Consulta = std::function<QVariant()>;
    // Wires a code edit: its button and F3 run the lookup, leaving it runs the exit rule.
    void liga(ui::DBEdit* edit, QAbstractButton* botao, const char* coluna, Consulta consulta,
              void (CamposMaterial::*saida)());
    // The lookup of a field: the list opened from the edit; a code chosen is stored and the
    // field's exit rule runs; a cancelled list changes nothing.
    void procura(ui::DBEdit* edit, const char* coluna, const Consulta& consulta,
                 void (CamposMaterial::*saida)());

    db::Query* registro() const;
    QVariant valor(const char* coluna) const;
    // Sets a column of the row (only when the value differs, the row put into edit first).
    void define(const char* coluna, const QVariant& v);
    // The description of a code by BuscaValor, the code as a number or as text.
    QVariant porNumero(const char* tabela, const char* campos, const char* chave,
                       const char* coluna, const QString& condicao = {}) const;
    QVariant porTexto(const char* tabela, const char* campos, const char* chave,
                      const char* coluna) const;

    TF_SuprimentosDetalhe& editor_;
};

}  // namespace trevalto::supplies

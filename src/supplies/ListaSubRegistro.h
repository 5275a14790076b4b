#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QAction;
class QMenu;

namespace trevalto::ui {
class DBGrid;
}

namespace trevalto::supplies {

class TF_SuprimentosDetalhe;

// One sub-record list of the material editor: its grid, its three buttons (add, modify,
// delete) and its context menu. The buttons run the actions; the menu's entries and their
// shortcuts (while the grid has the focus) press the buttons; a double click on a row
// modifies. A list made with `soComBotaoHabilitado` lets its menu and double click act only
// while the matching button is enabled; the others act always, except in an editor opened
// read-only.
//
//     new ListaSubRegistro(*this, ui->grdFornecedores,
//                          {ui->btnAddMaterialFornecedor, [this] { adicionaFornecedor(); }},
//                          {ui->btnAlterarMaterialFornecedor, [this] { alteraFornecedor(); }},
//                          {ui->btnExcluirMaterialFornecedor, [this] { excluiFornecedor(); }},
//                          ListaSubRegistro::Sempre);
class ListaSubRegistro : public QObject {
    Q_OBJECT
public:
    struct Botao {
        QAbstractButton* botao;
        std::function<void()> acao;
    };
    enum Habilitacao { Sempre, SoComBotaoHabilitado };
    // The menu's texts and shortcuts: "Adiciona" (Insert), "Modifica" (Enter), "Exclui"
    // (Ctrl+Delete), or the unit conversion list's "&Adiciona", "&Modifica" (Alt+Enter),
    // "&Exclui".
    enum Menu { Simples, ComAceleradores };

    ListaSubRegistro(TF_SuprimentosDetalhe& editor, ui::DBGrid* grade, Botao adiciona,
                     Botao modifica, Botao exclui, Habilitacao habilitacao, Menu menu = Simples);

    QMenu* menu() const { return menu_; }
    QAction* Adiciona() const { return adiciona_; }
    QAction* Modifica() const { return modifica_; }
    QAction* Exclui() const { return exclui_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Presses `botao` (a menu entry or the double click): only while it is enabled when the
    // list says so.
    void pressiona(QAbstractButton* botao);
    void traduz();

    TF_SuprimentosDetalhe& editor_;
    ui::DBGrid* grade_;
    QAbstractButton* botoes_[3];
    Habilitacao habilitacao_;
    Menu estilo_;
    QMenu* menu_;
    QAction* adiciona_;
    QAction* modifica_;
    QAction* exclui_;
};

}  // namespace trevalto::supplies

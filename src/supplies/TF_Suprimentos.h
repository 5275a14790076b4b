#pragma once

#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>

#include "framework/TF_EntryGrid2.h"
#include "platform/db/Query.h"
#include "supplies/PesquisaSuprimentos.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace Ui {
class TF_Suprimentos;
}

namespace trevalto::ui {
class DataSource;
class DBGrid;
struct CellStyle;
}  // namespace trevalto::ui

namespace trevalto::supplies {

class MaterialRecord;
class TF_SuprimentosDetalhe;

// The supplies register's main window: the items of one kind (materials or services) in the
// family/group pairs the database user maintains, loaded in pages of 100 rows as the user scrolls
// down, searched by one field and one operator, filtered by situation, printed as a listing.
// Its query Q_Material is also the record the material editor edits.
//
// The record actions come with the parts of the register that do them: the editor drives
// "&Novo", "&Altera", "&Exclui" and the double click, blocking drives "&Bloquear" and copying
// "&Copiar". Until a part is bound its buttons and menu entries are not shown
// (setAcoesRegistroVisiveis, setBloqueioVisivel, setCopiaVisivel).
class TF_Suprimentos : public framework::TF_EntryGrid2 {
    Q_OBJECT
public:
    // FormCreate: reads whether the configuration enables the register; when it does not, shows
    // why and closes the form as soon as its event loop runs, and nothing else of the form runs.
    explicit TF_Suprimentos(QWidget* parent = nullptr);
    ~TF_Suprimentos() override;

    // --- components -------------------------------------------------------------------------
    db::Query* Q_Material;
    db::UpdateSql Upd_Material;  // its statements belong to the material record
    db::Query* Q_Bloquear;
    db::Query* Q_VerificaEstoqueAlmoxarifado;
    ui::DataSource* DS_Material;
    ui::DBGrid* grdMaterialDBTableView1;
    QRadioButton* RadioButton1;  // "Materiais"
    QRadioButton* RadioButton3;  // "Serviços"
    QComboBox* ComboBox1;        // field
    QComboBox* ComboBox2;        // operator
    QLineEdit* Word_Search;      // value
    QComboBox* cmbSituacao;      // "Todas", "Bloqueados", "Desbloqueados"
    QToolButton* b_bloquear;
    QToolButton* btnCopiar;
    QToolButton* btnLocalizar;
    QToolButton* btnExportar;
    QAction* AlterarFoco1;
    QAction* Bloquear1;
    QAction* Copiar1;
    QAction* Exportar1;
    // How many items the list holds ("100 de 12.345 itens"), below the grid.
    QLabel* lblContagem;

    // --- fields -----------------------------------------------------------------------------
    // Pages of 100 rows the list holds.
    int FPageIndex = 1;
    // True while a search, a print or a column sort runs: scrolling loads no page meanwhile.
    bool RealizandoConsulta = false;
    // The base statement of Q_Material; every search starts from it.
    QString SQLMaterial;
    // False when the configuration does not enable the register.
    bool vAtivaCadProdutoSuprimento = true;
    // Scratch flag of the material record's after-save rule.
    int existeAlmoxarifadoEstoque = 0;
    // The material editor, one for the browse's life, and the rules of the record it edits
    // (TF_Suprimentos_Registro.cpp).
    TF_SuprimentosDetalhe* detalhe = nullptr;
    MaterialRecord* registro = nullptr;

    // The kind shown: "M" materials, "S" services.
    QString tipoMaterial() const;
    // The sort of the list: a header click sorts the whole list by that column, a second click
    // on it descending; the sort holds across pages, searches and the kind switch.
    const OrdemLista& ordemLista() const { return ordem_; }
    void ordenaPor(const QString& campo, bool descendente);
    // The whole list as it is shown (search, kind, situation and sort), without pages: sets
    // `q`'s statement and the values of its parameters. What a listing or an export of the
    // list reads.
    void preparaLista(db::Query& q) const;
    // The list's count: how many items the list holds, exact or the planner's estimate
    // (kContagemExata), -1 until it is known; counted after the first page is shown.
    qint64 totalItens() const { return total_; }
    // Lists the planner expects to hold more rows than this are not counted (kContagemExata).
    qint64 contagemExataAte = kContagemExata;
    bool totalExato() const { return totalExato_; }

    // --- handlers ---------------------------------------------------------------------------
    void FormShow() override;
    void FormDestroy() override;
    // The editor on a new item, on the current one, and the delete of the current one.
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    // The search: the base statement, one condition for the field, operator and value chosen,
    // re-opened; FPageIndex recomputed from the rows now held.
    void btnLocalizarClick();
    // "Materiais" / "Serviços" clicked: re-opens with the last condition, then offers the
    // kind's fields.
    void RadioButton1Click();
    void RadioButton3Click();
    // The next page of the list, as scrolling to the end of the rows held loads it.
    void carregaProximaPagina();
    // Re-opens the list and goes back to the row that was current when it is still there.
    void ReabreMantendoPosicao();
    // The block button's caption for the current row: "Des&bloquear" for a blocked one.
    void Q_MaterialAfterScroll();
    // Blocks or releases the current item with a reason (TF_Suprimentos_Bloqueio.cpp); refused
    // to a user without the right to change records.
    void b_bloquearClick();
    // The copy dialog on the kind shown; refused to a user without the right to add records.
    void btnCopiarClick();
    // "E&xportar" (also Ctrl+E): the whole list, as the search and its order select it and with
    // the grid's visible columns, written to a CSV or XLSX file chosen in a save dialog.
    void btnExportarClick();

    // Shows or hides what the record actions, blocking and copying offer.
    void setAcoesRegistroVisiveis(bool visiveis);
    void setBloqueioVisivel(bool visivel);
    void setCopiaVisivel(bool visivel);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter on a closed drop-down list picks its entry: the search runs.
    bool FormKeyPress(QKeyEvent* event) override;

private:
    void criaEditor();
    void liberaEditor();
    void ligaBloqueioECopia();
    void montaBarraDeFerramentas();
    void montaGrade();
    void traduz();
    void preencheCampos(const QString& tipo);
    void trocaTipo(const QString& tipo);
    // Keeps the kind and the search field shown for the next opening.
    void guardaPesquisa();
    // The editor's saves: the list re-read so the row shows what the server wrote (situation,
    // creation date and user), back on the last item saved, and the status line says so.
    void depoisDoEditor();
    // "Material 802" / "Serviço 900008": an item as the status line names it.
    QString nomeItem(double codigo, const QString& tipo) const;
    std::vector<double> gravados_;
    void Q_MaterialBeforeOpen(db::Query& q);
    void grdTopRecordChanged(int top);
    bool carregaPorChave();
    bool listaPropria() const;
    void grdTitleClicked(int column);
    void agendaContagem();
    void contaItens();
    void mostraContagem();
    void voltaAoTopo();
    void desenhaCelula(ui::CellStyle& cell) const;
    bool linhaBloqueada(int record) const;
    void atualizaSeparadores();
    void aplicaDireitos();

    std::unique_ptr<::Ui::TF_Suprimentos> ui;
    QFrame* divisorRegistro_ = nullptr;
    QString tipoAberto_;           // kind of the last open: the field list belongs to it
    bool paginaPendente_ = false;  // a page load is queued
    bool carregandoPagina_ = false;
    int colunaTipo_ = -1;  // field index of TIPO in the open query
    bool passoNaLista_ = false;  // a key or the wheel steps through a closed drop-down list
    OrdemLista ordem_;
    db::Query* Q_Pagina = nullptr;    // the next page, read after the last row held
    db::Query* Q_Contagem = nullptr;  // the count and its estimate
    QSet<qint64> codigosCarregados_;  // codes of the rows held: a page adds no row twice
    bool fimDaLista_ = false;         // the last read ended before the rows it asked for
    QString contado_;                 // the statement and values last counted
    quint64 geracaoContagem_ = 0;
    qint64 total_ = -1;
    bool totalExato_ = false;
};

// The register's form of the module: set while one exists (the last one created).
extern QPointer<TF_Suprimentos> F_Suprimentos;

}  // namespace trevalto::supplies

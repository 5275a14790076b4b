#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

#include "integration/IntegrationSettings.h"
#include "integration/Pendencias.h"
#include "platform/db/Database.h"

class QSortFilterProxyModel;

namespace Ui {
class TF_PendenciasIntegracao;
}

namespace trevalto::integration {

/// The pending rows the screen lists, each with the outcome of its replay once sent again.
class PendenciasModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Recurso, Operacao, Chave, Data, Situacao, Classe, Mensagem, Reenvio_, Colunas };
    /// The value a column sorts by (dates and keys as numbers).
    static constexpr int kOrdem = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void carrega(std::vector<Pendencia> linhas);
    const Pendencia& pendencia(int linha) const { return linhas_[size_t(linha)].pendencia; }
    const std::optional<Reenvio>& reenvio(int linha) const {
        return linhas_[size_t(linha)].reenvio;
    }
    /// Records the outcome of the replay of the row whose log id is idLog.
    void defineReenvio(double idLog, const Reenvio& reenvio);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Linha {
        Pendencia pendencia;
        std::optional<Reenvio> reenvio;
    };
    std::vector<Linha> linhas_;
    QHash<double, int> porId_;
};

/// "Pendências de Integração": the integration log's pending failures, filtered by resource
/// and by the day they were logged, with the JSON sent and the reply on demand, sent again
/// one by one or all together (each record as it is now, through the same routine as a save;
/// a progress dialog with "Cancelar" while they go).
class TF_PendenciasIntegracao : public QDialog {
    Q_OBJECT
public:
    explicit TF_PendenciasIntegracao(db::Database& db, QWidget* parent = nullptr,
                                     const IntegrationSettings& settings = integrationSettings());
    ~TF_PendenciasIntegracao() override;

    Ui::TF_PendenciasIntegracao& form() const { return *ui; }
    PendenciasModel& modelo() { return modelo_; }
    /// Grid row (as sorted on screen) to model row.
    int linhaDoModelo(int linhaDaGrade) const;

    // Handlers.
    void btnPesquisarClick();
    void btnReenviarClick();
    void btnReenviarTodasClick();
    void btnDetalhesClick(bool mostrar);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void carregaRecursos();
    void reenviaLinhas(const std::vector<int>& linhasDoModelo);
    void mostraDetalhes();
    void atualizaBotoes();
    void atualizaTotal();
    void ajustaColunas();
    void mostraColunaReenvio();

    std::unique_ptr<Ui::TF_PendenciasIntegracao> ui;
    db::Database& db_;
    IntegrationSettings settings_;
    PendenciasModel modelo_;
    QSortFilterProxyModel* ordem_ = nullptr;
    bool carregada_ = false;
};

}  // namespace trevalto::integration

#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "framework/SingleForm5.h"
#include "platform/db/Query.h"

class QLabel;
class QPagedPaintDevice;
class QPainter;
class QTableView;
class QToolButton;

namespace trevalto::db {
class QueryModel;
}

namespace trevalto::module {

// The accounting inconsistencies of a failed posting, listed and printable. Created by the
// error dialog only, for one showing.
class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    // Reads the session's company name and the server's date for the report's headers.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query Q_Inconsistencia;
    QTableView* grdInconsistencia = nullptr;
    QLabel* lblTotal = nullptr;  // footer count under the company column
    QToolButton* B_Imprime = nullptr;

    // Name of the session's company, and the server's date twice joined by " a ".
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // The report "Relação Inconsistências Contabilização": its two header values are set from
    // the fields above before each printing.
    struct CabecalhoRelatorio {
        QString pplbEmpresa;
        QString pplbPeriodo;
    };
    CabecalhoRelatorio Relatorio;

    // One detail line of the report.
    struct LinhaRelatorio {
        QString empresa, especie, data, chave, documento, descricao;
    };
    // The detail lines of the report, from the open query, in its order.
    std::vector<LinhaRelatorio> linhasRelatorio() const;

    // Prints the report: to the PDF file named by the environment variable TREVALTO_PRINT_PDF
    // when it is set, else to the default printer. Fails when there is neither.
    void B_ImprimeClick();
    // Draws the report on `device` (a printer or PDF writer), page after page.
    void desenhaRelatorio(QPagedPaintDevice& device);
    // The first page of the report as a picture (A4 at `dpi`), for a look without printing.
    QImage primeiraPagina(int dpi = 100);

    static constexpr const char* kPdfVariable = "TREVALTO_PRINT_PDF";

protected:
    void retranslateUi() override;

private:
    // Draws the pages on `size` (the printable area, in pixels of `dpi`); `novaPagina` starts
    // the next page and answers false when there is none.
    void desenhaRelatorio(QPainter& p, const QSize& size, int dpi,
                          const std::function<bool()>& novaPagina);
    void setupColumns();
    void updateTotal();

    db::QueryModel* model_ = nullptr;
};

}  // namespace trevalto::module

/*
 * Shows the accounting posting inconsistencies in a read-only grid and prints them as a report.
 * Q_Inconsistencia reads the inconsistency table ordered by date and kind. Each time it opens,
 * setupColumns hides every field but six and gives those six translated captions and widths, and
 * the query's opened and closed signals refresh the row count below the grid. linhasRelatorio
 * copies the rows into plain text, which desenhaRelatorio lays out page by page on a printer, on a
 * PDF file named by an environment variable, or on an image of the first page.
 */
#include "module/TF_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "database/SharedRoutines.h"
#include "platform/db/QueryModel.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/HandlerGuard.h"

namespace trevalto::module {

namespace {

// The grid's columns: field and caption, in order; the full description is not shown.
struct Column {
    const char* field;
    // This is the untranslated source text, marked for translation in the form's context. tr
    // translates it where it is used, so the table itself never changes with the language.
    const char* caption;
    // This is the grid's column width in pixels; the report uses its own fractions of the page
    // width instead.
    int width;
};
// The entries are in the grid's order. The report takes the captions by index in a different
// order, so moving an entry changes the report's headings.
const Column kColumns[] = {
    {"CODIGO_EMPRESA",
     QT_TRANSLATE_NOOP("trevalto::module::TF_ProcessarContabilizacaoInconsistencia", "Empresa"),
     70},
    {"DATA",
     QT_TRANSLATE_NOOP("trevalto::module::TF_ProcessarContabilizacaoInconsistencia", "Data"), 80},
    {"CHAVE",
     QT_TRANSLATE_NOOP("trevalto::module::TF_ProcessarContabilizacaoInconsistencia", "Chave"), 110},
    {"ESPECIE",
     QT_TRANSLATE_NOOP("trevalto::module::TF_ProcessarContabilizacaoInconsistencia", "Espécie"),
     80},
    {"DOCUMENTO",
     QT_TRANSLATE_NOOP("trevalto::module::TF_ProcessarContabilizacaoInconsistencia", "Documento"),
     100},
    {"DESCRICAO",
     QT_TRANSLATE_NOOP("trevalto::module::TF_ProcessarContabilizacaoInconsistencia", "Descrição"),
     400},
};

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(database::kDataBase, this) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    resize(820, 420);

    Q_Inconsistencia.setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia.setSql(QStringList{
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from quelt_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
    });
    // This runs on every open, so a re-opened query gets its visibility, captions and widths
    // again.
    Q_Inconsistencia.afterOpen = [this](db::Query&) { setupColumns(); };

    // B_Imprime and lblTotal must exist before the retranslateUi call below, which writes to both.
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("document-print"));
    ui::guardedConnect(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    auto* body = new QVBoxLayout(Panel_Corpo);
    body->setContentsMargins(4, 4, 4, 4);
    body->setSpacing(0);
    grdInconsistencia = new QTableView(Panel_Corpo);
    grdInconsistencia->setObjectName(QStringLiteral("grdInconsistencia"));
    grdInconsistencia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdInconsistencia->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdInconsistencia->verticalHeader()->hide();
    grdInconsistencia->horizontalHeader()->setStretchLastSection(true);
    // One line per inconsistency, in alternating colours, as the register's grids show rows.
    grdInconsistencia->setAlternatingRowColors(true);
    grdInconsistencia->setWordWrap(false);
    // Each row is one text line plus six pixels high, which works because word wrap is off.
    grdInconsistencia->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    model_ = new db::QueryModel(&Q_Inconsistencia, grdInconsistencia);
    grdInconsistencia->setModel(model_);
    body->addWidget(grdInconsistencia, 1);
    lblTotal = new QLabel(Panel_Corpo);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFrameShape(QFrame::StyledPanel);
    body->addWidget(lblTotal);
    connect(&Q_Inconsistencia, &db::Query::opened, this, [this] { updateTotal(); });
    connect(&Q_Inconsistencia, &db::Query::closed, this, [this] { updateTotal(); });

    retranslateUi();

    // The database is read while the form is built, so a connection must already exist. The period
    // is the server's date twice, in the short date format set at load, joined by " a ".
    sEmpresaContabil = database::NomeEmpresa(database::EmpresaAtual());
    const QString hoje =
        database::DataServidor().date().toString(text::formatSettings().shortDateFormat);
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The grid's model follows the query: detach it before the query goes.
    grdInconsistencia->setModel(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    // Fields exist only while the query is open. The total is refreshed either way, so its caption
    // follows the language.
    if (Q_Inconsistencia.active()) setupColumns();
    updateTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::setupColumns() {
    // Every field is hidden first, so fields from i.* that are not listed, such as DESCRICAO_ERRO,
    // stay out of the grid. A listed field that the query lacks is skipped.
    for (int f = 0; f < Q_Inconsistencia.fieldCount(); ++f)
        Q_Inconsistencia.field(f).visible = false;
    for (const Column& c : kColumns) {
        if (db::Field* f = Q_Inconsistencia.findField(QString::fromLatin1(c.field))) {
            f->visible = true;
            f->displayLabel = tr(c.caption);
        }
    }
    // The model must learn the new visibility before columnOf is called. A field without a column
    // gives -1 and keeps its width.
    model_->refreshColumns();
    for (const Column& c : kColumns) {
        const int column = model_->columnOf(QString::fromLatin1(c.field));
        if (column >= 0) grdInconsistencia->setColumnWidth(column, c.width);
    }
}

void TF_ProcessarContabilizacaoInconsistencia::updateTotal() {
    const int n = Q_Inconsistencia.active() ? Q_Inconsistencia.recordCount() : 0;
    // The summary's display format "Total:,0" on the company column.
    lblTotal->setText(text::formatFloat(tr("Total:") + QStringLiteral(",0"), n));
}

std::vector<TF_ProcessarContabilizacaoInconsistencia::LinhaRelatorio>
TF_ProcessarContabilizacaoInconsistencia::linhasRelatorio() const {
    std::vector<LinhaRelatorio> out;
    // A closed query gives an empty list, so the report prints only its header.
    if (!Q_Inconsistencia.active()) return out;
    const auto text = [this](int row, const char* name) {
        const db::Field& f = Q_Inconsistencia.fieldByName(QString::fromLatin1(name));
        return f.toText(Q_Inconsistencia.valueAt(row, f.index()));
    };
    for (int r = 0; r < Q_Inconsistencia.recordCount(); ++r)
        out.push_back({text(r, "CODIGO_EMPRESA"), text(r, "ESPECIE"), text(r, "DATA"),
                       text(r, "CHAVE"), text(r, "DOCUMENTO"), text(r, "DESCRICAO_ERRO")});
    return out;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    Relatorio.pplbEmpresa = sEmpresaContabil;
    Relatorio.pplbPeriodo = sPeriodoContabil;
    ui::BusyCursor busy;
    // When the variable names a file, the report goes there as an A4 PDF at 300 dpi and no printer
    // is needed. Otherwise the default printer is used, and if there is none the click throws.
    const QString pdf = qEnvironmentVariable(kPdfVariable);
    if (!pdf.isEmpty()) {
        QPdfWriter writer(pdf);
        writer.setTitle(tr("Relação Inconsistências Contabilização"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        desenhaRelatorio(writer);
        return;
    }
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        throw std::runtime_error(tr("Nenhuma impressora disponível.").toStdString());
    QPrinter device(printer, QPrinter::HighResolution);
    device.setDocName(tr("Relação Inconsistências Contabilização"));
    desenhaRelatorio(device);
}

void TF_ProcessarContabilizacaoInconsistencia::desenhaRelatorio(QPagedPaintDevice& device) {
    device.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&device))
        throw std::runtime_error(tr("Nenhuma impressora disponível.").toStdString());
    // The page width and height come from the X resolution, while sizes given in points use the Y
    // resolution.
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    desenhaRelatorio(p, QSize(page.width(), page.height()), device.logicalDpiY(),
                     [&device] { return device.newPage(); });
    p.end();
}

QImage TF_ProcessarContabilizacaoInconsistencia::primeiraPagina(int dpi) {
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    // A4 is about 8.27 by 11.69 inches, so at 96 dpi the image is 793 by 1122 pixels, the margin
    // is 45 pixels and the drawing area is 703 by 1032.
    QImage image(int(a4.width() * dpi), int(a4.height() * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    const int margin = int(12 / 25.4 * dpi);
    p.translate(margin, margin);
    // The page callback answers false, so drawing stops at the first row that does not fit.
    desenhaRelatorio(p, image.size() - QSize(2 * margin, 2 * margin), dpi, [] { return false; });
    return image;
}

void TF_ProcessarContabilizacaoInconsistencia::desenhaRelatorio(
    QPainter& p, const QSize& size, int dpi, const std::function<bool()>& novaPagina) {
    const QRect area(QPoint(0, 0), size);
    // Converts points to device pixels: at 300 dpi, 4 points give int(16.67), which is 16 pixels.
    const auto points = [dpi](double pt) { return int(pt * dpi / 72.0); };

    QFont normal(QStringLiteral("DejaVu Sans"));
    normal.setPointSizeF(8);
    QFont bold = normal;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(13);

    // Columns of the detail line: company, kind, date, key, document, description.
    const double widths[] = {0.08, 0.10, 0.10, 0.16, 0.14, 0.42};
    // Indices 0, 3, 1, 2, 4 and 5 put kColumns' captions into the report's order: company, kind,
    // date, key, document, description.
    const char* captions[] = {kColumns[0].caption, kColumns[3].caption, kColumns[1].caption,
                              kColumns[2].caption, kColumns[4].caption, kColumns[5].caption};
    std::vector<int> x{0};
    for (double w : widths) x.push_back(x.back() + int(w * area.width()));
    const int gap = points(4);

    int y = 0;
    // The header is drawn at the top of each page and resets y, so it must follow every new page.
    const auto header = [&] {
        p.setFont(title);
        const int h = p.fontMetrics().height();
        p.drawText(QRect(0, 0, area.width(), h), Qt::AlignHCenter | Qt::AlignVCenter,
                   tr("Relação Inconsistências Contabilização"));
        y = h + points(6);
        p.setFont(bold);
        const int line = p.fontMetrics().height();
        const int ascent = p.fontMetrics().ascent();
        const QString empresa = tr("Empresa:");
        const QString periodo = tr("Período:");
        const int empresaWidth = p.fontMetrics().horizontalAdvance(empresa);
        const int periodoWidth = p.fontMetrics().horizontalAdvance(periodo);
        p.drawText(0, y + ascent, empresa);
        p.drawText(area.width() / 2, y + ascent, periodo);
        p.setFont(normal);
        // Each value starts one gap after its label's measured width, so a longer translation of
        // the label pushes the value to the right.
        p.drawText(empresaWidth + gap, y + ascent, Relatorio.pplbEmpresa);
        p.drawText(area.width() / 2 + periodoWidth + gap, y + ascent, Relatorio.pplbPeriodo);
        y += line + points(6);
        p.setFont(bold);
        for (int c = 0; c < 6; ++c)
            p.drawText(QRect(x[c], y, x[c + 1] - x[c] - gap, line),
                       Qt::AlignLeft | Qt::AlignVCenter, tr(captions[c]));
        y += line + points(2);
        p.drawLine(0, y, area.width(), y);
        y += points(3);
        p.setFont(normal);
    };

    header();
    for (const LinhaRelatorio& l : linhasRelatorio()) {
        const QString cells[] = {l.empresa, l.especie, l.data, l.chave, l.documento, l.descricao};
        // Long texts wrap at word boundaries, and inside a word longer than its column.
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A row is at least one line tall, even when all its cells are empty.
        int height = p.fontMetrics().height();
        for (int c = 0; c < 6; ++c) {
            const QRectF box =
                p.boundingRect(QRectF(0, 0, x[c + 1] - x[c] - gap, 100000), cells[c], wrap);
            height = std::max(height, int(std::ceil(box.height())));
        }
        // A row that would cross the bottom of the page starts a new page with its header. When no
        // page can be added, the remaining rows are left out.
        if (y + height > area.height()) {
            if (!novaPagina()) break;
            header();
        }
        for (int c = 0; c < 6; ++c)
            p.drawText(QRectF(x[c], y, x[c + 1] - x[c] - gap, height), cells[c], wrap);
        y += height + points(2);
    }
}

}  // namespace trevalto::module

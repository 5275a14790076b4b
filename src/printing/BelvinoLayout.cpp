#include "printing/BelvinoLayout.h"

#include "platform/db/Query.h"
#include "platform/ui/SilentAbort.h"
#include "printing/NoteBlocks.h"
#include "printing/NotePrintJob.h"
#include "printing/NoteStatements.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
constexpr int kComp12 = TextReport::Comp12;

const QString kComment = QStringLiteral("/*PRG#7873*/");

// The spooler setting is the host's.
const PageSettings kPage = {.linhas = 72,
                            .colunas = 170,
                            .lpp = TextReport::Lpp::Seis,
                            .fonte = TextReport::Fonte::S20cpp,
                            .usaGerenciador = std::nullopt};  // the host's

const At kMark = {8, 119};
const std::vector<NotePlace> kHeader = {
    {{7, 150, kComp12}, F::Number},
    {{68, 107, kComp12}, F::Number},
    {{14, 8}, F::Operation},
    {{14, 52}, F::OperationCode},
    {{17, 9}, F::Name},
    {{17, 115}, F::TaxNumber},
    {{17, 150}, F::IssueDate},
    {{19, 9}, F::Address},
    {{19, 128}, F::Postcode},
    {{19, 150}, F::ReceiptDate},
    {{21, 9}, F::City},
    {{21, 70}, F::Phone},
    {{21, 98}, F::State},
    {{21, 120}, F::Registration},
};

const At kInstalments = {24, 9};

// Every item value is printed, zero included.
QString quantity(const NoteItem& i) { return FormatQuantity(i.quantity); }
QString unitValue(const NoteItem& i) { return PadLeftTrim(FormatMoney(i.unitValue), 10); }
QString total(const NoteItem& i) { return PadLeftTrim(FormatMoney(i.total), 10); }
QString rate(const NoteItem& i) { return FormatFloat(QStringLiteral("##0.00"), i.rate); }

constexpr int kFirstItemLine = 28;
const std::vector<ItemPlace> kItems = {
    {6, I::Code},
    {18, I::Description},
    {91, I::TaxSituation},
    {99, I::Unit},
    {110, I::Quantity, 0, &quantity},
    {122, I::UnitValue, 0, &unitValue},
    {148, I::Total, 0, &total},
    {159, I::Rate, 0, &rate},
};
constexpr int kItemLimit = 13;

// The remarks as stored (not joined), cut into pieces, at fixed lines; the last piece trimmed.
constexpr int kRemarkLines[] = {41, 42, 43};
constexpr int kRemarksColumn = 7;
constexpr int kRemarksWidth = 80;

const std::vector<NotePlace> kTotals = {
    {{45, 26}, F::TaxBase},
    {{45, 60}, F::Tax},
    {{45, 90}, F::Zero},
    {{45, 120}, F::Zero},
    {{45, 148}, F::GoodsTotal},
    {{47, 26}, F::Freight},
    {{47, 60}, F::Zero},
    {{47, 90}, F::Zero},
    {{47, 120}, F::Ipi},
    {{47, 148}, F::NoteTotal},
    {{50, 9}, F::Carrier},
    {{50, 92}, F::FreightType},
    {{50, 103, kComp12}, F::Plate},
    {{50, 138}, F::CarrierTaxNumber},
    {{52, 9}, F::CarrierAddress},
    {{52, 79}, F::CarrierCity},
    {{52, 122}, F::CarrierState},
    {{52, 138}, F::CarrierRegistration},
    {{54, 20}, F::Volumes},
    {{54, 34}, F::Kind},
    {{54, 130}, F::GrossWeight},
    {{54, 152}, F::NetWeight},
};

}  // namespace

QStringList salesParametersStatement() {
    return {QStringLiteral(
        "SELECT * FROM QUELT_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

QStringList livestockParametersStatement() {
    return {QStringLiteral(
                "SELECT P.*, RPAD(UPPER(P.DESCRICAO_FUNRURAL),8) DESCRICAO_FUNRURAL_FORMATADA"),
            QStringLiteral("FROM QUELT_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

void ImprimeNotaEntradaBelvino(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    db::Query& header =
        job.open(headerStatement({.route = HeaderRoute::Fornecedor, .comment = kComment}));
    db::Query& instalments = job.open(instalmentStatement());

    const QVariant company = header.isEmpty()
                                 ? QVariant()
                                 : header.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    const NotePrintJob::Values byCompany = {{QStringLiteral("CODIGO_EMPRESA"), company}};
    db::Query& sales = job.open(salesParametersStatement(), byCompany);
    job.open(livestockParametersStatement(), byCompany);

    job.writeSettings(kPage);
    job.openReport();
    // The printer dialog of every job.  Cancelling it abandons the report: the job ends there,
    // nothing printed and the note not marked.
    if (!job.report().Setup()) throw ui::SilentAbort();
    if (header.isEmpty()) return;

    const NoteTexts texts = NoteTexts::fromHeader(header);
    const db::Field* kind =
        sales.isEmpty() ? nullptr : sales.findField(QStringLiteral("IMPRIME_TIPO_NOTA"));
    if (kind && !kind->isNull() && (kind->asFloat() == 2 || kind->asFloat() == 3))
        job.print(kMark, texts[F::Mark]);
    print(job, texts, kHeader);

    QString instalmentLine;
    for (instalments.first(); !instalments.eof(); instalments.next()) {
        instalmentLine += instalments.fieldByName(QStringLiteral("NUMERO_TITULO")).asString() +
                          QStringLiteral(" - ") +
                          instalments.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asString() +
                          QStringLiteral(" - ") +
                          FormatMoney(instalments.fieldByName(QStringLiteral("VALOR")).asFloat());
    }
    job.print(kInstalments, instalmentLine);

    db::Query& items = job.open(itemStatement({.comment = kComment, .itemUnitValue = true}));
    int line = kFirstItemLine - 1;
    for (items.first(); !items.eof(); items.next())
        print(job, ++line, NoteItem::fromRow(items), kItems);
    job.enforceLineLimit(items.recordCount(), kItemLimit);

    const QStringList pieces =
        cutPieces(header.fieldByName(QStringLiteral("OBSERVACOES")).asString(), kRemarksWidth,
                  int(std::size(kRemarkLines)));
    for (int i = 0; i < pieces.size(); ++i) {
        const bool last = i + 1 == int(std::size(kRemarkLines));
        job.print(kRemarkLines[i], kRemarksColumn, last ? pieces[i].trimmed() : pieces[i]);
    }

    print(job, texts, kTotals);

    job.newPage();
    job.setupOnce();
    job.closeReport();
    job.markPrinted(kComment);
}

}  // namespace trevalto::printing

/*
 * Describes one note form as data: page setup, statement options, and where each header field,
 * item column, remark line and total is printed. It is built once into a static SingleForm and
 * handed, with a NotePrintJob, to printSingleForm. The only logic is the extraPlaces hook, which
 * opens the company's parameter rows and adds the mark's position when the sales parameter allows
 * it.
 */
#include "printing/BelvinoLayout.h"

#include "platform/db/Query.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
constexpr int kComp12 = TextReport::Comp12;

// Every item value is printed, zero included.
QString quantity(const NoteItem& i) { return FormatQuantity(i.quantity); }
// The money columns go through PadLeftTrim at width 10, while quantity and rate keep the width
// their formatting gives.
QString unitValue(const NoteItem& i) { return PadLeftTrim(FormatMoney(i.unitValue), 10); }
QString total(const NoteItem& i) { return PadLeftTrim(FormatMoney(i.total), 10); }
QString rate(const NoteItem& i) { return FormatFloat(QStringLiteral("##0.00"), i.rate); }

// The mark, printed only when the company's sales parameter IMPRIME_TIPO_NOTA is 2 or 3.
std::vector<NotePlace> markByCompany(NotePrintJob& job, const db::Query& header) {
    // With no header row the company is a null QVariant, which is still bound as the parameter.
    const QVariant company = header.isEmpty()
                                 ? QVariant()
                                 : header.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    const NotePrintJob::Values byCompany = {{QStringLiteral("CODIGO_EMPRESA"), company}};
    // Both parameter rows are opened on the job, but only the sales row is read here.
    db::Query& sales = job.open(salesParametersStatement(), byCompany);
    job.open(livestockParametersStatement(), byCompany);
    const db::Field* kind =
        sales.isEmpty() ? nullptr : sales.findField(QStringLiteral("IMPRIME_TIPO_NOTA"));
    // The mark is placed only for a non-null value of exactly 2 or 3. A missing row or field gives
    // no extra places.
    if (kind && !kind->isNull() && (kind->asFloat() == 2 || kind->asFloat() == 3))
        return {{{8, 119}, F::Mark}};
    return {};
}

SingleForm makeBelvino() {
    // The same statement comment is passed to the header, item and mark statements.
    const QString comment = QStringLiteral("/*PRG#7873*/");
    SingleForm f;
    f.page = {.linhas = 72,
              .colunas = 170,
              .lpp = TextReport::Lpp::Seis,
              .fonte = TextReport::Fonte::S20cpp,
              .usaGerenciador = std::nullopt};  // the host's
    f.header = {.route = HeaderRoute::Fornecedor, .comment = comment};
    f.itemStatement = {.comment = comment, .itemUnitValue = true};
    f.markComment = comment;
    f.extraPlaces = &markByCompany;
    f.setupAtOpening = true;
    f.headerBlock = {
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
    f.instalmentLayout = InstalmentLayout::OneLine;
    f.oneLine = {24, 9};
    // Item lines start at 28; adding the limit of 13 reaches 41, the first remark line.
    f.firstItemLine = 28;
    f.items = {
        {6, I::Code},
        {18, I::Description},
        {91, I::TaxSituation},
        {99, I::Unit},
        {110, I::Quantity, 0, &quantity},
        {122, I::UnitValue, 0, &unitValue},
        {148, I::Total, 0, &total},
        {159, I::Rate, 0, &rate},
    };
    f.remarkLayout = RemarkLayout::FixedLinesAsStored;
    f.remarkLines = {41, 42, 43};
    f.remarksColumn = 7;
    f.remarksWidth = 80;
    f.lineLimit = 13;
    // Remark lines do not count toward the item limit.
    f.limitCountsRemarks = false;
    f.totals = {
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
    return f;
}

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

const SingleForm& belvinoForm() {
    // Built on the first call and shared after that; C++ makes the initialisation of a
    // function-local static thread-safe.
    static const SingleForm form = named(makeBelvino(), "belvino");
    return form;
}

void ImprimeNotaEntradaBelvino(void* owner, TextReport& report, double nota) {
    // One job per call carries the owner, report and note number into printSingleForm.
    NotePrintJob job(owner, report, nota);
    printSingleForm(job, belvinoForm());
}

}  // namespace trevalto::printing

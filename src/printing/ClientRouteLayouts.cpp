/*
 * Defines the Pashtel and Durmeno single-form layouts as tables of page settings and print places,
 * and prints a note on either one. printClientSingleForm opens the client-route header using the
 * client and carrier from the host form, then writes the page settings and opens the report. It
 * prints the header texts, one line per item starting at the form's first item line, the typed
 * remark lines right after the last item, and the totals. It finishes with the new page, setup,
 * close and printed mark. Each layout is built once, on first use, and the exported entry points
 * pass it to the shared printer.
 */
#include "printing/ClientRouteLayouts.h"

#include "platform/db/Query.h"
#include "printing/ClientRoute.h"
#include "printing/NoteStatements.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
// Short names for the report's text attributes; 0 in a place means the place carries no attribute.
constexpr int kExpandido = TextReport::Expandido;
constexpr int kComp12 = TextReport::Comp12;
constexpr int kComp17 = TextReport::Comp17;
constexpr int kComp20 = TextReport::Comp20;

// The same program-number comment goes on the header statement, the item statement and the printed
// mark.
const QString kComment = QStringLiteral("/*PRG #7653*/");

// Item formats of the client-route forms; the numbers only when greater than zero.
QString code(const NoteItem& i) { return PadLeft(i.code, 5); }
// A zero or negative quantity leaves the box blank rather than printing 0.00; a positive one is
// right-aligned in 10 characters.
QString quantity(const NoteItem& i) {
    return i.quantity > 0 ? PadLeft(FormatFloat(QStringLiteral("#,##0.00"), i.quantity), 10)
                          : QString();
}
// Unit value in money format, right-aligned in 7 characters, blank unless positive.
QString unitValue(const NoteItem& i) {
    return i.unitValue > 0 ? PadLeft(FormatMoney(i.unitValue), 7) : QString();
}
// Item total in money format, right-aligned in 10 characters, blank unless positive.
QString total(const NoteItem& i) {
    return i.total > 0 ? PadLeft(FormatMoney(i.total), 10) : QString();
}
// The "#0" format prints the rate without decimals, and only when it is positive.
QString rate(const NoteItem& i) {
    return i.rate > 0 ? FormatFloat(QStringLiteral("#0"), i.rate) : QString();
}

// Pashtel layout: 72 lines of 83 columns, with places given as {line, column[, attribute]}.
ClientSingleForm makePashtel() {
    ClientSingleForm f;
    f.page = {.linhas = 72,
              .colunas = 83,
              .lpp = TextReport::Lpp::Seis,
              .fonte = TextReport::Fonte::S10cpp,
              .usaGerenciador = true};
    f.header = {
        {{6, 61}, F::Mark},
        {{6, 70, kExpandido}, F::Number},
        {{69, 71, kExpandido}, F::Number},
        {{11, 2, kComp17}, F::Operation},
        {{11, 28, kComp20}, F::OperationCode},
        {{14, 2, kComp17}, F::Name},
        {{14, 53}, F::TaxNumber},
        {{14, 73}, F::IssueDate},
        {{16, 2, kComp17}, F::Address},
        {{16, 62}, F::Postcode},
        {{16, 73}, F::ReceiptDate},
        {{18, 2}, F::City},
        {{18, 38, kComp17}, F::Phone},
        {{18, 49}, F::State},
        {{18, 53}, F::Registration},
    };
    f.firstItemLine = 25;
    f.itemLimit = 11;
    f.items = {
        {2, I::Code, kComp12, &code},
        {8, I::Description, kComp12},
        {36, I::Classification, kComp12},
        {40, I::TaxSituation, kComp12},
        {44, I::Unit, kComp12},
        {46, I::Quantity, kComp12, &quantity},
        {57, I::UnitValue, kComp12, &unitValue},
        {65, I::Total, kComp12, &total},
        {76, I::Rate, kComp12, &rate},
    };
    // Remark lines start right after the last item, at this column.
    f.remarksColumn = 8;
    // Totals are placed at fixed lines after the item area, whatever the number of items and
    // remarks.
    f.totals = {
        {{47, 3}, F::TaxBase},        {{47, 20}, F::Tax},
        {{47, 70}, F::GoodsTotal},    {{49, 3}, F::Freight},
        {{49, 36}, F::Zero},          {{49, 50}, F::Ipi},
        {{49, 70}, F::NoteTotal},     {{52, 2}, F::Carrier},
        {{52, 50}, F::FreightType},   {{52, 65}, F::CarrierTaxNumber},
        {{54, 2}, F::CarrierAddress}, {{54, 44}, F::CarrierCity},
        {{54, 62}, F::CarrierState},  {{54, 66}, F::CarrierRegistration},
        {{56, 6}, F::Volumes},        {{56, 19}, F::Kind},
        {{56, 56}, F::GrossWeight},   {{56, 70}, F::NetWeight},
    };
    return f;
}

// Durmeno layout: 96 lines of 175 columns at 8 lines per inch.
ClientSingleForm makeDurmeno() {
    ClientSingleForm f;
    f.page = {.linhas = 96,
              .colunas = 175,
              .lpp = TextReport::Lpp::Oito,
              .fonte = TextReport::Fonte::S20cpp,
              .usaGerenciador = true};
    f.header = {
        {{4, 125}, F::Mark},          {{4, 155}, F::Number},        {{90, 151}, F::Number},
        {{11, 2}, F::Operation},      {{11, 62}, F::OperationCode}, {{15, 2}, F::Name},
        {{15, 110}, F::TaxNumber},    {{15, 151}, F::IssueDate},    {{17, 2}, F::Address},
        {{17, 90}, F::District},      {{17, 130}, F::Postcode},     {{17, 151}, F::ReceiptDate},
        {{20, 2}, F::City},           {{20, 75}, F::Phone},         {{20, 103}, F::State},
        {{20, 115}, F::Registration},
    };
    f.firstItemLine = 32;
    f.itemLimit = 20;
    // The form has one box for the unit and the quantity: both start at column 100.
    f.items = {
        {1, I::Code, 0, &code},
        {11, I::Description},
        {87, I::Classification},
        {93, I::TaxSituation},
        {100, I::Unit},
        {100, I::Quantity, 0, &quantity},
        {122, I::UnitValue, 0, &unitValue},
        {145, I::Total, 0, &total},
        {160, I::Rate, 0, &rate},
    };
    f.remarksColumn = 2;
    f.totals = {
        {{60, 3}, F::TaxBase},
        {{60, 40}, F::Tax},
        {{60, 145}, F::GoodsTotal},
        {{63, 3}, F::Freight},
        {{63, 110}, F::Ipi},
        {{63, 145}, F::NoteTotal},
        {{67, 2}, F::Carrier},
        {{67, 89}, F::FreightType},
        {{67, 135}, F::CarrierTaxNumber},
        {{69, 2}, F::CarrierAddress},
        {{69, 75}, F::CarrierCity},
        {{69, 124}, F::CarrierState},
        {{69, 135}, F::CarrierRegistration},
        {{72, 6}, F::Volumes},
        {{72, 30}, F::Kind},
        {{72, 128}, F::GrossWeight},
        {{72, 150}, F::NetWeight},
    };
    return f;
}

// owner is the host goods-receipt form; job.hostForm() reads the client and carrier from it for
// the header parameters.
void printClientSingleForm(void* owner, TextReport& report, double nota,
                           const ClientSingleForm& form) {
    NotePrintJob job(owner, report, nota);
    const HostNoteForm& host = job.hostForm();
    // Without a client or a carrier this statement returns no row, and the empty check below stops
    // there.
    db::Query& header =
        job.open(clientHeaderStatement({.comment = kComment}), clientHeaderValues(host));

    // Page settings are written before the report is opened, so the form's page size and font take
    // effect.
    job.writeSettings(form.page);
    job.openReport();
    // Without a client or a carrier there is no header row and nothing to print; the report is
    // abandoned on the way out.
    if (header.isEmpty()) return;

    // The texts are computed once and serve both the header places and the totals places further
    // down.
    const NoteTexts texts = clientNoteTexts(header);
    print(job, texts, form.header);

    // The item statement takes the items' classification from the sales product.
    db::Query& items = job.open(itemStatement({.comment = kComment,
                                               .classificationCode = true,
                                               .classification = ClassificationSource::Product}));
    // Starts one line above the first item line because each item increments first; e.g.
    // firstItemLine 25 puts the first item on 25.
    int line = form.firstItemLine - 1;
    for (items.first(); !items.eof(); items.next()) {
        ++line;
        print(job, line, NoteItem::fromRow(items), form.items);
    }
    // The item check runs after the items are placed and counts only item rows; remark lines are
    // checked separately below.
    job.enforceLineLimit(items.recordCount(), form.itemLimit);

    // The remark lines have no limit of their own, but the report has a last line: a note
    // whose remarks pass it is refused as one over the line limit, never printed without them.
    const QStringList remarks = remarkLinesAsTyped(clientRemarks(header));
    job.enforceLineLimit(line + int(remarks.size()), TextReport::kUltimaLinha);
    // Each remark is printed on the line after the one before, so the remarks follow the last item
    // without a gap.
    for (const QString& remark : remarks) job.print(++line, form.remarksColumn, remark);

    // The totals reuse the header texts and are placed at the form's fixed lines.
    print(job, texts, form.totals);

    // The closing order is new page, one setup, close report, then the printed mark with the
    // program comment.
    job.newPage();
    job.setupOnce();
    job.closeReport();
    job.markPrinted(kComment);
}

}  // namespace

const ClientSingleForm& pashtelForm() {
    // A function-local static is built on the first call only, and C++ makes that first
    // initialization thread-safe.
    static const ClientSingleForm form = named(makePashtel(), "pashtel");
    return form;
}

const ClientSingleForm& durmenoForm() {
    static const ClientSingleForm form = named(makeDurmeno(), "durmeno");
    return form;
}

void ImprimeNotaEntradaPashtel(void* owner, TextReport& report, double nota) {
    printClientSingleForm(owner, report, nota, pashtelForm());
}

void ImprimeNotaEntradaDurmeno(void* owner, TextReport& report, double nota) {
    printClientSingleForm(owner, report, nota, durmenoForm());
}

}  // namespace trevalto::printing

/*
 * Defines the Tamberu, Corvide and Harvento continuous forms for printContinuous. All three use an
 * 88-line, 165-column page at 20 cpi and differ only in the spooler flag. Helpers build the totals
 * places and the asterisk fill from per-form line and column arrays. Each layout is built once
 * into a function-local static. Tamberu and Corvide are passed to printQuenvarContinuous, while
 * Harvento reads the company and calls printContinuous directly, adding a receipt line on every
 * form.
 */
#include "printing/ContinuousLayouts.h"

#include "platform/db/Query.h"
#include "printing/PrintFormat.h"
#include "printing/QuenvarLayouts.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
constexpr int kExpandido = TextReport::Expandido;
constexpr int kComp12 = TextReport::Comp12;

// Asterisk runs of 8, 2 and 1 characters for the fill on every form but the last.
const QString a8 = QStringLiteral("********");
const QString a2 = QStringLiteral("**");
const QString a1 = QStringLiteral("*");

// Only the spooler flag differs between the forms: Tamberu and Harvento pass true, Corvide passes
// false.
PageSettings page(bool spooler) {
    return {.linhas = 88,
            .colunas = 165,
            .lpp = TextReport::Lpp::Oito,
            .fonte = TextReport::Fonte::S20cpp,
            .usaGerenciador = spooler};
}

// The tax line (tax base, tax, two boxes without value, goods total) and the freight line
// (freight, two boxes without value, IPI, note total), each at its five columns.
std::vector<NotePlace> taxAndFreight(int taxLine, const int (&tax)[5], int freightLine,
                                     const int (&freight)[5]) {
    return {
        {{taxLine, tax[0]}, F::TaxBase},      {{taxLine, tax[1]}, F::Tax},
        {{taxLine, tax[2]}, F::Zero},         {{taxLine, tax[3]}, F::Zero},
        {{taxLine, tax[4]}, F::GoodsTotal},   {{freightLine, freight[0]}, F::Freight},
        {{freightLine, freight[1]}, F::Zero}, {{freightLine, freight[2]}, F::Zero},
        {{freightLine, freight[3]}, F::Ipi},  {{freightLine, freight[4]}, F::NoteTotal},
    };
}

// The carrier's two lines and the volumes line.
std::vector<NotePlace> carrierAndVolumes(int line1, const int (&c1)[4], int line2,
                                         const int (&c2)[4], int volumesLine, const int (&v)[4]) {
    // The plate is the only place here with an attribute: compressed 12 cpi.
    return {
        {{line1, c1[0]}, F::Carrier},          {{line1, c1[1]}, F::FreightType},
        {{line1, c1[2], kComp12}, F::Plate},   {{line1, c1[3]}, F::CarrierTaxNumber},
        {{line2, c2[0]}, F::CarrierAddress},   {{line2, c2[1]}, F::CarrierCity},
        {{line2, c2[2]}, F::CarrierState},     {{line2, c2[3]}, F::CarrierRegistration},
        {{volumesLine, v[0]}, F::Volumes},     {{volumesLine, v[1]}, F::Kind},
        {{volumesLine, v[2]}, F::GrossWeight}, {{volumesLine, v[3]}, F::NetWeight},
    };
}

// a is taken by value, so the appended result is a new vector and the argument is left untouched.
std::vector<NotePlace> concat(std::vector<NotePlace> a, const std::vector<NotePlace>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The asterisk fill of a form that is not the last: eight asterisks at the five places of the
// tax and freight lines, at the carrier, plate and tax number, at the carrier's address and city
// and registration, and at the four volume places; one at the freight type, two at the state.
std::vector<FixedText> asterisks(int taxLine, const int (&tax)[5], int freightLine,
                                 const int (&freight)[5], int line1, const int (&c1)[4], int line2,
                                 const int (&c2)[4], int volumesLine, const int (&v)[4]) {
    // Builds 22 places: 5 on the tax line, 5 on the freight line, 8 for the carrier's two lines
    // and 4 on the volumes line.
    std::vector<FixedText> fill;
    for (int c : tax) fill.push_back({taxLine, c, a8});
    for (int c : freight) fill.push_back({freightLine, c, a8});
    fill.insert(fill.end(), {{line1, c1[0], a8},
                             {line1, c1[1], a1},
                             {line1, c1[2], a8},
                             {line1, c1[3], a8},
                             {line2, c2[0], a8},
                             {line2, c2[1], a8},
                             {line2, c2[2], a2},
                             {line2, c2[3], a8}});
    for (int c : v) fill.push_back({volumesLine, c, a8});
    return fill;
}

// Tamberu: from startLine 27 with capacity 24, item lines reach 51, just above the tax line at 53.
ContinuousForm makeTamberu() {
    ContinuousForm f;
    f.page = page(true);
    f.headerBlock = {
        {{3, 122}, F::Mark},
        {{1, 147, kExpandido}, F::Number},
        {{81, 147, kExpandido}, F::Number},
        {{9, 2, TextReport::Comp20}, F::Operation},
        {{9, 48}, F::OperationCode},
        {{13, 3}, F::Name},
        {{13, 104}, F::TaxNumber},
        {{13, 150}, F::IssueDate},
        {{16, 3}, F::Address},
        {{16, 119}, F::Postcode},
        {{16, 150}, F::ReceiptDate},
        {{19, 3}, F::City},
        {{19, 66}, F::Phone},
        {{19, 95}, F::State},
        {{19, 103}, F::Registration},
        {{19, 150}, F::Time},
    };
    f.startLine = 27;
    f.capacity = 24;
    f.carryColumn = 10;
    f.items = {
        {1, I::Code},       {10, I::Description}, {75, I::Unit},  {79, I::Quantity},
        {88, I::UnitValue}, {110, I::Total},      {132, I::Rate},
    };
    f.remarksColumn = 10;
    f.totals = concat(
        taxAndFreight(53, {18, 45, 80, 110, 145}, 56, {19, 45, 80, 110, 145}),
        carrierAndVolumes(60, {3, 92, 98, 135}, 62, {3, 80, 119, 133}, 65, {11, 23, 117, 145}));
    // The fill takes its own column arrays, which differ in places from the totals (carrier at 2
    // here, 3 there), so each must be edited separately.
    f.asterisks = asterisks(53, {18, 45, 80, 110, 145}, 56, {19, 45, 80, 110, 145}, 60,
                            {2, 92, 98, 133}, 62, {3, 80, 119, 133}, 65, {5, 23, 117, 145});
    return f;
}

ContinuousForm makeCorvide() {
    ContinuousForm f;
    // Corvide passes false for the spooler flag, unlike the other two forms.
    f.page = page(false);
    f.headerBlock = {
        {{2, 122}, F::Mark},
        {{3, 147, kExpandido}, F::Number},
        {{83, 147, kExpandido}, F::Number},
        // the number once more, plain, in the form's box below the volumes; not a total, so
        // every form carries it
        {{69, 108}, F::Number},
        {{9, 3}, F::Operation},
        {{9, 55}, F::OperationCode},
        {{12, 3}, F::Name},
        {{12, 108}, F::TaxNumber},
        {{12, 150}, F::IssueDate},
        {{14, 3}, F::Address},
        {{14, 119}, F::Postcode},
        {{14, 150}, F::ReceiptDate},
        {{16, 3}, F::City},
        {{16, 64}, F::Phone},
        {{16, 93}, F::State},
        {{16, 103}, F::Registration},
        {{16, 150}, F::Time},
    };
    f.startLine = 25;
    f.capacity = 25;
    f.carryColumn = 10;
    f.items = {
        {2, I::Code},        {14, I::Description}, {89, I::Unit},  {61, I::Quantity},
        {120, I::UnitValue}, {140, I::Total},      {153, I::Rate},
    };
    f.remarksColumn = 11;
    f.totals = concat(
        taxAndFreight(52, {19, 50, 85, 115, 145}, 54, {19, 50, 85, 115, 145}),
        carrierAndVolumes(58, {3, 99, 107, 133}, 60, {2, 100, 132, 138}, 62, {11, 23, 125, 149}));
    f.asterisks = asterisks(52, {19, 50, 85, 115, 145}, 54, {19, 50, 85, 115, 145}, 58,
                            {2, 99, 107, 133}, 60, {2, 96, 126, 133}, 62, {5, 23, 125, 149});
    return f;
}

// Harvento's receipt line, on every form: the supplier's name and the note total.
void harventoReceiptLine(NotePrintJob& job, const db::Query& header) {
    job.print(
        83, 35,
        QStringLiteral("Cliente: ") +
            header.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString().left(60));
    job.print(83, 100,
              QStringLiteral("Valor Total: ") +
                  FormatMoney(header.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat()));
}

ContinuousForm makeHarvento() {
    ContinuousForm f;
    f.page = page(true);
    f.headerBlock = {
        {{3, 126}, F::Mark},
        {{2, 147, TextReport::Comp12 | TextReport::Negrito}, F::Number},
        {{83, 147, kComp12}, F::Number},
        {{9, 1, TextReport::Comp17}, F::Operation},
        {{9, 61}, F::OperationCode},
        {{12, 1}, F::Name},
        {{12, 108}, F::TaxNumber},
        {{12, 142}, F::IssueDate},
        {{14, 1}, F::Address},
        {{14, 84}, F::District},
        {{14, 120}, F::Postcode},
        {{14, 142}, F::ReceiptDate},
        {{16, 1}, F::City},
        {{16, 72}, F::Phone},
        {{16, 101}, F::State},
        {{16, 107}, F::Registration},
        {{16, 142}, F::Time},
    };
    // The receipt line is the only everyForm extra among these three forms.
    f.everyForm = harventoReceiptLine;
    f.startLine = 23;
    f.capacity = 32;
    f.carryColumn = 10;
    f.items = {
        {2, I::Code},        {11, I::Description}, {79, I::Unit},  {86, I::Quantity},
        {105, I::UnitValue}, {137, I::Total},      {149, I::Rate},
    };
    f.remarksColumn = 11;
    f.totals = concat(
        taxAndFreight(59, {17, 45, 83, 115, 145}, 61, {17, 45, 83, 115, 145}),
        carrierAndVolumes(64, {3, 101, 107, 135}, 66, {3, 76, 129, 135}, 68, {11, 27, 123, 149}));
    // Harvento's fill has places of its own: four on the freight line, six on the volumes line.
    const QString a5 = QStringLiteral("*****");
    // Harvento's fill is written out place by place, 23 entries in all, instead of being built by
    // the asterisks helper.
    f.asterisks = {
        {59, 17, a8},  {59, 50, a8},  {59, 82, a8},  {59, 115, a8}, {59, 150, a8}, {61, 17, a8},
        {61, 50, a8},  {61, 115, a8}, {61, 150, a8}, {64, 3, a8},   {64, 101, a1}, {64, 107, a8},
        {64, 135, a8}, {66, 3, a8},   {66, 76, a8},  {66, 129, a2}, {66, 135, a8}, {68, 5, a8},
        {68, 27, a8},  {68, 55, a5},  {68, 76, a5},  {68, 125, a8}, {68, 150, a8},
    };
    return f;
}

}  // namespace

const ContinuousForm& tamberuForm() {
    // Built on the first call only, like the other two layouts.
    static const ContinuousForm form = named(makeTamberu(), "tamberu");
    return form;
}

const ContinuousForm& corvideForm() {
    static const ContinuousForm form = named(makeCorvide(), "corvide");
    return form;
}

const ContinuousForm& harventoForm() {
    static const ContinuousForm form = named(makeHarvento(), "harvento");
    return form;
}

void ImprimeNotaEntradaQuenvarTamberu(void* owner, TextReport& report, double nota) {
    printQuenvarContinuous(owner, report, nota, tamberuForm());
}

void ImprimeNotaEntradaQuenvarCorvide(void* owner, TextReport& report, double nota) {
    printQuenvarContinuous(owner, report, nota, corvideForm());
}

void ImpressaoNotaEntradaHarvento(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    // The company is read, as on the Quenvar forms, but chooses nothing here.
    (void)job.companyOrWarn();
    // Unlike Tamberu and Corvide, Harvento goes straight to printContinuous with the job built
    // here.
    printContinuous(job, harventoForm());
}

}  // namespace trevalto::printing

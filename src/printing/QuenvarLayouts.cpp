/*
 * Holds the fixed print places of the Quenvar entry-note forms and the routines that choose and
 * print them. A single main form and a continuous form are each built once into function-local
 * statics, passed through named, from tables of header, item and totals places. The entry routines
 * open a NotePrintJob, let quenvarCompanyLayout pick the Sorelo or Valonde routine for companies 4
 * and 5 and hand it to delegateTo, and then print the job with printSingleForm or printContinuous.
 */
#include "printing/QuenvarLayouts.h"

#include "printing/NoteBlocks.h"
#include "printing/SoreloValondeLayouts.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
// Short names for the TextReport print modes given as the third value of some places below.
constexpr int kExpandido = TextReport::Expandido;
constexpr int kComp12 = TextReport::Comp12;

// --- Quenvar main form ---------------------------------------------------------------------

const std::vector<NotePlace> kMainHeader = {
    {{4, 117, kExpandido}, F::Number},
    {{6, 116}, F::Mark},
    {{12, 1}, F::Operation},
    {{12, 51}, F::OperationCode},
    {{16, 1}, F::Name},
    {{16, 96}, F::TaxNumber},
    {{16, 140}, F::IssueDate},
    {{19, 1}, F::Address},
    {{19, 112}, F::Postcode},
    {{19, 140}, F::ReceiptDate},
    {{21, 1}, F::City},
    {{21, 61}, F::Phone},
    {{21, 89}, F::State},
    {{21, 96}, F::Registration},
    {{21, 140}, F::Time},
};

// F::Zero fills the totals slots that this layout always prints as zero.
const std::vector<NotePlace> kMainTotals = {
    {{56, 19}, F::TaxBase},
    {{56, 50}, F::Tax},
    {{56, 85}, F::Zero},
    {{56, 115}, F::Zero},
    {{56, 145}, F::GoodsTotal},
    {{59, 19}, F::Freight},
    {{59, 50}, F::Zero},
    {{59, 85}, F::Zero},
    {{59, 115}, F::Ipi},
    {{59, 145}, F::NoteTotal},
    {{63, 2}, F::Carrier},
    {{63, 95}, F::FreightType},
    {{63, 100, kComp12}, F::Plate},
    {{63, 126}, F::CarrierTaxNumber},
    {{65, 2}, F::CarrierAddress},
    {{65, 90}, F::CarrierCity},
    {{65, 120}, F::CarrierState},
    {{65, 126}, F::CarrierRegistration},
    {{68, 11}, F::Volumes},
    {{68, 20}, F::Kind},
    {{68, 120}, F::GrossWeight},
    {{68, 146}, F::NetWeight},
};

const std::vector<ItemPlace> kMainItems = {
    {1, I::Code},        {11, I::Description}, {84, I::Unit},  {97, I::Quantity},
    {113, I::UnitValue}, {135, I::Total},      {149, I::Rate},
};

SingleForm makeMainForm() {
    SingleForm f;
    // Both forms are 160 columns wide with the same lpp, fonte and usaGerenciador settings; the
    // main page has 86 lines, the continuous one 88.
    f.page = {.linhas = 86,
              .colunas = 160,
              .lpp = TextReport::Lpp::Oito,
              .fonte = TextReport::Fonte::S20cpp,
              .usaGerenciador = true};
    f.headerBlock = kMainHeader;
    // Up to three lines of words; the instalments begin on its last line, three at most.
    f.amount = {.line = 27, .column = 14, .width = 80, .pieces = 3};
    f.instalments = {{0, 101, 123, 145}, {1, 101, 123, 145}, {2, 101, 123, 145}};
    f.instalmentsFollowAmount = true;
    f.firstItemLine = 33;
    f.items = kMainItems;
    // Remarks take up to three 80-column pieces from column 11, the same column, width and piece
    // count as the amount in words.
    f.remarksColumn = 11;
    f.remarksWidth = 80;
    f.remarkPieces = 3;
    f.lineLimit = 20;
    f.totals = kMainTotals;
    return f;
}

// --- Quenvar continuous form ---------------------------------------------------------------

ContinuousForm makeContinuousForm() {
    ContinuousForm f;
    f.page = {.linhas = 88,
              .colunas = 160,
              .lpp = TextReport::Lpp::Oito,
              .fonte = TextReport::Fonte::S20cpp,
              .usaGerenciador = true};
    // The note number is placed twice, at first values 4 and 84 of the 88-line page, both in the
    // expanded mode.
    f.headerBlock = {
        {{3, 122}, F::Mark},
        {{4, 147, kExpandido}, F::Number},
        {{84, 147, kExpandido}, F::Number},
        {{10, 2}, F::Operation},
        {{10, 55}, F::OperationCode},
        {{13, 2}, F::Name},
        {{13, 104}, F::TaxNumber},
        {{13, 150}, F::IssueDate},
        {{15, 2}, F::Address},
        {{15, 119}, F::Postcode},
        {{15, 150}, F::ReceiptDate},
        {{17, 2}, F::City},
        {{17, 64}, F::Phone},
        {{17, 93}, F::State},
        {{17, 103}, F::Registration},
        {{17, 150}, F::Time},
    };
    // startLine 27 plus capacity 25 reaches 52, short of the totals rows that start at 57.
    f.startLine = 27;
    f.capacity = 25;
    f.carryColumn = 10;
    f.items = {
        {2, I::Code},        {14, I::Description}, {89, I::Unit},  {100, I::Quantity},
        {120, I::UnitValue}, {140, I::Total},      {153, I::Rate},
    };
    f.remarksColumn = 11;
    // Remarks here are 130 columns wide, against 80 on the main form, and no piece count is set.
    f.remarksWidth = 130;
    f.totals = {
        {{57, 17}, F::TaxBase},
        {{57, 50}, F::Tax},
        {{57, 85}, F::Zero},
        {{57, 115}, F::Zero},
        {{57, 145}, F::GoodsTotal},
        {{59, 17}, F::Freight},
        {{59, 50}, F::Zero},
        {{59, 85}, F::Zero},
        {{59, 115}, F::Ipi},
        {{59, 145}, F::NoteTotal},
        {{63, 3}, F::Carrier},
        {{63, 99}, F::FreightType},
        {{63, 107, kComp12}, F::Plate},
        {{63, 133}, F::CarrierTaxNumber},
        {{65, 2}, F::CarrierAddress},
        {{65, 96}, F::CarrierCity},
        {{65, 126}, F::CarrierState},
        {{65, 133}, F::CarrierRegistration},
        {{67, 11}, F::Volumes},
        {{67, 23}, F::Kind},
        {{67, 125}, F::GrossWeight},
        {{67, 149}, F::NetWeight},
    };
    // Eight asterisks fill most slots; the single "*" and the "**" sit at the freight-type and
    // carrier-state places of the totals.
    const QString a8 = QStringLiteral("********");
    f.asterisks = {
        {57, 17, a8},
        {57, 50, a8},
        {57, 85, a8},
        {57, 115, a8},
        {57, 145, a8},
        {59, 17, a8},
        {59, 50, a8},
        {59, 85, a8},
        {59, 115, a8},
        {59, 145, a8},
        {63, 2, a8},
        {63, 99, QStringLiteral("*")},
        {63, 107, a8},
        {63, 133, a8},
        {65, 2, a8},
        {65, 96, a8},
        {65, 126, QStringLiteral("**")},
        {65, 133, a8},
        {67, 5, a8},
        {67, 23, a8},
        {67, 126, a8},
        {67, 151, a8},
    };
    return f;
}

}  // namespace

const SingleForm& quenvarMainForm() {
    // Built on the first call and shared afterwards, as the result of named with the name
    // "quenvar".
    static const SingleForm form = named(makeMainForm(), "quenvar");
    return form;
}

// Builds the main form if needed, since it reads the same static.
PageSettings quenvarPageSettings() { return quenvarMainForm().page; }

const ContinuousForm& quenvarContinuousForm() {
    static const ContinuousForm form = named(makeContinuousForm(), "quenvar_continuo");
    return form;
}

// An empty optional compares unequal to both 4.0 and 5.0, so it also gets nullptr.
LayoutRoutine quenvarCompanyLayout(std::optional<double> company) {
    // Company 4 (Sorelo) and company 5 (Valonde) print on their own forms; every other company,
    // and a note without company, prints on the Quenvar forms.
    if (company == 4.0) return ImprimeNotaEntradaSorelo;
    if (company == 5.0) return ImprimeNotaEntradaValonde;
    return nullptr;
}

void ImprimeNotaEntradaQuenvar(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    // A routine, when one is returned, goes to delegateTo with the job; printSingleForm then runs
    // on the same job.
    if (LayoutRoutine other = quenvarCompanyLayout(job.company())) delegateTo(other, job);
    printSingleForm(job, quenvarMainForm());
}

void printQuenvarContinuous(void* owner, TextReport& report, double nota,
                            const ContinuousForm& form) {
    NotePrintJob job(owner, report, nota);
    // Same order as ImprimeNotaEntradaQuenvar, but the company is read with companyOrWarn and the
    // form comes from the caller; ImprimeNotaEntradaQuenvarContinuo passes quenvarContinuousForm.
    if (LayoutRoutine other = quenvarCompanyLayout(job.companyOrWarn())) delegateTo(other, job);
    printContinuous(job, form);
}

void ImprimeNotaEntradaQuenvarContinuo(void* owner, TextReport& report, double nota) {
    printQuenvarContinuous(owner, report, nota, quenvarContinuousForm());
}

}  // namespace trevalto::printing

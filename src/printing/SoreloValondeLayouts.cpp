/*
 * Describes the Sorelo and Valonde single forms as SingleForm values and exposes entry points that
 * print a note on each through printSingleForm. Both forms share the page settings, the two-column
 * instalment places and the tax/freight line layout, and each form is built once on its first use.
 * The two differ in line and column positions. Valonde also applies its own program comment to
 * both statements and to the mark, and it leaves stubItemsLine at 0, so only Sorelo lists the
 * items again on the stub.
 */
#include "printing/SoreloValondeLayouts.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
constexpr int kExpandido = TextReport::Expandido;
constexpr int kComp12 = TextReport::Comp12;

// Both forms use this 96-line, 150-column page with the same pitch, font and print manager
// setting.
PageSettings page() {
    return {.linhas = 96,
            .colunas = 150,
            .lpp = TextReport::Lpp::Oito,
            .fonte = TextReport::Fonte::S20cpp,
            .usaGerenciador = true};
}

// Two columns of instalments: title, due date and value on the left or on the right.
constexpr InstalmentPlace left(int line) { return {line, 12, 38, 57}; }
// The right column holds the same title, date and value triple as left(), shifted about 66 columns
// further along the same line.
constexpr InstalmentPlace right(int line) { return {line, 79, 104, 123}; }

// The five places of the tax line and of the freight line.
std::vector<NotePlace> taxAndFreight(int taxLine, int freightLine) {
    // Five fixed columns (21, 46, 75, 101, 126) are used on both lines: the tax line carries base,
    // tax, two zeros and goods total, and the freight line carries freight, two zeros, IPI and
    // note total.
    return {
        {{taxLine, 21}, F::TaxBase},     {{taxLine, 46}, F::Tax},
        {{taxLine, 75}, F::Zero},        {{taxLine, 101}, F::Zero},
        {{taxLine, 126}, F::GoodsTotal}, {{freightLine, 21}, F::Freight},
        {{freightLine, 46}, F::Zero},    {{freightLine, 75}, F::Zero},
        {{freightLine, 101}, F::Ipi},    {{freightLine, 126}, F::NoteTotal},
    };
}

SingleForm makeSorelo() {
    SingleForm f;
    f.page = page();
    f.headerBlock = {
        {{3, 100}, F::Mark},       {{3, 120, kExpandido}, F::Number},
        {{8, 5}, F::Operation},    {{8, 48}, F::OperationCode},
        {{11, 5}, F::Name},        {{11, 92}, F::TaxNumber},
        {{11, 123}, F::IssueDate}, {{13, 5}, F::Address},
        {{13, 104}, F::Postcode},  {{13, 123}, F::ReceiptDate},
        {{15, 5}, F::City},        {{15, 61}, F::Phone},
        {{15, 83}, F::State},      {{15, 92}, F::Registration},
        {{15, 123}, F::Time},
    };
    // The fifth instalment goes to the right of line 19; the left of it stays free.
    f.instalments = {left(17), right(17), left(18), right(18), right(19)};
    f.firstItemLine = 22;
    f.items = {
        {9, I::Code},        {16, I::Description}, {82, I::Unit},  {91, I::Quantity},
        {104, I::UnitValue}, {122, I::Total},      {134, I::Rate},
    };
    // Remarks start at column 16 and are 122 characters wide, so they end at column 137, within
    // the 150 columns of the page.
    f.remarksColumn = 16;
    f.remarksWidth = 122;
    f.remarkPieces = 3;
    f.lineLimit = 20;
    f.totals = taxAndFreight(43, 45);
    const std::vector<NotePlace> rest = {
        {{48, 5}, F::Carrier},
        {{48, 89}, F::FreightType},
        {{48, 92, kComp12}, F::Plate},
        {{48, 120}, F::CarrierTaxNumber},
        {{50, 5}, F::CarrierAddress},
        {{50, 74}, F::CarrierCity},
        {{50, 102}, F::CarrierState},
        {{50, 120}, F::CarrierRegistration},
        {{52, 11}, F::Volumes},
        {{52, 32}, F::Kind},
        {{52, 100}, F::GrossWeight},
        {{52, 120}, F::NetWeight},
        // receipt stub
        {{66, 118, kExpandido}, F::Number},
    };
    // The carrier, volume and stub number places are appended to the totals, so they print in the
    // totals step, after the line-limit check.
    f.totals.insert(f.totals.end(), rest.begin(), rest.end());
    f.stubItemsLine = 72;
    f.stubItems = {
        {9, I::Code},        {17, I::Description}, {101, I::Quantity},
        {108, I::UnitValue}, {122, I::Total},
    };
    return f;
}

SingleForm makeValonde() {
    SingleForm f;
    // One comment string replaces the default program comment in the header statement, the item
    // statement and the printed mark.
    const QString comment = QStringLiteral("/*PRG#7921*/");
    f.page = page();
    f.header.comment = comment;
    f.itemStatement.comment = comment;
    f.markComment = comment;
    f.headerBlock = {
        {{2, 85}, F::Mark},          {{2, 120, kExpandido}, F::Number},
        {{7, 5}, F::Operation},      {{7, 47}, F::OperationCode},
        {{10, 5}, F::Name},          {{11, 88}, F::TaxNumber},
        {{11, 123}, F::IssueDate},   {{12, 5}, F::Address},
        {{13, 81}, F::District},     {{13, 104}, F::Postcode},
        {{13, 123}, F::ReceiptDate}, {{14, 5}, F::City},
        {{15, 61}, F::Phone},        {{15, 81}, F::State},
        {{15, 92}, F::Registration}, {{15, 123}, F::Time},
    };
    // Four places are used here, unlike Sorelo's five, so any instalment after the fourth is not
    // printed.
    f.instalments = {left(17), right(17), left(18), right(18)};
    f.firstItemLine = 21;
    f.items = {
        {6, I::Code},        {16, I::Description}, {87, I::Unit},  {72, I::Quantity},
        {100, I::UnitValue}, {118, I::Total},      {133, I::Rate},
    };
    f.remarksColumn = 16;
    f.remarksWidth = 122;
    f.remarkPieces = 3;
    f.lineLimit = 20;
    f.totals = taxAndFreight(39, 41);
    const std::vector<NotePlace> rest = {
        {{44, 5}, F::Carrier},
        {{45, 89}, F::FreightType},
        {{45, 92, kComp12}, F::Plate},
        {{45, 118}, F::CarrierTaxNumber},
        {{46, 5}, F::CarrierAddress},
        {{47, 74}, F::CarrierCity},
        {{47, 102}, F::CarrierState},
        {{47, 120}, F::CarrierRegistration},
        {{48, 11}, F::Volumes},
        {{48, 32}, F::Kind},
        {{49, 100}, F::GrossWeight},
        {{49, 120}, F::NetWeight},
        // receipt stub
        {{64, 118, kExpandido}, F::Number},
    };
    f.totals.insert(f.totals.end(), rest.begin(), rest.end());
    // stubItemsLine is left at 0, so Valonde's stub shows only the note number and does not list
    // the items.
    return f;
}

}  // namespace

const SingleForm& soreloForm() {
    // A function-local static, so the form is built on the first call and the same object is
    // returned afterwards.
    static const SingleForm form = named(makeSorelo(), "sorelo");
    return form;
}

const SingleForm& valondeForm() {
    static const SingleForm form = named(makeValonde(), "valonde");
    return form;
}

// Each call builds a fresh job for the note and hands the whole print to printSingleForm.
void ImprimeNotaEntradaSorelo(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    printSingleForm(job, soreloForm());
}

void ImprimeNotaEntradaValonde(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    printSingleForm(job, valondeForm());
}

}  // namespace trevalto::printing

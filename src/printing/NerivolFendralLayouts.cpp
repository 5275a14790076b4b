/*
 * Builds three supplier-route forms, Empresa3, Nerivol and Fendral, from a shared base: a
 * 160-column page at S20cpp with Lpp::Oito, the program comment on every statement, and a limit of
 * 20. Each form then sets its own header places, item columns, remark column and width, and
 * totals. The totals are the ten tax and freight places from taxAndFreight followed by the carrier
 * and volume places. Each form is built once on first use. The Nerivol and Fendral entry points
 * first ask nerivolFendralCompanyLayout about the job's company; company 3 maps to the Empresa3
 * routine.
 */
#include "printing/NerivolFendralLayouts.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
constexpr int kExpandido = TextReport::Expandido;
constexpr int kComp12 = TextReport::Comp12;

// The single comment used for the header statement, the item statement and the mark of all three
// forms.
const QString kComment = QStringLiteral("/*PRG#7873*/");

// The supplier route, the program's comment on every statement.
SingleForm supplierRouteForm(int lines) {
    // `lines` is the only page setting that varies: Empresa3 and Nerivol pass 86, Fendral passes
    // 100.
    SingleForm f;
    f.page = {.linhas = lines,
              .colunas = 160,
              .lpp = TextReport::Lpp::Oito,
              .fonte = TextReport::Fonte::S20cpp,
              .usaGerenciador = true};
    f.header = {.route = HeaderRoute::Fornecedor, .comment = kComment};
    f.itemStatement.comment = kComment;
    f.markComment = kComment;
    // Shared by all three forms, since none of the make functions overrides it.
    f.lineLimit = 20;
    return f;
}

// The five places of the tax line and of the freight line, at the same columns.
std::vector<NotePlace> taxAndFreight(int taxLine, int freightLine, const int (&columns)[5]) {
    // Tax-line boxes 3 and 4 and freight-line boxes 2 and 3 print "0,00". For example,
    // taxAndFreight(66, 68, {19, 48, 77, 104, 133}) puts TaxBase at (66,19), Tax at (66,48), zeros
    // at (66,77) and (66,104), and GoodsTotal at (66,133). It then puts Freight at (68,19), zeros
    // at (68,48) and (68,77), Ipi at (68,104) and NoteTotal at (68,133).
    return {
        {{taxLine, columns[0]}, F::TaxBase},    {{taxLine, columns[1]}, F::Tax},
        {{taxLine, columns[2]}, F::Zero},       {{taxLine, columns[3]}, F::Zero},
        {{taxLine, columns[4]}, F::GoodsTotal}, {{freightLine, columns[0]}, F::Freight},
        {{freightLine, columns[1]}, F::Zero},   {{freightLine, columns[2]}, F::Zero},
        {{freightLine, columns[3]}, F::Ipi},    {{freightLine, columns[4]}, F::NoteTotal},
    };
}

void append(std::vector<NotePlace>& to, const std::vector<NotePlace>& places) {
    // Appends after the existing places, so the ten tax and freight places keep their order ahead
    // of the carrier and volume places.
    to.insert(to.end(), places.begin(), places.end());
}

SingleForm makeEmpresa3() {
    SingleForm f = supplierRouteForm(86);
    // Only Empresa3 sets this, matching its Classification and TaxSituation item columns at 65 and
    // 70.
    f.itemStatement.classificationCode = true;
    f.headerBlock = {
        {{7, 116}, F::Mark},         {{5, 116, kExpandido}, F::Number},
        {{12, 1}, F::OperationCode}, {{12, 6}, F::Operation},
        {{15, 1}, F::Name},          {{15, 96}, F::TaxNumber},
        {{15, 136}, F::IssueDate},   {{17, 1}, F::Address},
        {{17, 112}, F::Postcode},    {{17, 136}, F::ReceiptDate},
        {{19, 1}, F::City},          {{19, 63}, F::Phone},
        {{19, 89}, F::State},        {{19, 96}, F::Registration},
    };
    // One line of words beside the two instalments.
    f.amount = {.line = 22, .column = 58, .width = 80, .pieces = 1};
    f.instalments = {{22, 1, 40, 22}, {23, 1, 40, 22}};
    f.firstItemLine = 30;
    f.items = {
        {1, I::Code},          {11, I::Description}, {65, I::Classification},
        {70, I::TaxSituation}, {77, I::Unit},        {87, I::Quantity},
        {97, I::UnitValue},    {119, I::Total},      {131, I::Rate},
    };
    f.remarksColumn = 11;
    f.remarksWidth = 80;
    f.remarkPieces = 3;
    f.totals = taxAndFreight(66, 68, {19, 48, 77, 104, 133});
    append(f.totals, {
                         {{71, 2}, F::Carrier},
                         {{71, 85}, F::FreightType},
                         {{71, 90, kComp12}, F::Plate},
                         {{71, 126}, F::CarrierTaxNumber},
                         {{73, 2}, F::CarrierAddress},
                         {{73, 90}, F::CarrierCity},
                         {{73, 105}, F::CarrierState},
                         {{73, 126}, F::CarrierRegistration},
                         {{75, 11}, F::Volumes},
                         {{75, 20}, F::Kind},
                         {{75, 106}, F::GrossWeight},
                         {{75, 133}, F::NetWeight},
                     });
    return f;
}

// Nerivol and Fendral: no mark, no time, no amount in words; the instalments are read and not
// printed.
SingleForm makeNerivol() {
    SingleForm f = supplierRouteForm(86);
    f.headerBlock = {
        {{6, 113, kExpandido}, F::Number},
        {{14, 12}, F::Operation},
        {{14, 56}, F::OperationCode},
        {{18, 12}, F::Name},
        {{18, 101}, F::TaxNumber},
        {{18, 140}, F::IssueDate},
        {{20, 12}, F::Address},
        {{20, 112}, F::Postcode},
        {{20, 140}, F::ReceiptDate},
        {{23, 12}, F::City},
        {{23, 65}, F::Phone},
        {{23, 91}, F::State},
        {{23, 98}, F::Registration},
    };
    f.firstItemLine = 29;
    f.items = {
        {12, I::Code},       {22, I::Description}, {91, I::Unit},  {96, I::Quantity},
        {109, I::UnitValue}, {133, I::Total},      {147, I::Rate},
    };
    // Remarks in up to three pieces of 133 characters from column 22, the same settings as
    // Fendral.
    f.remarksColumn = 22;
    f.remarksWidth = 133;
    f.remarkPieces = 3;
    f.totals = taxAndFreight(57, 59, {23, 52, 83, 111, 141});
    append(f.totals, {
                         {{63, 12}, F::Carrier},
                         {{63, 93}, F::FreightType},
                         {{63, 100, kComp12}, F::Plate},
                         {{63, 126}, F::CarrierTaxNumber},
                         {{65, 12}, F::CarrierAddress},
                         {{65, 85}, F::CarrierCity},
                         {{65, 118}, F::CarrierState},
                         {{65, 124}, F::CarrierRegistration},
                         {{68, 15}, F::Volumes},
                         {{68, 38}, F::Kind},
                         {{68, 120}, F::GrossWeight},
                         {{68, 141}, F::NetWeight},
                     });
    return f;
}

SingleForm makeFendral() {
    SingleForm f = supplierRouteForm(100);
    f.headerBlock = {
        {{1, 127, kExpandido}, F::Number},
        {{11, 12}, F::Operation},
        {{11, 59}, F::OperationCode},
        {{15, 12}, F::Name},
        {{15, 114}, F::TaxNumber},
        {{15, 149}, F::IssueDate},
        {{17, 12}, F::Address},
        {{17, 89}, F::District},
        {{17, 121}, F::Postcode},
        {{17, 149}, F::ReceiptDate},
        {{20, 12}, F::City},
        {{20, 66}, F::Phone},
        {{20, 98}, F::State},
        {{20, 106}, F::Registration},
    };
    f.firstItemLine = 26;
    // Rate at column 157 is the rightmost place on the 160-column grid.
    f.items = {
        {11, I::Code},       {21, I::Description}, {99, I::Unit},  {109, I::Quantity},
        {124, I::UnitValue}, {145, I::Total},      {157, I::Rate},
    };
    f.remarksColumn = 22;
    f.remarksWidth = 133;
    f.remarkPieces = 3;
    // The freight line is three lines below the tax line here, while the other two forms use two.
    f.totals = taxAndFreight(58, 61, {23, 52, 83, 111, 141});
    append(f.totals, {
                         {{65, 12}, F::Carrier},
                         {{65, 102}, F::FreightType},
                         {{65, 107, kComp12}, F::Plate},
                         {{65, 133}, F::CarrierTaxNumber},
                         {{67, 12}, F::CarrierAddress},
                         {{67, 87}, F::CarrierCity},
                         {{67, 128}, F::CarrierState},
                         {{67, 133}, F::CarrierRegistration},
                         {{70, 15}, F::Volumes},
                         {{70, 28}, F::Kind},
                         {{70, 120}, F::GrossWeight},
                         {{70, 145}, F::NetWeight},
                     });
    return f;
}

}  // namespace

const SingleForm& empresa3Form() {
    static const SingleForm form = named(makeEmpresa3(), "empresa3");
    return form;
}

const SingleForm& nerivolForm() {
    static const SingleForm form = named(makeNerivol(), "nerivol");
    return form;
}

const SingleForm& fendralForm() {
    static const SingleForm form = named(makeFendral(), "fendral");
    return form;
}

LayoutRoutine nerivolFendralCompanyLayout(std::optional<double> company) {
    // An empty optional never equals 3.0, so a note without a company gets nullptr, as does any
    // company other than exactly 3.
    if (company == 3.0) return ImprimeNotaEntradaEmpresa3;
    return nullptr;
}

void ImprimeNotaEntradaEmpresa3(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    // Prints the Empresa3 form directly, without consulting nerivolFendralCompanyLayout.
    printSingleForm(job, empresa3Form());
}

void ImprimeNotaEntradaNerivol(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    // A company with a layout of its own has the job passed to delegateTo with that routine before
    // the Nerivol form is printed.
    if (LayoutRoutine other = nerivolFendralCompanyLayout(job.company())) delegateTo(other, job);
    printSingleForm(job, nerivolForm());
}

void ImprimeNotaEntradaFendral(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    // Same company check as the Nerivol routine, with the Fendral form.
    if (LayoutRoutine other = nerivolFendralCompanyLayout(job.company())) delegateTo(other, job);
    printSingleForm(job, fendralForm());
}

}  // namespace trevalto::printing

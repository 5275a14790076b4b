/*
 * Builds the Lumbaro goods-receipt form as one SingleForm value: page settings, the statements'
 * program comment, and tables of line and column places for the header fields, item columns, fixed
 * remark lines and totals. lumbaroForm builds that value once under the name "lumbaro".
 * ImprimeNotaEntradaLumbaro wraps the owner, report and note in a NotePrintJob and hands it with
 * the form to printSingleForm.
 */
#include "printing/LumbaroLayout.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
// Attribute passed with the places that print smaller: the two note numbers and the plate.
constexpr int kComp12 = TextReport::Comp12;

SingleForm makeLumbaro() {
    // One program comment shared by the header statement, the item statement and the mark.
    const QString comment = QStringLiteral("/*PRG#7873*/");
    SingleForm f;
    f.page = {.linhas = 66,
              .colunas = 160,
              .lpp = TextReport::Lpp::Seis,
              .fonte = TextReport::Fonte::S20cpp,
              .usaGerenciador = false};
    f.header = {.route = HeaderRoute::Fornecedor, .comment = comment};
    f.itemStatement = {.comment = comment};
    f.sendsInstalments = false;
    f.markComment = comment;
    f.headerBlock = {
        {{4, 124}, F::Mark},       {{4, 144, kComp12}, F::Number}, {{62, 144, kComp12}, F::Number},
        {{9, 2}, F::Operation},    {{9, 49}, F::OperationCode},    {{12, 2}, F::Name},
        {{12, 104}, F::TaxNumber}, {{12, 148}, F::IssueDate},      {{14, 4}, F::Address},
        {{14, 124}, F::Postcode},  {{14, 148}, F::ReceiptDate},    {{16, 4}, F::City},
        {{16, 66}, F::Phone},      {{16, 95}, F::State},           {{16, 106}, F::Registration},
    };
    f.firstItemLine = 19;
    f.items = {
        {2, I::Code},        {12, I::Description}, {81, I::Unit},  {87, I::Quantity},
        {100, I::UnitValue}, {120, I::Total},      {136, I::Rate},
    };
    f.remarkLayout = RemarkLayout::FixedLines;
    f.remarkLines = {33, 34, 35};
    f.remarksColumn = 7;
    f.remarksWidth = 80;
    // Items are limited to 13, and limitCountsRemarks is false, so remarks are left out of that
    // count.
    f.lineLimit = 13;
    f.limitCountsRemarks = false;
    f.totals = {
        {{39, 12}, F::TaxBase},
        {{39, 44}, F::Tax},
        {{39, 80}, F::Zero},
        {{39, 110}, F::Zero},
        {{39, 138}, F::GoodsTotal},
        {{41, 12}, F::Freight},
        {{41, 44}, F::Zero},
        {{41, 80}, F::Zero},
        {{41, 110}, F::Ipi},
        {{41, 138}, F::NoteTotal},
        {{44, 2}, F::Carrier},
        {{44, 99}, F::FreightType},
        {{44, 102, kComp12}, F::Plate},
        {{44, 128}, F::CarrierTaxNumber},
        {{46, 2}, F::CarrierAddress},
        {{46, 82}, F::CarrierCity},
        {{46, 120}, F::CarrierState},
        {{46, 128}, F::CarrierRegistration},
        {{48, 12}, F::Volumes},
        {{48, 20}, F::Kind},
        {{48, 116}, F::GrossWeight},
        {{48, 142}, F::NetWeight},
    };
    return f;
}

}  // namespace

const SingleForm& lumbaroForm() {
    // A function-local static, so makeLumbaro runs only on the first call and every later call
    // returns the same object.
    static const SingleForm form = named(makeLumbaro(), "lumbaro");
    return form;
}

void ImprimeNotaEntradaLumbaro(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    printSingleForm(job, lumbaroForm());
}

}  // namespace trevalto::printing

/*
 * Describes a single 66-line, 160-column form with the places of its header, instalments, items,
 * remarks, totals and carrier, and provides its print entry point. makeIrvesca fills a SingleForm
 * value, and irvescaForm keeps it in a function-local static under the name "irvesca".
 * ImpressaoNotaEntradaIrvesca hands that same object, with a NotePrintJob for the note, to
 * printSingleForm. The form catalogue reads the same object, so moving a place here moves both the
 * print and its alignment block.
 */
#include "printing/IrvescaLayout.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
constexpr int kExpandido = TextReport::Expandido;
constexpr int kComp12 = TextReport::Comp12;

SingleForm makeIrvesca() {
    // The same tag string is attached to the header statement, the item statement and the mark.
    const QString comment = QStringLiteral("/*PRG#7873*/");
    SingleForm f;
    f.page = {.linhas = 66,
              .colunas = 160,
              .lpp = TextReport::Lpp::Seis,
              .fonte = TextReport::Fonte::S20cpp,
              .usaGerenciador = true};
    f.header = {.route = HeaderRoute::Fornecedor, .comment = comment};
    f.itemStatement = {.comment = comment};
    f.markComment = comment;
    f.headerBlock = {
        {{4, 111}, F::Mark},         {{4, 128, kExpandido}, F::Number},
        {{9, 1}, F::Operation},      {{9, 52}, F::OperationCode},
        {{12, 1}, F::Name},          {{12, 96}, F::TaxNumber},
        {{12, 138}, F::IssueDate},   {{14, 1}, F::Address},
        {{14, 83}, F::District},     {{14, 111}, F::Postcode},
        {{14, 138}, F::ReceiptDate}, {{16, 1}, F::City},
        {{16, 68}, F::Phone},        {{16, 89}, F::State},
        {{21, 96}, F::Registration},
    };
    // Each instalment after the previous one, nine blanks between, while the box of 146 columns
    // has room on the line.
    f.instalmentLayout = InstalmentLayout::Flowing;
    f.flow = {.line = 18, .width = 146, .gap = 9};
    f.firstItemLine = 22;
    f.items = {
        {1, I::Code},        {9, I::Description}, {93, I::Unit},  {97, I::Quantity},
        {108, I::UnitValue}, {127, I::Total},     {145, I::Rate},
    };
    f.remarksColumn = 9;
    f.remarksWidth = 80;
    f.remarkPieces = 3;
    f.lineLimit = 13;
    // The Zero places fill the value boxes that this form prints as zero. The plate is printed
    // condensed (kComp12); every other total and carrier place uses the default type.
    f.totals = {
        {{41, 19}, F::TaxBase},        {{41, 50}, F::Tax},
        {{41, 85}, F::Zero},           {{41, 115}, F::Zero},
        {{41, 140}, F::GoodsTotal},    {{43, 19}, F::Freight},
        {{43, 50}, F::Zero},           {{43, 85}, F::Zero},
        {{43, 115}, F::Ipi},           {{43, 140}, F::NoteTotal},
        {{46, 2}, F::Carrier},         {{46, 73}, F::FreightType},
        {{46, 79, kComp12}, F::Plate}, {{46, 105}, F::CarrierTaxNumber},
        {{48, 2}, F::CarrierAddress},  {{48, 70}, F::CarrierCity},
        {{48, 97}, F::CarrierState},   {{48, 105}, F::CarrierRegistration},
        {{50, 11}, F::Volumes},        {{50, 20}, F::Kind},
        {{50, 105}, F::GrossWeight},   {{50, 138}, F::NetWeight},
    };
    return f;
}

}  // namespace

const SingleForm& irvescaForm() {
    // The form is built once, on the first call, and every later caller, both printing and the
    // catalogue, receives the same object.
    static const SingleForm form = named(makeIrvesca(), "irvesca");
    return form;
}

void ImpressaoNotaEntradaIrvesca(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    printSingleForm(job, irvescaForm());
}

}  // namespace trevalto::printing

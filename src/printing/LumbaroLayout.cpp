#include "printing/LumbaroLayout.h"

#include "platform/db/Query.h"
#include "printing/NoteBlocks.h"
#include "printing/NoteStatements.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
constexpr int kComp12 = TextReport::Comp12;

const QString kComment = QStringLiteral("/*PRG#7873*/");

const std::vector<NotePlace> kHeader = {
    {{4, 124}, F::Mark},       {{4, 144, kComp12}, F::Number}, {{62, 144, kComp12}, F::Number},
    {{9, 2}, F::Operation},    {{9, 49}, F::OperationCode},    {{12, 2}, F::Name},
    {{12, 104}, F::TaxNumber}, {{12, 148}, F::IssueDate},      {{14, 4}, F::Address},
    {{14, 124}, F::Postcode},  {{14, 148}, F::ReceiptDate},    {{16, 4}, F::City},
    {{16, 66}, F::Phone},      {{16, 95}, F::State},           {{16, 106}, F::Registration},
};

constexpr int kFirstItemLine = 19;
const std::vector<ItemPlace> kItems = {
    {2, I::Code},        {12, I::Description}, {81, I::Unit},  {87, I::Quantity},
    {100, I::UnitValue}, {120, I::Total},      {136, I::Rate},
};
constexpr int kItemLimit = 13;

// The remarks, joined and cut into pieces, at fixed lines; the last piece trimmed.
constexpr int kRemarkLines[] = {33, 34, 35};
constexpr int kRemarksColumn = 7;
constexpr int kRemarksWidth = 80;

const std::vector<NotePlace> kTotals = {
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

}  // namespace

PageSettings lumbaroPageSettings() {
    return {.linhas = 66,
            .colunas = 160,
            .lpp = TextReport::Lpp::Seis,
            .fonte = TextReport::Fonte::S20cpp,
            .usaGerenciador = false};
}

void ImprimeNotaEntradaLumbaro(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    db::Query& header =
        job.open(headerStatement({.route = HeaderRoute::Fornecedor, .comment = kComment}));

    job.writeSettings(lumbaroPageSettings());
    job.openReport();
    if (header.isEmpty()) return;

    const NoteTexts texts = NoteTexts::fromHeader(header);
    print(job, texts, kHeader);

    db::Query& items = job.open(itemStatement({.comment = kComment}));
    int line = kFirstItemLine - 1;
    for (items.first(); !items.eof(); items.next())
        print(job, ++line, NoteItem::fromRow(items), kItems);
    job.enforceLineLimit(items.recordCount(), kItemLimit);

    const QStringList pieces =
        remarkPieces(header.fieldByName(QStringLiteral("OBSERVACOES")).asString(), kRemarksWidth,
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

#include "printing/IrvescaLayout.h"

#include "platform/db/Query.h"
#include "printing/NoteBlocks.h"
#include "printing/NotePrintJob.h"
#include "printing/NoteStatements.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;
constexpr int kExpandido = TextReport::Expandido;
constexpr int kComp12 = TextReport::Comp12;

const QString kComment = QStringLiteral("/*PRG#7873*/");

const PageSettings kPage = {.linhas = 66,
                            .colunas = 160,
                            .lpp = TextReport::Lpp::Seis,
                            .fonte = TextReport::Fonte::S20cpp,
                            .usaGerenciador = true};

const std::vector<NotePlace> kHeader = {
    {{4, 111}, F::Mark},         {{4, 128, kExpandido}, F::Number},
    {{9, 1}, F::Operation},      {{9, 52}, F::OperationCode},
    {{12, 1}, F::Name},          {{12, 96}, F::TaxNumber},
    {{12, 138}, F::IssueDate},   {{14, 1}, F::Address},
    {{14, 83}, F::District},     {{14, 111}, F::Postcode},
    {{14, 138}, F::ReceiptDate}, {{16, 1}, F::City},
    {{16, 68}, F::Phone},        {{16, 89}, F::State},
    {{21, 96}, F::Registration},
};

constexpr int kInstalmentLine = 18;
constexpr int kInstalmentWidth = 146;  // the instalment box's columns
constexpr int kInstalmentGap = 9;      // blanks between two instalments of a line

constexpr int kFirstItemLine = 22;
const std::vector<ItemPlace> kItems = {
    {1, I::Code},        {9, I::Description}, {93, I::Unit},  {97, I::Quantity},
    {108, I::UnitValue}, {127, I::Total},     {145, I::Rate},
};
constexpr int kRemarksColumn = 9;
constexpr int kRemarksWidth = 80;
constexpr int kRemarkPieces = 3;
constexpr int kLineLimit = 13;  // item and remark lines

const std::vector<NotePlace> kTotals = {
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

}  // namespace

std::vector<FlowPlace> flowTexts(const QStringList& texts, int line, int width, int gap) {
    std::vector<FlowPlace> places;
    int column = 1;
    for (const QString& text : texts) {
        if (!places.empty()) {
            const FlowPlace& previous = places.back();
            column = previous.column + int(previous.text.size()) + gap;
            if (column + int(text.size()) > width) {
                ++line;
                column = 1;
            }
        }
        places.push_back({line, column, text});
    }
    return places;
}

void ImpressaoNotaEntradaIrvesca(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    db::Query& header =
        job.open(headerStatement({.route = HeaderRoute::Fornecedor, .comment = kComment}));
    db::Query& instalments = job.open(instalmentStatement());

    job.writeSettings(kPage);
    job.openReport();
    if (header.isEmpty()) return;

    const NoteTexts texts = NoteTexts::fromHeader(header);
    print(job, texts, kHeader);

    QStringList instalmentTexts;
    for (instalments.first(); !instalments.eof(); instalments.next()) {
        instalmentTexts
            << instalments.fieldByName(QStringLiteral("NUMERO_TITULO")).asString() +
                   QStringLiteral("  ") +
                   instalments.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asString() +
                   QStringLiteral("  ") +
                   FormatMoney(instalments.fieldByName(QStringLiteral("VALOR")).asFloat());
    }
    for (const FlowPlace& p :
         flowTexts(instalmentTexts, kInstalmentLine, kInstalmentWidth, kInstalmentGap))
        job.print(p.line, p.column, p.text);

    db::Query& items = job.open(itemStatement({.comment = kComment}));
    int line = kFirstItemLine - 1;
    for (items.first(); !items.eof(); items.next())
        print(job, ++line, NoteItem::fromRow(items), kItems);

    for (const QString& piece :
         remarkPieces(header.fieldByName(QStringLiteral("OBSERVACOES")).asString(), kRemarksWidth,
                      kRemarkPieces))
        job.print(++line, kRemarksColumn, piece);
    job.enforceLineLimit(line - (kFirstItemLine - 1), kLineLimit);

    print(job, texts, kTotals);

    job.newPage();
    job.setupOnce();
    job.closeReport();
    job.markPrinted(kComment);
}

}  // namespace trevalto::printing

/*
 * Prints an entry note on an 88-line, 166-column form with an upper goods box and a lower services
 * box, and continues on further forms when a box fills up. ImprimeNotaEntradaJolvena opens the
 * header, writes the page settings and opens the report, then prints the goods, the typed remarks
 * and the services in that order. Lines come from JolvenaForms, which tracks the last line used in
 * each box and sums a carried total. On a full box it prints the carry-out line, asterisk fillers
 * and foot number, starts a new page, reprints the header and carries the total in. Only the last
 * form gets the real totals, service figures and foot.
 */
#include "printing/JolvenaLayout.h"

#include "platform/db/Query.h"
#include "printing/NoteBlocks.h"
#include "printing/NotePrintJob.h"
#include "printing/NoteStatements.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;

// The tag goes into the header and item statements and is passed to markPrinted.
const QString kComment = QStringLiteral("/*PRG #8153*/");

// No set-up dialog.
const PageSettings kPage = {.linhas = 88,
                            .colunas = 166,
                            .lpp = TextReport::Lpp::Oito,
                            .fonte = TextReport::Fonte::S12cpp,
                            .usaGerenciador = true,
                            .layout = "jolvena"};

// Printed on every form.
const std::vector<NotePlace> kHeader = {
    {{4, 74}, F::Mark},           {{3, 86}, F::Number},       {{11, 1}, F::Operation},
    {{11, 33}, F::OperationCode}, {{14, 2}, F::Name},         {{14, 63}, F::TaxNumber},
    {{14, 86}, F::IssueDate},     {{16, 2}, F::Address},      {{16, 49}, F::District},
    {{16, 73}, F::Postcode},      {{16, 86}, F::ReceiptDate}, {{18, 2}, F::City},
    {{18, 45}, F::Phone},         {{18, 59}, F::State},       {{18, 63}, F::Registration},
};
// The receipt stub's number, at the foot of every form.
const std::vector<NotePlace> kFoot = {{{84, 87}, F::Number}};

// The formatters below print a blank, not a zero, when the value is 0 or negative; codes are
// padded to 5 columns, and totals to 10.
QString code(const NoteItem& i) { return PadLeft(i.code, 5); }
QString quantity(const NoteItem& i) {
    return i.quantity > 0 ? PadLeft(FormatFloat(QStringLiteral("#,##0.00"), i.quantity), 7)
                          : QString();
}
QString unitValue(const NoteItem& i) {
    return i.unitValue > 0 ? PadLeft(FormatMoney(i.unitValue), 7) : QString();
}
QString total(const NoteItem& i) {
    return i.total > 0 ? PadLeft(FormatMoney(i.total), 10) : QString();
}
QString rate(const NoteItem& i) {
    // The rate is printed with no decimals.
    return i.rate > 0 ? FormatFloat(QStringLiteral("#0"), i.rate) : QString();
}

// Goods columns; the formatter in the fourth field overrides the default text for that column.
const std::vector<ItemPlace> kGoods = {
    {1, I::Code, 0, &code},          {11, I::Description},
    {57, I::TaxSituation},           {62, I::Unit},
    {65, I::Quantity, 0, &quantity}, {74, I::UnitValue, 0, &unitValue},
    {84, I::Total, 0, &total},       {95, I::Rate, 0, &rate},
};
const std::vector<ItemPlace> kServices = {
    {5, I::Description},
    {50, I::Quantity, 0, &quantity},
    {65, I::UnitValue, 0, &unitValue},
    {74, I::Total, 0, &total},
};
constexpr int kRemarksColumn = 2;

// The service total and the service tax are printed only on the last form, and only when the note
// has services.
const At kServiceTotal = {53, 84};
const At kServiceTax = {48, 84};

const std::vector<NotePlace> kTotals = {
    {{58, 8}, F::TaxBase},        {{58, 24}, F::Tax},
    {{58, 50}, F::Zero},          {{58, 70}, F::Zero},
    {{58, 82}, F::GoodsTotal},    {{60, 8}, F::Freight},
    {{60, 24}, F::Zero},          {{60, 70}, F::Ipi},
    {{60, 82}, F::NoteTotal},     {{63, 4}, F::Carrier},
    {{63, 56}, F::FreightType},   {{63, 75}, F::CarrierTaxNumber},
    {{65, 4}, F::CarrierAddress}, {{65, 48}, F::CarrierCity},
    {{65, 70}, F::CarrierState},  {{65, 75}, F::CarrierRegistration},
    {{67, 10}, F::Volumes},       {{67, 20}, F::Kind},
    {{67, 72}, F::GrossWeight},   {{67, 85}, F::NetWeight},
};

const QString a6 = QStringLiteral("******");
const QString a16 = QStringLiteral("****************");
// Asterisks fill the totals and carrier places on each form that is not the last, where kTotals is
// not printed.
const std::vector<FixedText> kAsterisks = {
    {58, 8, a6},
    {58, 24, a6},
    {58, 50, a6},
    {58, 70, a6},
    {58, 82, a6},
    {60, 8, a6},
    {60, 24, a6},
    {60, 50, a6},
    {60, 70, a6},
    {60, 82, a6},
    {63, 4, a16},
    {63, 56, QStringLiteral("*")},
    {63, 60, QStringLiteral("********")},
    {63, 75, QStringLiteral("********")},
    {65, 4, a16},
    {65, 48, a16},
    {65, 70, QStringLiteral("**")},
    {65, 75, QStringLiteral("*********")},
    {67, 10, QStringLiteral("***")},
    {67, 20, QStringLiteral("*****")},
    {67, 72, QStringLiteral("*******")},
    {67, 85, QStringLiteral("*******")},
};
// These mask the service total and tax places on non-final forms, and are printed only when the
// note has services.
const std::vector<FixedText> kServiceAsterisks = {{53, 86, a6}, {48, 86, a6}};

// The carry-out text plus the money total goes on the full box's carry-out line at column 28. The
// carry-in text goes at column 2 on the first line of the same box on the next form.
const QString kCarryOut = QStringLiteral("A TRANSPORTAR....    ");
constexpr int kCarryOutColumn = 28;
const QString kCarryIn = QStringLiteral("DE TRANSPORTE ..... ");
constexpr int kCarryInColumn = 2;

// The forms of one note: the line last used in each box, the carried total, the form changes.
class JolvenaForms {
public:
    JolvenaForms(NotePrintJob& job, const NoteTexts& texts, bool services)
        : job_(job), texts_(texts), services_(services) {
        // The first form's header is printed at construction, so the object must be created after
        // the report is opened.
        beginForm();
    }

    // The next line of the goods box (goods, then the remarks) or of the services box, after a
    // form change when the box is full.
    int nextGoodsLine() { return next(kJolvenaGoods, goodsLine_); }
    int nextServiceLine() { return next(kJolvenaServices, serviceLine_); }

    void carry(double total) { carried_ += total; }

private:
    int next(const JolvenaBox& box, int& used) {
        if (used + 1 > box.lastItemLine) {
            changeForm(box);
            job_.print(box.firstLine, kCarryInColumn, kCarryIn + FormatMoney(carried_));
            used = box.firstLine;
        }
        return ++used;
    }

    void beginForm() {
        print(job_, texts_, kHeader);
        // Both counters restart on every new form, including the box that was not full. next then
        // sets only the full box past its carry-in line.
        goodsLine_ = kJolvenaGoods.firstLine - 1;
        serviceLine_ = kJolvenaServices.firstLine - 1;
    }

    void changeForm(const JolvenaBox& box) {
        // Only the full box gets a carry-out line; the other box's carry-out line stays blank.
        job_.print(box.carryOutLine, kCarryOutColumn, kCarryOut + FormatMoney(carried_));
        job_.print(kAsterisks);
        if (services_) job_.print(kServiceAsterisks);
        print(job_, texts_, kFoot);
        job_.newPage();
        beginForm();
    }

    NotePrintJob& job_;
    const NoteTexts& texts_;
    bool services_;
    int goodsLine_ = 0;    // last line used in the goods box
    int serviceLine_ = 0;  // last line used in the services box
    // Sums the totals of goods and service rows alike; remarks add nothing.
    double carried_ = 0;
};

}  // namespace

const JolvenaForm& jolvenaForm() {
    // Exposes only the goods columns, not the services ones, for the catalogue's item block.
    static const JolvenaForm form{kPage, kHeader, kGoods, kTotals};
    return form;
}

QStringList serviceTotalStatement() {
    // Sums the item totals of the note whose material type is 'S'; the SUM yields a single row.
    return {QStringLiteral("SELECT /*PRG #8153*/ SUM(I.VALOR_TOTAL) TOTAL_SERVICO"),
            QStringLiteral("FROM QUELT_MAT.ITEM_ENTRADA I, QUELT_MAT.MATERIAL M"),
            QStringLiteral("WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"),
            QStringLiteral("AND M.TIPO_MATERIAL = 'S'"),
            QStringLiteral("AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")};
}

QStringList serviceTaxStatement() {
    // Sums the credited tax of the note for the tax type code in the WHERE clause, counting a null
    // as 0.
    return {QStringLiteral("SELECT /*PRG #8153*/ SUM(COALESCE(T.IMPOSTO_CREDITADO,0)) VALOR_ISS "),
            QStringLiteral("FROM QUELT_MAT.TRIBUTACAO_ENTRADA T "),
            QStringLiteral("WHERE T.CODIGO_TIPO_IMPOSTO = 11 "),
            QStringLiteral("AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ")};
}

void ImprimeNotaEntradaJolvena(void* owner, TextReport& report, double nota) {
    NotePrintJob job(owner, report, nota);
    db::Query& header =
        job.open(headerStatement({.route = HeaderRoute::Fornecedor, .comment = kComment}));

    job.writeSettings(kPage);
    job.openReport();
    // With no header row the job returns here, after openReport and before any form, closeReport
    // or markPrinted.
    if (header.isEmpty()) return;
    const NoteTexts texts = NoteTexts::fromHeader(header);

    const ItemStatementOptions itemOptions = {.comment = kComment,
                                              .classificationCode = true,
                                              .classification = ClassificationSource::Product};
    // The goods and services statements differ only in the item kinds they select.
    ItemStatementOptions goodsOptions = itemOptions;
    goodsOptions.kinds = ItemKinds::Goods;
    ItemStatementOptions servicesOptions = itemOptions;
    servicesOptions.kinds = ItemKinds::Services;
    db::Query& goods = job.open(itemStatement(goodsOptions));
    db::Query& services = job.open(itemStatement(servicesOptions));
    // Whether there are services decides the service asterisks on every non-final form and the
    // service figures on the last one.
    const bool hasServices = !services.isEmpty();

    JolvenaForms forms(job, texts, hasServices);
    for (goods.first(); !goods.eof(); goods.next()) {
        const NoteItem item = NoteItem::fromRow(goods);
        print(job, forms.nextGoodsLine(), item, kGoods);
        forms.carry(item.total);
    }
    for (const QString& remark :
         remarkLinesAsTyped(header.fieldByName(QStringLiteral("OBSERVACOES")).asString()))
        job.print(forms.nextGoodsLine(), kRemarksColumn, remark);
    for (services.first(); !services.eof(); services.next()) {
        const NoteItem item = NoteItem::fromRow(services);
        print(job, forms.nextServiceLine(), item, kServices);
        forms.carry(item.total);
    }

    if (hasServices) {
        db::Query& serviceTotal = job.open(serviceTotalStatement());
        db::Query& serviceTax = job.open(serviceTaxStatement());
        // Each value is the first field of its single aggregate row, padded to 10 columns.
        job.print(kServiceTotal, PadLeft(FormatMoney(serviceTotal.field(0).asFloat()), 10));
        job.print(kServiceTax, PadLeft(FormatMoney(serviceTax.field(0).asFloat()), 10));
    }
    // The real totals and the foot number are printed only here, on the form where printing ended.
    print(job, texts, kTotals);
    print(job, texts, kFoot);

    job.newPage();
    job.closeReport();
    // The note is marked as printed only after the report has been closed.
    job.markPrinted(kComment);
}

}  // namespace trevalto::printing

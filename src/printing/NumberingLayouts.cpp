/*
 * Prints the goods-receipt notes of three numbering layouts, which share one routine and differ
 * only in the NumberingForm they pass: page grid, field and item positions, item capacities per
 * form and asterisk fills. printNumbered reads the host's form through the job and can put the
 * note's rural property in place of the client's address. It then reads the header, numbers a note
 * whose USO_INTERNO is empty, and spreads the items over as many forms as needed, carrying the
 * running total from one form to the next. It ends with remarks, totals and the foot. The form
 * tables are built once, on first use, as function-local statics.
 */
#include "printing/NumberingLayouts.h"

#include <trevalto/host_note_form.h>

#include <optional>

#include "platform/db/Query.h"
#include "platform/ui/SilentAbort.h"
#include "printing/ClientRoute.h"
#include "printing/NoteNumbering.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

namespace {

using F = NoteField;
using I = ItemField;

QString padded(const QString& text) { return PadLeftTrim(text, 10); }

// A zero rate is written as "0%" directly, without going through the format mask.
QString percentage(double rate) {
    return rate == 0 ? QStringLiteral("0%") : FormatFloat(QStringLiteral("###%"), rate);
}

// --- Ostrelin item formats -----------------------------------------------------------------
QString ostrelinCode(const NoteItem& i) {
    return PadLeftTrim(FormatFloat(QStringLiteral("######"), i.code.toDouble()), 6);
}
// The description is cut to its first 34 characters.
QString ostrelinDescription(const NoteItem& i) { return i.description.left(34); }
QString ostrelinQuantity(const NoteItem& i) {
    // A zero or negative quantity prints as an empty text.
    return i.quantity > 0 ? padded(FormatFloat(QStringLiteral("##0.000#"), i.quantity)) : QString();
}
// Zero or negative money values print as an empty text.
QString positiveMoney(double value) { return value > 0 ? padded(FormatMoney(value)) : QString(); }
QString ostrelinUnitValue(const NoteItem& i) { return positiveMoney(i.unitValue); }
QString ostrelinTotal(const NoteItem& i) { return positiveMoney(i.total); }
QString ostrelinRate(const NoteItem& i) { return percentage(i.rate); }
QString ostrelinIpiRate(const NoteItem& i) { return percentage(i.ipiRate); }
QString ostrelinIpiValue(const NoteItem& i) { return FormatMoney(i.ipiValue); }

// --- Kestrano item formats -----------------------------------------------------------------
QString kestranoCode(const NoteItem& i) { return PadLeftTrim(i.code, 5); }
QString kestranoQuantity(const NoteItem& i) {
    return i.quantity > 0 ? padded(FormatQuantity(i.quantity)) : QString();
}
QString kestranoUnitValue(const NoteItem& i) {
    // Unit values get four decimals here; totals get two.
    return i.unitValue > 0 ? padded(FormatFloat(QStringLiteral(",##0.0000"), i.unitValue))
                           : QString();
}
QString kestranoTotal(const NoteItem& i) {
    return i.total > 0 ? padded(FormatFloat(QStringLiteral(",##0.00"), i.total)) : QString();
}
QString kestranoRate(const NoteItem& i) {
    // Unlike the other two layouts, a zero rate prints nothing here.
    return i.rate > 0 ? FormatFloat(QStringLiteral("###%"), i.rate) : QString();
}

// The asterisk fills are named by their length, from 3 to 16 characters.
const QString a3 = QStringLiteral("***");
const QString a5 = QStringLiteral("*****");
const QString a6 = QStringLiteral("******");
const QString a7 = QStringLiteral("*******");
const QString a8 = QStringLiteral("********");
const QString a9 = QStringLiteral("*********");
const QString a16 = QStringLiteral("****************");

// The novo variant adds the item IPI rate and value columns and moves the other item columns left
// to make room.
NumberingForm makeOstrelin(bool novo) {
    NumberingForm f;
    // The form's positions reach column 136 (the rate at 133, the dates at 126): the grid is
    // 136 columns wide, eight inches at 17 cpi, so that every value is printed.
    f.page = {.linhas = 68,
              .colunas = 136,
              .lpp = TextReport::Lpp::Oito,
              .fonte = TextReport::Fonte::S17cpp,
              .usaGerenciador = std::nullopt};  // the host's
    // This comment goes into both the header and the item statements.
    f.comment = QStringLiteral("/*PRG# 1688*/");
    f.ruralProperty = true;
    f.itemIpi = novo;
    f.mark = QStringLiteral("X");
    f.clientCodeInName = true;
    f.header = {
        {{3, 130}, F::Number},       {{3, 112}, F::Mark},         {{8, 24}, F::Operation},
        {{8, 50}, F::OperationCode}, {{11, 24}, F::Name},         {{11, 101}, F::TaxNumber},
        {{11, 126}, F::IssueDate},   {{13, 24}, F::Address},      {{13, 81}, F::District},
        {{13, 109}, F::Postcode},    {{13, 126}, F::ReceiptDate}, {{15, 24}, F::City},
        {{15, 75}, F::Phone},        {{15, 92}, F::State},        {{15, 102}, F::Registration},
        {{15, 126}, F::ReceiptDate},
    };
    // This text is printed with the head of every form.
    f.fixed = {{53, 78, QStringLiteral("CODIGO DO POSTO FISCAL: 521-6")}};
    f.foot = {{{64, 124}, F::Number}};
    f.startLine = 18;
    f.restartLine = 18;
    // Example: 20 items fit one form, since 20 is not above singleFormItems; 21 items change
    // forms, with 19 on the first form and 2 on the second.
    f.firstFormItems = 19;
    f.laterFormItems = 18;
    f.singleFormItems = 20;
    f.carryInColumn = 32;
    f.carryOutColumn = 32;
    if (!novo) {
        f.items = {
            {24, I::Code, 0, &ostrelinCode},
            {33, I::Description, 0, &ostrelinDescription},
            {89, I::TaxSituation},
            {93, I::Unit},
            {95, I::Quantity, 0, &ostrelinQuantity},
            {107, I::UnitValue, 0, &ostrelinUnitValue},
            {122, I::Total, 0, &ostrelinTotal},
            {133, I::Rate, 0, &ostrelinRate},
        };
    } else {
        f.items = {
            {24, I::Code, 0, &ostrelinCode},
            {33, I::Description, 0, &ostrelinDescription},
            {80, I::TaxSituation},
            {88, I::Unit},
            {89, I::Quantity, 0, &ostrelinQuantity},
            {96, I::UnitValue, 0, &ostrelinUnitValue},
            {111, I::Total, 0, &ostrelinTotal},
            {123, I::Rate, 0, &ostrelinRate},
            {127, I::IpiRate, 0, &ostrelinIpiRate},
            {129, I::IpiValue, 0, &ostrelinIpiValue},
        };
    }
    // Remarks go to these three fixed lines, whatever the number of items.
    f.remarkLines = {36, 37, 38};
    f.remarksColumn = 33;
    // Totals are printed only on the last form.
    f.totals = {
        {{41, 24}, F::TaxBase},
        {{41, 41}, F::Tax},
        {{41, 72}, F::Zero},
        {{41, 94}, F::Zero},
        {{41, 105}, F::GoodsTotal},
        {{43, 24}, F::Freight},
        {{43, 52}, F::Zero},
        {{43, 94}, F::Zero},
        {{43, 105}, F::NoteTotal},
        {{46, 24}, F::Carrier},
        {{46, 91}, F::FreightType},
        {{46, 109}, F::CarrierState},
        {{46, 114}, F::CarrierTaxNumber},
        {{48, 24}, F::CarrierAddress},
        {{48, 81}, F::CarrierCity},
        {{50, 30}, F::Volumes},
        {{50, 46}, F::Kind},
        {{50, 102}, F::GrossWeight},
        {{50, 119}, F::NetWeight},
    };
    // Each form that is not the last gets these fills over the total and carrier positions, and
    // the word "DIVERSAS".
    f.asterisks = {
        {50, 64, QStringLiteral("DIVERSAS")},
        {41, 24, a6},
        {41, 52, a6},
        {41, 72, a6},
        {41, 94, a6},
        {41, 114, a6},
        {43, 24, a6},
        {43, 52, a6},
        {43, 94, a6},
        {43, 114, a6},
        {46, 24, a16},
        {46, 109, a3},
        {46, 114, a8},
        {48, 24, a16},
        {48, 81, a7},
        {48, 114, a9},
        {50, 30, a3},
        {50, 46, a5},
        {50, 102, a7},
        {50, 119, a7},
    };
    return f;
}

NumberingForm makeKestrano() {
    NumberingForm f;
    // usaGerenciador is set to true here, overriding the host's setting, whereas the other two
    // layouts keep the host's.
    f.page = {.linhas = 66,
              .colunas = 166,
              .lpp = TextReport::Lpp::Seis,
              .fonte = TextReport::Fonte::S12cpp,
              .usaGerenciador = true};
    // The kestrano flag selects the printer dialog after ABRIR and the column names of the client
    // header.
    f.kestrano = true;
    f.mark = QStringLiteral("XX");
    f.header = {
        {{2, 75}, F::Mark},         {{7, 1}, F::Operation},      {{7, 33}, F::OperationCode},
        {{10, 2}, F::Name},         {{10, 63}, F::TaxNumber},    {{10, 86}, F::IssueDate},
        {{12, 2}, F::Address},      {{12, 48}, F::District},     {{12, 73}, F::Postcode},
        {{12, 86}, F::ReceiptDate}, {{14, 2}, F::City},          {{14, 45}, F::Phone},
        {{14, 59}, F::State},       {{14, 63}, F::Registration},
    };
    // Continued forms restart one line lower than the first form.
    f.startLine = 21;
    f.restartLine = 22;
    // Example: 14 items fit one form; 15 give 14 on the first form and 1 on the next.
    f.firstFormItems = 14;
    f.laterFormItems = 13;
    f.singleFormItems = 14;
    f.carryInColumn = 1;
    f.carryOutColumn = 28;
    // The description has no formatter and is printed as read.
    f.items = {
        {1, I::Code, 0, &kestranoCode},
        {7, I::Description},
        {48, I::TaxSituation},
        {52, I::Unit},
        {55, I::Quantity, 0, &kestranoQuantity},
        {65, I::UnitValue, 0, &kestranoUnitValue},
        {79, I::Total, 0, &kestranoTotal},
        {91, I::Rate, 0, &kestranoRate},
    };
    // With no remarkLines, the remarks follow the last item line.
    f.remarksColumn = 20;
    f.totals = {
        {{42, 8}, F::TaxBase},
        {{42, 24}, F::Tax},
        {{42, 50}, F::Zero},
        {{42, 70}, F::Zero},
        {{42, 80}, F::GoodsTotal},
        {{44, 8}, F::Freight},
        {{44, 24}, F::Zero},
        {{44, 50}, F::Zero},
        {{44, 70}, F::Zero},
        {{44, 80}, F::NoteTotal},
        {{47, 4}, F::Carrier},
        {{47, 58}, F::FreightType},
        {{47, 75}, F::CarrierTaxNumber},
        {{49, 4}, F::CarrierAddress},
        {{49, 48}, F::CarrierCity},
        {{49, 71}, F::CarrierState},
        {{49, 75}, F::CarrierRegistration},
        {{51, 10}, F::Volumes},
        {{51, 20}, F::Kind},
        {{51, 72}, F::GrossWeight},
        {{51, 85}, F::NetWeight},
    };
    f.asterisks = {
        {42, 8, a6},  {42, 24, a6}, {42, 50, a6}, {42, 70, a6},  {42, 82, a6}, {44, 8, a6},
        {44, 24, a6}, {44, 50, a6}, {44, 70, a6}, {44, 82, a6},  {47, 4, a16}, {47, 58, a3},
        {47, 60, a8}, {47, 75, a3}, {49, 4, a16}, {49, 48, a16}, {49, 71, a3}, {49, 75, a9},
        {51, 10, a3}, {51, 20, a5}, {51, 72, a7}, {51, 85, a7},
    };
    return f;
}

// Remarks are split into at most three pieces of 80 columns.
constexpr int kRemarksWidth = 80;
constexpr int kRemarkPieces = 3;

// A missing column gives an empty text instead of failing, unlike fieldByName.
QString columnText(const db::Query& q, const char* name) {
    const db::Field* f = q.findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

void printNumbered(void* owner, TextReport& report, double nota, const NumberingForm& f) {
    NotePrintJob job(owner, report, nota);
    // A null owner throws std::invalid_argument here, before any setting is written or the report
    // is opened.
    HostNoteForm& host = job.hostForm();

    job.writeSettings(f.page);
    // The Kestrano layout shows the printer dialog right after ABRIR, on every note, not through
    // setupOnce.
    job.openReport();
    // Cancelling the printer dialog ends the job before anything is numbered or printed.
    if (f.kestrano && !job.report().Setup()) throw ui::SilentAbort();

    // The header; the Ostrelin layouts put the note's rural property in place of the client's
    // address, registration and tax number.
    NotePrintJob::Values values = clientHeaderValues(host, f.kestrano);
    // The host's property id is read only by the layouts that use a rural property.
    const double propertyId = f.ruralProperty ? host.PropriedadeRural() : 0;
    bool hasProperty = false;
    if (f.ruralProperty) {
        db::Query& property =
            job.open(ruralPropertyStatement(), {{QStringLiteral("propriedade"), propertyId}});
        // A property row decides both the extra values and whether the header statement takes the
        // property parameters.
        hasProperty = !property.isEmpty();
        if (hasProperty) {
            // The raw QVariant is passed on, so a null column binds null through open().
            auto value = [&](const char* column) {
                return property.fieldByName(QLatin1String(column)).value();
            };
            values.push_back({QStringLiteral("ENDERECO_CLIENTE"), value("ENDERECO")});
            values.push_back({QStringLiteral("BAIRRO_CLIENTE"), value("BAIRRO")});
            values.push_back({QStringLiteral("IE_CLIENTE"), value("INSCRICAO_PRODUTOR")});
            values.push_back({QStringLiteral("CNPJ_PROPRIEDADE"), value("CNPJ")});
            values.push_back({QStringLiteral("CIDADE_CLIENTE"), value("CIDADE")});
            values.push_back({QStringLiteral("CEP_CLIENTE"), value("CEP")});
            values.push_back({QStringLiteral("UF_CLIENTE"), value("UF")});
        }
    }
    db::Query& header = job.open(
        clientHeaderStatement(
            {.comment = f.comment, .kestranoNames = f.kestrano, .propertyParameters = hasProperty}),
        values);
    // Without a client or a carrier there is no header row: nothing is numbered or printed.
    if (header.isEmpty()) return;

    // A note not numbered yet takes the next number of its company.  A note already numbered
    // keeps the number the database holds: another workstation may have numbered it after the
    // host's form read its row, which then still shows none.
    const db::Field& stored = header.fieldByName(QStringLiteral("NOTA_ENTRADA"));
    std::optional<double> number;
    if (!stored.isNull()) number = stored.asFloat();
    // An empty USO_INTERNO means the note has not been printed: it is numbered now, and the result
    // replaces the stored number.
    if (columnText(header, "USO_INTERNO").isEmpty()) {
        NumberingRequest request;
        request.nota = nota;
        request.empresa = header.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
        if (hasProperty) request.propriedade = propertyId;
        request.comment = f.comment;
        number = numberNote(host, request);
    }

    NoteTexts texts = clientNoteTexts(header);
    // Without a number, the number field prints empty.
    texts[F::Number] = number ? printedNoteNumber(*number) : QString();
    texts[F::Mark] = f.mark;
    // Example: client 123 and name ACME give "123- ACME".
    if (f.clientCodeInName)
        texts[F::Name] = columnText(header, "CODIGO_CLIENTE") + QStringLiteral("- ") +
                         columnText(header, "RAZAO_SOCIAL_CLIENTE");
    // The property's CNPJ replaces the client's tax number only when it is not empty.
    if (hasProperty && !columnText(header, "CNPJ_PROPRIEDADE").isEmpty())
        texts[F::TaxNumber] = FormatCnpjCpf(columnText(header, "CNPJ_PROPRIEDADE"));
    // The property statement gives "null" for a district, city or state it does not have.
    for (F field : {F::District, F::City, F::State})
        if (texts[field] == QLatin1String("null")) texts[field].clear();
    // Weights are read as numbers, so a null weight goes through the format as the field's asFloat
    // value.
    auto weight = [&](const char* column) {
        return padded(FormatFloat(QStringLiteral("#,##0.000"),
                                  header.fieldByName(QLatin1String(column)).asFloat()));
    };
    texts[F::GrossWeight] = weight("PESO_BRUTO");
    texts[F::NetWeight] = weight("PESO_LIQUIDO");

    // Each form begins with the header fields and the fixed texts.
    auto printFormHead = [&] {
        print(job, texts, f.header);
        job.print(f.fixed);
    };
    printFormHead();

    // UF is bound by name to the client's state; the other parameter gets the note key.
    db::Query& items = job.open(
        numberingItemStatement(f.comment, f.itemIpi),
        {{QStringLiteral("UF"), header.fieldByName(QStringLiteral("UF_CLIENTE")).value()}});
    const int count = items.recordCount();
    // Forms change only when the item count exceeds the single-form capacity; otherwise all items
    // go on one form, however many the first-form capacity allows.
    const bool formChanges = count > f.singleFormItems;
    int line = f.startLine;
    int onForm = 0;  // items on the current form
    bool firstForm = true;
    bool begun = false;  // the current form was begun by a form change
    double carried = 0;  // total of the items printed so far
    int position = 0;
    for (items.first(); !items.eof(); items.next()) {
        const NoteItem item = NoteItem::fromRow(items);
        ++position;
        // The line advances before each item, so items start one line below startLine or
        // restartLine.
        ++line;
        // The carried total is printed above the first item of a continued form, and only when it
        // is above zero.
        if (begun && carried > 0) {
            job.print(line, f.carryInColumn, numberingCarryInText() + FormatMoney(carried));
            ++line;
        }
        begun = false;
        print(job, line, item, f.items);
        carried += item.total;
        ++onForm;
        // A full form is closed only when another item follows: the last form is never one
        // without items.
        const int capacity = firstForm ? f.firstFormItems : f.laterFormItems;
        // Example with 21 items and capacity 19: at position 19, 19 < 21, so the form closes; with
        // exactly 19 items it would stay open and become the last form.
        if (formChanges && onForm == capacity && position < count) {
            ++line;
            job.print(line, f.carryOutColumn, numberingCarryOutText() + FormatMoney(carried));
            job.print(f.asterisks);
            print(job, texts, f.foot);
            job.newPage();
            printFormHead();
            line = f.restartLine;
            onForm = 0;
            firstForm = false;
            begun = true;
        }
    }

    const QStringList remarks = remarkPieces(clientRemarks(header), kRemarksWidth, kRemarkPieces);
    for (int i = 0; i < remarks.size(); ++i) {
        // With fixed lines, piece i goes to remarkLines[i], three lines for at most three pieces;
        // otherwise each piece takes the next line after the items.
        const int at = f.remarkLines.empty() ? ++line : f.remarkLines[size_t(i)];
        job.print(at, f.remarksColumn, remarks[i]);
    }

    print(job, texts, f.totals);
    print(job, texts, f.foot);

    // The last form is ended with a page break before FECHAR.
    job.newPage();
    job.closeReport();
}

}  // namespace

// Built on first call and shared by every later print; named() gives each form its layout name for
// writeSettings.
const NumberingForm& ostrelinForm() {
    static const NumberingForm form = named(makeOstrelin(false), "ostrelin");
    return form;
}

const NumberingForm& ostrelinNovoForm() {
    static const NumberingForm form = named(makeOstrelin(true), "ostrelin_novo");
    return form;
}

const NumberingForm& kestranoForm() {
    static const NumberingForm form = named(makeKestrano(), "kestrano");
    return form;
}

// The trailing spaces separate the label from the money amount that follows it.
QString numberingCarryOutText() { return QStringLiteral("A TRANSPORTAR....    "); }
QString numberingCarryInText() { return QStringLiteral("DE TRANSPORTE .....  "); }

// A missing district, city or state comes back as the text 'null'; address, CNPJ and postcode come
// back as they are stored.
QStringList ruralPropertyStatement() {
    return {
        QStringLiteral("select /*PRG# 1688*/ endereco, "),
        QStringLiteral(" COALESCE(bairro,'null') bairro, "),
        QStringLiteral(" COALESCE(INSCRICAO_ESTADUAL, INSCRICAO_PRODUTOR) INSCRICAO_PRODUTOR, "),
        QStringLiteral(" CNPJ, "),
        QStringLiteral(" COALESCE(cidade, 'null') cidade, "),
        QStringLiteral(" cep, "),
        QStringLiteral(" COALESCE(uf, 'null') uf, "),
        QStringLiteral(" id_propriedade_rural "),
        QStringLiteral(" from quelt_coop.propriedade_rural"),
        QStringLiteral(" where id_propriedade_rural  = :propriedade")};
}

QStringList numberingItemStatement(const QString& comment, bool itemIpi) {
    QStringList s;
    s << (comment.isEmpty() ? QStringLiteral("SELECT") : QStringLiteral("SELECT ") + comment) +
             QStringLiteral(" I.QUANTIDADE_UND,")
      << QStringLiteral("I.UNIDADE_ENTRADA,")
      << QStringLiteral("I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,") << QStringLiteral("I.VALOR_TOTAL,")
      << QStringLiteral("M.CODIGO_MATERIAL,") << QStringLiteral("M.NOME,")
      << QStringLiteral("C.CODIGO_NCM,") << QStringLiteral("I.CODIGO_SITUACAO_TRIBUTARIA,")
      << QStringLiteral("0 DESCONTO,");
    // VALOR_IPI falls back to the total times the rate over 100, rounded to cents: a total of 250
    // at rate 10 gives 25.00; with no total or no rate it gives 0.
    if (itemIpi) {
        s << QStringLiteral("I.ALIQUOTA_IPI,")
          << QStringLiteral(
                 "COALESCE(I.VALOR_IPI, ROUND(COALESCE(I.VALOR_TOTAL, 0) * "
                 "COALESCE(I.ALIQUOTA_IPI, 0) / 100, 2)) VALOR_IPI,");
    }
    s << QStringLiteral("I.ICMS ALIQUOTA_ICMS") << QStringLiteral("FROM QUELT_MAT.ITEM_ENTRADA I")
      << QStringLiteral("JOIN QUELT_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL")
      << QStringLiteral("LEFT JOIN QUELT_MAT.ESTADO ES ON ES.UF = :UF")
      << QStringLiteral(
             "LEFT JOIN QUELT_FIS.CLASSIFICACAO_FISCAL C ON C.ID_CLASSIFICACAO_FISCAL = "
             "M.ID_CLASSIFICACAO_FISCAL")
      << QStringLiteral("WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada")
      << QStringLiteral("ORDER BY M.NOME");
    return s;
}

// The three exports forward their arguments together with their layout's form.
void ImprimeNotaEntradaOstrelin(void* owner, TextReport& report, double nota) {
    printNumbered(owner, report, nota, ostrelinForm());
}

void ImprimeNotaEntradaOstrelinNovo(void* owner, TextReport& report, double nota) {
    printNumbered(owner, report, nota, ostrelinNovoForm());
}

void ImprimeNotaEntradaKestrano(void* owner, TextReport& report, double nota) {
    printNumbered(owner, report, nota, kestranoForm());
}

}  // namespace trevalto::printing

/*
 * Turns the note's header row and item rows into the texts the layouts print, and walks place
 * tables to send each text to NotePrintJob::print. Columns are looked up by name, so a column the
 * statement did not select gives an empty text or zero rather than an error. The cutting helpers
 * split remarks and the amount in words into fixed-width pieces for the forms' lines.
 */
#include "printing/NoteBlocks.h"

#include "database/SharedRoutines.h"
#include "platform/db/Query.h"
#include "printing/Extenso.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

namespace {

// findField returns null for an absent column; textOf and numberOf turn that into an empty string
// and 0.0.
const db::Field* column(const db::Query& q, const char* name) {
    return q.findField(QLatin1String(name));
}

QString textOf(const db::Query& q, const char* name) {
    const db::Field* f = column(q, name);
    return f ? f->asString() : QString();
}

double numberOf(const db::Query& q, const char* name) {
    const db::Field* f = column(q, name);
    return f ? f->asFloat() : 0.0;
}

// A number as the field gives it as text, with the decimal comma of the printed forms.
QString numberAsText(const db::Query& q, const char* name) {
    // For example, the field text "12.5" becomes "12,5". The number is not reformatted, only its
    // separator is swapped.
    QString t = textOf(q, name);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString paddedMoney(double value) { return PadLeftTrim(FormatMoney(value), 10); }

}  // namespace

NoteTexts NoteTexts::fromHeader(const db::Query& h) {
    NoteTexts t;
    // A constant, printed wherever a layout has a Mark place, whatever the row holds.
    t[NoteField::Mark] = QStringLiteral("XX");
    t[NoteField::Number] = FormatNoteNumber(numberOf(h, "NOTA_ENTRADA"));
    // Truncated to 40 characters so it fits the operation box.
    t[NoteField::Operation] = textOf(h, "DESCRICAO_NATUREZA_OPERACAO").left(40);
    t[NoteField::OperationCode] = textOf(h, "CODIGO_NATUREZA_OPERACAO");
    t[NoteField::Name] = textOf(h, "RAZAO_SOCIAL_FORNECEDOR");
    t[NoteField::TaxNumber] = FormatCnpjCpf(textOf(h, "CGC_FORNECEDOR"));
    t[NoteField::IssueDate] = textOf(h, "DATA_EMISSAO");
    t[NoteField::Address] = textOf(h, "ENDERECO_FORNECEDOR");
    t[NoteField::District] = textOf(h, "BAIRRO_FORNECEDOR");
    t[NoteField::Postcode] = textOf(h, "CEP_FORNECEDOR");
    t[NoteField::ReceiptDate] = textOf(h, "DATA_ENTRADA");
    t[NoteField::City] = textOf(h, "CIDADE_FORNECEDOR");
    t[NoteField::Phone] = textOf(h, "FONE_FORNECEDOR");
    t[NoteField::State] = textOf(h, "UF_FORNECEDOR");
    t[NoteField::Registration] = textOf(h, "IE_FORNECEDOR");
    t[NoteField::Time] = textOf(h, "HORA_ENTRADA");

    t[NoteField::TaxBase] = FormatMoney(numberOf(h, "BASE_CALCULO_ICMS"));
    t[NoteField::Tax] = FormatMoney(numberOf(h, "VALOR_ICMS"));
    // Constant for every note: the forms' boxes with no matching column.
    t[NoteField::Zero] = QStringLiteral("0,00");
    // Like NoteTotal and the two weights, this goes through FormatMoney and then PadLeftTrim to
    // width 10. The other money fields get only FormatMoney.
    t[NoteField::GoodsTotal] = paddedMoney(numberOf(h, "TOTAL_PRODUTOS"));
    t[NoteField::Freight] = FormatMoney(numberOf(h, "FRETE"));
    t[NoteField::Ipi] = FormatMoney(numberOf(h, "VALOR_IPI"));
    t[NoteField::NoteTotal] = paddedMoney(numberOf(h, "VALOR_TOTAL"));

    t[NoteField::Carrier] = textOf(h, "RAZAO_SOCIAL_TRANSPORTADORA");
    t[NoteField::FreightType] = textOf(h, "TIPO_FRETE");
    t[NoteField::Plate] = textOf(h, "PLACA_CAMINHAO");
    t[NoteField::CarrierTaxNumber] = FormatCnpjCpf(textOf(h, "CGC_TRANSPORTADORA"));
    t[NoteField::CarrierAddress] = textOf(h, "ENDERECO_TRANSPORTADORA");
    t[NoteField::CarrierCity] = textOf(h, "CIDADE_TRANSPORTADORA");
    t[NoteField::CarrierState] = textOf(h, "UF_TRANSPORTADORA");
    t[NoteField::CarrierRegistration] = textOf(h, "IE_TRANSPORTADORA");

    t[NoteField::Volumes] = numberAsText(h, "QUANTIDADE_VOLUMES");
    t[NoteField::Kind] = textOf(h, "ESPECIE_VOLUMES");
    t[NoteField::GrossWeight] = paddedMoney(numberOf(h, "PESO_BRUTO"));
    t[NoteField::NetWeight] = paddedMoney(numberOf(h, "PESO_LIQUIDO"));
    return t;
}

void print(NotePrintJob& job, const NoteTexts& texts, const std::vector<NotePlace>& places) {
    // Every place is printed, including empty texts, unlike the item overload below, which skips
    // them.
    for (const NotePlace& p : places) job.print(p.at, texts[p.field]);
}

NoteItem NoteItem::fromRow(const db::Query& q) {
    NoteItem item;
    item.code = textOf(q, "CODIGO_MATERIAL");
    // Tests whether the DESCRICAO column exists, not whether it holds anything, so an empty
    // DESCRICAO still wins over NOME.
    item.description = column(q, "DESCRICAO") ? textOf(q, "DESCRICAO") : textOf(q, "NOME");
    item.unit = textOf(q, "UNIDADE_ENTRADA");
    item.quantity = numberOf(q, "QUANTIDADE_UND");
    item.unitValue = numberOf(q, "VALOR_UNITARIO");
    item.total = numberOf(q, "VALOR_TOTAL");
    item.rate = numberOf(q, "ALIQUOTA_ICMS");
    // The int conversion truncates toward zero, so 2.9 gives 2.
    item.count = int(numberOf(q, "QTD_ITENS"));
    item.classification = textOf(q, "CODIGO_CLASSIFICACAO");
    item.taxSituation = textOf(q, "CODIGO_SITUACAO_TRIBUTARIA");
    item.kind = textOf(q, "TIPO_MATERIAL");
    item.ipiRate = numberOf(q, "ALIQUOTA_IPI");
    item.ipiValue = numberOf(q, "VALOR_IPI");
    return item;
}

QString NoteItem::text(ItemField field) const {
    switch (field) {
        case ItemField::Code:
            return code;
        case ItemField::Description:
            return description.left(40);
        case ItemField::Unit:
            return unit;
        case ItemField::Quantity:
            // Zero or negative values give an empty text, which the item print skips, leaving the
            // box blank.
            return quantity > 0 ? FormatQuantity(quantity) : QString();
        case ItemField::UnitValue:
            return unitValue > 0 ? paddedMoney(unitValue) : QString();
        case ItemField::Total:
            return total > 0 ? paddedMoney(total) : QString();
        case ItemField::Rate:
            return rate > 0 ? FormatRate(rate) : QString();
        case ItemField::Classification:
            return classification;
        case ItemField::TaxSituation:
            return taxSituation;
        case ItemField::IpiRate:
            return ipiRate > 0 ? FormatRate(ipiRate) : QString();
        case ItemField::IpiValue:
            return ipiValue > 0 ? FormatMoney(ipiValue) : QString();
    }
    // Reached only for a value outside the enumerators, which gives an empty text.
    return {};
}

void print(NotePrintJob& job, int line, const NoteItem& item,
           const std::vector<ItemPlace>& places) {
    for (const ItemPlace& p : places) {
        // A place's own format replaces the field's text entirely, and each place carries its own
        // print attributes.
        const QString t = p.format ? p.format(item) : item.text(p.field);
        if (!t.isEmpty()) job.print(line, p.column, t, p.attributes);
    }
}

QStringList cutPieces(const QString& text, int width, int maxPieces) {
    QStringList pieces;
    // The loop steps by `width`. For example, 25 characters at width 10 give pieces 0–9, 10–19 and
    // 20–24; with maxPieces 2 it stops after two. A maxPieces of 0 leaves the count unlimited.
    for (qsizetype at = 0; at < text.size(); at += width) {
        if (maxPieces > 0 && pieces.size() >= maxPieces) break;
        pieces << text.mid(at, width);
    }
    return pieces;
}

QStringList remarkPieces(const QString& remarks, int width, int maxPieces) {
    // TextoEmLinha runs first, so cutting works on its single-line result.
    return cutPieces(database::TextoEmLinha(remarks), width, maxPieces);
}

QStringList remarkLinesAsTyped(const QString& remarks) {
    if (remarks.isEmpty()) return {};
    QString text = remarks;
    // Replaces CRLF before lone CR, so "a\r\nb" yields one break rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one trailing break is dropped: "a\nb\n" gives ["a","b"], while "a\n\n" gives ["a",""].
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QStringList amountInWordsPieces(double amount, int width, int maxPieces) {
    TExtenso extenso;
    extenso.SetValue(amount);
    // Upper-casing runs before StripAccents, so the accent stripping sees capitals.
    return cutPieces(StripAccents(extenso.Text().toUpper()), width, maxPieces);
}

}  // namespace trevalto::printing

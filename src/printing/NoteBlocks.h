// What the layouts place on their forms: the values of the note header and of its items, each in
// the format the forms take, and the pieces in which remarks and the amount in words are cut.
// A layout is mostly tables of places of these values.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "printing/NotePrintJob.h"

namespace trevalto::db {
class Query;
}

namespace trevalto::printing {

// The values of the note header as printed.
enum class NoteField {
    // header block
    Mark,           // "XX"
    Number,         // NOTA_ENTRADA, note-number format
    Operation,      // DESCRICAO_NATUREZA_OPERACAO, first 40 characters
    OperationCode,  // CODIGO_NATUREZA_OPERACAO
    Name,           // RAZAO_SOCIAL_FORNECEDOR
    TaxNumber,      // CGC_FORNECEDOR punctuated as CNPJ or CPF
    IssueDate,      // DATA_EMISSAO
    Address,        // ENDERECO_FORNECEDOR
    District,       // BAIRRO_FORNECEDOR
    Postcode,       // CEP_FORNECEDOR
    ReceiptDate,    // DATA_ENTRADA
    City,           // CIDADE_FORNECEDOR
    Phone,          // FONE_FORNECEDOR
    State,          // UF_FORNECEDOR
    Registration,   // IE_FORNECEDOR
    Time,           // HORA_ENTRADA
    // totals
    TaxBase,     // BASE_CALCULO_ICMS, money
    Tax,         // VALOR_ICMS, money
    Zero,        // "0,00": boxes of the form the note has no value for
    GoodsTotal,  // TOTAL_PRODUTOS, money padded to 10
    Freight,     // FRETE, money
    Ipi,         // VALOR_IPI, money
    NoteTotal,   // VALOR_TOTAL, money padded to 10
    // carrier
    Carrier,              // RAZAO_SOCIAL_TRANSPORTADORA ("O Mesmo" without carrier)
    FreightType,          // TIPO_FRETE
    Plate,                // PLACA_CAMINHAO
    CarrierTaxNumber,     // CGC_TRANSPORTADORA punctuated as CNPJ or CPF
    CarrierAddress,       // ENDERECO_TRANSPORTADORA
    CarrierCity,          // CIDADE_TRANSPORTADORA
    CarrierState,         // UF_TRANSPORTADORA
    CarrierRegistration,  // IE_TRANSPORTADORA
    // volumes
    Volumes,      // QUANTIDADE_VOLUMES as text
    Kind,         // ESPECIE_VOLUMES
    GrossWeight,  // PESO_BRUTO, money padded to 10
    NetWeight,    // PESO_LIQUIDO, money padded to 10
    Count_
};

struct NotePlace {
    At at;
    NoteField field;
};

// The printed texts of a note header row.
class NoteTexts {
public:
    // From the header row of the customer or supplier route (columns of the note header
    // statement; a column the statement does not select gives an empty text).
    static NoteTexts fromHeader(const db::Query& header);

    const QString& operator[](NoteField f) const { return texts_[size_t(f)]; }
    QString& operator[](NoteField f) { return texts_[size_t(f)]; }

private:
    std::array<QString, size_t(NoteField::Count_)> texts_;
};

void print(NotePrintJob& job, const NoteTexts& texts, const std::vector<NotePlace>& places);

// The values of an item row as printed.
enum class ItemField {
    Code,            // CODIGO_MATERIAL
    Description,     // DESCRICAO, first 40 characters
    Unit,            // UNIDADE_ENTRADA
    Quantity,        // QUANTIDADE_UND, quantity format, only when greater than zero
    UnitValue,       // VALOR_UNITARIO, money padded to 10, only when greater than zero
    Total,           // VALOR_TOTAL, money padded to 10, only when greater than zero
    Rate,            // ALIQUOTA_ICMS, rate format, only when greater than zero
    Classification,  // CODIGO_CLASSIFICACAO, as the database returns it
    TaxSituation,    // CODIGO_SITUACAO_TRIBUTARIA, as the database returns it
    IpiRate,         // ALIQUOTA_IPI, rate format, only when greater than zero
    IpiValue,        // VALOR_IPI, money, only when greater than zero
};

struct NoteItem;

// A layout's own format of an item value (an empty text is not printed).
using ItemFormat = QString (*)(const NoteItem& item);

struct ItemPlace {
    int column = 0;
    ItemField field;
    int attributes = 0;
    // When set, the text printed in place of the field's usual format.
    ItemFormat format = nullptr;
};

// An item row of the item statement.
struct NoteItem {
    QString code;
    QString description;
    QString unit;
    double quantity = 0;
    double unitValue = 0;
    double total = 0;
    double rate = 0;
    int count = 0;           // QTD_ITENS, when the statement selects it
    QString classification;  // CODIGO_CLASSIFICACAO, when the statement selects it
    QString taxSituation;    // CODIGO_SITUACAO_TRIBUTARIA
    QString kind;            // TIPO_MATERIAL, when the statement selects it
    double ipiRate = 0;      // ALIQUOTA_IPI, when the statement selects it
    double ipiValue = 0;     // VALOR_IPI, when the statement selects it

    // DESCRICAO, or NOME where the statement selects the material's name instead.
    static NoteItem fromRow(const db::Query& items);
    // The printed text of a value; empty for a number that is zero or negative.
    QString text(ItemField field) const;
};

void print(NotePrintJob& job, int line, const NoteItem& item, const std::vector<ItemPlace>& places);

// A text cut into pieces of `width` characters without regard to word boundaries; at most
// `maxPieces` pieces (0: all of them).
QStringList cutPieces(const QString& text, int width, int maxPieces = 0);

// The remarks as the continuous and most single-form layouts print them: the lines joined into
// one (each trimmed, joined by one blank), cut into pieces.
QStringList remarkPieces(const QString& remarks, int width, int maxPieces = 0);

// The remarks as the user typed them: one line per typed line (the text split at its line
// breaks), nothing joined or cut.  An empty text gives no line.
QStringList remarkLinesAsTyped(const QString& remarks);

// The amount in words of a note total in capitals without accents (TRES, MILHOES), cut into
// pieces of `width` characters, at most `maxPieces`.
QStringList amountInWordsPieces(double amount, int width, int maxPieces);

}  // namespace trevalto::printing

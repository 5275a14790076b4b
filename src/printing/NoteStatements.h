// The statements the goods-receipt note layouts send, as lists of lines.  Every parameter of
// them is the note's key.
#pragma once

#include <QString>
#include <QStringList>

namespace trevalto::printing {

// How the header reaches the party printed as the supplier.
enum class HeaderRoute {
    Cliente,     // through the note's client record (the Quenvar layouts)
    Fornecedor,  // through the note's supplier record; no printing time
};

struct HeaderStatementOptions {
    HeaderRoute route = HeaderRoute::Cliente;
    // Program-number comment after SELECT (may be empty).
    QString comment = QStringLiteral("/*PRG#7783*/");
    // Sent as one line instead of one line per clause.
    bool singleLine = false;
};

// The note's company: one row with CODIGO_EMPRESA; parameter nota_entrada.
QStringList companyStatement();

// The note header: one row; parameter SEQUENCIAL_NOTA_ENTRADA.
QStringList headerStatement(const HeaderStatementOptions& options = {});

// Where the item statement takes the fiscal classification of an item from.
enum class ClassificationSource {
    Material,  // the material's classification
    Product,   // the classification of the material's sales product (QUELT_VEN.PRODUTO)
};

// Which items the item statement selects, by the material's kind (it then also selects
// M.TIPO_MATERIAL).
enum class ItemKinds {
    All,
    Goods,     // TIPO_MATERIAL 'P' or 'M'
    Services,  // TIPO_MATERIAL 'S'
};

struct ItemStatementOptions {
    QString comment = QStringLiteral("/*PRG#7783*/");
    // Also selects COUNT(1) OVER() QTD_ITENS (the continuous layouts).
    bool countItems = false;
    // Also selects C.CODIGO_CLASSIFICACAO.
    bool classificationCode = false;
    ClassificationSource classification = ClassificationSource::Material;
    // Selects I.VALOR_UNITARIO (the item's own unit value) instead of I.VALOR_UNITARIO_ITEM.
    bool itemUnitValue = false;
    ItemKinds kinds = ItemKinds::All;
};

// The note's items ordered by material name; parameter SEQUENCIAL_NOTA_ENTRADA.
QStringList itemStatement(const ItemStatementOptions& options = {});

// The note's payable instalments (titles of kind "TIT"); parameter SEQUENCIAL_NOTA_ENTRADA.
QStringList instalmentStatement();

// Marks the note as printed (USO_INTERNO = 'I'); parameter SEQUENCIAL_NOTA_ENTRADA.  Sent with
// its own commit.
QStringList printedMarkStatement(const QString& comment = QStringLiteral("/*PRG#7783*/"));

}  // namespace trevalto::printing

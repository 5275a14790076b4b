/*
 * Builds the SQL of the goods-receipt note statements as lists of lines, one clause or column per
 * line, for db::Query::setSql. The header and item builders assemble their columns, joins and
 * filters from option structs, so each layout picks a variant instead of keeping its own copy of
 * the text. The company, instalment and printed-mark statements are fixed. Each statement filters
 * by one note-key parameter, which NotePrintJob binds by position to every parameter.
 */
#include "printing/NoteStatements.h"

namespace trevalto::printing {

namespace {

QString withComment(const QString& keyword, const QString& comment) {
    return comment.isEmpty() ? keyword : keyword + QLatin1Char(' ') + comment;
}

}  // namespace

// The parameter is in lower case (:nota_entrada) but still gets the note key, because binding
// fills every parameter.
QStringList companyStatement() {
    return {QStringLiteral("SELECT codigo_empresa"), QStringLiteral("FROM quelt_mat.nota_entrada"),
            QStringLiteral("WHERE sequencial_nota_entrada = :nota_entrada")};
}

QStringList headerStatement(const HeaderStatementOptions& options) {
    // The route decides two things: whether HORA_ENTRADA is selected and which record the entity E
    // is joined through.
    const bool cliente = options.route == HeaderRoute::Cliente;
    QStringList s;
    // The comment sits between SELECT and the first column, inside the first line.
    s << withComment(QStringLiteral("SELECT"), options.comment) +
             QStringLiteral(" NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,")
      << QStringLiteral("NOTA_ENTRADA.NOTA_ENTRADA,")
      << QStringLiteral("NOTA_ENTRADA.CODIGO_FORNECEDOR,")
      << QStringLiteral("NOTA_ENTRADA.CODIGO_EMPRESA,") << QStringLiteral("NOTA_ENTRADA.ESPECIE,")
      << QStringLiteral("NOTA_ENTRADA.SERIE,")
      << QStringLiteral("TO_CHAR(NOTA_ENTRADA.DATA_EMISSAO,'DD/MM/YYYY') DATA_EMISSAO,")
      << QStringLiteral("TO_CHAR(NOTA_ENTRADA.DATA_ENTRADA,'DD/MM/YYYY') DATA_ENTRADA,");
    // Only the client route selects HORA_ENTRADA, the database's current time to the second; rows
    // of the supplier route have no such column.
    if (cliente) s << QStringLiteral("TO_CHAR(LOCALTIMESTAMP(0),'HH24:MI:SS') HORA_ENTRADA,");
    // Every column line ends in a comma except the last one (VALOR_IPI), so a column added at the
    // end must move that comma. TRANSLATE drops '.', '-' and '/' because they have no counterpart
    // in its third argument: "12.345.678/0001-90" becomes "12345678000190". The COALESCEs prefer
    // the rural property's data over the entity's. QUANTIDADE_VOLUMES sums the item quantities of
    // the note.
    s << QStringLiteral("NOTA_ENTRADA.TOTAL_PRODUTOS,")
      << QStringLiteral("NOTA_ENTRADA.VALOR_TOTAL,") << QStringLiteral("NOTA_ENTRADA.FRETE,")
      << QStringLiteral("NOTA_ENTRADA.OBSERVACOES,")
      << QStringLiteral("NOTA_ENTRADA.DESCONTOS DESCONTO,")
      << QStringLiteral("NOTA_ENTRADA.DESPESAS_ACESSORIAS,")
      << QStringLiteral("NOTA_ENTRADA.USO_INTERNO,") << QStringLiteral("/*FORNECEDOR*/")
      << QStringLiteral("E.TIPO_ENTIDADE TIPO_PESSOA,")
      << QStringLiteral("E.ID_ENTIDADE,")
      // Oracle's || keeps the text when the name is null; concat() does the same.
      << QStringLiteral(
             "CONCAT(TO_CHAR(E.CODIGO_ENTIDADE, '00000000'), ' - ', E.NOME) "
             "RAZAO_SOCIAL_FORNECEDOR,")
      << QStringLiteral("TRANSLATE(E.CPF_CNPJ,'0123456789.-/','0123456789') CGC_FORNECEDOR,")
      << QStringLiteral("COALESCE(PR.INSCRICAO_PRODUTOR, E.RG_INSCRICAO) IE_FORNECEDOR,")
      << QStringLiteral(
             "COALESCE(PR.DESCRICAO, CONCAT(E.ENDERECO, ' ', E.NUMERO)) ENDERECO_FORNECEDOR,")
      << QStringLiteral("COALESCE(PR.BAIRRO, E.BAIRRO) BAIRRO_FORNECEDOR,")
      << QStringLiteral("COALESCE(C.DESCRICAO, E.CIDADE) CIDADE_FORNECEDOR,")
      << QStringLiteral("COALESCE(PR.CEP, E.CEP) CEP_FORNECEDOR,")
      << QStringLiteral("E.FONE FONE_FORNECEDOR,")
      << QStringLiteral("COALESCE(C.UF, E.UF) UF_FORNECEDOR,")
      << QStringLiteral("E.REGIME_ESPECIAL,") << QStringLiteral("/*EMPRESA*/")
      << QStringLiteral("EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,")
      << QStringLiteral("SUBSTR(CATEGORIA_NOTA_ENTRADA.DESCRICAO,1,40) NOME_CATEGORIA,")
      << QStringLiteral("CATEGORIA_NOTA_ENTRADA.FRETE EH_FRETE,")
      << QStringLiteral("/*TRANSPORTADORA*/")
      << QStringLiteral(
             "COALESCE(TRANSPORTADORA.RAZAO_SOCIAL, 'O Mesmo') RAZAO_SOCIAL_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.CGC CGC_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,")
      << QStringLiteral(
             "CONCAT(TRANSPORTADORA.ENDERECO, ' ', TRANSPORTADORA.NUMERO) ENDERECO_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.UF UF_TRANSPORTADORA,")
      << QStringLiteral(
             "(select sum(quantidade_und) from quelt_mat.item_entrada where "
             "sequencial_nota_entrada "
             "= nota_entrada.sequencial_nota_entrada ) QUANTIDADE_VOLUMES,")
      << QStringLiteral(
             "COALESCE(TRANSPORTADORA.PLACA_VEICULO, NOTA_ENTRADA.PLACA_VEICULO, 'DVS') "
             "PLACA_CAMINHAO,")
      << QStringLiteral("NOTA_ENTRADA.ESPECIE_VOLUMES,")
      << QStringLiteral("NOTA_ENTRADA.PESO_BRUTO,") << QStringLiteral("NOTA_ENTRADA.PESO_LIQUIDO,")
      << QStringLiteral(
             "CASE WHEN TRANSPORTADORA.RAZAO_SOCIAL = 'PROPRIO' THEN 1 ELSE 2 END TIPO_FRETE,")
      << QStringLiteral(
             "QUELT_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
             "CODIGO_NATUREZA_OPERACAO,")
      << QStringLiteral("NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,")
      << QStringLiteral(
             "QUELT_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_CALCULO_ICMS,")
      << QStringLiteral("QUELT_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_ICMS,")
      << QStringLiteral("QUELT_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_IPI")
      << QStringLiteral("FROM QUELT_MAT.NOTA_ENTRADA")
      << QStringLiteral(
             "JOIN QUELT_FIS.EMPRESA ON EMPRESA.CODIGO_EMPRESA = NOTA_ENTRADA.CODIGO_EMPRESA")
      << QStringLiteral(
             "JOIN QUELT_MAT.CATEGORIA_NOTA_ENTRADA ON "
             "CATEGORIA_NOTA_ENTRADA.SEQUENCIAL_CATEGORIA_ENTRADA = "
             "NOTA_ENTRADA.SEQUENCIAL_CATEGORIA_ENTRADA")
      << QStringLiteral(
             "LEFT JOIN QUELT_PEC.PROPRIEDADE_RURAL PR ON NOTA_ENTRADA.ID_PROPRIEDADE_RURAL = "
             "PR.ID_PROPRIEDADE_RURAL");
    // EMPRESA, CATEGORIA_NOTA_ENTRADA, the client or supplier record and E are inner joins, so a
    // note missing any of them gives no row at all.
    if (cliente) {
        s << QStringLiteral(
                 "JOIN QUELT_FIN.CLIENTE CL ON NOTA_ENTRADA.CODIGO_CLIENTE = CL.CODIGO_CLIENTE")
          << QStringLiteral("JOIN QUELT_VEN.ENTIDADE E ON CL.ID_ENTIDADE = E.ID_ENTIDADE");
    } else {
        s << QStringLiteral(
                 "JOIN QUELT_MAT.FORNECEDOR F ON NOTA_ENTRADA.CODIGO_FORNECEDOR = "
                 "F.CODIGO_FORNECEDOR")
          << QStringLiteral("JOIN QUELT_VEN.ENTIDADE E ON F.ID_ENTIDADE = E.ID_ENTIDADE");
    }
    // CEP and C are reached only from the property's postcode, so without a rural property C is
    // null and city and state fall back to the entity's. TRANSPORTADORA is a left join: with no
    // carrier the name is 'O Mesmo', TIPO_FRETE is 2 because null never equals 'PROPRIO', and the
    // plate falls back to the note's plate or 'DVS'.
    s << QStringLiteral("LEFT JOIN QUELT_FIN.CEP ON PR.CEP = CEP.CEP")
      << QStringLiteral("LEFT JOIN QUELT_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE")
      << QStringLiteral(
             "LEFT JOIN QUELT_VEN.TRANSPORTADORA ON NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA = "
             "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA")
      << QStringLiteral(
             "LEFT JOIN QUELT_MAT.NATUREZA_OPERACAO ON NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO "
             "= QUELT_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)")
      << QStringLiteral("WHERE NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    // singleLine gives a one-element list with the clauses joined by spaces; otherwise there is
    // one element per clause.
    if (options.singleLine) return {s.join(QLatin1Char(' '))};
    return s;
}

QStringList itemStatement(const ItemStatementOptions& options) {
    const bool product = options.classification == ClassificationSource::Product;
    QStringList s;
    // Both choices are aliased to VALOR_UNITARIO, so readers of the row use the same column name
    // either way.
    s << withComment(QStringLiteral("SELECT"), options.comment) +
             QStringLiteral(" I.QUANTIDADE_UND,")
      << QStringLiteral("I.UNIDADE_ENTRADA,")
      << (options.itemUnitValue ? QStringLiteral("I.VALOR_UNITARIO,")
                                : QStringLiteral("I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,"))
      << QStringLiteral("I.VALOR_TOTAL,") << QStringLiteral("M.CODIGO_MATERIAL,");
    // TIPO_MATERIAL is selected only when the kind filter is used.
    if (options.kinds != ItemKinds::All) s << QStringLiteral("M.TIPO_MATERIAL,");
    // The item's own details take precedence over the material name.
    s << QStringLiteral("COALESCE(I.DETALHES, M.NOME) DESCRICAO,")
      << QStringLiteral("C.CODIGO_NCM,");
    if (options.classificationCode) s << QStringLiteral("C.CODIGO_CLASSIFICACAO,");
    // DESCONTO is a constant 0 column, there so that every row has a DESCONTO field.
    s << QStringLiteral("I.CODIGO_SITUACAO_TRIBUTARIA,") << QStringLiteral("0 DESCONTO,");
    // The window count repeats the number of selected rows on every row: with 7 items, each row
    // carries QTD_ITENS 7, so the total is known from the first row.
    if (options.countItems) s << QStringLiteral("COUNT(1) OVER() QTD_ITENS,");
    s << QStringLiteral("I.ICMS ALIQUOTA_ICMS") << QStringLiteral("FROM QUELT_MAT.ITEM_ENTRADA I")
      << QStringLiteral("JOIN QUELT_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL");
    // Both joins are left joins, so an item with no product or no classification keeps its row,
    // with null classification columns.
    if (product) {
        s << QStringLiteral(
                 "LEFT JOIN QUELT_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL")
          << QStringLiteral(
                 "LEFT JOIN QUELT_FIS.CLASSIFICACAO_FISCAL C ON C.ID_CLASSIFICACAO_FISCAL = "
                 "P.ID_CLASSIFICACAO_FISCAL");
    } else {
        s << QStringLiteral(
            "LEFT JOIN QUELT_FIS.CLASSIFICACAO_FISCAL C ON C.ID_CLASSIFICACAO_FISCAL = "
            "M.ID_CLASSIFICACAO_FISCAL");
    }
    s << QStringLiteral("WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    // ItemKinds::All adds no filter.
    if (options.kinds == ItemKinds::Goods)
        s << QStringLiteral("AND M.TIPO_MATERIAL               IN ('P','M')");
    else if (options.kinds == ItemKinds::Services)
        s << QStringLiteral("AND M.TIPO_MATERIAL               = 'S'");
    // The items come back in alphabetical order of the material name, not in order of entry.
    s << QStringLiteral("ORDER BY M.NOME");
    return s;
}

// Uses comma joins with the conditions in WHERE. Only titles of species 'TIT' are listed, and with
// no ORDER BY the row order is the database's.
QStringList instalmentStatement() {
    return {
        QStringLiteral("SELECT TITULO_PAGAR.NUMERO_TITULO,"),
        QStringLiteral("TO_CHAR(TITULO_PAGAR.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO,"),
        QStringLiteral("TITULO_PAGAR.VALOR"),
        QStringLiteral(
            "FROM QUELT_FIN.TITULO_PAGAR, QUELT_MAT.NOTA_ENTRADA, QUELT_FIN.ESPECIE_TITULO"),
        QStringLiteral(
            "WHERE TITULO_PAGAR.SEQUENCIAL_NOTA_ENTRADA = NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("AND TITULO_PAGAR.SEQUENCIAL_ESPECIE_TITULO = "
                       "ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("AND ESPECIE_TITULO.CODIGO_ESPECIE = 'TIT'"),
        QStringLiteral("AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")};
}

// The comment goes right after UPDATE, in the first line, the same way as in the SELECT
// statements.
QStringList printedMarkStatement(const QString& comment) {
    return {
        withComment(QStringLiteral("UPDATE"), comment) + QStringLiteral(" QUELT_MAT.NOTA_ENTRADA"),
        QStringLiteral("SET USO_INTERNO = 'I'"),
        QStringLiteral("WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")};
}

}  // namespace trevalto::printing

/*
 * Supplies the client route for printing an entry note. It builds the header SELECT as a list of
 * lines shaped by ClientHeaderOptions, reads the bind values from the host's note form, and maps
 * the resulting header row to the note's printable fields. Several aliases change with
 * kestranoNames, so the mapping tries both spellings and uses whichever the row has.
 */
#include "printing/ClientRoute.h"

#include <trevalto/host_note_form.h>

#include <initializer_list>

#include "platform/db/Query.h"
#include "printing/PrintFormat.h"

namespace trevalto::printing {

namespace {

// The first of the columns that the row has, as text.
QString textOf(const db::Query& q, std::initializer_list<const char*> names) {
    // The first name the row has wins. When none is present the result is an empty string, which
    // is how alias pairs from either option are read.
    for (const char* name : names)
        if (const db::Field* f = q.findField(QLatin1String(name))) return f->asString();
    return {};
}

double numberOf(const db::Query& q, const char* name) {
    const db::Field* f = q.findField(QLatin1String(name));
    // A missing column reads as 0, so an absent amount prints as zero.
    return f ? f->asFloat() : 0.0;
}

QString paddedMoney(double value) { return PadLeftTrim(FormatMoney(value), 10); }

}  // namespace

QStringList clientHeaderStatement(const ClientHeaderOptions& o) {
    // When a comment is given it follows SELECT directly: "SELECT <comment> NOTA_ENTRADA...".
    const QString select =
        o.comment.isEmpty() ? QStringLiteral("SELECT") : QStringLiteral("SELECT ") + o.comment;
    // Each recipient line ends in a comma so the list can go on. With propertyParameters the
    // column expression is dropped and a named parameter of the alias takes its place, e.g.
    // "CAST(:BAIRRO_CLIENTE AS varchar) BAIRRO_CLIENTE,".
    auto recipient = [&](const char* column, const char* name) {
        // A parameter in a select list has no type of its own: it is text.
        if (o.propertyParameters)
            return QStringLiteral("CAST(:%1 AS varchar) %1,").arg(QLatin1String(name));
        // Otherwise the expression and alias are joined, e.g. "CLIENTE.BAIRRO BAIRRO_CLIENTE,".
        return QString::fromLatin1(column) + QLatin1Char(' ') + QLatin1String(name) +
               QLatin1Char(',');
    };
    QStringList s;
    // Only this first line carries SELECT, and the IPI line is the only select item without a
    // trailing comma. TIPO_FRETE is the constant '2'. For a client whose UF is 'EX', the
    // registration, postcode and state come back null.
    s << select + QStringLiteral(" NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,")
      << QStringLiteral("NOTA_ENTRADA.NOTA_ENTRADA,")
      << QStringLiteral("NOTA_ENTRADA.CODIGO_FORNECEDOR,")
      << QStringLiteral("NOTA_ENTRADA.CODIGO_EMPRESA,") << QStringLiteral("NOTA_ENTRADA.ESPECIE,")
      << QStringLiteral("NOTA_ENTRADA.SERIE,") << QStringLiteral("NOTA_ENTRADA.DATA_ENTRADA,")
      << QStringLiteral("NOTA_ENTRADA.DATA_EMISSAO,")
      << QStringLiteral("NOTA_ENTRADA.TOTAL_PRODUTOS,")
      << QStringLiteral("NOTA_ENTRADA.VALOR_TOTAL,")
      << QStringLiteral("NOTA_ENTRADA.OBSERVACOES observacoes_corpo,")
      << QStringLiteral("NOTA_ENTRADA.DESCONTOS DESCONTO,") << QStringLiteral("NOTA_ENTRADA.FRETE,")
      << QStringLiteral("NOTA_ENTRADA.DESPESAS_ACESSORIAS,")
      << QStringLiteral("NOTA_ENTRADA.USO_INTERNO,")
      << QStringLiteral(
             "COALESCE(TRANSPORTADORA.RAZAO_SOCIAL, 'O Mesmo') RAZAO_SOCIAL_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.UF UF_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.CGC CGC_TRANSPORTADORA,")
      // Oracle's || keeps the text when a part is null; concat() does the same.
      << QStringLiteral(
             "CONCAT(TRANSPORTADORA.ENDERECO, ' ', TRANSPORTADORA.NUMERO) ENDERECO_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA,")
      << QStringLiteral("TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,")
      << (o.kestranoNames
              ? QStringLiteral("TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,")
              : QStringLiteral("TRANSPORTADORA.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,"))
      << QStringLiteral(
             "(select sum(quantidade_und) from quelt_mat.item_entrada where "
             "sequencial_nota_entrada "
             "= nota_entrada.sequencial_nota_entrada ) QUANTIDADE_VOLUMES,")
      << QStringLiteral("NOTA_ENTRADA.ESPECIE_VOLUMES,") << QStringLiteral("NOTA_ENTRADA.SITUACAO,")
      << QStringLiteral("'2' TIPO_FRETE,") << QStringLiteral("NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO,")
      << QStringLiteral("NOTA_ENTRADA.PESO_BRUTO,") << QStringLiteral("NOTA_ENTRADA.PESO_LIQUIDO,")
      << QStringLiteral("CLIENTE.CODIGO_CLIENTE,")
      << QStringLiteral("CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,")
      << QStringLiteral("CLIENTE.NOME_FANTAZIA,")
      << recipient("CONCAT(CLIENTE.ENDERECO, ' ', CLIENTE.NUMERO)", "ENDERECO_CLIENTE")
      << recipient("CLIENTE.BAIRRO", "BAIRRO_CLIENTE")
      << recipient("CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.INSCRICAO_ESTADUAL END",
                   o.kestranoNames ? "INSCRICAO_ESTADUAL_CLIENTE" : "IE_CLIENTE")
      << recipient("CLIENTE.CIDADE", "CIDADE_CLIENTE")
      << recipient("CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.CEP END", "CEP_CLIENTE")
      << recipient("CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.UF END", "UF_CLIENTE");
    // CNPJ_PROPRIEDADE exists only as a parameter. With propertyParameters off it is left out,
    // since recipient("") would produce a line with an alias and no expression.
    if (o.propertyParameters) s << recipient("", "CNPJ_PROPRIEDADE");
    // The client row comes from the :CODIGO_CLIENTE parameter, not from the note. The carrier is
    // the note's own, or the one given by :TRANSPORTADORA when the note has none; as this is an
    // inner join, a note matching neither returns no row.
    s << QStringLiteral("CLIENTE.CGC    CGC_CLIENTE,")
      << QStringLiteral("CLIENTE.FONE FONE_CLIENTE,") << QStringLiteral("CLIENTE.FAX FAX_CLIENTE,")
      << QStringLiteral("CLIENTE.TIPO_PESSOA,")
      << QStringLiteral("NOTA_ENTRADA.OBSERVACOES OBSERVACAO_NOTA,")
      << QStringLiteral(
             "QUELT_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
             "CODIGO_NATUREZA_OPERACAO,")
      << QStringLiteral("NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,")
      << QStringLiteral(
             "QUELT_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,")
      << QStringLiteral("QUELT_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,")
      << (o.kestranoNames
              ? QStringLiteral(
                    "QUELT_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,")
              : QStringLiteral(
                    "QUELT_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_ICMS,"))
      << (o.kestranoNames
              ? QStringLiteral(
                    "QUELT_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI")
              : QStringLiteral(
                    "QUELT_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_IPI"))
      << QStringLiteral("FROM QUELT_MAT.NOTA_ENTRADA")
      << QStringLiteral("JOIN QUELT_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE =  :CODIGO_CLIENTE")
      << QStringLiteral(
             "LEFT JOIN QUELT_MAT.NATUREZA_OPERACAO ON NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO "
             "= QUELT_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)")
      << QStringLiteral(
             "JOIN QUELT_VEN.TRANSPORTADORA ON ( (NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA = "
             "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA) OR")
      << QStringLiteral(
             "( (NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA IS NULL) and "
             "(TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA) )")
      << QStringLiteral(")")
      << QStringLiteral("WHERE NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada");
    return s;
}

// The form's std::string text is read as UTF-8.
QString formText(const HostNoteForm& form, const char* column) {
    return QString::fromStdString(form.FieldText(column));
}

// Null form fields become null QVariants, so the parameters bind as SQL null. With withCarrier off
// the carrier is always null, so only a note's own carrier can match.
NotePrintJob::Values clientHeaderValues(const HostNoteForm& form, bool withCarrier) {
    auto value = [&](const char* column) {
        return form.FieldIsNull(column) ? QVariant() : QVariant(form.FieldFloat(column));
    };
    return {{QStringLiteral("CODIGO_CLIENTE"), value("codigo_cliente")},
            {QStringLiteral("TRANSPORTADORA"),
             withCarrier ? value("sequencial_transportadora") : QVariant()}};
}

NoteTexts clientNoteTexts(const db::Query& h) {
    NoteTexts t;
    // This route always prints "XX" as the mark.
    t[NoteField::Mark] = QStringLiteral("XX");
    t[NoteField::Number] = FormatNoteNumber(numberOf(h, "NOTA_ENTRADA"));
    // The operation's description is cut to its first 40 characters.
    t[NoteField::Operation] = textOf(h, {"DESCRICAO_NATUREZA_OPERACAO"}).left(40);
    t[NoteField::OperationCode] = textOf(h, {"CODIGO_NATUREZA_OPERACAO"});
    t[NoteField::Name] = textOf(h, {"RAZAO_SOCIAL_CLIENTE"});
    t[NoteField::TaxNumber] = FormatCnpjCpf(textOf(h, {"CGC_CLIENTE"}));
    t[NoteField::IssueDate] = textOf(h, {"DATA_EMISSAO"});
    t[NoteField::Address] = textOf(h, {"ENDERECO_CLIENTE"});
    t[NoteField::District] = textOf(h, {"BAIRRO_CLIENTE"});
    t[NoteField::Postcode] = textOf(h, {"CEP_CLIENTE"});
    t[NoteField::ReceiptDate] = textOf(h, {"DATA_ENTRADA"});
    t[NoteField::City] = textOf(h, {"CIDADE_CLIENTE"});
    t[NoteField::Phone] = textOf(h, {"FONE_CLIENTE"});
    t[NoteField::State] = textOf(h, {"UF_CLIENTE"});
    // IE_CLIENTE or INSCRICAO_ESTADUAL_CLIENTE, whichever alias kestranoNames chose.
    t[NoteField::Registration] = textOf(h, {"IE_CLIENTE", "INSCRICAO_ESTADUAL_CLIENTE"});

    t[NoteField::TaxBase] = FormatMoney(numberOf(h, "BASE_ICMS"));
    // findField picks the spelling, because numberOf would quietly read a missing column as 0.
    // VALOR_ICMS is used when present, else IMPOSTO_ICMS.
    t[NoteField::Tax] =
        FormatMoney(h.findField(QStringLiteral("VALOR_ICMS")) ? numberOf(h, "VALOR_ICMS")
                                                              : numberOf(h, "IMPOSTO_ICMS"));
    t[NoteField::Zero] = QStringLiteral("0,00");
    // The goods and note totals and the weights go through paddedMoney, while tax base, tax,
    // freight and IPI keep FormatMoney's own width.
    t[NoteField::GoodsTotal] = paddedMoney(numberOf(h, "TOTAL_PRODUTOS"));
    t[NoteField::Freight] = FormatMoney(numberOf(h, "FRETE"));
    t[NoteField::Ipi] =
        FormatMoney(h.findField(QStringLiteral("VALOR_IPI")) ? numberOf(h, "VALOR_IPI")
                                                             : numberOf(h, "VALOR_TOTAL_IPI"));
    t[NoteField::NoteTotal] = paddedMoney(numberOf(h, "VALOR_TOTAL"));

    t[NoteField::Carrier] = textOf(h, {"RAZAO_SOCIAL_TRANSPORTADORA"});
    t[NoteField::FreightType] = textOf(h, {"TIPO_FRETE"});
    t[NoteField::CarrierTaxNumber] = FormatCnpjCpf(textOf(h, {"CGC_TRANSPORTADORA"}));
    t[NoteField::CarrierAddress] = textOf(h, {"ENDERECO_TRANSPORTADORA"});
    t[NoteField::CarrierCity] = textOf(h, {"CIDADE_TRANSPORTADORA"});
    t[NoteField::CarrierState] = textOf(h, {"UF_TRANSPORTADORA"});
    t[NoteField::CarrierRegistration] =
        textOf(h, {"IE_TRANSPORTADORA", "INSCRICAO_ESTADUAL_TRANSP"});

    QString volumes = textOf(h, {"QUANTIDADE_VOLUMES"});
    // The volume sum arrives as text, and replace changes it in place so its point becomes a
    // comma: "12.5" becomes "12,5".
    t[NoteField::Volumes] = volumes.replace(QLatin1Char('.'), QLatin1Char(','));
    t[NoteField::Kind] = textOf(h, {"ESPECIE_VOLUMES"});
    t[NoteField::GrossWeight] = paddedMoney(numberOf(h, "PESO_BRUTO"));
    t[NoteField::NetWeight] = paddedMoney(numberOf(h, "PESO_LIQUIDO"));
    return t;
}

QString clientRemarks(const db::Query& header) {
    // Both aliases select the same NOTA_ENTRADA.OBSERVACOES column; the first one the row has is
    // used.
    return textOf(header, {"OBSERVACOES_CORPO", "OBSERVACAO_NOTA"});
}

}  // namespace trevalto::printing

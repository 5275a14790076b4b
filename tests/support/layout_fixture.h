// More of a goods-receipt note for the layouts that read beyond the note_fixture.h note: the
// supplier record, the client record's own columns, the items' kinds, tax situations, sales
// product classifications and IPI rates, their stock ledger rows, the service tax, a rural
// property and the company's note sequence.  Header-only, so the benchmarks can use it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "support/note_fixture.h"

namespace trevalto::test {

struct ItemExtra {
    QString kind = QStringLiteral("M");  // TIPO_MATERIAL: 'M' goods, 'S' a service
    QString taxSituation = {};           // CODIGO_SITUACAO_TRIBUTARIA
    QString classification = {};         // the sales product's CODIGO_CLASSIFICACAO
    double ipiRate = 0;                  // ALIQUOTA_IPI in percent
};

struct RuralProperty {
    double id = 0;  // 0: none
    QString address = QStringLiteral("Fazenda Três Marias - Rodovia MS-162 km 18");
    QString district;  // empty: none
    QString stateRegistration;
    QString producerRegistration = QStringLiteral("28.999.111-0");
    QString cnpj = QStringLiteral("11222333000181");
    QString city;  // empty: none
    QString postcode = QStringLiteral("79990-000");
    QString state;  // empty: none
};

struct NoteExtras {
    // The note's supplier record (the supplier route), on the note's entity.
    bool supplier = true;
    // By item index; items beyond the list take the defaults.
    std::vector<ItemExtra> items = {};
    // A stock ledger row per item, named by the item, with this document.
    bool ledger = true;
    QString ledgerDocument = QStringLiteral("PENDENTE");
    // The service tax of the note (none when negative).
    double serviceTax = -1;
    RuralProperty property = {};
    // The company's last note number (left as it is when negative).
    double sequence = -1;
    // Leaves the note numbered (USO_INTERNO 'I').
    bool numbered = false;
};

namespace detail {
inline QString digitsOnly(const QString& text) {
    QString d;
    for (QChar c : text)
        if (c.isDigit()) d += c;
    return d;
}
}  // namespace detail

// Creates the note with its extras (replacing a note of the same key).
inline QString layoutNoteSql(const NoteSpec& n, const NoteExtras& x) {
    using namespace detail;
    const QString key = QString::number(qint64(n.key));
    const qint64 base = qint64(n.key) * 1000;
    QStringList s;
    // What refers to the entity and the materials goes first, so the note can be replaced.
    s << QStringLiteral("DELETE FROM quelt_mat.nota_entrada WHERE sequencial_nota_entrada = %1;")
             .arg(key);
    s << QStringLiteral("DELETE FROM quelt_mat.fornecedor WHERE codigo_fornecedor = %1;").arg(key);
    s << QStringLiteral("DELETE FROM quelt_pec.propriedade_rural WHERE id_entidade = %1;").arg(key);
    s << QStringLiteral(
             "DELETE FROM quelt_mat.conta_corrente_estoque WHERE sequencial_material BETWEEN %1 "
             "AND %2;")
             .arg(base)
             .arg(base + 999);
    s << QStringLiteral("DELETE FROM quelt_ven.produto WHERE codigo_material BETWEEN %1 AND %2;")
             .arg(base)
             .arg(base + 999);
    s << noteSql(n);
    s << QStringLiteral(
             "UPDATE quelt_fin.cliente SET razao_social = %2, cgc = %3, endereco = %4, numero = "
             "%5, bairro = %6, inscricao_estadual = %7, cidade = %8, cep = %9, uf = %10, fone = "
             "%11, tipo_pessoa = %12 WHERE codigo_cliente = %1;")
             .arg(key, orNull(n.name), orNull(digitsOnly(n.cpfCnpj)), orNull(n.address),
                  orNull(n.addressNumber), orNull(n.district), orNull(n.registration),
                  orNull(n.city), orNull(n.postcode))
             .arg(orNull(n.state), orNull(n.phone),
                  literal(digitsOnly(n.cpfCnpj).size() > 11 ? QStringLiteral("J")
                                                            : QStringLiteral("F")));
    if (x.supplier) {
        s << QStringLiteral(
                 "INSERT INTO quelt_mat.fornecedor (codigo_fornecedor, id_entidade) VALUES (%1, "
                 "%1);")
                 .arg(key);
        s << QStringLiteral(
                 "UPDATE quelt_mat.nota_entrada SET codigo_fornecedor = %1 WHERE "
                 "sequencial_nota_entrada = %1;")
                 .arg(key);
    }
    for (size_t i = 0; i < n.items.size(); ++i) {
        const ItemExtra e = i < x.items.size() ? x.items[i] : ItemExtra{};
        const QString material = QString::number(base + qint64(i) + 1);
        s << QStringLiteral(
                 "UPDATE quelt_mat.material SET tipo_material = %2, id_classificacao_fiscal = NULL "
                 "WHERE codigo_material = %1;")
                 .arg(material, literal(e.kind));
        s << QStringLiteral(
                 "UPDATE quelt_mat.item_entrada SET codigo_situacao_tributaria = %3, aliquota_ipi "
                 "= %4, sequencial_material = %2 WHERE sequencial_nota_entrada = %1 AND "
                 "codigo_material = %2;")
                 .arg(key, material, orNull(e.taxSituation), number(e.ipiRate));
        if (!e.classification.isEmpty()) {
            s << QStringLiteral(
                     "INSERT INTO quelt_fis.classificacao_fiscal (id_classificacao_fiscal, "
                     "codigo_ncm, codigo_classificacao) VALUES (%1, '02013000', %2) ON CONFLICT "
                     "(id_classificacao_fiscal) DO UPDATE SET codigo_classificacao = "
                     "EXCLUDED.codigo_classificacao;")
                     .arg(material, literal(e.classification));
            s << QStringLiteral(
                     "INSERT INTO quelt_ven.produto (codigo_material, id_classificacao_fiscal) "
                     "VALUES (%1, %1);")
                     .arg(material);
        }
        if (x.ledger) {
            s << QStringLiteral(
                     "INSERT INTO quelt_mat.conta_corrente_estoque (sequencial_material, "
                     "codigo_empresa, codigo_material, data_movimento, tipo_movimento, "
                     "quantidade, valor, documento) VALUES (%1, %2, %1, %3, 'E', %4, %5, %6);")
                     .arg(material, QString::number(n.company), literal(n.received),
                          number(n.items[i].quantity), number(n.items[i].total),
                          orNull(x.ledgerDocument));
        }
    }
    if (x.serviceTax >= 0) {
        s << QStringLiteral(
                 "INSERT INTO quelt_mat.tributacao_entrada (sequencial_nota_entrada, "
                 "codigo_tipo_imposto, imposto_creditado) VALUES (%1, 11, %2);")
                 .arg(key, number(x.serviceTax));
    }
    if (x.property.id > 0) {
        const RuralProperty& p = x.property;
        s << QStringLiteral(
                 "INSERT INTO quelt_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
                 "descricao, endereco, bairro, inscricao_estadual, inscricao_produtor, cnpj, "
                 "cidade, cep, uf) VALUES (%1, %2, 'Propriedade', %3, %4, %5, %6, %7, %8, %9, %10) "
                 "ON CONFLICT (id_propriedade_rural) DO UPDATE SET endereco = EXCLUDED.endereco, "
                 "bairro = EXCLUDED.bairro, inscricao_estadual = EXCLUDED.inscricao_estadual, "
                 "inscricao_produtor = EXCLUDED.inscricao_produtor, cnpj = EXCLUDED.cnpj, cidade = "
                 "EXCLUDED.cidade, cep = EXCLUDED.cep, uf = EXCLUDED.uf;")
                 .arg(number(p.id), key, orNull(p.address), orNull(p.district),
                      orNull(p.stateRegistration), orNull(p.producerRegistration), orNull(p.cnpj),
                      orNull(p.city), orNull(p.postcode))
                 .arg(orNull(p.state));
    }
    if (x.sequence >= 0) {
        s << QStringLiteral(
                 "INSERT INTO quelt_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) "
                 "VALUES (%1, %2) ON CONFLICT (codigo_empresa) DO UPDATE SET sequencia_nota = "
                 "EXCLUDED.sequencia_nota;")
                 .arg(QString::number(n.company), number(x.sequence));
    }
    if (x.numbered) {
        s << QStringLiteral(
                 "UPDATE quelt_mat.nota_entrada SET uso_interno = 'I' WHERE "
                 "sequencial_nota_entrada = %1;")
                 .arg(key);
    }
    return s.join(QLatin1Char('\n'));
}

}  // namespace trevalto::test

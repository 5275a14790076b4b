// Goods-receipt notes for tests and benchmarks: the SQL that creates a note with its parties,
// items and instalments in a database migrated from db/erp.  Header-only, so the benchmarks can
// use it without the test support library.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace trevalto::test {

struct ItemSpec {
    QString material;  // the material's name (items are printed in the order of these names)
    double quantity = 1;
    double unitValue = 1;
    double total = 1;
    double rate = 0;  // ICMS rate in percent
    QString unit = QStringLiteral("UN");
    QString details;           // printed in place of the material's name when set
    QString taxSituation{};    // CODIGO_SITUACAO_TRIBUTARIA
    QString classification{};  // the material's tax classification (CODIGO_CLASSIFICACAO)
};

struct InstalmentSpec {
    QString number;
    QString due;  // YYYY-MM-DD
    double value = 0;
    QString kind = QStringLiteral("TIT");
};

struct NoteSpec {
    double key = 1;  // SEQUENCIAL_NOTA_ENTRADA; also keys the note's own parties and materials
    double number = 4521;
    int company = 1;
    QString operation;  // the note's operation code; empty lets the tax functions derive it

    // The supplier, reached through the note's client record.
    double entityCode = 1021;
    QString name = QStringLiteral("Agropecuária Boa Esperança Ltda");
    QString cpfCnpj = QStringLiteral("12.345.678/0001-95");
    QString registration = QStringLiteral("28.345.123-4");
    QString address = QStringLiteral("Rua Antônio Maria Coelho");
    QString addressNumber = QStringLiteral("1840");
    QString district = QStringLiteral("Centro");
    QString city = QStringLiteral("Campo Grande");
    QString postcode = QStringLiteral("79002-220");
    QString phone = QStringLiteral("(67) 3325-1100");
    QString state = QStringLiteral("MS");

    // Carrier: 0 none, 1 "Transportes Rodoviários Pantanal Ltda", 2 "PROPRIO".
    int carrier = 1;
    QString plate;  // the note's own plate

    QString issued = QStringLiteral("2024-03-04");
    QString received = QStringLiteral("2024-03-06");
    double freight = 0;
    QString remarks;
    QString packages = QStringLiteral("VOLUMES");
    double grossWeight = 0;
    double netWeight = 0;
    // Goods total and note total; negative: the sum of the items (plus freight).
    double goodsTotal = -1;
    double noteTotal = -1;

    std::vector<ItemSpec> items;
    std::vector<InstalmentSpec> instalments;
};

namespace detail {

inline QString literal(const QString& text) {
    if (text.isNull()) return QStringLiteral("NULL");
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

inline QString number(double value) { return QString::number(value, 'f', 4); }

inline QString orNull(const QString& text) {
    return text.isEmpty() ? QStringLiteral("NULL") : literal(text);
}

}  // namespace detail

// Reference rows every note needs: companies 1 to 5, note categories, the carriers.
inline QString noteReferenceSql() {
    return QStringLiteral(
        "INSERT INTO quelt_fis.empresa (codigo_empresa, razao_social, uf) VALUES "
        "(1, 'Frigorífico Quenvar Ltda', 'MS'), (2, 'Quenvar Alimentos Filial Sul', 'SC'), "
        "(3, 'Nerivol Carnes e Derivados S/A', 'TO'), (4, 'Sorelo Indústria de Alimentos Ltda', "
        "'GO'), (5, 'Valonde Frigoríficos Reunidos S/A', 'SP') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao) "
        "VALUES (1, 'Compra de matéria-prima e insumos de produção') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_ven.transportadora (sequencial_transportadora, razao_social, cgc, "
        "inscricao_estadual, endereco, numero, bairro, cidade, uf, placa_veiculo) VALUES "
        "(1, 'Transportes Rodoviários Pantanal Ltda', '98765432000110', '28.765.432-1', "
        "'Avenida Ernesto Geisel', '3500', 'Centro', 'Campo Grande', 'MS', 'HQR-4F21'), "
        "(2, 'PROPRIO', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL) ON CONFLICT DO NOTHING;");
}

// Creates the note (replacing a note of the same key).
inline QString noteSql(const NoteSpec& n) {
    using namespace detail;
    const QString key = QString::number(qint64(n.key));
    double goods = 0;
    for (const ItemSpec& i : n.items) goods += i.total;
    if (n.goodsTotal >= 0) goods = n.goodsTotal;
    const double total = n.noteTotal >= 0 ? n.noteTotal : goods + n.freight;

    QStringList s;
    s << noteReferenceSql();
    s << QStringLiteral("DELETE FROM quelt_mat.nota_entrada WHERE sequencial_nota_entrada = %1;")
             .arg(key);
    s << QStringLiteral("DELETE FROM quelt_fin.cliente WHERE codigo_cliente = %1;").arg(key);
    // a supplier record a test gave the note's entity
    s << QStringLiteral("DELETE FROM quelt_mat.fornecedor WHERE codigo_fornecedor = %1;").arg(key);
    s << QStringLiteral("DELETE FROM quelt_ven.entidade WHERE id_entidade = %1;").arg(key);
    s << QStringLiteral(
             "INSERT INTO quelt_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, "
             "cpf_cnpj, rg_inscricao, endereco, numero, bairro, cidade, cep, fone, uf) VALUES "
             "(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13);")
             .arg(key, number(n.entityCode), orNull(n.name),
                  literal(n.cpfCnpj.size() > 14 ? QStringLiteral("J") : QStringLiteral("F")),
                  orNull(n.cpfCnpj), orNull(n.registration), orNull(n.address),
                  orNull(n.addressNumber), orNull(n.district))
             .arg(orNull(n.city), orNull(n.postcode), orNull(n.phone), orNull(n.state));
    s << QStringLiteral(
             "INSERT INTO quelt_fin.cliente (codigo_cliente, id_entidade) VALUES (%1, %1);")
             .arg(key);
    s << QStringLiteral(
             "INSERT INTO quelt_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, "
             "codigo_empresa, codigo_cliente, sequencial_categoria_entrada, "
             "sequencial_transportadora, codigo_natureza_operacao, especie, serie, data_emissao, "
             "data_entrada, total_produtos, valor_total, frete, descontos, despesas_acessorias, "
             "observacoes, placa_veiculo, especie_volumes, peso_bruto, peso_liquido) VALUES "
             "(%1, %2, %3, %1, 1, %4, %5, 'NF', '1', %6, %7, %8, %9, %10, 0, 0, %11, %12, %13, "
             "%14, "
             "%15);")
             .arg(key, number(n.number), QString::number(n.company),
                  n.carrier ? QString::number(n.carrier) : QStringLiteral("NULL"),
                  orNull(n.operation), literal(n.issued), literal(n.received), number(goods),
                  number(total))
             .arg(number(n.freight), orNull(n.remarks), orNull(n.plate), orNull(n.packages),
                  number(n.grossWeight), number(n.netWeight));
    int index = 0;
    for (const ItemSpec& i : n.items) {
        const QString material = QString::number(qint64(n.key) * 1000 + ++index);
        s << QStringLiteral(
                 "INSERT INTO quelt_mat.material (codigo_material, nome) VALUES (%1, %2) "
                 "ON CONFLICT (codigo_material) DO UPDATE SET nome = EXCLUDED.nome;")
                 .arg(material, literal(i.material));
        if (!i.classification.isEmpty()) {
            s << QStringLiteral(
                     "INSERT INTO quelt_fis.classificacao_fiscal (id_classificacao_fiscal, "
                     "codigo_classificacao) VALUES (%1, %2) ON CONFLICT (id_classificacao_fiscal) "
                     "DO UPDATE SET codigo_classificacao = EXCLUDED.codigo_classificacao;"
                     "UPDATE quelt_mat.material SET id_classificacao_fiscal = %1 WHERE "
                     "codigo_material = %1;")
                     .arg(material, literal(i.classification));
        }
        s << QStringLiteral(
                 "INSERT INTO quelt_mat.item_entrada (sequencial_nota_entrada, codigo_material, "
                 "quantidade_und, unidade_entrada, valor_unitario, valor_unitario_item, "
                 "valor_total, detalhes, icms, codigo_situacao_tributaria) VALUES (%1, %2, %3, %4, "
                 "%5, %5, %6, %7, %8, %9);")
                 .arg(key, material, number(i.quantity), orNull(i.unit), number(i.unitValue),
                      number(i.total), orNull(i.details), number(i.rate), orNull(i.taxSituation));
    }
    for (const InstalmentSpec& t : n.instalments) {
        s << QStringLiteral(
                 "INSERT INTO quelt_fin.titulo_pagar (sequencial_nota_entrada, "
                 "sequencial_especie_titulo, numero_titulo, data_vencimento, valor) SELECT %1, "
                 "sequencial_especie_titulo, %2, %3, %4 FROM quelt_fin.especie_titulo WHERE "
                 "codigo_especie = %5;")
                 .arg(key, literal(t.number), literal(t.due), number(t.value), literal(t.kind));
    }
    return s.join(QLatin1Char('\n'));
}

// A note of `count` items named so that they print in the order of their numbers, with totals
// 1.00, 2.00, ... so that the carried totals are easy to follow.
inline std::vector<ItemSpec> numberedItems(int count) {
    std::vector<ItemSpec> items;
    for (int i = 1; i <= count; ++i) {
        ItemSpec it;
        it.material = QStringLiteral("ITEM %1").arg(i, 4, 10, QLatin1Char('0'));
        it.quantity = 1;
        it.unitValue = i;
        it.total = i;
        it.rate = 12;
        items.push_back(it);
    }
    return items;
}

}  // namespace trevalto::test

#include "supplies/PesquisaSuprimentos.h"

#include <QtGlobal>

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Sql.h"

namespace trevalto::supplies {

namespace {

// The field-list entries are translated in the browse's context (written out at each entry:
// lupdate reads no macro).

const std::vector<CampoPesquisa> kMateriais{
    {"CODIGO_MATERIAL", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Código Material"),
     "m.codigo_material", TipoColuna::Numero},
    {"NOME", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Material"), "m.nome",
     TipoColuna::Texto},
    {"CODIGO_FAMILIA", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Código Familia"),
     "m.codigo_familia", TipoColuna::Numero},
    {"FAMILIA", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Familia"), "m.familia",
     TipoColuna::Texto},
    {"CODIGO_GRUPO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Código Grupo"),
     "m.codigo_grupo", TipoColuna::Numero},
    {"GRUPO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Grupo"), "m.grupo",
     TipoColuna::Texto},
    {"CODIGO_NCM", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "NCM"), "m.codigo_ncm",
     TipoColuna::Texto},
    {"NOME_ALMOXARIFADO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Almoxarifado"),
     "m.nome_almoxarifado", TipoColuna::Texto},
    {"DESCRICAO_MARCA", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Marca"),
     "m.descricao_marca", TipoColuna::Texto},
    {"UNIDADE_MEDIDA", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Unidade Medida"),
     "m.unidade_medida", TipoColuna::Texto},
    {"XYZ", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "XYZ"), "m.XYZ",
     TipoColuna::Texto},
    {"CODIGO_CLASSIFICACAO_FISCAL",
     QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Classificacao Fiscal"),
     "m.codigo_classificacao_fiscal", TipoColuna::Texto},
    {"DATA_CRIACAO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Data Criação"),
     "m.data_criacao", TipoColuna::DataHora},
    {"USUARIO_CRIACAO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Usuário Criação"),
     "m.usuario_criacao", TipoColuna::Texto},
    {"DATA_ALTERACAO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Data Alteração"),
     "m.data_alteracao", TipoColuna::DataHora},
    {"USUARIO_ALTERACAO",
     QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Usuário Alteração"),
     "m.usuario_alteracao", TipoColuna::Texto},
};

const std::vector<CampoPesquisa> kServicos{
    {"CODIGO_MATERIAL", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Código Serviço"),
     "m.codigo_material", TipoColuna::Numero},
    {"NOME", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Serviço"), "m.nome",
     TipoColuna::Texto},
    {"CODIGO_FAMILIA", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Código Familia"),
     "m.codigo_familia", TipoColuna::Numero},
    {"FAMILIA", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Familia"), "m.familia",
     TipoColuna::Texto},
    {"CODIGO_GRUPO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Código Grupo"),
     "m.codigo_grupo", TipoColuna::Numero},
    {"GRUPO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Grupo"), "m.grupo",
     TipoColuna::Texto},
    {"CODIGO_NCM", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "NCM"), "m.codigo_ncm",
     TipoColuna::Texto},
};

// The value of a LIKE pattern taken literally.
QString semCuringas(QString v) {
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    v.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return v;
}

// The column as the LIKE operators compare it: as the user reads it (numbers as their digits,
// dates as "10/01/2024 08:30:00").
QString colunaComoTexto(const CampoPesquisa& campo) {
    const QString c = QString::fromLatin1(campo.coluna);
    switch (campo.tipo) {
        case TipoColuna::Numero:
            return db::typedDateText(c, db::FieldType::Float);
        case TipoColuna::DataHora:
            return db::typedDateText(c, db::FieldType::DateTime);
        case TipoColuna::Texto:
            break;
    }
    return c;
}

// The value as the comparison operators compare it with the column.
QString valorComparado(const CampoPesquisa& campo) {
    const QString p = QLatin1Char(':') + QLatin1String(kParametroValor);
    if (campo.tipo == TipoColuna::DataHora)
        return QStringLiteral("CAST(to_timestamp(%1, 'DD/MM/YYYY HH24:MI:SS') AS timestamp)")
            .arg(p);
    return p;
}

}  // namespace

const std::vector<CampoPesquisa>& CamposPesquisa(const QString& tipoMaterial) {
    return tipoMaterial == QLatin1String("M") ? kMateriais : kServicos;
}

const CampoPesquisa& NomeCampo(const QString& chave, const QString& tipoMaterial) {
    const std::vector<CampoPesquisa>& campos = CamposPesquisa(tipoMaterial);
    for (const CampoPesquisa& c : campos)
        if (chave == QLatin1String(c.chave)) return c;
    return tipoMaterial == QLatin1String("M") ? campos.back() : campos[5];
}

QString TextoOperador(Operador op) {
    static const char* const textos[kOperadores] = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                                    "<=",       ">",        ">=",         "<>"};
    return QString::fromLatin1(textos[int(op)]);
}

QString FormaDePesquisa(const QString& expressao) {
    return QStringLiteral("quelt.texto_pesquisa(") + expressao + QLatin1Char(')');
}

Condicao Predicado(const CampoPesquisa& campo, Operador op, const QString& digitado) {
    const QString valor = digitado.toUpper().trimmed();
    const QString p = QLatin1Char(':') + QLatin1String(kParametroValor);
    // A text column and the pattern both in the form the index on the name holds: the same
    // words match whatever their accents and letter case. Numbers and dates have neither.
    const QString like = campo.tipo == TipoColuna::Texto
                             ? FormaDePesquisa(colunaComoTexto(campo)) +
                                   QStringLiteral(" LIKE ") + FormaDePesquisa(p)
                             : colunaComoTexto(campo) + QStringLiteral(" LIKE ") + p;
    switch (op) {
        case Operador::Contendo:
            return {like, QLatin1Char('%') + semCuringas(valor) + QLatin1Char('%')};
        case Operador::Iniciado:
            return {like, semCuringas(valor) + QLatin1Char('%')};
        case Operador::Finalizado:
            return {like, QLatin1Char('%') + semCuringas(valor)};
        default:
            break;
    }
    return {QString::fromLatin1(campo.coluna) + QLatin1Char(' ') + TextoOperador(op) +
                QLatin1Char(' ') + valorComparado(campo),
            valor.isEmpty() ? QVariant() : QVariant(valor)};
}

bool ValorPesquisavel(db::Database& base, const CampoPesquisa& campo, Operador op,
                      const QString& digitado) {
    if (campo.tipo == TipoColuna::Texto || op == Operador::Contendo || op == Operador::Iniciado ||
        op == Operador::Finalizado)
        return true;
    const Condicao condicao = Predicado(campo, op, digitado);
    if (condicao.valor.isNull()) return true;
    // The value converted as the comparison converts it, by the database itself.
    db::Query q(base);
    q.setSql(QStringLiteral("SELECT ") + (campo.tipo == TipoColuna::Numero
                                              ? QStringLiteral("CAST(:%1 AS numeric)")
                                                    .arg(QLatin1String(kParametroValor))
                                              : valorComparado(campo)));
    q.paramByName(QLatin1String(kParametroValor)).setValue(condicao.valor);
    try {
        q.openInSavepoint();
    } catch (const db::DatabaseError& e) {
        // class 22: the value is no number or no date
        if (e.sqlState().startsWith(QLatin1String("22"))) return false;
        throw;
    }
    return true;
}

QString AcrescentaCondicao(const QString& sql, const QString& condicao) {
    const QString linha = QStringLiteral(" AND ") + condicao;
    const int marca = sql.lastIndexOf(QLatin1String(kMarcaOrdem));
    if (marca < 0) return sql + QLatin1Char('\n') + linha;
    QString antes = sql.left(marca);
    while (antes.endsWith(QLatin1Char('\n'))) antes.chop(1);
    return antes + QLatin1Char('\n') + linha + QLatin1Char('\n') + sql.mid(marca);
}

namespace {
const QLatin1String kCabeca("SELECT TMP.* FROM (\n");
const QLatin1String kCauda("\n) TMP LIMIT (:PAGINA_INDEX * 100)");
}  // namespace

QString EmbrulhaPaginas(const QString& sql) {
    if (sql.startsWith(kCabeca) && sql.endsWith(kCauda)) return sql;
    return kCabeca + sql + kCauda;
}

QString DesembrulhaPaginas(const QString& sql) {
    if (!sql.startsWith(kCabeca) || !sql.endsWith(kCauda)) return sql;
    return sql.mid(kCabeca.size(), sql.size() - kCabeca.size() - kCauda.size());
}

}  // namespace trevalto::supplies

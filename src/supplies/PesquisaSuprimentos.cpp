/*
 * Builds the SQL pieces of the supply browse's search, sort, paging and count from a listing
 * statement whose sort follows a marker line (kMarcaOrdem). A search turns a field, an operator
 * and typed text into a condition plus one bound value (Predicado); ValorPesquisavel can first
 * have the database check that value, and AcrescentaCondicao inserts the condition just before the
 * marker. Sorting replaces whatever follows the marker (TrocaOrdem), and CondicoesSeguintes gives
 * the conditions for the rows after the last one loaded in that same order. SqlPaginaSeguinte and
 * SqlContagem build the next-page and count statements from the listing. EmbrulhaPaginas and
 * DesembrulhaPaginas add and strip a row limit driven by :PAGINA_INDEX, each leaving a statement
 * that is already in the target form as it is.
 */
#include "supplies/PesquisaSuprimentos.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QtGlobal>
#include <cmath>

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

// A service is searched by its own code and name, then by the family, group and NCM of the
// materials' list (its third to seventh entries).
const std::vector<CampoPesquisa> kServicos = [] {
    std::vector<CampoPesquisa> v{
        {"CODIGO_MATERIAL",
         QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Código Serviço"),
         "m.codigo_material", TipoColuna::Numero},
        {"NOME", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Serviço"), "m.nome",
         TipoColuna::Texto},
    };
    // Copies entries 2 to 6 (CODIGO_FAMILIA to CODIGO_NCM), giving seven entries in all;
    // kMateriais is defined above in this same file, so it is already built when this runs.
    v.insert(v.end(), kMateriais.begin() + 2, kMateriais.begin() + 7);
    return v;
}();

// The value of a LIKE pattern taken literally.
QString semCuringas(QString v) {
    // The backslash is doubled first, so the backslashes added for % and _ are not doubled again:
    // "5%_x" becomes "5\%\_x", which LIKE's default backslash escape reads literally.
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
    // A date-time value is parsed by to_timestamp in the DD/MM/YYYY HH24:MI:SS form; other types
    // bind the parameter as it is.
    const QString p = QLatin1Char(':') + QLatin1String(kParametroValor);
    if (campo.tipo == TipoColuna::DataHora)
        return QStringLiteral("CAST(to_timestamp(%1, 'DD/MM/YYYY HH24:MI:SS') AS timestamp)")
            .arg(p);
    return p;
}

}  // namespace

// Only "M" selects materials; any other kind, the empty string included, gets the services' list.
const std::vector<CampoPesquisa>& CamposPesquisa(const QString& tipoMaterial) {
    return tipoMaterial == QLatin1String("M") ? kMateriais : kServicos;
}

const CampoPesquisa& NomeCampo(const QString& chave, const QString& tipoMaterial) {
    const std::vector<CampoPesquisa>& campos = CamposPesquisa(tipoMaterial);
    for (const CampoPesquisa& c : campos)
        if (chave == QLatin1String(c.chave)) return c;
    // An unknown key falls back to the materials' last entry (USUARIO_ALTERACAO) or the services'
    // sixth (GRUPO).
    return tipoMaterial == QLatin1String("M") ? campos.back() : campos[5];
}

QString TextoOperador(Operador op) {
    // Indexed by the operator's value, so the enum's order must match this array: the three word
    // entries name the LIKE operators, and the rest are written into the SQL as they stand.
    static const char* const textos[kOperadores] = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                                    "<=",       ">",        ">=",         "<>"};
    return QString::fromLatin1(textos[int(op)]);
}

QString FormaDePesquisa(const QString& expressao) {
    return QStringLiteral("quelt.texto_pesquisa(") + expressao + QLatin1Char(')');
}

Condicao Predicado(const CampoPesquisa& campo, Operador op, const QString& digitado) {
    // The value is upper-cased and trimmed before use, in every branch.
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
            // Example: Contendo with " ab%" gives the pattern "%AB\%%".
            return {like, QLatin1Char('%') + semCuringas(valor) + QLatin1Char('%')};
        case Operador::Iniciado:
            return {like, semCuringas(valor) + QLatin1Char('%')};
        case Operador::Finalizado:
            return {like, QLatin1Char('%') + semCuringas(valor)};
        default:
            break;
    }
    // The comparison operators compare the raw column, not its text form; an empty value binds
    // null, and a comparison with null matches no row.
    return {QString::fromLatin1(campo.coluna) + QLatin1Char(' ') + TextoOperador(op) +
                QLatin1Char(' ') + valorComparado(campo),
            valor.isEmpty() ? QVariant() : QVariant(valor)};
}

bool ValorPesquisavel(db::Database& base, const CampoPesquisa& campo, Operador op,
                      const QString& digitado) {
    // Text columns and the LIKE operators accept any text, so only a number or a date-time under a
    // comparison operator is checked.
    if (campo.tipo == TipoColuna::Texto || op == Operador::Contendo || op == Operador::Iniciado ||
        op == Operador::Finalizado)
        return true;
    const Condicao condicao = Predicado(campo, op, digitado);
    // Empty input binds null and is let through unchecked.
    if (condicao.valor.isNull()) return true;
    // The value converted as the comparison converts it, by the database itself.
    db::Query q(base);
    // The SELECT exists only to make the server convert the value the way the search would; its
    // row is never read.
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
        // Any other error reaches the caller.
        throw;
    }
    return true;
}

QString AcrescentaCondicao(const QString& sql, const QString& condicao) {
    // The condition is joined with AND, so the text before the marker must end where a WHERE
    // condition can be continued.
    const QString linha = QStringLiteral(" AND ") + condicao;
    // The last marker is used, so a marker inside an earlier subquery is not taken.
    const int marca = sql.lastIndexOf(QLatin1String(kMarcaOrdem));
    if (marca < 0) return sql + QLatin1Char('\n') + linha;
    QString antes = sql.left(marca);
    while (antes.endsWith(QLatin1Char('\n'))) antes.chop(1);
    return antes + QLatin1Char('\n') + linha + QLatin1Char('\n') + sql.mid(marca);
}

namespace {
const QLatin1String kCabeca("SELECT TMP.* FROM (\n");
// The page index times 100 rows, counted from the first row: index 3 loads 300 rows.
const QLatin1String kCauda("\n) TMP LIMIT (:PAGINA_INDEX * 100)");
const QLatin1String kLimite("\nLIMIT (:PAGINA_INDEX * 100)");
// Whether the statement ends with its sort: the marker, then only the ORDER BY.
bool terminaNaOrdem(const QString& sql) {
    const int marca = sql.lastIndexOf(QLatin1String(kMarcaOrdem));
    if (marca < 0) return false;
    // The text after the marker must be a bare ORDER BY: a closing parenthesis means the marker
    // sits inside a subquery, and a LIMIT means a limit is already in place.
    const QString resto = sql.mid(marca + int(qstrlen(kMarcaOrdem))).trimmed();
    return resto.startsWith(QLatin1String("ORDER BY ")) && !resto.contains(QLatin1Char(')')) &&
           !resto.contains(QLatin1String("LIMIT"), Qt::CaseInsensitive);
}
}  // namespace

QString EmbrulhaPaginas(const QString& sql) {
    // Both converted forms are returned unchanged, so converting twice adds nothing.
    if (sql.startsWith(kCabeca) && sql.endsWith(kCauda)) return sql;
    if (sql.endsWith(kLimite) && terminaNaOrdem(sql.left(sql.size() - kLimite.size()))) return sql;
    // A statement that ends with its sort takes the limit itself: the server then works out
    // the names it shows (the scalar subqueries) for the rows of the pages only, not for every
    // row it sorts.
    if (terminaNaOrdem(sql)) return sql + kLimite;
    // Any other statement becomes a subquery, limited from outside.
    return kCabeca + sql + kCauda;
}

QString DesembrulhaPaginas(const QString& sql) {
    // The tail-limit form is checked first; the wrapped form is cut out by the lengths of its head
    // and tail, and any other statement is returned as it is.
    if (sql.endsWith(kLimite) && terminaNaOrdem(sql.left(sql.size() - kLimite.size())))
        return sql.left(sql.size() - kLimite.size());
    if (!sql.startsWith(kCabeca) || !sql.endsWith(kCauda)) return sql;
    return sql.mid(kCabeca.size(), sql.size() - kCabeca.size() - kCauda.size());
}

namespace {
const QLatin1String kCodigo("M.CODIGO_MATERIAL");
// The grid's columns the list sorts by: the value each shows.
struct ColunaOrdem {
    const char* campo;
    const char* expressao;
};
// DESCRICAO_SITUACAO sorts by its shown label, so in ascending order blocked rows come before
// unblocked ones; TIPO sorts by the raw SITUACAO code.
const ColunaOrdem kOrdens[] = {
    {"DESCRICAO_SITUACAO", "CASE M.SITUACAO WHEN 'D' THEN 'Desbloqueado' ELSE 'Bloqueado' END"},
    {"CODIGO_MATERIAL", "M.CODIGO_MATERIAL"},
    {"NOME", "M.NOME"},
    {"CODIGO_UNIDADE_MEDIDA", "M.CODIGO_UNIDADE_MEDIDA"},
    {"DESCRICAO_IDENTIFICACAO", "M.DESCRICAO_IDENTIFICACAO"},
    {"FAMILIA", "M.FAMILIA"},
    {"GRUPO", "M.GRUPO"},
    {"CODIGO_NCM", "M.CODIGO_NCM"},
    {"CODIGO_ALMOXARIFADO", "M.CODIGO_ALMOXARIFADO"},
    {"NOME_ALMOXARIFADO", "M.NOME_ALMOXARIFADO"},
    {"DATA_CRIACAO", "M.DATA_CRIACAO"},
    {"USUARIO_CRIACAO", "M.USUARIO_CRIACAO"},
    {"DATA_ALTERACAO", "M.DATA_ALTERACAO"},
    {"USUARIO_ALTERACAO", "M.USUARIO_ALTERACAO"},
    {"TIPO", "M.SITUACAO"},
};
}  // namespace

QString ExpressaoOrdem(const QString& campo) {
    for (const ColunaOrdem& c : kOrdens)
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.expressao);
    return {};
}

QString ClausulaOrdem(const OrdemLista& ordem) {
    const QString e = ExpressaoOrdem(ordem.campo);
    const QString direcao = ordem.descendente ? QStringLiteral(" DESC") : QString();
    // The code breaks ties in the same direction: {NOME, descending} gives "ORDER BY M.NOME DESC,
    // M.CODIGO_MATERIAL DESC", while an unknown field, or the code itself, sorts by the code
    // alone.
    if (e.isEmpty() || e == kCodigo) return QStringLiteral("ORDER BY ") + kCodigo + direcao;
    return QStringLiteral("ORDER BY ") + e + direcao + QStringLiteral(", ") + kCodigo + direcao;
}

bool TemMarcaOrdem(const QString& sql) { return sql.contains(QLatin1String(kMarcaOrdem)); }

QString TrocaOrdem(const QString& sql, const OrdemLista& ordem) {
    const int marca = sql.lastIndexOf(QLatin1String(kMarcaOrdem));
    // Everything from the last marker on is replaced, including the old sort and anything after
    // it; without a marker, the new sort is appended.
    QString antes = marca < 0 ? sql : sql.left(marca);
    while (antes.endsWith(QLatin1Char('\n'))) antes.chop(1);
    return antes + QLatin1Char('\n') + QLatin1String(kMarcaOrdem) + QLatin1Char('\n') +
           ClausulaOrdem(ordem);
}

// Keyset paging: each entry describes one group of rows that follow the last loaded row, whose
// sort value binds to kParametroChave and whose code binds to kParametroCodigo, so a following row
// meets one of the entries. The groups follow PostgreSQL's default null placement: nulls come last
// in ascending order and first in descending order.
QStringList CondicoesSeguintes(const OrdemLista& ordem, bool chaveNula) {
    const QString e = ExpressaoOrdem(ordem.campo);
    const QString k = QLatin1Char(':') + QLatin1String(kParametroChave);
    const QString c = QLatin1Char(':') + QLatin1String(kParametroCodigo);
    const QString depois = ordem.descendente ? QStringLiteral(" < ") : QStringLiteral(" > ");
    if (e.isEmpty() || e == kCodigo) return {kCodigo + depois + c};
    // A ROW comparison is lexicographic: it compares the sort value first, then the code.
    const QString linha = QStringLiteral("ROW(%1, %2)%3ROW(%4, %5)").arg(e, kCodigo, depois, k, c);
    const QString nulos = QStringLiteral("%1 IS NULL AND %2%3%4").arg(e, kCodigo, depois, c);
    // Ascending: after a value come the higher (value, code) pairs and then all null-key rows;
    // after a null key, only null-key rows with a higher code.
    if (!ordem.descendente)  // the values, then the nulls
        return chaveNula ? QStringList{nulos} : QStringList{linha, e + QStringLiteral(" IS NULL")};
    // the nulls, then the values
    return chaveNula ? QStringList{nulos, e + QStringLiteral(" IS NOT NULL")} : QStringList{linha};
}

QString SqlPaginaSeguinte(const QString& sqlLista, const QString& condicao, int linhas) {
    // The LIMIT lands after the ORDER BY that follows the marker; with linhas set to 100, the
    // statement ends in "LIMIT 100".
    return AcrescentaCondicao(sqlLista, condicao) + QStringLiteral("\nLIMIT %1").arg(linhas);
}

QString SqlContagem(const QString& sqlLista) {
    const int marca = sqlLista.lastIndexOf(QLatin1String(kMarcaOrdem));
    // The sort is dropped at the marker, since a count needs no order; the rest is counted as a
    // subquery.
    const QString semOrdem = marca < 0 ? sqlLista : sqlLista.left(marca);
    return QStringLiteral("SELECT count(*) FROM (\n") + semOrdem + QStringLiteral("\n) X");
}

QString TextoContagem(int carregados, qint64 total, bool exato) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Counts are written in the Brazilian form, with dots between thousands.
    const QString n = br.toString(carregados);
    if (exato) {
        if (total == 0)
            return QCoreApplication::translate("trevalto::supplies::TF_Suprimentos", "Nenhum item");
        if (total == 1)
            return QCoreApplication::translate("trevalto::supplies::TF_Suprimentos", "%1 de 1 item")
                .arg(n);
        return QCoreApplication::translate("trevalto::supplies::TF_Suprimentos", "%1 de %2 itens")
            .arg(n, br.toString(total));
    }
    if (total >= 1000000) {
        // Rounded to a tenth of a million: 1,250,000 gives 12.5, which rounds to 13 and then 1.3,
        // shown as "1,3". From 1,950,000 on, the value rounds to 2.0 and takes the plural.
        const double milhoes = std::round(double(total) / 100000.0) / 10.0;
        return (milhoes < 2 ? QCoreApplication::translate("trevalto::supplies::TF_Suprimentos",
                                                          "%1 de cerca de %2 milhão de itens")
                            : QCoreApplication::translate("trevalto::supplies::TF_Suprimentos",
                                                          "%1 de cerca de %2 milhões de itens"))
            .arg(n, br.toString(milhoes, 'f', 1));
    }
    // Rounded to whole thousands: 12,499 gives 12, and 999,600 gives "1.000 mil".
    if (total >= 1000)
        return QCoreApplication::translate("trevalto::supplies::TF_Suprimentos",
                                           "%1 de cerca de %2 mil itens")
            .arg(n, br.toString(qRound64(double(total) / 1000.0)));
    // Under a thousand, the estimate is shown in full but is still marked as approximate.
    return QCoreApplication::translate("trevalto::supplies::TF_Suprimentos",
                                       "%1 de cerca de %2 itens")
        .arg(n, br.toString(total));
}

}  // namespace trevalto::supplies

#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace trevalto::db {
class Database;
}

namespace trevalto::supplies {

// The fields the supplies browse searches by, their columns in the browse statement (alias m)
// and the conditions it appends to that statement.

// How a column compares with what the user typed.
enum class TipoColuna {
    Texto,     // as stored
    Numero,    // numbers: as the number itself, and as its digits for the LIKE operators
    DataHora,  // dates with their time: as the user reads them, DD/MM/YYYY HH24:MI:SS
};

struct CampoPesquisa {
    const char* chave;   // stays the same in every language
    const char* rotulo;  // the entry of the field list (translated in the browse's context)
    const char* coluna;  // the column of the browse statement
    TipoColuna tipo = TipoColuna::Texto;
};

// The entries of the field list for a kind: "M" the 16 of materials, any other the 7 of
// services; in the order the list shows them.
const std::vector<CampoPesquisa>& CamposPesquisa(const QString& tipoMaterial);

// The field of an entry (by its key) for a kind; a key the kind does not offer gives the
// kind's last entry ("Usuário Alteração" for materials, "Grupo" for services).
const CampoPesquisa& NomeCampo(const QString& chave, const QString& tipoMaterial);

// The nine operators, in the order of the operator list.
enum class Operador {
    Contendo,
    Iniciado,
    Finalizado,
    Igual,
    Menor,
    MenorIgual,
    Maior,
    MaiorIgual,
    Diferente
};
inline constexpr int kOperadores = 9;
// The operator's entry in the list (the same text in every language).
QString TextoOperador(Operador op);

// Name of the parameter that carries the value searched.
inline constexpr const char* kParametroValor = "VALOR_PESQUISA";

// The form in which a search compares a text: without accents and in lower case
// (quelt.texto_pesquisa, which the index on the item's name is built over).
QString FormaDePesquisa(const QString& expressao);

// The condition on a field for what the user typed: `sql` is the comparison of the column with
// the parameter VALOR_PESQUISA (without " AND "), `valor` the parameter's value. The value is
// what was typed, upper-cased and trimmed; the LIKE operators take it with their wildcards and
// its own "%", "_" and "\" taken literally, so a value finds only what it says. An empty value
// stays in the condition: under a LIKE operator it finds every row whose column has a value,
// under a comparison none. On a text column the LIKE operators compare the column and the
// pattern in their search form (FormaDePesquisa), so "luva termica" finds "LUVA TÉRMICA"; the
// comparisons compare the column as stored.
struct Condicao {
    QString sql;
    QVariant valor;
};
Condicao Predicado(const CampoPesquisa& campo, Operador op, const QString& digitado);

// Whether what the user typed can be compared with the field's column: under a comparison
// operator a number column needs a number and a date column a date, as the database reads
// them (asked of the database through `base`); any text serves the other operators and text
// columns. The search checks it first, so a word typed for a number is refused with the
// browse's own message.
bool ValorPesquisavel(db::Database& base, const CampoPesquisa& campo, Operador op,
                      const QString& digitado);

// The sort marker of the browse statement: what follows it is the statement's ORDER BY.
inline constexpr const char* kMarcaOrdem = "/* Clausula ORDER BY */";

// The statement with one more condition line (" AND " + condition), placed before its sort
// when it has one (the sort marker), else at its end.
QString AcrescentaCondicao(const QString& sql, const QString& condicao);

// The browse statement limited to its first pages: wrapped as
// "SELECT TMP.* FROM (" statement ") TMP LIMIT (:PAGINA_INDEX * 100)", or, when it ends with its
// sort (the marker and an ORDER BY), with "LIMIT (:PAGINA_INDEX * 100)" after the sort. A
// statement already limited this way is returned as it is.
QString EmbrulhaPaginas(const QString& sql);
// The statement of the whole list: the browse statement without the wrap of EmbrulhaPaginas
// (a statement not wrapped is returned as it is).
QString DesembrulhaPaginas(const QString& sql);

// The browse statement with its paging wrap taken off (the statement itself when it has none).
QString DesembrulhaPaginas(const QString& sql);

// --- the list's sort ---------------------------------------------------------------------------
// The list is sorted on the server by one of the grid's columns, ascending or descending, and
// then by the item's code in the same direction, so that the order is total: every page holds
// the rows it held at any open, and the next page begins right after the last row held.
struct OrdemLista {
    QString campo = QStringLiteral("CODIGO_MATERIAL");  // a field of the grid
    bool descendente = false;
};
// The expression of the browse statement (alias M) that a grid field sorts by: the value the
// column shows. Empty for a field the list is not sorted by.
QString ExpressaoOrdem(const QString& campo);
// "ORDER BY M.NOME DESC, M.CODIGO_MATERIAL DESC"; the code alone when it is the field.
QString ClausulaOrdem(const OrdemLista& ordem);
// Whether the statement carries its sort after the sort marker.
bool TemMarcaOrdem(const QString& sql);
// The statement with its sort (what follows the marker) replaced by the order's; a statement
// without the marker gets the marker and the sort at its end.
QString TrocaOrdem(const QString& sql, const OrdemLista& ordem);

// Parameters of the last row held, from which the next page goes on.
inline constexpr const char* kParametroChave = "ORDEM_CHAVE";
inline constexpr const char* kParametroCodigo = "ORDEM_CODIGO";
// The conditions, one statement each and in this order, of the rows that come after a row of
// sort key ORDEM_CHAVE (null or not: `chaveNula`) and code ORDEM_CODIGO. Nulls come last in an
// ascending sort and first in a descending one, as the server sorts them; each condition is
// one the server answers from an index on (kind, column, code) where there is one.
QStringList CondicoesSeguintes(const OrdemLista& ordem, bool chaveNula);
// The statement of the next rows: the list's statement with the condition, at most `linhas`.
QString SqlPaginaSeguinte(const QString& sqlLista, const QString& condicao, int linhas);

// --- the count -----------------------------------------------------------------------------------
// The statement that counts the rows of the list's statement (its sort dropped).
QString SqlContagem(const QString& sqlLista);
// Up to this many rows (by the planner's estimate) the list is counted; above it the estimate
// is shown as what it is.
inline constexpr qint64 kContagemExata = 200000;
// The count line: "100 de 12.345 itens" when `exato`, else "100 de cerca de 1,0 milhão de
// itens" or "100 de cerca de 350 mil itens"; numbers as Brazilians write them.
QString TextoContagem(int carregados, qint64 total, bool exato);

inline constexpr int kLinhasPorPagina = 100;
// Pages of 100 rows that `linhas` rows fill (the last one may be partial); 0 for none.
inline int PaginasDe(int linhas) { return (linhas + kLinhasPorPagina - 1) / kLinhasPorPagina; }

}  // namespace trevalto::supplies

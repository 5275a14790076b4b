#pragma once

#include <QString>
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
// "SELECT TMP.* FROM (" statement ") TMP LIMIT (:PAGINA_INDEX * 100)". A statement already
// wrapped this way is returned as it is.
QString EmbrulhaPaginas(const QString& sql);
// The statement of the whole list: the browse statement without the wrap of EmbrulhaPaginas
// (a statement not wrapped is returned as it is).
QString DesembrulhaPaginas(const QString& sql);

inline constexpr int kLinhasPorPagina = 100;
// Pages of 100 rows that `linhas` rows fill (the last one may be partial); 0 for none.
inline int PaginasDe(int linhas) { return (linhas + kLinhasPorPagina - 1) / kLinhasPorPagina; }

}  // namespace trevalto::supplies

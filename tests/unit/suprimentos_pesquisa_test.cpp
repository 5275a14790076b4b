// The supplies browse's search pieces that need no database: which column an entry means for
// each kind, the conditions of the operators with the value's own wildcards taken literally, and
// the paging wrap applied twice.

#include <gtest/gtest.h>

#include "supplies/PesquisaSuprimentos.h"

using namespace trevalto::supplies;

TEST(SuprimentosPesquisa, EntriesOfEachKindAndTheColumnOfAnEntryNotOffered) {
    // Materials ("M") offer 16 search entries and services ("S") offer 7. Index 1 is the kind's
    // own name entry.
    ASSERT_EQ(CamposPesquisa(QStringLiteral("M")).size(), 16u);
    ASSERT_EQ(CamposPesquisa(QStringLiteral("S")).size(), 7u);
    EXPECT_STREQ(CamposPesquisa(QStringLiteral("M"))[1].rotulo, "Material");
    EXPECT_STREQ(CamposPesquisa(QStringLiteral("S"))[1].rotulo, "Serviço");
    const struct {
        const char* chave;
        const char* tipo;
        const char* coluna;
    } casos[] = {
        {"CODIGO_MATERIAL", "M", "m.codigo_material"},
        {"XYZ", "M", "m.XYZ"},
        {"DATA_ALTERACAO", "M", "m.data_alteracao"},
        {"NADA", "M", "m.usuario_alteracao"},
        {"CODIGO_NCM", "S", "m.codigo_ncm"},
        // entries of materials that services do not offer, kept over a kind switch
        {"DESCRICAO_MARCA", "S", "m.grupo"},
        {"", "S", "m.grupo"},
    };
    // Known keys map to the lower-case column under "m.". For materials, the unknown "XYZ" stays
    // as typed after "m.", while "NADA" gives m.usuario_alteracao. For services, an entry they
    // don't offer, or an empty one, gives m.grupo.
    for (const auto& c : casos)
        EXPECT_STREQ(NomeCampo(QLatin1String(c.chave), QLatin1String(c.tipo)).coluna, c.coluna)
            << c.chave << " " << c.tipo;
}

// A text column searched with LIKE wraps both sides in quelt.texto_pesquisa. The typed value is
// trimmed and upper-cased, and '%' is placed by the operator: on both ends for Contendo, at the
// end for Iniciado, at the start for Finalizado.
TEST(SuprimentosPesquisa, ConditionsOfTheNineOperators) {
    const CampoPesquisa& nome = NomeCampo(QStringLiteral("NOME"), QStringLiteral("M"));
    const CampoPesquisa& codigo = NomeCampo(QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("M"));
    const CampoPesquisa& data = NomeCampo(QStringLiteral("DATA_CRIACAO"), QStringLiteral("M"));
    const struct {
        const CampoPesquisa* campo;
        Operador op;
        QString digitado;
        QString sql;
        QVariant valor;
    } casos[] = {
        {&nome, Operador::Contendo, " luva ",
         "quelt.texto_pesquisa(m.nome) LIKE quelt.texto_pesquisa(:VALOR_PESQUISA)", "%LUVA%"},
        {&nome, Operador::Iniciado, "luva",
         "quelt.texto_pesquisa(m.nome) LIKE quelt.texto_pesquisa(:VALOR_PESQUISA)", "LUVA%"},
        {&nome, Operador::Finalizado, "luva",
         "quelt.texto_pesquisa(m.nome) LIKE quelt.texto_pesquisa(:VALOR_PESQUISA)", "%LUVA"},
        {&nome, Operador::Contendo, "50%_a\\b",
         "quelt.texto_pesquisa(m.nome) LIKE quelt.texto_pesquisa(:VALOR_PESQUISA)",
         "%50\\%\\_A\\\\B%"},
        {&nome, Operador::Contendo, "   ",
         "quelt.texto_pesquisa(m.nome) LIKE quelt.texto_pesquisa(:VALOR_PESQUISA)", "%%"},
        {&nome, Operador::Igual, "o'brien", "m.nome = :VALOR_PESQUISA", "O'BRIEN"},
        {&nome, Operador::Igual, "   ", "m.nome = :VALOR_PESQUISA", QVariant()},
        {&nome, Operador::Diferente, "x", "m.nome <> :VALOR_PESQUISA", "X"},
        {&codigo, Operador::MenorIgual, "10", "m.codigo_material <= :VALOR_PESQUISA", "10"},
        {&codigo, Operador::Contendo, "10", "CAST(m.codigo_material AS text) LIKE :VALOR_PESQUISA",
         "%10%"},
        {&data, Operador::Iniciado, "10/01",
         "to_char(m.data_criacao, 'DD/MM/YYYY HH24:MI:SS') LIKE :VALOR_PESQUISA", "10/01%"},
        {&data, Operador::Maior, "10/01/2024",
         "m.data_criacao > CAST(to_timestamp(:VALOR_PESQUISA, 'DD/MM/YYYY HH24:MI:SS') AS "
         "timestamp)",
         "10/01/2024"},
    };
    // Each case checks both the SQL and the bound value. In the escaping case, the typed 50%_a\b
    // becomes %50\%\_A\\B%: '%', '_' and '\' are each preceded by a backslash so they match
    // literally, and only the outer '%' act as wildcards. A blank value gives "%%" under Contendo
    // but a null value under Igual. The numeric code is cast to text for LIKE, and a date is
    // compared through to_char for LIKE or through to_timestamp for '>'.
    for (const auto& c : casos) {
        const Condicao r = Predicado(*c.campo, c.op, c.digitado);
        EXPECT_EQ(r.sql, c.sql) << c.digitado.toStdString();
        EXPECT_EQ(r.valor, c.valor) << c.digitado.toStdString();
    }
    // Operators have display texts: a word for Contendo and a symbol for Diferente.
    EXPECT_EQ(TextoOperador(Operador::Contendo), "Contendo");
    EXPECT_EQ(TextoOperador(Operador::Diferente), "<>");
}

TEST(SuprimentosPesquisa, PagingWrapIsHarmlessOnAWrappedStatement) {
    const QString base = QStringLiteral("SELECT 1 FROM t WHERE a = :A");
    // The statement goes inside a subquery aliased TMP, with the limit at 100 rows per page times
    // :PAGINA_INDEX.
    const QString uma = EmbrulhaPaginas(base);
    EXPECT_EQ(
        uma,
        "SELECT TMP.* FROM (\nSELECT 1 FROM t WHERE a = :A\n) TMP LIMIT (:PAGINA_INDEX * 100)");
    // Wrapping an already wrapped statement returns it unchanged, but a statement that merely
    // contains a wrapped one as a subquery gets its own wrap.
    EXPECT_EQ(EmbrulhaPaginas(uma), uma);
    // A statement built around a wrapped one (the filter builder's) is wrapped again.
    const QString filtrado =
        QStringLiteral("SELECT * FROM ( ") + uma + QStringLiteral(") X where (a > 1)");
    EXPECT_TRUE(EmbrulhaPaginas(filtrado).startsWith(
        QStringLiteral("SELECT TMP.* FROM (\nSELECT * FROM ( ")));
    // PaginasDe rounds up to whole pages of 100: 0 gives 0, 100 gives 1, 101 gives 2, and 250
    // gives 3.
    EXPECT_EQ(PaginasDe(0), 0);
    EXPECT_EQ(PaginasDe(1), 1);
    EXPECT_EQ(PaginasDe(100), 1);
    EXPECT_EQ(PaginasDe(101), 2);
    EXPECT_EQ(PaginasDe(250), 3);
}

// The search's condition joins the statement's conditions, before its sort.
TEST(SuprimentosPesquisa, ConditionGoesBeforeTheSort) {
    const struct {
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"SELECT * FROM t WHERE a = 1\n/* Clausula ORDER BY */\nORDER BY t.c",
         "SELECT * FROM t WHERE a = 1\n AND b LIKE :V\n/* Clausula ORDER BY */\nORDER BY t.c"},
        {"SELECT * FROM t WHERE a = 1", "SELECT * FROM t WHERE a = 1\n AND b LIKE :V"},
    };
    // The condition is added as "\n AND ..." just before the ORDER BY marker comment, or at the
    // very end when the statement has no marker.
    for (const auto& c : casos)
        EXPECT_EQ(AcrescentaCondicao(QString::fromLatin1(c.sql), QStringLiteral("b LIKE :V")),
                  QString::fromLatin1(c.esperado))
            << c.sql;
}

TEST(SuprimentosPesquisa, SortClauseReplacesTheOneAfterTheMarkerAndEndsOnTheCode) {
    const QString base = QStringLiteral("SELECT M.* FROM V M WHERE 1 = 1\n/* Clausula ORDER BY */\n"
                                         "ORDER BY M.CODIGO_MATERIAL");
    const struct {
        const char* campo;
        bool desc;
        const char* clausula;
    } casos[] = {
        {"CODIGO_MATERIAL", false, "ORDER BY M.CODIGO_MATERIAL"},
        {"CODIGO_MATERIAL", true, "ORDER BY M.CODIGO_MATERIAL DESC"},
        {"NOME", false, "ORDER BY M.NOME, M.CODIGO_MATERIAL"},
        {"DATA_ALTERACAO", true, "ORDER BY M.DATA_ALTERACAO DESC, M.CODIGO_MATERIAL DESC"},
    };
    // ClausulaOrdem sorts by the chosen column and adds M.CODIGO_MATERIAL as a tie-breaker in the
    // same direction, unless the code itself is the column. So DATA_ALTERACAO descending gives
    // "... DESC, M.CODIGO_MATERIAL DESC".
    for (const auto& c : casos) {
        const OrdemLista ordem{QLatin1String(c.campo), c.desc};
        EXPECT_EQ(ClausulaOrdem(ordem), QLatin1String(c.clausula)) << c.campo;
        // TrocaOrdem replaces everything after the marker, so applying it twice still leaves a
        // single sort clause.
        const QString trocado = TrocaOrdem(TrocaOrdem(base, ordem), ordem);
        EXPECT_EQ(trocado, QStringLiteral("SELECT M.* FROM V M WHERE 1 = 1\n/* Clausula ORDER BY "
                                          "*/\n") +
                               QLatin1String(c.clausula))
            << "one sort, whatever was there: " << c.campo;
    }
    // The default sort leaves the browse statement as it is.
    EXPECT_EQ(TrocaOrdem(base, OrdemLista{}), base);
    // A name that is not a known column, here one that carries a second statement, gives an empty
    // expression.
    EXPECT_TRUE(ExpressaoOrdem(QStringLiteral("OUTRA; DROP TABLE X")).isEmpty());
    // A statement ending with its sort takes the limit after it, once.
    const QString limitada = EmbrulhaPaginas(base);
    EXPECT_EQ(limitada, base + "\nLIMIT (:PAGINA_INDEX * 100)");
    EXPECT_EQ(EmbrulhaPaginas(limitada), limitada);
    EXPECT_EQ(DesembrulhaPaginas(limitada), base);
    const QString semMarca = QStringLiteral("SELECT 1 FROM t");
    // Without the marker, the subquery wrap is used, and unwrapping it still gives the original
    // back.
    EXPECT_EQ(DesembrulhaPaginas(EmbrulhaPaginas(semMarca)), semMarca);
}

TEST(SuprimentosPesquisa, CountLineExactOrApproximateAsBraziliansWriteNumbers) {
    const struct {
        int carregados;
        qint64 total;
        bool exato;
        const char* texto;
    } casos[] = {
        {100, 12345, true, "100 de 12.345 itens"},
        {1, 1, true, "1 de 1 item"},
        {0, 0, true, "Nenhum item"},
        {1200, 1000000, false, "1.200 de cerca de 1,0 milhão de itens"},
        {100, 1049999, false, "100 de cerca de 1,0 milhão de itens"},
        {100, 2460000, false, "100 de cerca de 2,5 milhões de itens"},
        {100, 350400, false, "100 de cerca de 350 mil itens"},
    };
    // Exact counts use '.' to group thousands, say "item" when the total is 1, and say "Nenhum
    // item" at zero. Approximate counts give millions to one decimal with a comma: 1,049,999 gives
    // "1,0 milhão" and 2,460,000 gives "2,5 milhões". Below a million they give whole thousands:
    // 350,400 gives "350 mil".
    for (const auto& c : casos)
        EXPECT_EQ(TextoContagem(c.carregados, c.total, c.exato), QString::fromUtf8(c.texto))
            << c.texto;
}

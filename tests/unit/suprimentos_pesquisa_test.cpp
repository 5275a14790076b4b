// The supplies browse's search pieces that need no database: which column an entry means for
// each kind, the conditions of the operators with the value's own wildcards taken literally, and
// the paging wrap applied twice.

#include <gtest/gtest.h>

#include "supplies/PesquisaSuprimentos.h"

using namespace trevalto::supplies;

TEST(SuprimentosPesquisa, EntriesOfEachKindAndTheColumnOfAnEntryNotOffered) {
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
    for (const auto& c : casos)
        EXPECT_STREQ(NomeCampo(QLatin1String(c.chave), QLatin1String(c.tipo)).coluna, c.coluna)
            << c.chave << " " << c.tipo;
}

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
    for (const auto& c : casos) {
        const Condicao r = Predicado(*c.campo, c.op, c.digitado);
        EXPECT_EQ(r.sql, c.sql) << c.digitado.toStdString();
        EXPECT_EQ(r.valor, c.valor) << c.digitado.toStdString();
    }
    EXPECT_EQ(TextoOperador(Operador::Contendo), "Contendo");
    EXPECT_EQ(TextoOperador(Operador::Diferente), "<>");
}

TEST(SuprimentosPesquisa, PagingWrapIsHarmlessOnAWrappedStatement) {
    const QString base = QStringLiteral("SELECT 1 FROM t WHERE a = :A");
    const QString uma = EmbrulhaPaginas(base);
    EXPECT_EQ(
        uma,
        "SELECT TMP.* FROM (\nSELECT 1 FROM t WHERE a = :A\n) TMP LIMIT (:PAGINA_INDEX * 100)");
    EXPECT_EQ(EmbrulhaPaginas(uma), uma);
    // A statement built around a wrapped one (the filter builder's) is wrapped again.
    const QString filtrado =
        QStringLiteral("SELECT * FROM ( ") + uma + QStringLiteral(") X where (a > 1)");
    EXPECT_TRUE(EmbrulhaPaginas(filtrado).startsWith(
        QStringLiteral("SELECT TMP.* FROM (\nSELECT * FROM ( ")));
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
    for (const auto& c : casos)
        EXPECT_EQ(AcrescentaCondicao(QString::fromLatin1(c.sql), QStringLiteral("b LIKE :V")),
                  QString::fromLatin1(c.esperado))
            << c.sql;
}

// The ERP stand-in's message function (quelt.pkg_erro_mensagem_erro, which the error dialog asks)
// over the raw texts of real refusals of the stand-in's tables, as the data layer reports them:
// a sentence naming the record and the field, in the session's language; a text raised for the
// user stays as raised; a rule kept in the rules table still wins.

#include <gtest/gtest.h>

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "support/TestDb.h"

using namespace trevalto;

namespace {

const char* const kDados = R"SQL(
DELETE FROM quelt.mensagem_erro_regra;
DELETE FROM quelt_mat.estoque WHERE codigo_material = 7001;
DELETE FROM quelt_mat.material WHERE codigo_material = 7001;
DELETE FROM quelt_mat.marca WHERE codigo_marca = 71;
INSERT INTO quelt_mat.marca (codigo_marca, descricao) VALUES (71, 'MARCA DE TESTE');
INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, codigo_marca)
  VALUES (7001, 'ITEM DE TESTE', 'M', 71);
CREATE TABLE IF NOT EXISTS public.nome_teste (nome text);
CREATE UNIQUE INDEX IF NOT EXISTS nome_teste_minusculo ON public.nome_teste (lower(nome));
DELETE FROM public.nome_teste;
INSERT INTO public.nome_teste VALUES ('Caixa');
CREATE OR REPLACE FUNCTION public.recusa_teste() RETURNS void LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION 'O lote 12 está fechado.'; END $$;
)SQL";

class ErrorMessages : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(QString::fromUtf8(kDados));
    }
    // The raw text of the refusal of `sql` (its parameter :V bound to `valor` as text).
    QString recusa(const QString& sql, const QVariant& valor = {}) {
        db::Query q(*db);
        q.setSql(sql);
        if (q.findParam(QStringLiteral("V"))) q.paramByName(QStringLiteral("V")).setValue(valor);
        try {
            q.execSql();
        } catch (const db::DatabaseError& e) {
            return e.text();
        }
        ADD_FAILURE() << "not refused: " << sql.toStdString();
        return {};
    }
    QString mensagem(const QString& bruto, int idioma) {
        db::Query q(*db);
        q.setSql(QStringLiteral("SELECT quelt.pkg_quelt_set_idioma(:idioma)"));
        q.paramByName(QStringLiteral("idioma")).setAsInteger(idioma);
        q.open();
        q.close();
        q.setSql(QStringLiteral("select quelt.pkg_erro_mensagem_erro(:1) mensagem"));
        q.paramByName(QStringLiteral("1")).setAsString(bruto);
        q.open();
        return q.fieldByName(QStringLiteral("mensagem")).asString();
    }
};

}  // namespace

TEST_F(ErrorMessages, RefusalsOfTheStandInsTablesReadAsSentences) {
    struct Caso {
        const char* sql;
        QVariant valor;
        int idioma;
        const char* mensagem;
    };
    const Caso casos[] = {
        // the code of another item
        {"INSERT INTO quelt_mat.material (codigo_material, nome) VALUES (7001, 'OUTRO')", {}, 1,
         "Já existe um registro em Suprimentos com Código 7001."},
        {"INSERT INTO quelt_mat.material (codigo_material, nome) VALUES (7001, 'OUTRO')", {}, 3,
         "A record with Code 7001 already exists in Supplies."},
        // a code that does not exist, and a record still in use
        {"UPDATE quelt_mat.material SET codigo_familia = 9999 WHERE codigo_material = 7001", {}, 1,
         "Não existe registro em Famílias com Família 9999."},
        {"UPDATE quelt_mat.material SET codigo_familia = 9999 WHERE codigo_material = 7001", {}, 2,
         "No existe registro en Familias con Familia 9999."},
        {"DELETE FROM quelt_mat.marca WHERE codigo_marca = 71", {}, 1,
         "O registro de Marcas com Código 71 não pode ser excluído ou alterado: está em uso em "
         "Suprimentos."},
        {"DELETE FROM quelt_mat.marca WHERE codigo_marca = 71", {}, 3,
         "The record of Brands with Code 71 cannot be deleted or changed: it is in use in "
         "Supplies."},
        // a required field, a value the table does not allow
        {"INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material) VALUES (NULL, "
         "7001)",
         {}, 1, "O campo Almoxarifado deve ser informado em Almoxarifados do suprimento."},
        {"UPDATE quelt_mat.material SET tipo_material = 'X' WHERE codigo_material = 7001", {}, 1,
         "Valor não permitido para Tipo em Suprimentos."},
        {"UPDATE quelt_mat.material SET tipo_material = 'X' WHERE codigo_material = 7001", {}, 2,
         "Valor no permitido para Tipo en Suministros."},
        // values that do not fit the column
        {"UPDATE quelt_mat.material SET peso_liquido = :V WHERE codigo_material = 7001",
         QStringLiteral("abc"), 1, "O valor \"abc\" não é um número válido."},
        {"UPDATE quelt_mat.material SET peso_liquido = :V WHERE codigo_material = 7001",
         QStringLiteral("1e12"), 3,
         "A numeric value is too large for its field, which takes at most 9 digits before the "
         "decimal point."},
        {"UPDATE quelt_mat.material SET nome = repeat('x', 121) WHERE codigo_material = 7001", {},
         1, "Um texto é longo demais para o campo, que aceita no máximo 120 caracteres."},
        {"UPDATE quelt_mat.material SET ultima_conferencia = :V WHERE codigo_material = 7001",
         QStringLiteral("31/02/2024"), 1, "O valor \"31/02/2024\" não é uma data válida."},
        // a unique index on an expression, of a table without captions: its name
        {"INSERT INTO public.nome_teste VALUES ('CAIXA')", {}, 1,
         "Já existe um registro com estes dados em nome teste."},
        // a text raised for the user is the message itself, in every language
        {"SELECT public.recusa_teste()", {}, 3, "O lote 12 está fechado."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        const QString bruto = recusa(QString::fromUtf8(caso.sql), caso.valor);
        EXPECT_EQ(mensagem(bruto, caso.idioma).toStdString(), caso.mensagem) << bruto.toStdString();
    }
}

// A text the sentences cannot read (here a table name the catalogue refuses) never makes the
// message function fail: its first line is the message.
TEST_F(ErrorMessages, ATextTheSentencesCannotReadFallsBackToItsFirstLine) {
    EXPECT_EQ(mensagem(QStringLiteral("ERROR:  chave repetida\nCONSTRAINT:  x_key\nTABLE:  \"a.b\n"
                                      "SQLSTATE:  23505"),
                       1)
                  .toStdString(),
              "chave repetida");
}

// A rule of the rules table is the ERP's own wording and comes first.
TEST_F(ErrorMessages, ARuleOfTheRulesTableComesFirst) {
    exec("INSERT INTO quelt.mensagem_erro_regra (tipo, chave, mensagem) VALUES "
         "('CONSTRAINT', 'material_pkey', 'Código de suprimento já usado.')");
    const QString bruto =
        recusa(QStringLiteral("INSERT INTO quelt_mat.material (codigo_material) VALUES (7001)"));
    EXPECT_EQ(mensagem(bruto, 3).toStdString(), "Código de suprimento já usado.");
    EXPECT_TRUE(bruto.contains(QLatin1String("TABLE:  quelt_mat.material"))) << bruto.toStdString();
}

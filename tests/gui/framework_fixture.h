/*
 * Builds a small product register in a schema of its own and supplies the statements and helpers
 * that the framework's register and lookup tests give to their forms. kFixtureSql drops and
 * recreates the schema, so any test that runs it starts from the same rows. It also removes the
 * session user's rights rows, leaving the register screens unrestricted until setRights puts a row
 * back. The browse statement and the update statements in produtoUpdateSql name the same product
 * columns, so a form bound to both reads and writes the same fields.
 */
#pragma once

// A small register of the tests' own: products of a company with a unit of measure, a table
// that refers to products (so a delete can be refused), a log written by the commit hook.

#include <QString>

#include "platform/db/Query.h"
#include "support/TestDb.h"

namespace trevalto::test {

// Dropping with CASCADE first lets the script run again on a database that an earlier run left
// filled. Unit descriptions hold an apostrophe, a percent sign and accents, so searches can show
// such text is bound rather than spliced in. Product 6 belongs to company 2 and drops out of a
// browse bound to company 1. Product 2 is referenced by pedido_item, so deleting it fails on the
// foreign key. The sequence starts at 100, above the inserted codes.
inline const char* const kFixtureSql = R"SQL(
DROP SCHEMA IF EXISTS fw_teste CASCADE;
CREATE SCHEMA fw_teste;
CREATE TABLE fw_teste.unidade (
  codigo    varchar(6) PRIMARY KEY,
  descricao varchar(40) NOT NULL
);
INSERT INTO fw_teste.unidade VALUES
  ('UN', 'UNIDADE'), ('KG', 'QUILOGRAMA'), ('CX', 'CAIXA'), ('PC', 'PEÇA D''ÁGUA'), ('LT', 'LITRO 100%');
CREATE SEQUENCE fw_teste.sq_produto START 100;
CREATE TABLE fw_teste.produto (
  codigo     numeric(8) PRIMARY KEY,
  nome       varchar(30) NOT NULL,
  unidade    varchar(6) REFERENCES fw_teste.unidade,
  ativo      varchar(1),
  tipo       varchar(1),
  preco      numeric(12,2),
  cadastro   date,
  observacao text,
  empresa    numeric(4) NOT NULL
);
INSERT INTO fw_teste.produto VALUES
  (1, 'PARAFUSO', 'UN', 'S', 'M', 0.5, DATE '2024-01-10', NULL, 1),
  (2, 'ARRUELA', 'UN', 'N', 'M', 0.15, DATE '2024-02-20', 'LOTE ANTIGO', 1),
  (3, 'OLEO LUBRIFICANTE', 'LT', 'S', 'M', 32.9, DATE '2024-03-05', NULL, 1),
  (4, 'MANUTENCAO', NULL, 'S', 'S', 1500, NULL, NULL, 1),
  (5, 'CIMENTO', 'KG', 'S', 'M', 1234.56, DATE '2023-12-31', NULL, 1),
  (6, 'OUTRA EMPRESA', 'UN', 'S', 'M', 1, NULL, NULL, 2);
CREATE TABLE fw_teste.pedido_item (
  id             serial PRIMARY KEY,
  codigo_produto numeric(8) NOT NULL REFERENCES fw_teste.produto
);
INSERT INTO fw_teste.pedido_item (codigo_produto) VALUES (2);
CREATE TABLE fw_teste.registro_commit (
  id        serial PRIMARY KEY,
  codigo    numeric(8),
  excluindo boolean
);
DELETE FROM quelt.usuario_direito WHERE upper(usuario) = upper(session_user);
)SQL";

// The browse statement: the company is a parameter bound when the form is created.
inline const char* const kProdutoSql =
    "SELECT p.codigo, p.nome, p.unidade, u.descricao descricao_unidade, p.ativo, p.tipo, "
    "p.preco, p.cadastro, p.observacao, p.empresa "
    "FROM fw_teste.produto p LEFT JOIN fw_teste.unidade u ON u.codigo = p.unidade "
    "WHERE p.empresa = :EMPRESA ORDER BY p.codigo";

// Modify and delete find the row by :OLD_CODIGO, the key as it was read, so a row is still found
// after its code was edited; modify leaves codigo and empresa as stored.
inline db::UpdateSql produtoUpdateSql() {
    db::UpdateSql u;
    u.insertSql = QStringLiteral(
        "INSERT INTO fw_teste.produto (codigo, nome, unidade, ativo, tipo, preco, cadastro, "
        "observacao, empresa) VALUES (:CODIGO, :NOME, :UNIDADE, :ATIVO, :TIPO, :PRECO, "
        ":CADASTRO, :OBSERVACAO, :EMPRESA)");
    u.modifySql = QStringLiteral(
        "UPDATE fw_teste.produto SET nome = :NOME, unidade = :UNIDADE, ativo = :ATIVO, "
        "tipo = :TIPO, preco = :PRECO, cadastro = :CADASTRO, observacao = :OBSERVACAO "
        "WHERE codigo = :OLD_CODIGO");
    u.deleteSql = QStringLiteral("DELETE FROM fw_teste.produto WHERE codigo = :OLD_CODIGO");
    return u;
}

// Sets the user's restrictions on the register screens (null: no row, no restriction).
inline void setRights(PGconn* conn, const char* noInsert, const char* noUpdate,
                      const char* noDelete) {
    // Deleting first makes a second call replace the restrictions instead of adding another row.
    execSql(conn,
            QStringLiteral(
                "DELETE FROM quelt.usuario_direito WHERE upper(usuario) = upper(session_user)"));
    // The three arguments are spliced in as SQL text, not bound, so each one must already be a
    // valid SQL expression such as a quoted literal.
    execSql(conn,
            QStringLiteral(
                "INSERT INTO quelt.usuario_direito (usuario, no_insert, no_update, no_delete) "
                "VALUES (session_user, %1, %2, %3)")
                .arg(QLatin1String(noInsert), QLatin1String(noUpdate), QLatin1String(noDelete)));
}

}  // namespace trevalto::test

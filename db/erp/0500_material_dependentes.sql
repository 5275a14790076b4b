-- What hangs from a supply item: its suppliers (and the suppliers of its family and group), its
-- purchase-unit conversions, equivalent units, dated notes, its stock settings per warehouse,
-- the stock balance and the stock functions the editor shows, and its block history with the
-- rule that keeps the item's situation. After the goods-receipt files: the suppliers and the
-- stock ledger are theirs. Re-runnable.

-- Suppliers as the register lists them.
ALTER TABLE quelt_mat.fornecedor ADD COLUMN IF NOT EXISTS razao_social  varchar(100);
ALTER TABLE quelt_mat.fornecedor ADD COLUMN IF NOT EXISTS nome_fantasia varchar(60);
ALTER TABLE quelt_mat.fornecedor ADD COLUMN IF NOT EXISTS cgc           varchar(18);

-- The suppliers of a family and group: a new item without suppliers is linked to them.
CREATE TABLE IF NOT EXISTS quelt_mat.grupo_fornecedor (
  codigo_familia    numeric(6) NOT NULL,
  codigo_grupo      numeric(6) NOT NULL,
  codigo_fornecedor numeric(10) NOT NULL REFERENCES quelt_mat.fornecedor,
  PRIMARY KEY (codigo_familia, codigo_grupo, codigo_fornecedor),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES quelt_mat.grupo ON DELETE CASCADE
);

-- The item's suppliers, with the supplier's own description and code of the item.
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_material_fornecedor;
CREATE TABLE IF NOT EXISTS quelt_mat.material_fornecedor (
  sequencial_material_fornecedor numeric(10) PRIMARY KEY,
  codigo_fornecedor              numeric(10) NOT NULL REFERENCES quelt_mat.fornecedor,
  codigo_material                numeric(10) NOT NULL REFERENCES quelt_mat.material ON DELETE CASCADE,
  descricao                      varchar(200),
  codigo_unidade_medida          varchar(3) REFERENCES quelt_mat.unidade_medida,
  codigo_material_fornecedor     varchar(30),
  categoria                      varchar(60),
  subcategoria                   varchar(60),
  grupo                          varchar(60),
  subgrupo                       varchar(60)
);
CREATE INDEX IF NOT EXISTS material_fornecedor_material
  ON quelt_mat.material_fornecedor (codigo_material, codigo_fornecedor);

CREATE OR REPLACE VIEW quelt_mat.v_material_fornecedor AS
  SELECT mf.*, COALESCE(f.razao_social, e.nome)::varchar(100) AS razao_social_fornecedor
    FROM quelt_mat.material_fornecedor mf
    JOIN quelt_mat.fornecedor f ON f.codigo_fornecedor = mf.codigo_fornecedor
    LEFT JOIN quelt_ven.entidade e ON e.id_entidade = f.id_entidade;

-- Purchase units of an item and their factor to the item's unit; one of them is the default.
CREATE TABLE IF NOT EXISTS quelt_mat.conversao_unidade (
  codigo_material          numeric(10) NOT NULL REFERENCES quelt_mat.material ON DELETE CASCADE,
  unidade_medida_conversao varchar(3) NOT NULL REFERENCES quelt_mat.unidade_medida,
  fator_conversao          numeric(15,6) NOT NULL DEFAULT 0,
  unidade_default          numeric(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_material, unidade_medida_conversao)
);

CREATE OR REPLACE VIEW quelt_mat.v_conversao_unidade AS
  SELECT cu.codigo_material, cu.unidade_medida_conversao, cu.fator_conversao, cu.unidade_default,
         u.descricao AS unidade_medida
    FROM quelt_mat.conversao_unidade cu
    LEFT JOIN quelt_mat.unidade_medida u ON u.codigo_unidade_medida = cu.unidade_medida_conversao;

-- Equivalent units: 'E' one item unit equals the factor in this unit (the smaller one), 'A' one
-- of this unit equals the factor in item units (the larger one).
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_unidade_equivalente;
CREATE TABLE IF NOT EXISTS quelt_mat.unidade_equivalente (
  id_unidade_equivalente   numeric(10) PRIMARY KEY,
  codigo_material          numeric(10) NOT NULL REFERENCES quelt_mat.material ON DELETE CASCADE,
  codigo_unidade_medida    varchar(3) NOT NULL REFERENCES quelt_mat.unidade_medida,
  fator_conversao          numeric(15,6),
  metodo_conversao_unidade varchar(1) CHECK (metodo_conversao_unidade IN ('E', 'A'))
);
CREATE INDEX IF NOT EXISTS unidade_equivalente_material
  ON quelt_mat.unidade_equivalente (codigo_material);

-- Dated notes of an item; date and user are the database's.
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_observacao_material;
CREATE TABLE IF NOT EXISTS quelt_mat.observacao_material (
  id_observacao_material numeric(10) PRIMARY KEY,
  codigo_material        numeric(10) NOT NULL REFERENCES quelt_mat.material ON DELETE CASCADE,
  data                   timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  usuario                varchar(60) NOT NULL DEFAULT session_user,
  observacao             varchar(200)
);
CREATE INDEX IF NOT EXISTS observacao_material_material
  ON quelt_mat.observacao_material (codigo_material, data);

-- Stock settings of an item per warehouse (one row per warehouse the item is kept in).
CREATE TABLE IF NOT EXISTS quelt_mat.estoque (
  codigo_almoxarifado      numeric(6) NOT NULL REFERENCES quelt_mat.almoxarifado,
  codigo_material          numeric(10) NOT NULL REFERENCES quelt_mat.material,
  id_endereco_almoxarifado numeric(10) REFERENCES quelt_mat.endereco_almoxarifado,
  codigo_unidade_medida    varchar(3) REFERENCES quelt_mat.unidade_medida,
  estoque_minimo           numeric(15,4),
  estoque_maximo           numeric(15,4),
  ativo                    numeric(1) DEFAULT 1,
  codigo_identificacao     numeric(6),
  xyz                      varchar(1),
  PRIMARY KEY (codigo_almoxarifado, codigo_material)
);
CREATE INDEX IF NOT EXISTS estoque_material ON quelt_mat.estoque (codigo_material);

-- Stock movements name their warehouse.
ALTER TABLE quelt_mat.conta_corrente_estoque
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric(6) REFERENCES quelt_mat.almoxarifado;
CREATE INDEX IF NOT EXISTS conta_corrente_estoque_almoxarifado
  ON quelt_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado);

-- Stock balance: the quantity and value of an item in a warehouse at the end of a day on which
-- it moved (the latest row on or before a date is the balance of that date).
CREATE TABLE IF NOT EXISTS quelt_mat.saldo_estoque (
  codigo_material     numeric(10) NOT NULL REFERENCES quelt_mat.material ON DELETE CASCADE,
  codigo_almoxarifado numeric(6) NOT NULL REFERENCES quelt_mat.almoxarifado,
  data_saldo          date NOT NULL,
  quantidade          numeric(15,4) NOT NULL DEFAULT 0,
  valor               numeric(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_material, codigo_almoxarifado, data_saldo)
);

-- Quantity of an item in a warehouse on a date.
CREATE OR REPLACE FUNCTION quelt_mat.estoque_atual_almoxarifado(p_material numeric, p_almoxarifado numeric,
                                                                 p_data timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE((SELECT s.quantidade
                     FROM quelt_mat.saldo_estoque s
                    WHERE s.codigo_material = p_material
                      AND s.codigo_almoxarifado = p_almoxarifado
                      AND s.data_saldo <= p_data::date
                    ORDER BY s.data_saldo DESC
                    LIMIT 1), 0)
$$;

-- Average cost of an item in the warehouses of a company on a date: value over quantity of
-- their balances; 0 without stock.
CREATE OR REPLACE FUNCTION quelt_mat.custo_medio(p_material numeric, p_data timestamp,
                                                  p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(round(sum(b.valor) / NULLIF(sum(b.quantidade), 0), 6), 0)
    FROM quelt_mat.almoxarifado a
    CROSS JOIN LATERAL (SELECT s.quantidade, s.valor
                          FROM quelt_mat.saldo_estoque s
                         WHERE s.codigo_material = p_material
                           AND s.codigo_almoxarifado = a.codigo_almoxarifado
                           AND s.data_saldo <= p_data::date
                         ORDER BY s.data_saldo DESC
                         LIMIT 1) b
   WHERE a.codigo_empresa = p_empresa
$$;

-- Date of the last receipt of an item on or before a date, and of its last issue.
CREATE OR REPLACE FUNCTION quelt_mat.data_ultima_entrada(p_material numeric, p_data timestamp) RETURNS date
LANGUAGE sql STABLE AS $$
  SELECT max(c.data_movimento)
    FROM quelt_mat.conta_corrente_estoque c
   WHERE c.codigo_material = p_material AND c.tipo_movimento = 'E' AND c.data_movimento <= p_data::date
$$;

CREATE OR REPLACE FUNCTION quelt_mat.data_ultima_saida(p_material numeric) RETURNS date
LANGUAGE sql STABLE AS $$
  SELECT max(c.data_movimento)
    FROM quelt_mat.conta_corrente_estoque c
   WHERE c.codigo_material = p_material AND c.tipo_movimento = 'S'
$$;

-- Reasons to block ('B') or release ('D') an item, and the history of its blocks.
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_motivo_bloqueio_material;
CREATE TABLE IF NOT EXISTS quelt_mat.motivo_bloqueio_material (
  id_motivo_bloqueio_material numeric(10) PRIMARY KEY DEFAULT nextval('quelt_mat.sq_motivo_bloqueio_material'),
  descricao                   varchar(100) NOT NULL,
  tipo                        varchar(1) NOT NULL CHECK (tipo IN ('B', 'D')),
  ativo                       numeric(1) NOT NULL DEFAULT 1
);

CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_historico_bloqueio_material;
CREATE TABLE IF NOT EXISTS quelt_mat.historico_bloqueio_material (
  id_historico_bloqueio_material numeric(12) PRIMARY KEY,
  codigo_material                numeric(10) NOT NULL REFERENCES quelt_mat.material ON DELETE CASCADE,
  data                           timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  motivo                         varchar(100),
  tipo                           varchar(1) NOT NULL CHECK (tipo IN ('B', 'D')),
  usuario                        varchar(60),
  id_motivo_bloqueio_material    numeric(10) REFERENCES quelt_mat.motivo_bloqueio_material
);
CREATE INDEX IF NOT EXISTS historico_bloqueio_material_material
  ON quelt_mat.historico_bloqueio_material (codigo_material, data);

-- A history row sets the item's situation to its letter.
CREATE OR REPLACE FUNCTION quelt_mat.historico_bloqueio_situacao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE quelt_mat.material SET situacao = NEW.tipo
   WHERE codigo_material = NEW.codigo_material AND situacao IS DISTINCT FROM NEW.tipo;
  RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER historico_bloqueio_situacao
  AFTER INSERT ON quelt_mat.historico_bloqueio_material
  FOR EACH ROW EXECUTE FUNCTION quelt_mat.historico_bloqueio_situacao();

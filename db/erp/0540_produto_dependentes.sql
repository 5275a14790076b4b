-- What hangs from a billing product (quelt_ven.produto) and travels with it when an item is
-- copied under a new code: its composition, traceability composition, substitute products,
-- production descriptions, certificate composition, nutrition table, pallet-similar products
-- and sales quotas. Each table holds the columns a copy carries. Re-runnable.

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_composicao;
CREATE TABLE IF NOT EXISTS quelt_ven.composicao (
  sequencial_composicao    numeric(12) PRIMARY KEY,
  sequencial_produto       numeric(10) NOT NULL,
  codigo_almoxarifado      numeric(6),
  sequencial_produto_filho numeric(10),
  quantidade               numeric(15,4),
  baixa_estoque            numeric(1),
  bonificado               numeric(1),
  percentual_financeiro    numeric(9,4),
  percentual_peso          numeric(9,4)
);
CREATE INDEX IF NOT EXISTS composicao_produto ON quelt_ven.composicao (sequencial_produto);

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_composicao_rastreabilidade;
CREATE TABLE IF NOT EXISTS quelt_ven.composicao_rastreabilidade (
  id_composicao_rastreabilidade numeric(12) PRIMARY KEY,
  sequencial_produto            numeric(10) NOT NULL,
  sequencial_produto_filho      numeric(10)
);
CREATE INDEX IF NOT EXISTS composicao_rastreabilidade_produto
  ON quelt_ven.composicao_rastreabilidade (sequencial_produto);

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_grupo_produto;
CREATE TABLE IF NOT EXISTS quelt_ven.grupo_produto (
  id_grupo_produto     numeric(12) PRIMARY KEY,
  sequencial_produto   numeric(10) NOT NULL,
  produto_substituido  numeric(10)
);
CREATE INDEX IF NOT EXISTS grupo_produto_produto ON quelt_ven.grupo_produto (sequencial_produto);

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_produto_pcp;
CREATE TABLE IF NOT EXISTS quelt_ven.produto_pcp (
  id_produto_pcp       numeric(12) PRIMARY KEY,
  sequencial_produto   numeric(10) NOT NULL,
  id_idioma            numeric(3),
  descricao            varchar(200),
  descricao_ministerio varchar(200)
);
CREATE INDEX IF NOT EXISTS produto_pcp_produto ON quelt_ven.produto_pcp (sequencial_produto);

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_composicao_certificado;
CREATE TABLE IF NOT EXISTS quelt_ven.composicao_certificado (
  id_composicao_certificado numeric(12) PRIMARY KEY,
  sequencial_produto        numeric(10) NOT NULL,
  descricao                 varchar(120),
  quantidade                numeric(15,4),
  percentual                numeric(9,4)
);
CREATE INDEX IF NOT EXISTS composicao_certificado_produto
  ON quelt_ven.composicao_certificado (sequencial_produto);

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_tabela_nutricional;
CREATE TABLE IF NOT EXISTS quelt_ven.tabela_nutricional (
  id_tabela_nutricional numeric(12) PRIMARY KEY,
  sequencial_produto    numeric(10) NOT NULL,
  descricao             varchar(120),
  quantidade            varchar(30),
  percentual_diario     varchar(30),
  codigo                numeric(6)
);
CREATE INDEX IF NOT EXISTS tabela_nutricional_produto
  ON quelt_ven.tabela_nutricional (sequencial_produto);

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_produto_similar_pallet;
CREATE TABLE IF NOT EXISTS quelt_ven.produto_similar_pallet (
  id_produto_similar_pallet numeric(12) PRIMARY KEY,
  sequencial_produto        numeric(10) NOT NULL,
  sequencial_produto_filho  numeric(10)
);
CREATE INDEX IF NOT EXISTS produto_similar_pallet_produto
  ON quelt_ven.produto_similar_pallet (sequencial_produto);

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_cota_venda_produto;
CREATE TABLE IF NOT EXISTS quelt_ven.cota_venda_produto (
  id_cota_venda_produto numeric(12) PRIMARY KEY,
  sequencial_produto    numeric(10) NOT NULL,
  id_cota_venda         numeric(10)
);
CREATE INDEX IF NOT EXISTS cota_venda_produto_produto
  ON quelt_ven.cota_venda_produto (sequencial_produto);

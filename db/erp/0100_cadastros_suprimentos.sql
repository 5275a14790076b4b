-- The registers a supply item points into: identifications, brands, units, warehouses and their
-- storage addresses, families and their groups (with the pairs each database user may
-- maintain), sales lines, ICMS groups, return types, the fiscal classifications of the EFD and of
-- the NF-e, the NCM and PIS/COFINS classifications, tax situations, label layouts and the
-- configuration columns the register reads. Re-runnable: tables are created when
-- missing and every column is added only when missing.

-- Configuration of the register.
ALTER TABLE quelt.config_quelt ADD COLUMN IF NOT EXISTS ativa_cad_produto_suprimento  numeric(1) DEFAULT 0;
ALTER TABLE quelt.config_quelt ADD COLUMN IF NOT EXISTS faixa_numerica_ativar         numeric(1) DEFAULT 0;
ALTER TABLE quelt.config_quelt ADD COLUMN IF NOT EXISTS faixa_numerica_suprimento_ini numeric(10);
ALTER TABLE quelt.config_quelt ADD COLUMN IF NOT EXISTS faixa_numerica_suprimento_fim numeric(10);
ALTER TABLE quelt.config_quelt ADD COLUMN IF NOT EXISTS faixa_numerica_servico_ini    numeric(10);
ALTER TABLE quelt.config_quelt ADD COLUMN IF NOT EXISTS faixa_numerica_servico_fim    numeric(10);
-- 'T' the NCM is required of every material, 'O' of materials whose EFD type is not one of
-- 07, 08, 09, 10, 99; any other value: not required.
ALTER TABLE quelt.config_quelt ADD COLUMN IF NOT EXISTS obrigatorio_ncm               varchar(1) DEFAULT 'F';

-- Identification of an item (what it is used for: consumption, maintenance, resale ...).
CREATE TABLE IF NOT EXISTS quelt_mat.identificacao (
  codigo_identificacao numeric(6) PRIMARY KEY,
  descricao            varchar(30) NOT NULL
);

CREATE TABLE IF NOT EXISTS quelt_mat.marca (
  codigo_marca numeric(6) PRIMARY KEY,
  descricao    varchar(60) NOT NULL
);
CREATE INDEX IF NOT EXISTS marca_descricao ON quelt_mat.marca (descricao);

CREATE TABLE IF NOT EXISTS quelt_mat.unidade_medida (
  codigo_unidade_medida varchar(3) PRIMARY KEY,
  descricao             varchar(60) NOT NULL
);

-- Warehouses of the companies; an inactive one is no longer offered (v_almoxarifado).
CREATE TABLE IF NOT EXISTS quelt_mat.almoxarifado (
  codigo_almoxarifado numeric(6) PRIMARY KEY,
  nome                varchar(60) NOT NULL,
  codigo_empresa      numeric(4) REFERENCES quelt_fis.empresa
);
ALTER TABLE quelt_mat.almoxarifado ADD COLUMN IF NOT EXISTS ativo numeric(1) NOT NULL DEFAULT 1;

CREATE OR REPLACE VIEW quelt_mat.v_almoxarifado AS
  SELECT a.codigo_almoxarifado, a.nome, a.codigo_empresa, a.ativo
    FROM quelt_mat.almoxarifado a
   WHERE a.ativo = 1;

-- Storage addresses inside a warehouse (busca: the short code typed on the floor).
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_endereco_almoxarifado;
CREATE TABLE IF NOT EXISTS quelt_mat.endereco_almoxarifado (
  id_endereco_almoxarifado numeric(10) PRIMARY KEY DEFAULT nextval('quelt_mat.sq_endereco_almoxarifado'),
  codigo_almoxarifado      numeric(6) NOT NULL REFERENCES quelt_mat.almoxarifado,
  descricao                varchar(50) NOT NULL,
  busca                    varchar(20),
  ativo                    numeric(1) DEFAULT 1
);
CREATE INDEX IF NOT EXISTS endereco_almoxarifado_descricao
  ON quelt_mat.endereco_almoxarifado (codigo_almoxarifado, descricao);

-- Sales lines and ICMS groups (the billing product and the family point to them).
CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_linha;
CREATE TABLE IF NOT EXISTS quelt_ven.linha (
  sequencial_linha numeric(10) PRIMARY KEY DEFAULT nextval('quelt_ven.sq_linha'),
  codigo_linha     varchar(10) NOT NULL UNIQUE,
  descricao        varchar(60) NOT NULL
);

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_grupo_icms;
CREATE TABLE IF NOT EXISTS quelt_ven.grupo_icms (
  sequencial_grupo_icms numeric(10) PRIMARY KEY DEFAULT nextval('quelt_ven.sq_grupo_icms'),
  codigo_grupo_icms     numeric(6) NOT NULL UNIQUE,
  descricao             varchar(60) NOT NULL
);

-- Label layouts: the company they belong to.
ALTER TABLE quelt_ven.layout_exp ADD COLUMN IF NOT EXISTS codigo_empresa numeric(4);

-- Fiscal classifications.
CREATE TABLE IF NOT EXISTS quelt_fis.tipo_item_efd (
  id_tipo_item_efd numeric(10) PRIMARY KEY,
  codigo_tipo_efd  varchar(2) NOT NULL UNIQUE,
  descricao        varchar(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS quelt_fis.genero_item (
  id_genero_item numeric(10) PRIMARY KEY,
  codigo         varchar(2) NOT NULL UNIQUE,
  descricao      varchar(400) NOT NULL
);

CREATE TABLE IF NOT EXISTS quelt_fis.classificacao_item_nfe (
  id_classificacao_item_nfe numeric(10) PRIMARY KEY,
  codigo                    varchar(10) NOT NULL UNIQUE,
  descricao                 varchar(400) NOT NULL
);

-- NCM classification (the goods-receipt notes print it too).
CREATE TABLE IF NOT EXISTS quelt_fis.classificacao_fiscal (
  id_classificacao_fiscal numeric(10) PRIMARY KEY,
  codigo_ncm              varchar(10),
  codigo_classificacao    varchar(10),
  descricao               varchar(100)
);
CREATE INDEX IF NOT EXISTS classificacao_fiscal_codigo
  ON quelt_fis.classificacao_fiscal (codigo_classificacao);

CREATE TABLE IF NOT EXISTS quelt_fis.classificacao_pis_cofins (
  id_classificacao_pis_cofins numeric(10) PRIMARY KEY,
  codigo_pis_cofins           numeric(6) NOT NULL UNIQUE,
  descricao                   varchar(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS quelt_fis.classificacao_cofins (
  id_classificacao_cofins numeric(10) PRIMARY KEY,
  codigo                  numeric(6) NOT NULL UNIQUE,
  descricao               varchar(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS quelt_fis.situacao_tributaria (
  codigo_situacao_tributaria numeric(3) PRIMARY KEY,
  descricao                  varchar(100) NOT NULL
);

-- Return types of a company (the item's default one is kept by its id).
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_tipo_devolucao;
CREATE TABLE IF NOT EXISTS quelt_mat.tipo_devolucao (
  id_tipo_devolucao     numeric(10) PRIMARY KEY DEFAULT nextval('quelt_mat.sq_tipo_devolucao'),
  codigo_empresa        numeric(4) NOT NULL REFERENCES quelt_fis.empresa,
  codigo_tipo_devolucao numeric(6) NOT NULL,
  descricao             varchar(60) NOT NULL,
  UNIQUE (codigo_empresa, codigo_tipo_devolucao)
);

-- Families and their defaults, which a new item of the family takes over.
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_familia;
CREATE TABLE IF NOT EXISTS quelt_mat.familia (
  codigo_familia numeric(6) PRIMARY KEY,
  nome           varchar(60) NOT NULL
);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS codigo_almoxarifado       numeric(6);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS classificacao_xyz         varchar(1);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS codigo_identificacao      numeric(6);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS aplicacao_direta          numeric(1);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS lead_time                 numeric(5);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS codigo_unidade_medida     varchar(3);
-- 'PC' purchase process, 'DI' direct purchase, 'A' both
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS forma_compra              varchar(2);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS codigo_marca              numeric(6);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS tipo_produto              varchar(1);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS utiliza_produto           numeric(1);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS sequencial_linha          numeric(10);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS margem_venda              numeric(7,4);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS metodo_conversao_unidade  varchar(1);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS obrigatorio_controle_cota numeric(1);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS imprime_inventario        numeric(1);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS lote_validade_compra      numeric(1);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS sequencial_grupo_icms     numeric(10);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS especie_volume            varchar(20);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS id_tipo_item_efd          numeric(10);
-- the last change, when and by whom (quelt.carimbo_alteracao): a save of the family compares
-- them with what it read
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS data_alteracao            timestamp(3);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS usuario_alteracao         varchar(60);

-- The change stamp of a register's row, filled by the database on every update: the start of
-- the changing transaction (one value for all its writes, so a save's later steps do not make
-- its own row look changed by someone else) and the session's user.
CREATE OR REPLACE FUNCTION quelt.carimbo_alteracao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.data_alteracao := LOCALTIMESTAMP(3);
  NEW.usuario_alteracao := session_user;
  RETURN NEW;
END $$;
CREATE OR REPLACE TRIGGER familia_carimbo BEFORE UPDATE ON quelt_mat.familia
  FOR EACH ROW EXECUTE FUNCTION quelt.carimbo_alteracao();

-- Groups of a family; an inactive group takes no new item.
CREATE TABLE IF NOT EXISTS quelt_mat.grupo (
  codigo_familia numeric(6) NOT NULL REFERENCES quelt_mat.familia,
  codigo_grupo   numeric(6) NOT NULL,
  nome           varchar(60) NOT NULL,
  PRIMARY KEY (codigo_familia, codigo_grupo)
);
ALTER TABLE quelt_mat.grupo ADD COLUMN IF NOT EXISTS ativo numeric(1) NOT NULL DEFAULT 1;

-- The family/group pairs each database user sees and maintains in the register (usuario: the
-- role name as the session's current_user gives it; manutencao 1: may maintain).
CREATE TABLE IF NOT EXISTS quelt_mat.grupo_usuario (
  usuario        varchar(63) NOT NULL,
  codigo_familia numeric(6) NOT NULL,
  codigo_grupo   numeric(6) NOT NULL,
  manutencao     numeric(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (usuario, codigo_familia, codigo_grupo),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES quelt_mat.grupo ON DELETE CASCADE
);

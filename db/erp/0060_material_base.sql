-- The register's core tables, as far as the shared routines, the payloads and the
-- benchmarks need them now; the register adds its remaining columns and tables.
CREATE TABLE IF NOT EXISTS quelt_mat.unidade_medida (
  codigo_unidade_medida varchar(3) PRIMARY KEY,
  descricao             varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS quelt_mat.almoxarifado (
  codigo_almoxarifado numeric(6) PRIMARY KEY,
  nome                varchar(60) NOT NULL,
  codigo_empresa      numeric(4) REFERENCES quelt_fis.empresa
);

CREATE TABLE IF NOT EXISTS quelt_mat.familia (
  codigo_familia numeric(6) PRIMARY KEY,
  nome           varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS quelt_mat.grupo (
  codigo_familia numeric(6) NOT NULL REFERENCES quelt_mat.familia,
  codigo_grupo   numeric(6) NOT NULL,
  nome           varchar(60) NOT NULL,
  PRIMARY KEY (codigo_familia, codigo_grupo)
);

CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_material;

CREATE TABLE IF NOT EXISTS quelt_mat.material (
  codigo_material       numeric(10) PRIMARY KEY,
  codigo_familia        numeric(6) REFERENCES quelt_mat.familia,
  codigo_grupo          numeric(6),
  codigo_unidade_medida varchar(3) REFERENCES quelt_mat.unidade_medida,
  nome                  varchar(120),
  tipo_material         varchar(1) NOT NULL DEFAULT 'M' CHECK (tipo_material IN ('M', 'S')),
  situacao              varchar(1) NOT NULL DEFAULT 'D',
  codigo_almoxarifado   numeric(6) REFERENCES quelt_mat.almoxarifado,
  observacao            text,
  id_layout_exp         numeric(10) REFERENCES quelt_ven.layout_exp,
  data_criacao          timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  usuario_criacao       varchar(60) DEFAULT session_user,
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES quelt_mat.grupo
);
CREATE INDEX IF NOT EXISTS material_nome ON quelt_mat.material (upper(nome));
CREATE INDEX IF NOT EXISTS material_familia ON quelt_mat.material (codigo_familia, codigo_grupo);

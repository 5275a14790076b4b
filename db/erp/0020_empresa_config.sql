-- Companies, the configuration row and the session's company.
CREATE TABLE IF NOT EXISTS quelt_fis.empresa (
  codigo_empresa     numeric(4) PRIMARY KEY,
  razao_social       varchar(100) NOT NULL,
  nome_fantasia      varchar(60),
  cnpj               varchar(18),
  inscricao_estadual varchar(20),
  endereco           varchar(100),
  numero             varchar(10),
  bairro             varchar(60),
  cidade             varchar(60),
  uf                 varchar(2),
  cep                varchar(9),
  telefone           varchar(20),
  logotipo           bytea
);

CREATE TABLE IF NOT EXISTS quelt.config_quelt (
  id_config                     numeric(1) PRIMARY KEY DEFAULT 1 CHECK (id_config = 1),
  ativa_cad_produto_suprimento  numeric(1) DEFAULT 0,
  faixa_numerica_ativar         numeric(1) DEFAULT 0,
  faixa_numerica_suprimento_ini numeric(10),
  faixa_numerica_suprimento_fim numeric(10),
  faixa_numerica_servico_ini    numeric(10),
  faixa_numerica_servico_fim    numeric(10),
  obrigatorio_ncm               varchar(1) DEFAULT 'F'
);

-- Company of the session, kept in a session setting.
CREATE OR REPLACE FUNCTION quelt.pkg_quelt_get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT NULLIF(current_setting('quelt.empresa', true), '')::numeric
$$;

CREATE OR REPLACE FUNCTION quelt.pkg_quelt_set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('quelt.empresa', COALESCE(p_empresa::text, ''), false);
END $$;

-- Session formats the ERP expects: day/month/year dates, ISO output.
CREATE OR REPLACE FUNCTION quelt.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('datestyle', 'ISO, DMY', false);
END $$;

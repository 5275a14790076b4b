-- Label layouts and the integration APIs, their resources and the exchange log.
CREATE TABLE IF NOT EXISTS quelt_ven.layout_exp (
  id_layout_exp numeric(10) PRIMARY KEY,
  descricao     varchar(60) NOT NULL,
  ativo         numeric(1) NOT NULL DEFAULT 1
);

CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_integracao_api;
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_integracao_recurso;
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_integracao_log;

CREATE TABLE IF NOT EXISTS quelt_mat.integracao_api (
  id_integracao_api numeric(10) PRIMARY KEY DEFAULT nextval('quelt_mat.sq_integracao_api'),
  nome              varchar(100) NOT NULL,
  url               varchar(500),
  usuario           varchar(100),
  senha             varchar(200)
);

CREATE TABLE IF NOT EXISTS quelt_mat.integracao_recurso (
  id_integracao_recurso numeric(10) PRIMARY KEY DEFAULT nextval('quelt_mat.sq_integracao_recurso'),
  id_integracao_api     numeric(10) NOT NULL REFERENCES quelt_mat.integracao_api,
  nome_recurso          varchar(100) NOT NULL,
  stored_procedure      varchar(200),
  frequencia            numeric(10),
  id_job                numeric(10),
  ponteiro_integracao   timestamp(0),
  ultima_mensagem       varchar(200),
  resolve_automatico    numeric(1) DEFAULT 0
);

CREATE TABLE IF NOT EXISTS quelt_mat.integracao_log (
  id_integracao_log     numeric(12) PRIMARY KEY,
  id_integracao_recurso numeric(10) NOT NULL REFERENCES quelt_mat.integracao_recurso,
  timestamp_log         timestamp(0) NOT NULL,
  identificador         varchar(30),
  chave                 varchar(100),
  situacao              varchar(100),
  json_envio            text,
  json_retorno          text,
  mensagem_retorno      text,
  resolve_integracao    numeric(1) NOT NULL DEFAULT 0,
  id_resolve_integracao numeric(12)
);
CREATE INDEX IF NOT EXISTS integracao_log_pendente
  ON quelt_mat.integracao_log (id_integracao_recurso, chave, identificador)
  WHERE resolve_integracao = 1;

-- Messages for the user: the error dialog hands the raw error text to
-- quelt.pkg_erro_mensagem_erro, which turns it into the user's message by rules kept in a
-- table: the name of a violated constraint, an error code (SQLSTATE) or a text raised by a
-- trigger, each mapped to a message. Without a matching rule the server's own message
-- (its first line, without the severity) is the user's message.
CREATE TABLE IF NOT EXISTS quelt.mensagem_erro_regra (
  id_regra  serial PRIMARY KEY,
  tipo      varchar(10) NOT NULL CHECK (tipo IN ('CONSTRAINT', 'CODIGO', 'TEXTO')),
  chave     varchar(200) NOT NULL,
  mensagem  varchar(2000),
  UNIQUE (tipo, chave)
);

CREATE OR REPLACE FUNCTION quelt.pkg_erro_mensagem_erro(p_erro text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_regra record;
  v_primeira text;
BEGIN
  IF p_erro IS NULL OR btrim(p_erro) = '' THEN
    RETURN NULL;
  END IF;
  -- constraint rules: the name appears quoted in the server's text or on its CONSTRAINT line
  FOR v_regra IN SELECT * FROM quelt.mensagem_erro_regra WHERE tipo = 'CONSTRAINT' ORDER BY id_regra LOOP
    IF position(upper('"' || v_regra.chave || '"') IN upper(p_erro)) > 0
       OR p_erro ~* ('CONSTRAINT:\s+' || v_regra.chave || '(\s|$)') THEN
      RETURN v_regra.mensagem;
    END IF;
  END LOOP;
  FOR v_regra IN SELECT * FROM quelt.mensagem_erro_regra WHERE tipo = 'CODIGO' ORDER BY id_regra LOOP
    IF position(upper('SQLSTATE:  ' || v_regra.chave) IN upper(p_erro)) > 0 THEN
      RETURN v_regra.mensagem;
    END IF;
  END LOOP;
  FOR v_regra IN SELECT * FROM quelt.mensagem_erro_regra WHERE tipo = 'TEXTO' ORDER BY id_regra LOOP
    IF position(upper(v_regra.chave) IN upper(p_erro)) > 0 THEN
      RETURN v_regra.mensagem;
    END IF;
  END LOOP;
  v_primeira := split_part(replace(p_erro, E'\r', ''), E'\n', 1);
  v_primeira := regexp_replace(v_primeira, '^(ERROR|FATAL|PANIC|ERRO):\s*', '');
  RETURN NULLIF(btrim(v_primeira), '');
END $$;

-- Accounting posting inconsistencies. A posting that fails raises an error carrying the tag
-- CTB_ONLINE; the inconsistencies it found stay in contabilizacao_pendente (written by the
-- posting outside the failed transaction). grava_inconsistencia copies those of the
-- session's company into the list that the error dialog shows; zera_inconsistencia clears
-- the pending ones again.
CREATE TABLE IF NOT EXISTS quelt_fis.contabilizacao_pendente (
  codigo_empresa numeric(4),
  data           date,
  chave          varchar(60),
  especie        varchar(20),
  documento      varchar(60),
  descricao_erro varchar(4000)
);

CREATE TABLE IF NOT EXISTS quelt_fis.inconsistencia_contabilizacao (
  codigo_empresa numeric(4),
  data           date,
  chave          varchar(60),
  especie        varchar(20),
  documento      varchar(60),
  descricao_erro varchar(4000)
);

CREATE OR REPLACE FUNCTION quelt_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO quelt_fis.inconsistencia_contabilizacao
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM quelt_fis.contabilizacao_pendente
   WHERE quelt.pkg_quelt_get_empresa() IS NULL
      OR codigo_empresa = quelt.pkg_quelt_get_empresa();
END $$;

CREATE OR REPLACE FUNCTION quelt_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM quelt_fis.contabilizacao_pendente
   WHERE quelt.pkg_quelt_get_empresa() IS NULL
      OR codigo_empresa = quelt.pkg_quelt_get_empresa();
END $$;

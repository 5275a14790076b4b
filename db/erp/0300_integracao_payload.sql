-- Columns the integration payloads read: the material and the family documents, and the
-- sales product document. Re-runnable: every column is added only when missing, so the
-- owners of these tables may create them with more columns before or after this file.
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_material       numeric(10);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS nome                  varchar(120);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS tipo_material         varchar(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(3);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_almoxarifado   numeric(6);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_familia        numeric(6);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_grupo          numeric(6);

ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS codigo_familia numeric(6);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS nome           varchar(60);

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_produto;
CREATE TABLE IF NOT EXISTS quelt_ven.produto (
  sequencial_produto numeric(10) PRIMARY KEY DEFAULT nextval('quelt_ven.sq_produto')
);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_produto        numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao             varchar(120);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_almoxarifado   numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_familia        numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_grupo          numeric(6);

-- The push mode of an API: 0 (the default) pushes inside the save's transaction, so a save
-- that cannot be pushed is not saved; 1 ("gravar e enviar depois") writes the push owed as a
-- pending log row in the save's transaction and sends it once the save has committed, so an
-- API that is down does not stop the saves: the pending row waits for the replay.
ALTER TABLE quelt_mat.integracao_api
  ADD COLUMN IF NOT EXISTS gravar_enviar_depois numeric(1) NOT NULL DEFAULT 0;

-- The check before a push, with what the request needs: one row when the API named p_nome_api
-- (whole name, letter case ignored: the API the request reads) has a URL and the resource
-- p_nome_recurso (whole name, letter case ignored): the resource's service path, and the row
-- of that API with its push mode. No row: the resource
-- is not active. A function so that the server keeps its plan for the session instead of
-- planning the join again on every push.
DROP FUNCTION IF EXISTS quelt_mat.integracao_recurso_ativo(text, text);
CREATE FUNCTION quelt_mat.integracao_recurso_ativo(p_nome_api text, p_nome_recurso text)
RETURNS TABLE (servico varchar, achada integer, url varchar, usuario text, senha text,
               enviar_depois integer)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT ir.stored_procedure, api.achada, api.url, api.usuario, api.senha, api.enviar_depois
    FROM quelt_mat.integracao_api ia
    JOIN quelt_mat.integracao_recurso ir ON ir.id_integracao_api = ia.id_integracao_api
    LEFT JOIN LATERAL (SELECT 1 achada, a.url, trim(a.usuario) usuario, trim(a.senha) senha,
                              a.gravar_enviar_depois::integer enviar_depois
                         FROM quelt_mat.integracao_api a
                        WHERE upper(a.nome) = upper(p_nome_api)
                        LIMIT 1) api ON true
   WHERE upper(ir.nome_recurso) = upper(p_nome_recurso)
     AND upper(ia.nome) = upper(p_nome_api)
     AND ia.url IS NOT NULL
   LIMIT 1;
END $$;

-- The resource a log row belongs to: the one whose procedure is the service, on the named API
-- with an address, by its name (the service itself when no such API is found); null when none.
CREATE OR REPLACE FUNCTION quelt_mat.integracao_id_recurso(p_servico text, p_nome_api text)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_nome_recurso text;
  v_id_recurso   numeric;
BEGIN
  SELECT ir.nome_recurso INTO v_nome_recurso
    FROM quelt_mat.integracao_recurso ir, quelt_mat.integracao_api ia
   WHERE upper(ir.stored_procedure) = upper(p_servico)
     AND ir.id_integracao_api = ia.id_integracao_api
     AND upper(ia.nome) LIKE ('%' || upper(p_nome_api) || '%')
     AND ia.url IS NOT NULL
   LIMIT 1;
  v_nome_recurso := COALESCE(v_nome_recurso, p_servico);

  SELECT r.id_integracao_recurso INTO v_id_recurso
    FROM quelt_mat.integracao_recurso r
   WHERE upper(r.nome_recurso) = upper(v_nome_recurso)
     AND upper(r.stored_procedure) LIKE ('%' || upper(p_servico) || '%')
   LIMIT 1;
  RETURN v_id_recurso;
END;
$$;

-- Writes the log of one exchange with an integration API, on the caller's connection, as one
-- call (the caller commits it at once):
--   the resource row: the resource whose service path is p_servico for the API (name
--   contained, letter case ignored), or p_servico itself taken as the resource name, among the
--   rows whose service path contains p_servico; without one nothing is written and the result
--   is null;
--   the new row's id from quelt_mat.sq_integracao_log;
--   earlier pending rows of the same resource, operation and key are superseded by the new
--   row, whatever its outcome;
--   the new row;
--   the resource row takes the time and the short outcome when nothing was pending; when a
--   clean exchange resolved the record's pending failures, it takes the time and says so.
-- Returns the new row's id.
CREATE OR REPLACE FUNCTION quelt_mat.integracao_grava_log(
  p_servico            text,
  p_nome_api           text,
  p_identificador      text,
  p_chave              text,
  p_situacao           text,
  p_json_envio         text,
  p_json_retorno       text,
  p_mensagem_retorno   text,
  p_resolve_integracao numeric,
  p_ultima_mensagem    text,
  p_momento            timestamp)
RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
  v_id_recurso   numeric;
  v_id_log       numeric;
  v_anteriores   integer;
BEGIN
  v_id_recurso := quelt_mat.integracao_id_recurso(p_servico, p_nome_api);
  IF v_id_recurso IS NULL THEN
    RETURN NULL;
  END IF;

  v_id_log := nextval('quelt_mat.sq_integracao_log');

  UPDATE quelt_mat.integracao_log il
     SET id_resolve_integracao = v_id_log, resolve_integracao = 0
   WHERE il.id_integracao_recurso = v_id_recurso
     AND il.id_integracao_log < v_id_log
     AND il.identificador = p_identificador
     AND il.resolve_integracao = 1
     AND il.chave = p_chave;
  GET DIAGNOSTICS v_anteriores = ROW_COUNT;

  INSERT INTO quelt_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,
         identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno,
         resolve_integracao)
  VALUES (v_id_log, v_id_recurso, p_momento, p_identificador, p_chave, p_situacao, p_json_envio,
          p_json_retorno, p_mensagem_retorno, p_resolve_integracao);

  IF v_anteriores = 0 THEN
    UPDATE quelt_mat.integracao_recurso
       SET ponteiro_integracao = p_momento, ultima_mensagem = p_ultima_mensagem
     WHERE id_integracao_recurso = v_id_recurso;
  ELSIF p_resolve_integracao = 0 THEN
    UPDATE quelt_mat.integracao_recurso
       SET ponteiro_integracao = p_momento,
           ultima_mensagem = left('Integração OK: pendências da chave ' || p_chave
                                  || ' resolvidas', 200)
     WHERE id_integracao_recurso = v_id_recurso;
  END IF;
  RETURN v_id_log;
END $$;

-- The push a save owes in the mode "gravar e enviar depois", written as a pending log row in
-- the save's own transaction (so a save that does not commit owes nothing): the resource as
-- integracao_grava_log finds it (none: nothing written, null returned), earlier pending rows
-- of the same resource, operation and key superseded by it, and the row itself, waiting, with
-- the JSON the push will send. The resource row is left alone: no exchange took place. The
-- exchange after the commit supersedes this row as every exchange does. The sender's claim on
-- the record (the session advisory lock that a replay takes before sending, keyed on the
-- resource p_recurso, the operation and the key) is taken here too, without waiting, so that
-- no replay sends the record between the commit and the sender's exchange; it outlives the
-- transaction, and the caller releases it. Returns the row's id (null: nothing written) and
-- whether the claim was taken.
DROP FUNCTION IF EXISTS quelt_mat.integracao_grava_pendente(text, text, text, text, text,
                                                            timestamp);
DROP FUNCTION IF EXISTS quelt_mat.integracao_grava_pendente(text, text, text, text, text,
                                                            timestamp, text);
CREATE FUNCTION quelt_mat.integracao_grava_pendente(
  p_servico       text,
  p_nome_api      text,
  p_identificador text,
  p_chave         text,
  p_json_envio    text,
  p_momento       timestamp,
  p_recurso       text,
  OUT id_integracao_log numeric,
  OUT reservada boolean)
LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
  v_id_recurso   numeric;
  v_id_log       numeric;
BEGIN
  reservada := false;
  v_id_recurso := quelt_mat.integracao_id_recurso(p_servico, p_nome_api);
  IF v_id_recurso IS NULL THEN
    RETURN;
  END IF;

  v_id_log := nextval('quelt_mat.sq_integracao_log');
  UPDATE quelt_mat.integracao_log il
     SET id_resolve_integracao = v_id_log, resolve_integracao = 0
   WHERE il.id_integracao_recurso = v_id_recurso
     AND il.id_integracao_log < v_id_log
     AND il.identificador = p_identificador
     AND il.resolve_integracao = 1
     AND il.chave = p_chave;
  INSERT INTO quelt_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,
         identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno,
         resolve_integracao)
  VALUES (v_id_log, v_id_recurso, p_momento, p_identificador, p_chave,
          'Integração Pendente (Aguardando Envio)', p_json_envio, NULL,
          'Gravado; aguardando o envio à API', 1);
  id_integracao_log := v_id_log;
  reservada := pg_try_advisory_lock(hashtext('quelt_mat.integracao_log'),
                                    hashtext(upper(p_recurso) || chr(31) || p_identificador
                                             || chr(31) || p_chave));
END $$;

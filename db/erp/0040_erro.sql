-- Messages for the user: the error dialog hands the raw error text to
-- quelt.pkg_erro_mensagem_erro, which turns it into the user's message, in the session's
-- language (quelt.pkg_quelt_get_idioma: 1 Portuguese, 2 Spanish, 3 English):
--   1. by the rules kept in quelt.mensagem_erro_regra: the name of a violated constraint, an
--      error code (SQLSTATE) or a text raised by a trigger, each mapped to a message;
--   2. by the kind of the error, for the common ones (unique, foreign key, not null and check
--      violations, numbers too large, texts too long, values that are no number or no date):
--      a sentence naming the field and the record, read from the constraint in the catalogue
--      and captioned by quelt.mensagem_erro_nome (db/erp/0045_mensagem_nomes.sql);
--   3. otherwise the server's own message (its first line, without the severity): the text a
--      trigger or function raised for the user.
-- The raw text stays the error dialog's technical message.
CREATE TABLE IF NOT EXISTS quelt.mensagem_erro_regra (
  id_regra  serial PRIMARY KEY,
  tipo      varchar(10) NOT NULL CHECK (tipo IN ('CONSTRAINT', 'CODIGO', 'TEXTO')),
  chave     varchar(200) NOT NULL,
  mensagem  varchar(2000),
  UNIQUE (tipo, chave)
);

-- Language of the session's user, kept in a session setting as the company is; the host sets
-- it when it connects. Anything but 2 or 3 is Portuguese.
CREATE OR REPLACE FUNCTION quelt.pkg_quelt_get_idioma() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE current_setting('quelt.idioma', true) WHEN '2' THEN 2 WHEN '3' THEN 3 ELSE 1 END
$$;

CREATE OR REPLACE FUNCTION quelt.pkg_quelt_set_idioma(p_idioma numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('quelt.idioma', COALESCE(p_idioma::text, ''), false);
END $$;

-- Captions of the records (tables) and fields (columns) that the messages name, in the three
-- languages. A row with an empty column names the table's record; a row with an empty table
-- names the column in every table without a row of its own.
CREATE TABLE IF NOT EXISTS quelt.mensagem_erro_nome (
  tabela    varchar(100) NOT NULL DEFAULT '',
  coluna    varchar(100) NOT NULL DEFAULT '',
  nome_pt   varchar(200) NOT NULL,
  nome_es   varchar(200) NOT NULL,
  nome_en   varchar(200) NOT NULL,
  PRIMARY KEY (tabela, coluna)
);

-- The text of a language among its three versions.
CREATE OR REPLACE FUNCTION quelt.mensagem_erro_idioma(p_idioma integer, p_pt text, p_es text, p_en text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_idioma WHEN 2 THEN p_es WHEN 3 THEN p_en ELSE p_pt END
$$;

-- The caption of a table's record (p_coluna empty) or of a column of a table ("schema.table").
-- Without a caption: the name itself, its underscores as blanks.
CREATE OR REPLACE FUNCTION quelt.mensagem_erro_nome(p_tabela text, p_coluna text, p_idioma integer)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_nome text;
BEGIN
  SELECT quelt.mensagem_erro_idioma(p_idioma, n.nome_pt, n.nome_es, n.nome_en) INTO v_nome
    FROM quelt.mensagem_erro_nome n
   WHERE n.coluna = lower(COALESCE(p_coluna, ''))
     AND n.tabela IN (lower(COALESCE(p_tabela, '')), '')
     AND (n.tabela <> '' OR n.coluna <> '')
   ORDER BY n.tabela DESC
   LIMIT 1;
  IF v_nome IS NULL THEN
    v_nome := CASE WHEN COALESCE(p_coluna, '') = '' THEN regexp_replace(COALESCE(p_tabela, ''), '^.*\.', '') ELSE p_coluna END;
    v_nome := replace(lower(v_nome), '_', ' ');
  END IF;
  RETURN v_nome;
END $$;

-- The fields of a key as the message lists them: "Família 3 e Grupo 99" (with the values of
-- the server's "(a, b)=(x, y)" when it gave them; only the captions otherwise).
CREATE OR REPLACE FUNCTION quelt.mensagem_erro_campos(p_tabela text, p_colunas text[], p_valores text, p_idioma integer)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_valores text[];
  v_partes text[] := '{}';
  v_e text := quelt.mensagem_erro_idioma(p_idioma, ' e ', ' y ', ' and ');
  i integer;
BEGIN
  IF p_valores IS NOT NULL THEN
    v_valores := string_to_array(p_valores, ', ');
    IF array_length(v_valores, 1) IS DISTINCT FROM array_length(p_colunas, 1) THEN
      v_valores := NULL;
    END IF;
  END IF;
  FOR i IN 1 .. COALESCE(array_length(p_colunas, 1), 0) LOOP
    v_partes := v_partes || (quelt.mensagem_erro_nome(p_tabela, p_colunas[i], p_idioma)
                             || COALESCE(' ' || v_valores[i], ''));
  END LOOP;
  IF array_length(v_partes, 1) IS NULL THEN
    RETURN NULL;
  ELSIF array_length(v_partes, 1) = 1 THEN
    RETURN v_partes[1];
  END IF;
  RETURN array_to_string(v_partes[1:array_length(v_partes, 1) - 1], ', ') || v_e
         || v_partes[array_length(v_partes, 1)];
END $$;

-- The sentence for the common kinds of error (step 2 above); null when the text is of none.
CREATE OR REPLACE FUNCTION quelt.mensagem_erro_padrao(p_erro text, p_idioma integer)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_estado     text := substring(p_erro FROM 'SQLSTATE:\s+([0-9A-Z]{5})');
  v_restricao  text := substring(p_erro FROM 'CONSTRAINT:\s+(\S+)');
  v_tabela     text := substring(p_erro FROM 'TABLE:\s+(\S+)');
  v_coluna     text := substring(p_erro FROM 'COLUMN:\s+(\S+)');
  v_detalhe    text := substring(p_erro FROM 'DETAIL:\s+([^\n]*)');
  v_primeira   text;
  v_chave      text[];
  v_valores    text;
  v_rel        oid;
  v_con        record;
  v_colunas    text[];
  v_pai        text;
  v_filho      text;
  v_citada     text;
  v_campos     text;
  v_valor      text;
  v_achou      boolean := false;
  n            integer;
BEGIN
  IF v_estado IS NULL THEN
    RETURN NULL;
  END IF;
  v_primeira := regexp_replace(split_part(replace(p_erro, E'\r', ''), E'\n', 1),
                               '^(ERROR|FATAL|PANIC|ERRO):\s*', '');
  -- The key the server reports: DETAIL "Key (a, b)=(x, y) ..." (the words are translated
  -- with the server's messages; the brackets are not).
  v_chave := regexp_match(COALESCE(v_detalhe, ''), '\(([^)]*)\)=\((.*)\)');
  v_valores := v_chave[2];

  -- The constraint in the catalogue: of the table the server named, or the one of that name.
  IF v_restricao IS NOT NULL THEN
    v_rel := to_regclass(v_tabela);
    SELECT c.conrelid, c.confrelid, c.contype,
           (SELECT n.nspname || '.' || r.relname FROM pg_class r JOIN pg_namespace n ON n.oid = r.relnamespace WHERE r.oid = c.conrelid) AS tabela,
           (SELECT n.nspname || '.' || r.relname FROM pg_class r JOIN pg_namespace n ON n.oid = r.relnamespace WHERE r.oid = NULLIF(c.confrelid, 0)) AS referida,
           ARRAY(SELECT a.attname::text FROM unnest(c.conkey) WITH ORDINALITY k(n, o)
                   JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.n ORDER BY k.o) AS colunas,
           ARRAY(SELECT a.attname::text FROM unnest(c.confkey) WITH ORDINALITY k(n, o)
                   JOIN pg_attribute a ON a.attrelid = c.confrelid AND a.attnum = k.n ORDER BY k.o) AS referidas
      INTO v_con
      FROM pg_constraint c
     WHERE c.conname = v_restricao
       AND (v_rel IS NULL OR c.conrelid = v_rel)
     ORDER BY c.oid
     LIMIT 1;
    v_achou := FOUND;
    IF NOT v_achou AND v_estado = '23505' THEN
      -- a unique index that is no constraint
      SELECT i.indrelid AS conrelid, 0::oid AS confrelid, 'u'::"char" AS contype,
             (SELECT n.nspname || '.' || r.relname FROM pg_class r JOIN pg_namespace n ON n.oid = r.relnamespace WHERE r.oid = i.indrelid) AS tabela, NULL::text AS referida,
             ARRAY(SELECT a.attname::text FROM unnest(i.indkey::int2[]) WITH ORDINALITY k(n, o)
                     JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.n ORDER BY k.o) AS colunas,
             NULL::text[] AS referidas
        INTO v_con
        FROM pg_index i JOIN pg_class x ON x.oid = i.indexrelid
       WHERE x.relname = v_restricao AND i.indisunique
         AND (v_rel IS NULL OR i.indrelid = v_rel)
       LIMIT 1;
      v_achou := FOUND;
    END IF;
    IF v_achou THEN
      v_tabela := v_con.tabela;
    END IF;
  END IF;

  CASE v_estado
  WHEN '23505' THEN
    IF NOT v_achou THEN
      RETURN quelt.mensagem_erro_idioma(p_idioma, 'Já existe um registro com estes dados.',
        'Ya existe un registro con estos datos.', 'A record with these data already exists.');
    END IF;
    v_campos := quelt.mensagem_erro_campos(v_tabela, v_con.colunas, v_valores, p_idioma);
    IF v_campos IS NULL THEN
      -- a unique index on an expression: no column to name
      RETURN format(quelt.mensagem_erro_idioma(p_idioma, 'Já existe um registro com estes dados em %1$s.',
          'Ya existe un registro con estos datos en %1$s.', 'A record with these data already exists in %1$s.'),
        quelt.mensagem_erro_nome(v_tabela, '', p_idioma));
    END IF;
    RETURN format(quelt.mensagem_erro_idioma(p_idioma, 'Já existe um registro em %1$s com %2$s.',
        'Ya existe un registro en %1$s con %2$s.', 'A record with %2$s already exists in %1$s.'),
      quelt.mensagem_erro_nome(v_tabela, '', p_idioma), v_campos);

  WHEN '23503' THEN
    IF v_achou THEN
      v_pai := v_con.referida;
    END IF;
    IF v_pai IS NULL THEN
      RETURN quelt.mensagem_erro_idioma(p_idioma,
        'Um código informado não está cadastrado, ou o registro está em uso em outro cadastro.',
        'Un código informado no está registrado, o el registro está en uso en otro registro.',
        'A code entered is not registered, or the record is in use elsewhere.');
    END IF;
    -- Which side failed: the server names first the table written ("insert or update on
    -- table child" for a code that does not exist, "update or delete on table parent" for a
    -- record still in use).
    v_citada := substring(v_primeira FROM '"([^"]+)"');
    v_filho := split_part(v_con.tabela, '.', 2);
    v_pai := split_part(v_con.referida, '.', 2);
    IF v_citada = v_pai AND (v_pai <> v_filho OR v_primeira ~* '(delete|exclus)') THEN
      v_campos := quelt.mensagem_erro_campos(v_con.referida, v_con.referidas, v_valores, p_idioma);
      RETURN format(quelt.mensagem_erro_idioma(p_idioma,
          'O registro de %1$s com %2$s não pode ser excluído ou alterado: está em uso em %3$s.',
          'El registro de %1$s con %2$s no puede ser eliminado ni modificado: está en uso en %3$s.',
          'The record of %1$s with %2$s cannot be deleted or changed: it is in use in %3$s.'),
        quelt.mensagem_erro_nome(v_con.referida, '', p_idioma), v_campos,
        quelt.mensagem_erro_nome(v_con.tabela, '', p_idioma));
    END IF;
    v_campos := quelt.mensagem_erro_campos(v_con.tabela, v_con.colunas, v_valores, p_idioma);
    RETURN format(quelt.mensagem_erro_idioma(p_idioma,
        'Não existe registro em %1$s com %2$s.',
        'No existe registro en %1$s con %2$s.',
        'There is no record in %1$s with %2$s.'),
      quelt.mensagem_erro_nome(v_con.referida, '', p_idioma), v_campos);

  WHEN '23502' THEN
    IF v_coluna IS NULL THEN
      v_coluna := substring(v_primeira FROM '"([^"]+)"');
    END IF;
    IF v_coluna IS NULL THEN
      RETURN quelt.mensagem_erro_idioma(p_idioma, 'Há um campo obrigatório não preenchido.',
        'Hay un campo obligatorio sin completar.', 'A required field is empty.');
    END IF;
    RETURN format(quelt.mensagem_erro_idioma(p_idioma,
        'O campo %1$s deve ser informado em %2$s.',
        'El campo %1$s debe ser informado en %2$s.',
        'The field %1$s must be filled in %2$s.'),
      quelt.mensagem_erro_nome(v_tabela, v_coluna, p_idioma),
      quelt.mensagem_erro_nome(v_tabela, '', p_idioma));

  WHEN '23514' THEN
    IF NOT v_achou THEN
      RETURN quelt.mensagem_erro_idioma(p_idioma, 'Um valor informado não é permitido.',
        'Un valor informado no está permitido.', 'A value entered is not allowed.');
    END IF;
    v_campos := quelt.mensagem_erro_campos(v_tabela, v_con.colunas, NULL, p_idioma);
    RETURN format(quelt.mensagem_erro_idioma(p_idioma,
        'Valor não permitido para %1$s em %2$s.',
        'Valor no permitido para %1$s en %2$s.',
        'Value not allowed for %1$s in %2$s.'),
      v_campos, quelt.mensagem_erro_nome(v_tabela, '', p_idioma));

  WHEN '22003' THEN
    -- "A field with precision 10, scale 4 must round to an absolute value less than 10^6."
    n := (regexp_match(COALESCE(v_detalhe, ''), '10\^(\d+)'))[1]::integer;
    IF n IS NULL THEN
      RETURN quelt.mensagem_erro_idioma(p_idioma, 'Um valor numérico é grande demais para o campo.',
        'Un valor numérico es demasiado grande para el campo.', 'A numeric value is too large for its field.');
    END IF;
    RETURN format(quelt.mensagem_erro_idioma(p_idioma,
        'Um valor numérico é grande demais para o campo, que aceita no máximo %1$s dígitos antes da vírgula.',
        'Un valor numérico es demasiado grande para el campo, que admite como máximo %1$s dígitos antes de la coma.',
        'A numeric value is too large for its field, which takes at most %1$s digits before the decimal point.'),
      n);

  WHEN '22001' THEN
    n := (regexp_match(v_primeira, '\((\d+)\)'))[1]::integer;
    IF n IS NULL THEN
      RETURN quelt.mensagem_erro_idioma(p_idioma, 'Um texto é longo demais para o campo.',
        'Un texto es demasiado largo para el campo.', 'A text is too long for its field.');
    END IF;
    RETURN format(quelt.mensagem_erro_idioma(p_idioma,
        'Um texto é longo demais para o campo, que aceita no máximo %1$s caracteres.',
        'Un texto es demasiado largo para el campo, que admite como máximo %1$s caracteres.',
        'A text is too long for its field, which takes at most %1$s characters.'),
      n);

  WHEN '22P02', '22007', '22008' THEN
    -- the value is the quoted text that ends the message ("...: \"abc\""), or the first one
    v_valor := COALESCE(substring(v_primeira FROM ':\s*"(.*)"\s*$'), substring(v_primeira FROM '"([^"]*)"'));
    IF v_estado = '22P02' AND v_primeira !~* '\m(numeric|integer|bigint|smallint|double precision|real)\M' THEN
      RETURN format(quelt.mensagem_erro_idioma(p_idioma,
          'O valor "%1$s" não é válido para o campo.',
          'El valor "%1$s" no es válido para el campo.',
          'The value "%1$s" is not valid for its field.'), COALESCE(v_valor, ''));
    END IF;
    IF v_estado = '22P02' THEN
      RETURN format(quelt.mensagem_erro_idioma(p_idioma,
          'O valor "%1$s" não é um número válido.',
          'El valor "%1$s" no es un número válido.',
          'The value "%1$s" is not a valid number.'), COALESCE(v_valor, ''));
    END IF;
    RETURN format(quelt.mensagem_erro_idioma(p_idioma,
        'O valor "%1$s" não é uma data válida.',
        'El valor "%1$s" no es una fecha válida.',
        'The value "%1$s" is not a valid date.'), COALESCE(v_valor, ''));
  ELSE
    RETURN NULL;
  END CASE;
END $$;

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
  -- The sentence of the error's kind; a text this cannot read is left to the last step rather
  -- than making the message function fail.
  BEGIN
    v_primeira := quelt.mensagem_erro_padrao(p_erro, quelt.pkg_quelt_get_idioma());
  EXCEPTION WHEN OTHERS THEN
    v_primeira := NULL;
  END;
  IF v_primeira IS NOT NULL THEN
    RETURN v_primeira;
  END IF;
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

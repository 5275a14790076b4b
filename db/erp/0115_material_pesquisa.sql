-- The form of a text that the searches by name compare: without accents and in lower case, so
-- that "luva termica" finds "LUVA TÉRMICA". The unaccent dictionary is named with its schema,
-- which makes the form depend on nothing of the session and lets the function be declared
-- immutable (unaccent() itself is only stable, since it reads the dictionary by search path);
-- an index over the function can then serve the searches. Its cost is about ten operators'
-- (a call costs some microseconds): with the default cost of a hundred the planner reads a
-- common word's first page with parallel workers, whose start costs more than the page.
-- Re-runnable: the extension, the function and the index are made only when missing (the
-- function is replaced by the same text).

CREATE EXTENSION IF NOT EXISTS unaccent;

DO $$
DECLARE
  esquema text;
BEGIN
  SELECT n.nspname INTO STRICT esquema
    FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'unaccent';
  EXECUTE format($f$
    CREATE OR REPLACE FUNCTION quelt.texto_pesquisa(p_texto text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE COST 10
    AS $b$ SELECT lower(%1$I.unaccent(%2$L::regdictionary, p_texto)) $b$
  $f$, esquema, quote_ident(esquema) || '.unaccent');
END $$;

-- "Contendo", "Iniciado" and "Finalizado" on the item's name compare this form: the trigram
-- index over it serves a rare and a common word alike. (The index on the name as stored stays
-- for the lookups that search it as typed.)
CREATE INDEX IF NOT EXISTS material_nome_pesquisa_trgm
  ON quelt_mat.material USING gin (quelt.texto_pesquisa(nome) gin_trgm_ops);

-- The form of a text that the searches by a word compare: without accents and in lower case,
-- so that "luva termica" finds "LUVA TÉRMICA" (quelt.texto_pesquisa). The unaccent dictionary
-- is named with its schema, so the form depends on nothing of the session and the function is
-- declared immutable (unaccent() itself is only stable, as it finds the dictionary by the search
-- path); a trigram index over the function then serves the searches.
--
-- Where the role that migrates may create C functions (a superuser), the unaccenting is the
-- extension's own C function declared once more as immutable (quelt.sem_acento), and
-- quelt.texto_pesquisa is a plain expression the planner inlines: a row costs about a
-- microsecond to compare, less than half what calling an SQL function per row costs, which is
-- what a common word's first page pays along the code. Elsewhere quelt.texto_pesquisa wraps
-- public.unaccent in an SQL function of the same result. Its cost is about ten operators': with
-- the default of a hundred the planner reads a common word's first page with parallel workers,
-- whose start costs more than the page. The lower case is taken in the "C" collation, over
-- the ASCII letters only, which is a third cheaper than over every letter of the database's
-- locale: once unaccented, a Portuguese or Spanish text holds no other letters.
--
-- Re-runnable: the extension and the index are made only when missing, the functions replaced
-- by the same text.

CREATE EXTENSION IF NOT EXISTS unaccent;

DO $$
DECLARE
  esquema text;
  dicionario text;
BEGIN
  SELECT n.nspname INTO STRICT esquema
    FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'unaccent';
  dicionario := quote_ident(esquema) || '.unaccent';
  IF (SELECT rolsuper FROM pg_roles WHERE rolname = current_user)
     OR to_regprocedure('quelt.sem_acento(regdictionary, text)') IS NOT NULL THEN
    IF to_regprocedure('quelt.sem_acento(regdictionary, text)') IS NULL THEN
      CREATE FUNCTION quelt.sem_acento(regdictionary, text) RETURNS text
        LANGUAGE c IMMUTABLE STRICT PARALLEL SAFE
        AS '$libdir/unaccent', 'unaccent_dict';
    END IF;
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION quelt.texto_pesquisa(p_texto text) RETURNS text
      LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE COST 10
      AS $b$ SELECT lower(quelt.sem_acento(%1$L::regdictionary, p_texto) COLLATE "C") $b$
    $f$, dicionario);
  ELSE
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION quelt.texto_pesquisa(p_texto text) RETURNS text
      LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE COST 10
      AS $b$ SELECT lower(%1$I.unaccent(%2$L::regdictionary, p_texto) COLLATE "C") $b$
    $f$, esquema, dicionario);
  END IF;
END $$;

-- "Contendo", "Iniciado" and "Finalizado" on the item's name compare this form: the trigram
-- index over it serves a rare and a common word alike. (The index on the name as stored stays
-- for the lookups that search it as typed.)
CREATE INDEX IF NOT EXISTS material_nome_pesquisa_trgm
  ON quelt_mat.material USING gin (quelt.texto_pesquisa(nome) gin_trgm_ops);

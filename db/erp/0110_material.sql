-- The supply item (material or service) with every column the register reads or writes, its
-- code sequence, the audit columns the database fills, the change log of the item
-- (quelt.parametro_log, fed by a trigger) and the indexes its browse searches by.
-- Re-runnable: every column is added only when missing.

CREATE EXTENSION IF NOT EXISTS pg_trgm;

CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_codigo_material;

CREATE TABLE IF NOT EXISTS quelt_mat.material (
  codigo_material numeric(10) PRIMARY KEY
);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_grupo                  numeric(6);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_familia                numeric(6) REFERENCES quelt_mat.familia;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_identificacao          numeric(6) REFERENCES quelt_mat.identificacao;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_unidade_medida         varchar(3) REFERENCES quelt_mat.unidade_medida;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS nome                          varchar(120);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS abc                           varchar(1);
-- 'X', 'Y' or 'Z'
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS xyz                           varchar(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS enderecamento                 varchar(30);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_barra                  varchar(20);
-- 'UI' internal use, '8', '12', '13', '14' (GTIN-8, -12, -13, -14)
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS padrao_codigo_barra           varchar(2);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS estoque_minimo                numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS estoque_maximo                numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS periodo_utilizacao            varchar(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS lead_time                     numeric(5);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS agendamento_compra            varchar(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS aplicacao_direta              numeric(1);
-- figures of the ABC analysis
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS consumo_abc                   numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS valor_relativo                numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS valor_acumulado               numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS quantidade_acumulada          numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS perc_ind_quantidade           numeric(9,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS perc_ind_valor                numeric(9,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS per_acu_quantidade            numeric(9,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS per_acu_valor                 numeric(9,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS ultima_conferencia            date;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS preco_revenda                 numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS tipo_produto                  varchar(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_antigo                 varchar(20);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS reducao_icms                  numeric(7,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS classificacao_fiscal          varchar(10);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS sequencial_parametros         numeric(10);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_situacao_tributaria    numeric(3);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_almoxarifado           numeric(6) REFERENCES quelt_mat.almoxarifado;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_marca                  numeric(6) REFERENCES quelt_mat.marca;
-- 'M' material, 'S' service
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS tipo_material                 varchar(1) NOT NULL DEFAULT 'M';
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS usuario_visto                 varchar(30);
-- 'PC' purchase process, 'DI' direct purchase, 'AM' both
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS forma_compra                  varchar(2);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS minimo_participante           numeric(3);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS permitir_alteracao_compra     varchar(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS observacao                    text;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS preco_vista                   numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS preco_prazo                   numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS preco_atacado                 numeric(15,4);
-- the initial cost used while the item has no purchase yet
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS custo_mercado                 numeric(18,5);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS id_layout_exp                 numeric(10) REFERENCES quelt_ven.layout_exp;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS sequencial_grupo_icms         numeric(10) REFERENCES quelt_ven.grupo_icms;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS tempo_requisicao_material     numeric(5);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS antigo_preco_vista            numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS antigo_preco_prazo            numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS antigo_preco_atacado          numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS antigo_custo_mercado          numeric(18,5);
-- 'D' released, any other value blocked; follows the block history (trigger of
-- quelt_mat.historico_bloqueio_material)
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS situacao                      varchar(1) NOT NULL DEFAULT 'D';
-- filled by the database (trigger below)
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS data_criacao                  timestamp(0) DEFAULT LOCALTIMESTAMP(0);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS usuario_criacao               varchar(60) DEFAULT session_user;
-- the last change: when (the changing transaction's start, to the millisecond) and by whom.
-- A save compares them with the values it read, in its own update: a row someone else changed
-- since then is not overwritten.
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS data_alteracao                timestamp(3);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS usuario_alteracao             varchar(60);
DO $$
BEGIN
  -- an older database kept the change to the second: two changes in one second looked alike
  IF (SELECT atttypmod FROM pg_attribute WHERE attrelid = 'quelt_mat.material'::regclass
        AND attname = 'data_alteracao') <> 3 THEN
    DROP VIEW IF EXISTS quelt_mat.v_material CASCADE;  -- made again by 0190
    ALTER TABLE quelt_mat.material ALTER COLUMN data_alteracao TYPE timestamp(3);
  END IF;
END $$;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS peso_liquido                  numeric(12,3);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS peso_bruto                    numeric(12,3);
-- label data: textile composition, maker, country of origin, care instructions, length
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS composicao1                   varchar(100);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS composicao2                   varchar(100);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS composicao3                   varchar(100);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS razao_social_fabricante       varchar(100);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS cgc_fabricante                varchar(18);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS pais_origem                   varchar(60);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS arquivo1                      varchar(100);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS arquivo2                      varchar(100);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS arquivo3                      varchar(100);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS arquivo4                      varchar(100);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS arquivo5                      varchar(100);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS largura                       numeric(12,2);
-- 'S'/'N': expiry-lot control
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS utiliza_lote_validade         varchar(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS id_classif_pis_cofins         numeric(10) REFERENCES quelt_fis.classificacao_pis_cofins;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS ncm                           varchar(10);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS id_classificacao_cofins       numeric(10) REFERENCES quelt_fis.classificacao_cofins;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS durabilidade_epi              numeric(5);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS tipo_devolucao_default        numeric(10) REFERENCES quelt_mat.tipo_devolucao;
-- 'M' by material, 'G' by group
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS tipo_validacao_durabilidade   varchar(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS lote_economico                numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS id_classificacao_fiscal       numeric(10) REFERENCES quelt_fis.classificacao_fiscal;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS controla_cota_consumo         numeric(1);
-- 1: the item has a billing product (quelt_ven.produto)
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS habilita_faturamento          numeric(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS id_tipo_item_efd              numeric(10) REFERENCES quelt_fis.tipo_item_efd;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS id_genero_item                numeric(10) REFERENCES quelt_fis.genero_item;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_ex_ipi                 varchar(3);
-- service code of the service list (e.g. 14.01)
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_lst                    numeric(7,2);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS aliquota_icms_interno         numeric(7,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS id_classificacao_item_nfe     numeric(10) REFERENCES quelt_fis.classificacao_item_nfe;
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS destaca_ipi_base_calculo_icms numeric(1);
-- fuel product code of the ANP: 9 digits
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_produto_anp            numeric(9);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS anp_percentual_mixgn          numeric(7,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS descricao_produto_anp         varchar(95);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS papel_imune                   numeric(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS numero_recopi                 varchar(20);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS quantidade_servico            numeric(15,4);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS tipo_servico                  varchar(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS id_codigo_atividade           numeric(10);

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'material_tipo_material_check') THEN
    ALTER TABLE quelt_mat.material ADD CONSTRAINT material_tipo_material_check
      CHECK (tipo_material IN ('M', 'S'));
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'material_grupo_fkey') THEN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint c
                    WHERE c.conrelid = 'quelt_mat.material'::regclass
                      AND c.confrelid = 'quelt_mat.grupo'::regclass) THEN
      ALTER TABLE quelt_mat.material ADD CONSTRAINT material_grupo_fkey
        FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES quelt_mat.grupo;
    END IF;
  END IF;
END $$;

-- The browse lists one kind at a time in the family/group pairs of its user; "Contendo" and
-- "Iniciado" on the name use the trigram index.
CREATE INDEX IF NOT EXISTS material_familia ON quelt_mat.material (codigo_familia, codigo_grupo);
CREATE INDEX IF NOT EXISTS material_nome_trgm ON quelt_mat.material USING gin (nome gin_trgm_ops);
-- The browse lists a kind in the order of its code: its first page is read from this index
-- (services, whose codes come after most materials', too).
CREATE INDEX IF NOT EXISTS material_tipo_codigo ON quelt_mat.material (tipo_material, codigo_material);

-- Change log of the ERP's tables: one row per changed column.
CREATE SEQUENCE IF NOT EXISTS quelt.sq_parametro_log;
CREATE TABLE IF NOT EXISTS quelt.parametro_log (
  id_parametro_log numeric(12) PRIMARY KEY DEFAULT nextval('quelt.sq_parametro_log'),
  nome_tabela      varchar(61) NOT NULL,
  chave_tabela     varchar(100) NOT NULL,
  nome_campo       varchar(61) NOT NULL,
  valor_anterior   varchar(4000),
  valor_atual      varchar(4000),
  data_alteracao   timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  usuario          varchar(60) NOT NULL DEFAULT session_user
);
CREATE INDEX IF NOT EXISTS parametro_log_chave
  ON quelt.parametro_log (nome_tabela, chave_tabela, data_alteracao);

-- A value as the log keeps it: dates as the ERP shows them, numbers and texts as stored.
CREATE OR REPLACE FUNCTION quelt.parametro_log_texto(p_valor jsonb) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN p_valor IS NULL OR jsonb_typeof(p_valor) = 'null' THEN NULL
           WHEN jsonb_typeof(p_valor) = 'string'
                AND (p_valor #>> '{}') ~ '^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$'
             THEN to_char((p_valor #>> '{}')::timestamp, 'DD/MM/YYYY HH24:MI:SS')
           WHEN jsonb_typeof(p_valor) = 'string'
                AND (p_valor #>> '{}') ~ '^\d{4}-\d{2}-\d{2}$'
             THEN to_char((p_valor #>> '{}')::date, 'DD/MM/YYYY')
           ELSE left(p_valor #>> '{}', 4000)
         END::varchar
$$;

-- Creation and change stamps of an item, filled by the database.
CREATE OR REPLACE FUNCTION quelt_mat.material_carimbo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.data_criacao := COALESCE(NEW.data_criacao, LOCALTIMESTAMP(0));
    NEW.usuario_criacao := COALESCE(NEW.usuario_criacao, session_user);
  ELSE
    -- the same for every write of one transaction: a save that writes the row twice (or
    -- whose later steps do) still finds the stamp its first write left
    NEW.data_alteracao := LOCALTIMESTAMP(3);
    NEW.usuario_alteracao := session_user;
  END IF;
  RETURN NEW;
END $$;

-- Every changed column of an item becomes a row of the change log.
CREATE OR REPLACE FUNCTION quelt_mat.material_log() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO quelt.parametro_log (nome_tabela, chave_tabela, nome_campo, valor_anterior,
                                   valor_atual, data_alteracao, usuario)
  SELECT 'QUELT_MAT.MATERIAL', NEW.codigo_material::text, upper(n.key),
         quelt.parametro_log_texto(o.value), quelt.parametro_log_texto(n.value),
         LOCALTIMESTAMP(0), session_user
    FROM jsonb_each(to_jsonb(NEW)) n
    JOIN jsonb_each(to_jsonb(OLD)) o ON o.key = n.key
   WHERE n.value IS DISTINCT FROM o.value;
  RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER material_carimbo BEFORE INSERT OR UPDATE ON quelt_mat.material
  FOR EACH ROW EXECUTE FUNCTION quelt_mat.material_carimbo();
CREATE OR REPLACE TRIGGER material_log AFTER UPDATE ON quelt_mat.material
  FOR EACH ROW EXECUTE FUNCTION quelt_mat.material_log();

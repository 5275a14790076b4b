-- What the material record and its editor need beyond the item itself: the columns of the
-- billing product that follow the item when its name changes, and the product as the editor's
-- billing tab reads it (the view with its line and ICMS group, the federal inspection and the
-- cold room it joins). Re-runnable: tables are created when missing, columns added only when
-- missing, the view made again (after every file that adds columns to the product).

-- Columns of the billing product that the item's save rewrites.
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao_faturamento    varchar(60);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_identificacao     numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_marca             numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS peso_liquido             numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS peso_bruto               numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_tipo_item_efd         numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_ex_ipi            varchar(3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_lst               numeric(7,2);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS aliquota_icms_interno    numeric(7,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_produto_anp       numeric(9);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao_produto_anp    varchar(95);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS anp_percentual_mixgn     numeric(7,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS forma_compra             varchar(2);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_genero_item           numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_classificacao_item_nfe numeric(10);

-- What the billing tab shows of the product: its sales line and ICMS group, and the rows it
-- points to.
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS sequencial_linha            numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS sequencial_grupo_icms       numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS multiplas_etq_expedicao_imp numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_inspecao_federal         numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_layout_etq_interna       numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_camara                   numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado    numeric(10);

-- Federal inspection services (the SIF that stamps a product) and the cold rooms of a plant.
CREATE TABLE IF NOT EXISTS quelt_pec.inspecao_federal (
  id_inspecao_federal numeric(10) PRIMARY KEY,
  codigo_inspecao     varchar(10) NOT NULL,
  descricao           varchar(60) NOT NULL
);
CREATE TABLE IF NOT EXISTS quelt_mat.camara (
  id_camara     numeric(10) PRIMARY KEY,
  codigo_camara varchar(10) NOT NULL,
  descricao     varchar(60) NOT NULL
);

-- The product with the codes and names of its line, its ICMS group and its NCM classification.
DROP VIEW IF EXISTS quelt_ven.v_produto CASCADE;
CREATE VIEW quelt_ven.v_produto AS
SELECT p.*,
       l.codigo_linha,
       l.descricao  AS descricao_linha,
       g.codigo_grupo_icms,
       g.descricao  AS descricao_grupo_icms,
       cf.codigo_classificacao AS codigo_classificacao_fiscal
  FROM quelt_ven.produto p
  LEFT JOIN quelt_ven.linha l ON l.sequencial_linha = p.sequencial_linha
  LEFT JOIN quelt_ven.grupo_icms g ON g.sequencial_grupo_icms = p.sequencial_grupo_icms
  LEFT JOIN quelt_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal;

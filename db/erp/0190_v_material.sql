-- The supply item as the register reads it: every column of the item and the names and codes
-- of what it points to. Made again on every run (after every file that adds columns to the
-- item, so that "m.*" holds them all); views that read it are made after it.
--
-- The names are read per row by scalar subqueries rather than by outer joins: the browse adds
-- its own six outer joins and the user's family/group pairs, and planning seventeen outer
-- joins cost the server many times what reading a page of rows does.
DROP VIEW IF EXISTS quelt_mat.v_material CASCADE;
CREATE VIEW quelt_mat.v_material AS
SELECT m.*,
       (SELECT f.nome FROM quelt_mat.familia f
         WHERE f.codigo_familia = m.codigo_familia) AS familia,
       (SELECT g.nome FROM quelt_mat.grupo g
         WHERE g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo) AS grupo,
       (SELECT ma.descricao FROM quelt_mat.marca ma
         WHERE ma.codigo_marca = m.codigo_marca) AS descricao_marca,
       (SELECT i.descricao FROM quelt_mat.identificacao i
         WHERE i.codigo_identificacao = m.codigo_identificacao) AS descricao_identificacao,
       (SELECT u.descricao FROM quelt_mat.unidade_medida u
         WHERE u.codigo_unidade_medida = m.codigo_unidade_medida) AS unidade_medida,
       (SELECT a.nome FROM quelt_mat.almoxarifado a
         WHERE a.codigo_almoxarifado = m.codigo_almoxarifado) AS nome_almoxarifado,
       cf.codigo_ncm           AS codigo_ncm,
       cf.codigo_classificacao AS codigo_classificacao_fiscal,
       cf.descricao            AS descricao_classificacao_fiscal,
       (SELECT pc.codigo_pis_cofins FROM quelt_fis.classificacao_pis_cofins pc
         WHERE pc.id_classificacao_pis_cofins = m.id_classif_pis_cofins) AS codigo_pis_cofins,
       (SELECT cc.codigo FROM quelt_fis.classificacao_cofins cc
         WHERE cc.id_classificacao_cofins = m.id_classificacao_cofins) AS codigo_cofins
  FROM quelt_mat.material m
  LEFT JOIN quelt_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = m.id_classificacao_fiscal;

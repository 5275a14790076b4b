-- One row in each sub-record list of the material the demo shows (psql variable "material"):
-- a second purchase unit, an equivalent unit, a dated note, a supplier and the stock setting of
-- its default warehouse, so that the demo writes a picture of every sub-record editor. Rows the
-- material already has are kept; runs again safely.

-- The second purchase unit: boxes of 12 (bales when the item is counted in boxes).
INSERT INTO quelt_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao, unidade_default)
SELECT m.codigo_material, CASE WHEN m.codigo_unidade_medida = 'CX' THEN 'FD' ELSE 'CX' END, 12, 0
  FROM quelt_mat.material m
 WHERE m.codigo_material = :material
ON CONFLICT DO NOTHING;

-- One box holds 12 of the item's unit.
INSERT INTO quelt_mat.unidade_equivalente (id_unidade_equivalente, codigo_material, codigo_unidade_medida,
                                           fator_conversao, metodo_conversao_unidade)
SELECT nextval('quelt_mat.sq_unidade_equivalente'), m.codigo_material,
       CASE WHEN m.codigo_unidade_medida = 'CX' THEN 'FD' ELSE 'CX' END, 12, 'A'
  FROM quelt_mat.material m
 WHERE m.codigo_material = :material
   AND NOT EXISTS (SELECT 1 FROM quelt_mat.unidade_equivalente e WHERE e.codigo_material = m.codigo_material);

INSERT INTO quelt_mat.observacao_material (id_observacao_material, codigo_material, observacao)
SELECT nextval('quelt_mat.sq_observacao_material'), m.codigo_material,
       'Conferir a validade na entrada; comprar somente em caixas fechadas.'
  FROM quelt_mat.material m
 WHERE m.codigo_material = :material
   AND NOT EXISTS (SELECT 1 FROM quelt_mat.observacao_material o WHERE o.codigo_material = m.codigo_material);

-- The first supplier of the register, with its own code for the item.
INSERT INTO quelt_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor, codigo_material,
                                           descricao, codigo_unidade_medida, codigo_material_fornecedor)
SELECT nextval('quelt_mat.sq_material_fornecedor'), f.codigo_fornecedor, m.codigo_material, left(m.nome, 200),
       m.codigo_unidade_medida, 'F-' || m.codigo_material
  FROM quelt_mat.material m,
       (SELECT min(codigo_fornecedor) AS codigo_fornecedor FROM quelt_mat.fornecedor) f
 WHERE m.codigo_material = :material AND f.codigo_fornecedor IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM quelt_mat.material_fornecedor x WHERE x.codigo_material = m.codigo_material);

INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, codigo_unidade_medida, estoque_minimo,
                               estoque_maximo, ativo, codigo_identificacao, xyz)
SELECT m.codigo_almoxarifado, m.codigo_material, m.codigo_unidade_medida, 0, 0, 1, m.codigo_identificacao, m.xyz
  FROM quelt_mat.material m
 WHERE m.codigo_material = :material AND m.codigo_almoxarifado IS NOT NULL
ON CONFLICT DO NOTHING;

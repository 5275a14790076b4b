-- The supplies browse sorts the whole list on the server by a column and then by the item's
-- code, and reads each next page from the last row it holds: (kind, column, code) serves the
-- first page and every next one from an index, in both directions, at any depth. The code
-- alone is served by material_tipo_codigo (0110).
CREATE INDEX IF NOT EXISTS material_tipo_nome_codigo
    ON quelt_mat.material (tipo_material, nome, codigo_material);
CREATE INDEX IF NOT EXISTS material_tipo_alteracao_codigo
    ON quelt_mat.material (tipo_material, data_alteracao, codigo_material);
CREATE INDEX IF NOT EXISTS material_tipo_criacao_codigo
    ON quelt_mat.material (tipo_material, data_criacao, codigo_material);

-- The initial parameters of a material's billing products, which the supplies register asks for
-- after every generate or update of a product (quelt_ven.pkg_produto.setar_parametros_inciais
-- of the ERP). It completes what the sales side needs and the register does not write: the
-- weight unit, the export and label descriptions and the pallet quantity, only where they are
-- still empty. A material without any product is an error. Re-runnable.

CREATE OR REPLACE FUNCTION quelt_ven.pkg_produto_setar_parametros_inciais(p_codigo_material varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_material numeric;
BEGIN
  v_material := CAST(NULLIF(trim(p_codigo_material), '') AS numeric);
  UPDATE quelt_ven.produto
     SET codigo_unidade_peso     = COALESCE(codigo_unidade_peso, 'KG'),
         descricao_exportacao    = COALESCE(descricao_exportacao, descricao),
         descricao_etiqueta      = COALESCE(descricao_etiqueta, descricao_faturamento),
         quantidade_caixa_pallet = COALESCE(quantidade_caixa_pallet, 0)
   WHERE codigo_material = v_material;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O material % não tem produto de faturamento', p_codigo_material
      USING ERRCODE = 'P0002';
  END IF;
END $$;

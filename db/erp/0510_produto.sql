-- The billing product of a material (quelt_ven.produto) with every column the register writes
-- or copies, the view the editor reads it through, and the federal inspections and cold rooms it
-- points to. The goods-receipt files and the integration payloads created the table with the
-- columns they read; every column is added only when missing. Re-runnable.

CREATE TABLE IF NOT EXISTS quelt_pec.inspecao_federal (
  id_inspecao_federal numeric(10) PRIMARY KEY,
  codigo_inspecao     varchar(10) NOT NULL,
  descricao           varchar(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS quelt_mat.camara (
  id_camara     numeric(10) PRIMARY KEY,
  codigo_camara varchar(10) NOT NULL,
  descricao     varchar(60) NOT NULL
);

ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_produto                numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS sequencial_linha              numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS classificacao_fiscal          varchar(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_unidade_medida         varchar(3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS aliquota_icms                 numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS aliquota_ipi                  numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS peso_bruto                    numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS peso_liquido                  numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS especie_volume                varchar(20);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS marca                         varchar(60);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao                     varchar(120);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS sequencial_grupo_icms         numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tributa_ipi                   numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao_faturamento         varchar(60);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_situacao_tributaria    numeric(3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tipo                          varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao_exportacao          varchar(120);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS sif                           varchar(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_grupo                  numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS quantidade_caixa              numeric(15,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS situacao                      numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS usuario_aprovacao             numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS dias_validade                 numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS dias_incubacao                numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_almoxarifado           numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_material               numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS preco_venda                   numeric(15,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_barra                  varchar(20);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS alterado                      numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_unidade_peso           varchar(3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS forma_expedicao               varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS custo_preco_venda             numeric(15,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_tamanho                    numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS embalagem                     varchar(60);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS volume                        numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS romaneio_composicao           numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS substituicao_pis_cofins       numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS metodo_conversao_unidade      varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_embalagem                  numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_classificacao_fiscal       numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS substituicao_retencao         numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS valor_unitario_retencao       numeric(15,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS aliquota_retencao             numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS desconta_diferenca_icms       numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS embalagem_individual          numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS embalagem_coletiva            numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS registro_rotulo               varchar(30);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao_ministerio          varchar(120);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS alterado2                     numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS quantidade_embalagem          numeric(15,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS converte_caixa                varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao_certificado         varchar(120);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS nbm                           varchar(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tipo_frete                    varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS credito_presumido             numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS comestivel                    numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS observacao                    varchar(2000);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tipo_classificacao            varchar(3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS quantidade_caixa_pallet       numeric(15,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao_etiqueta            varchar(120);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS sexo                          varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS utiliza_pagamento_icms        numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_tipo_conservacao           numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS permite_carregar_producao_dia numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS registro_ministerio           varchar(30);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_tipo_embalagem         numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS rendimento_padrao             numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_grupo                      numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tara_producao                 numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS principal                     numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS quantidade_minima_pecas       numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS quantidade_maxima_pecas       numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS natureza                      varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS destaca_ipi_base_calculo_icms numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_inac                   varchar(20);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tempo_incubacao               numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS permite_peso_padrao           numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS ham                           varchar(20);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS emitir_etiqueta               numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS unidade_medida_indea          varchar(3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_embalagem_indea        varchar(20);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_ficha_tecnica              numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_inspecao_federal           numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS permite_pedido_sem_leitor     numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS movimentacao_producao         varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tipo_unidade_expedicao        varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS permite_quarteio              numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS permite_corte_menor           numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS permite_tendal                numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tara_carretilha               numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tara_gancheira                numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS apuracao_quantidade_expedida  numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS rendimento_composto           numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS fator_rastreabilidade_desossa numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS utiliza_gancheira             numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS valida_producao_peso_padrao   numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS variacao_peso_padrao_minimo   numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS variacao_peso_padrao_maximo   numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS percentual_limite_peso        numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tipo_peso_padrao              varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS cpe                           varchar(20);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS quarto_traseiro               numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS limite_peso_minimo            numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS limite_peso_maximo            numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS forma_expedicao_padrao        varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS enderecar_automaticamente     numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_camara                     numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado      numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS ingredientes                  varchar(2000);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS exige_etiqueta_interna        numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_identificacao          numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_marca                  numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_familia                numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_tipo_item_efd              numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS utiliza_atualizacao_etq_recp  numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tara_balancim                 numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS utiliza_pre_pesagem           numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS calcula_validade_sobre        varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS padrao_codigo_barra           varchar(2);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS pertence_varias_familias      numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS exige_expedir_todas_etiquetas numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS multiplas_etq_expedicao       numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS imprimir_etiqueta_producao    numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS epdv_quantidade_secundaria    numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_layout_etq_interna         numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS forma_movimentacao            varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tipo_peca                     varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS inf_peso_bruto_fecha_romaneio numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tara_vara                     numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS validar_limite_peso           numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS tipo_limite_peso              varchar(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS peso_exped_minimo             numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS peso_exped_maximo             numeric(12,3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS utiliza_recipiente_industrial numeric(1);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_genero_item                numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_classificacao_item_nfe     numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_ex_ipi                 varchar(3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_lst                    numeric(7,2);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS aliquota_icms_interno         numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_produto_anp            numeric(9);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao_produto_anp         varchar(95);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS anp_percentual_mixgn          numeric(9,4);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS forma_compra                  varchar(2);

-- the last change, when and by whom (quelt.carimbo_alteracao): a save of the product compares
-- them with what it read
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS data_alteracao                timestamp(3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS usuario_alteracao             varchar(60);
CREATE OR REPLACE TRIGGER produto_carimbo BEFORE UPDATE ON quelt_ven.produto
  FOR EACH ROW EXECUTE FUNCTION quelt.carimbo_alteracao();

-- The product with the codes and names of its line, ICMS group and fiscal classification.
DROP VIEW IF EXISTS quelt_ven.v_produto;
CREATE VIEW quelt_ven.v_produto AS
SELECT p.*,
       l.codigo_linha,
       l.descricao               AS descricao_linha,
       g.codigo_grupo_icms,
       g.descricao               AS descricao_grupo_icms,
       cf.codigo_classificacao   AS codigo_classificacao_fiscal,
       p.multiplas_etq_expedicao AS multiplas_etq_expedicao_imp
  FROM quelt_ven.produto p
  LEFT JOIN quelt_ven.linha l ON l.sequencial_linha = p.sequencial_linha
  LEFT JOIN quelt_ven.grupo_icms g ON g.sequencial_grupo_icms = p.sequencial_grupo_icms
  LEFT JOIN quelt_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal;

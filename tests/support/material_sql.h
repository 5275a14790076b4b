/*
 * Seeds, as a single SQL script, a small materials register that replaces the earlier data: the
 * material tables and their dependent rows are emptied, then reference rows, one family with its
 * group rules, and three items with their dependents are inserted.
 */
#pragma once

// The supplies register on a small database of its own: one family (with every default of a
// new item) with an active and an inactive group that the test's user maintains, units, two
// warehouses of two companies, EFD types, a fiscal classification, two materials (one with its
// billing product, stock row and supplier) and a service, each with its default purchase unit.

namespace trevalto::test {

// Dependent tables are emptied before quelt_mat.material, so the material deletes meet no
// referencing rows. The config row is deleted and re-inserted, so exactly one config row exists.
// Reference rows use ON CONFLICT DO NOTHING, but the material rows and their dependents have no
// conflict clause and rely on the earlier deletes. The rights of session_user are removed, while
// grupo_usuario is keyed by current_user. setval with one argument marks the value as used, so the
// next material code is 1001, above the fixed codes 100, 101 and 900.
inline const char* const kMaterialFixture = R"SQL(
DELETE FROM quelt_ven.produto; DELETE FROM quelt_mat.material_fornecedor;
DELETE FROM quelt_mat.conversao_unidade; DELETE FROM quelt_mat.estoque;
DELETE FROM quelt_mat.saldo_estoque; DELETE FROM quelt_mat.observacao_material;
DELETE FROM quelt_mat.unidade_equivalente; DELETE FROM quelt_mat.historico_bloqueio_material;
DELETE FROM quelt.parametro_log; DELETE FROM quelt_mat.material;
DELETE FROM quelt_mat.grupo_fornecedor;
DELETE FROM quelt.usuario_direito WHERE upper(usuario) = upper(session_user);
INSERT INTO quelt_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Teste'),
  (2, 'Outra Empresa') ON CONFLICT DO NOTHING;
DELETE FROM quelt.config_quelt;
INSERT INTO quelt.config_quelt (id_config, ativa_cad_produto_suprimento, faixa_numerica_ativar,
  faixa_numerica_suprimento_ini, faixa_numerica_suprimento_fim, faixa_numerica_servico_ini,
  faixa_numerica_servico_fim, obrigatorio_ncm) VALUES (1, 1, 0, 1, 899999, 900000, 999999, 'F');
INSERT INTO quelt_mat.unidade_medida VALUES ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE'),
  ('CX', 'CAIXA') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (1, 'ALMOXARIFADO CENTRAL', 1), (2, 'ALMOXARIFADO FILIAL', 2) ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.familia (codigo_familia, nome) VALUES (10, 'INSUMOS INDUSTRIAIS')
  ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.identificacao (codigo_identificacao, descricao) VALUES
  (3, 'EQUIPAMENTO DE PROTECAO') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.marca (codigo_marca, descricao) VALUES (7, 'ACO FORTE')
  ON CONFLICT DO NOTHING;
INSERT INTO quelt_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
  (1, '10', 'INSUMOS') ON CONFLICT DO NOTHING;
INSERT INTO quelt_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) VALUES
  (5, 7, 'TRIBUTADO 18%') ON CONFLICT DO NOTHING;
-- Every default a new item of the family takes over is filled in: leaving the family field
-- of a new item opens no completion of the family.
UPDATE quelt_mat.familia SET codigo_unidade_medida = 'CX', codigo_almoxarifado = 1,
  classificacao_xyz = 'Z', codigo_identificacao = 3, codigo_marca = 7, id_tipo_item_efd = 1,
  aplicacao_direta = 1, forma_compra = 'DI', lead_time = 9, sequencial_linha = 1,
  sequencial_grupo_icms = 5, especie_volume = 'CAIXA' WHERE codigo_familia = 10;
INSERT INTO quelt_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES
  (10, 1, 'PARAFUSOS', 1), (10, 2, 'DESCONTINUADOS', 0) ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, manutencao) VALUES
  (current_user, 10, 1, 1), (current_user, 10, 2, 1) ON CONFLICT DO NOTHING;
INSERT INTO quelt_fis.tipo_item_efd (id_tipo_item_efd, codigo_tipo_efd, descricao) VALUES
  (1, '07', 'Material de Uso e Consumo'), (2, '01', 'Mercadoria para Revenda'),
  (3, '09', 'Serviços') ON CONFLICT DO NOTHING;
INSERT INTO quelt_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm,
  codigo_classificacao, descricao) VALUES (1, '73181500', '7318', 'PARAFUSOS E PINOS')
  ON CONFLICT DO NOTHING;
INSERT INTO quelt_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
  (501, 501, 'METALURGICA SUL LTDA') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) VALUES
  (501, 501, 'METALURGICA SUL LTDA') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.grupo_fornecedor (codigo_familia, codigo_grupo, codigo_fornecedor) VALUES
  (10, 1, 501) ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, codigo_familia,
  codigo_grupo, codigo_unidade_medida, codigo_almoxarifado, peso_liquido, peso_bruto,
  id_tipo_item_efd, id_classificacao_fiscal, habilita_faturamento, lead_time, xyz,
  forma_compra, aplicacao_direta, papel_imune) VALUES
  (100, 'PARAFUSO SEXTAVADO M8', 'M', 10, 1, 'KG', 1, 1, 1.1, 1, 1, 1, 5, 'X', 'PC', 0, 0),
  (101, 'ARRUELA LISA 8MM', 'M', 10, 1, 'UN', 1, 0.01, 0.012, 1, NULL, 0, 2, 'Y', 'PC', 0, 0),
  (900, 'MANUTENCAO DE CALDEIRA', 'S', 10, 1, 'UN', 1, NULL, NULL, 3, NULL, 0, 0, 'X', 'PC',
   1, 0);
INSERT INTO quelt_mat.conversao_unidade (codigo_material, unidade_medida_conversao,
  fator_conversao, unidade_default) VALUES (100, 'KG', 1, 1), (101, 'UN', 1, 1), (900, 'UN', 1, 1);
INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, codigo_unidade_medida,
  estoque_minimo, estoque_maximo, ativo) VALUES (1, 100, 'KG', 10, 100, 1);
INSERT INTO quelt_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor,
  codigo_material, descricao, codigo_unidade_medida, codigo_material_fornecedor) VALUES
  (1, 501, 100, 'PARAFUSO SEXT M8 ZINCADO', 'KG', 'PS-M8');
INSERT INTO quelt_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao,
  descricao_faturamento, codigo_unidade_medida) VALUES
  (50, 100, 100, 'PARAFUSO SEXTAVADO M8', 'PARAFUSO SEXTAVADO M8', 'KG');
INSERT INTO quelt_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo, quantidade,
  valor) VALUES (100, 1, DATE '2024-03-01', 40, 200), (100, 2, DATE '2024-03-02', 12.5, 75);
SELECT setval('quelt_mat.sq_codigo_material', 1000);
SELECT setval('quelt_mat.sq_material_fornecedor', 100);
)SQL";

}  // namespace trevalto::test

-- Demo goods-receipt notes, after generate.sql (companies 1 to 5 and the materials exist).
-- Re-runnable: fixed keys, nothing inserted twice.
--   1001  company 1, supplier with a CNPJ, carrier, six items, two instalments (and an advance
--         that is not an instalment), remarks of two typed lines
--   1002  company 1, rural producer with a CPF and a rural property, no carrier and no plate,
--         four instalments
--   1003  company 2, 18 items and remarks of two printed lines: exactly the 20 lines of the form
--   1004  company 1, 19 items and remarks of two printed lines: 21 lines, refused
--   1005  company 1, a total of more than one million
--   1006  company 1, 25 items and no remarks: one continuous form
--   1007  company 1, 26 items and remarks: two continuous forms
--   1008  company 3; 1009 company 4 (Sorelo); 1010 company 5 (Valonde)
SET client_min_messages = warning;

INSERT INTO quelt_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_classificacao, descricao) VALUES
  (1, '39232190', 'A', 'Sacos de polímeros de etileno'),
  (2, '48191000', 'B', 'Caixas de papel ou cartão ondulados'),
  (3, '34022000', 'C', 'Preparações para lavagem'),
  (4, '40169990', 'D', 'Outras obras de borracha')
ON CONFLICT DO NOTHING;
UPDATE quelt_mat.material SET id_classificacao_fiscal = 1 + codigo_material::int % 4
 WHERE id_classificacao_fiscal IS NULL AND tipo_material = 'M';

INSERT INTO quelt_fin.cidade (id_cidade, descricao, uf) VALUES
  (1, 'Campo Grande', 'MS'), (2, 'Dourados', 'MS'), (3, 'Rio Verde', 'GO'), (4, 'Barretos', 'SP'),
  (5, 'Chapecó', 'SC'), (6, 'Ponta Porã', 'MS')
ON CONFLICT DO NOTHING;
INSERT INTO quelt_fin.cep (cep, codigo_cidade) VALUES
  ('79000-000', 1), ('79800-000', 2), ('75900-000', 3), ('14780-000', 4), ('89800-000', 5), ('79900-000', 6)
ON CONFLICT DO NOTHING;

INSERT INTO quelt_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, rg_inscricao,
                                endereco, numero, bairro, cidade, cep, fone, uf, regime_especial) VALUES
  (1, 1021, 'Agropecuária Boa Esperança Ltda', 'J', '12.345.678/0001-95', '28.345.123-4',
   'Rua Antônio Maria Coelho', '1840', 'Centro', 'Campo Grande', '79002-220', '(67) 3325-1100', 'MS', 'N'),
  (2, 2044, 'João Batista de Oliveira', 'F', '123.456.789-09', 'MS-1.234.567',
   'Rua das Paineiras', '77', 'Jardim Água Boa', 'Dourados', '79812-010', '(67) 99912-3344', 'MS', 'N'),
  (3, 3077, 'Distribuidora de Embalagens Paraná S/A', 'J', '76.543.210/0001-88', '90.123.456-78',
   'Avenida das Torres', '5120', 'Distrito Industrial', 'Curitiba', '81000-000', '(41) 3344-9000', 'PR', 'S'),
  (4, 4102, 'Química Sanitizante do Brasil Ltda', 'J', '45.987.654/0001-32', '145.987.321.110',
   'Rodovia Anhanguera', 'km 110', 'Polo Industrial', 'Sumaré', '13170-000', '(19) 3854-7000', 'SP', 'N')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, endereco, numero, bairro,
                               inscricao_estadual, cidade, cep, uf, cgc, fone, fax, tipo_pessoa)
SELECT 500 + id_entidade, id_entidade, nome, split_part(nome, ' ', 1), endereco, numero, bairro,
       rg_inscricao, cidade, cep, uf, cpf_cnpj, fone, NULL, tipo_entidade
  FROM quelt_ven.entidade WHERE id_entidade BETWEEN 1 AND 4
ON CONFLICT DO NOTHING;
-- The suppliers with their names and tax numbers, as the supplier lookup lists and searches them
-- (also filled in on a demo database made before they were).
INSERT INTO quelt_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, cgc)
SELECT 700 + e.id_entidade, e.id_entidade, e.nome, f.fantasia, e.cpf_cnpj
  FROM quelt_ven.entidade e
  JOIN (VALUES (1, 'Boa Esperança'), (2, 'João Batista'), (3, 'Embalagens Paraná'),
               (4, 'Química Sanitizante')) f (id_entidade, fantasia) ON f.id_entidade = e.id_entidade
ON CONFLICT (codigo_fornecedor) DO UPDATE
  SET razao_social = COALESCE(quelt_mat.fornecedor.razao_social, EXCLUDED.razao_social),
      nome_fantasia = COALESCE(quelt_mat.fornecedor.nome_fantasia, EXCLUDED.nome_fantasia),
      cgc = COALESCE(quelt_mat.fornecedor.cgc, EXCLUDED.cgc);

INSERT INTO quelt_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, inscricao_produtor, bairro, cep) VALUES
  (9001, 2, 'Fazenda Santa Rita - Rodovia MS-156 km 40', '28.123.456-7', 'Zona Rural', '79800-000')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_ven.transportadora (sequencial_transportadora, razao_social, cgc, inscricao_estadual, endereco,
                                      numero, bairro, cidade, uf, placa_veiculo) VALUES
  (11, 'Transportes Rodoviários Pantanal Ltda', '98765432000110', '28.765.432-1', 'Avenida Ernesto Geisel', '3500',
   'Centro', 'Campo Grande', 'MS', 'HQR-4F21'),
  (12, 'PROPRIO', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, frete, devolucao) VALUES
  (1, 'Compra de matéria-prima e insumos de produção', 'N', 'N'),
  (2, 'Compra de material de uso e consumo', 'N', 'N'),
  (3, 'Conhecimento de transporte', 'S', 'N'),
  (4, 'Devolução de venda', 'N', 'S')
ON CONFLICT DO NOTHING;

-- A note with its items (materials taken in code order from an offset) and its instalments.
-- Totals follow from the items; nothing happens when the note already exists.
CREATE FUNCTION pg_temp.nota(p_seq numeric, p_empresa numeric, p_numero numeric, p_entidade int,
                             p_categoria numeric, p_transportadora numeric, p_propriedade numeric,
                             p_itens int, p_offset int, p_preco numeric, p_obs text, p_parcelas int,
                             p_frete numeric, p_placa text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_total numeric;
BEGIN
  IF EXISTS (SELECT 1 FROM quelt_mat.nota_entrada WHERE sequencial_nota_entrada = p_seq) THEN
    RETURN;
  END IF;
  INSERT INTO quelt_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_fornecedor,
      codigo_cliente, sequencial_categoria_entrada, sequencial_transportadora, id_propriedade_rural, especie, serie,
      data_emissao, data_entrada, frete, descontos, despesas_acessorias, observacoes, placa_veiculo,
      especie_volumes, peso_bruto, peso_liquido, situacao)
  VALUES (p_seq, p_numero, p_empresa, 700 + p_entidade, 500 + p_entidade, p_categoria, p_transportadora,
          p_propriedade, 'NF', '1', DATE '2024-03-04' + (p_seq::int % 20), DATE '2024-03-06' + (p_seq::int % 20),
          p_frete, 0, 0, p_obs, p_placa, 'VOLUMES', 0, 0, 'N');
  INSERT INTO quelt_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade_und, unidade_entrada,
      valor_unitario, valor_unitario_item, valor_total, detalhes, codigo_situacao_tributaria, icms, aliquota_ipi)
  SELECT p_seq, m.codigo_material, q.qtd, m.codigo_unidade_medida, q.unit, q.unit, round(q.qtd * q.unit, 2),
         CASE WHEN k % 7 = 3 THEN 'CONFORME PEDIDO ' || (4400 + k) || ' - LOTE ' || (k * 13) END,
         CASE WHEN k % 3 = 0 THEN '040' ELSE '000' END,
         CASE k % 4 WHEN 0 THEN 0 WHEN 1 THEN 12 WHEN 2 THEN 17 ELSE 7 END,
         CASE WHEN k % 5 = 0 THEN 5 ELSE 0 END
    FROM (SELECT codigo_material, codigo_unidade_medida, row_number() OVER (ORDER BY codigo_material) AS k
            FROM quelt_mat.material
           WHERE tipo_material = 'M' AND situacao = 'D'
           ORDER BY codigo_material OFFSET p_offset LIMIT p_itens) m,
         LATERAL (SELECT (1 + (m.k * 7) % 48 + (m.k % 4) * 0.25)::numeric AS qtd,
                         round(p_preco * (1 + (m.k % 5) * 0.37), 4) AS unit) q;
  SELECT COALESCE(sum(valor_total), 0) INTO v_total FROM quelt_mat.item_entrada WHERE sequencial_nota_entrada = p_seq;
  UPDATE quelt_mat.nota_entrada
     SET total_produtos = v_total, valor_total = v_total + COALESCE(p_frete, 0),
         peso_liquido = (SELECT sum(quantidade_und) FROM quelt_mat.item_entrada WHERE sequencial_nota_entrada = p_seq),
         peso_bruto = (SELECT round(sum(quantidade_und) * 1.08, 3) FROM quelt_mat.item_entrada WHERE sequencial_nota_entrada = p_seq)
   WHERE sequencial_nota_entrada = p_seq;
  INSERT INTO quelt_fin.titulo_pagar (sequencial_nota_entrada, sequencial_especie_titulo, numero_titulo,
                                      data_vencimento, valor)
  SELECT p_seq, 1, p_numero || '/' || k, DATE '2024-04-05' + 30 * (k - 1),
         CASE WHEN k < p_parcelas THEN round((v_total + COALESCE(p_frete, 0)) / p_parcelas, 2)
              ELSE (v_total + COALESCE(p_frete, 0)) - (p_parcelas - 1) * round((v_total + COALESCE(p_frete, 0)) / p_parcelas, 2) END
    FROM generate_series(1, p_parcelas) k;
END $$;

SELECT pg_temp.nota(1001, 1, 4521, 1, 1, 11, NULL, 6, 0, 18.9, E'Pedido de compra 7781.\r\nEntrega conforme agendamento.', 2, 350, NULL);
-- an advance paid on 1001: a title of another kind, not an instalment
INSERT INTO quelt_fin.titulo_pagar (sequencial_titulo_pagar, sequencial_nota_entrada, sequencial_especie_titulo,
                                    numero_titulo, data_vencimento, valor)
VALUES (900001, 1001, 2, 'ADT-4521', DATE '2024-03-01', 100)
ON CONFLICT DO NOTHING;
SELECT pg_temp.nota(1002, 1, 4522, 2, 1, NULL, 9001, 3, 40, 212.5, 'Gado entregue na balança da unidade.', 4, 0, NULL);
SELECT pg_temp.nota(1003, 2, 4523, 3, 2, 12, NULL, 18, 60, 7.35,
  'Material de embalagem para a linha de cortes resfriados. Conferido no recebimento pelo almoxarifado, '
  || 'sem avarias.', 1, 0, 'MKT-9090');
SELECT pg_temp.nota(1004, 1, 4524, 3, 2, 11, NULL, 19, 90, 7.35,
  'Material de embalagem para a linha de cortes resfriados. Conferido no recebimento pelo almoxarifado, '
  || 'sem avarias.', 1, 0, NULL);
SELECT pg_temp.nota(1005, 1, 4525, 1, 1, 11, NULL, 4, 120, 6750, 'Compra anual de insumos.', 3, 1280.4, NULL);
SELECT pg_temp.nota(1006, 1, 4526, 4, 2, 11, NULL, 25, 130, 42.1, NULL, 2, 0, NULL);
SELECT pg_temp.nota(1007, 1, 4527, 4, 2, 11, NULL, 26, 160, 42.1,
  'Produtos de limpeza e sanitização conforme contrato 2024/015. Lotes com validade mínima de doze meses.', 2, 0, NULL);
SELECT pg_temp.nota(1008, 3, 4528, 1, 1, 11, NULL, 3, 200, 55, NULL, 1, 0, NULL);
SELECT pg_temp.nota(1009, 4, 4529, 3, 2, 12, NULL, 4, 210, 31.4, 'Entrega parcial do pedido 9910.', 5, 0, 'QQT-1020');
SELECT pg_temp.nota(1010, 5, 4530, 4, 2, NULL, NULL, 4, 220, 12.2, NULL, 4, 0, 'BRV-7A31');

SELECT setval('quelt_mat.sq_nota_entrada',
              GREATEST((SELECT max(sequencial_nota_entrada) FROM quelt_mat.nota_entrada)::bigint, 1));

-- Demo goods-receipt notes of the Irvesca, Lumbaro, Belvino, Pashtel, Durmeno, Jolvena and
-- numbering layouts.  Runs after generate.sql; loads notes.sql first when the database does not
-- have its parties yet (its companies, materials, entities 1 to 4, suppliers 701 to 704, carriers
-- 11 and 12, rural property 9001 and categories are used here).  Re-runnable: fixed keys, nothing inserted twice; a numbered note keeps its
-- number, so printing it again shows the number reused.
--   2001  Irvesca, company 1: six instalments flowing over two lines, remarks
--   2002  Irvesca, company 1: 12 items and two remark lines, 14 lines: refused
--   2003  Lumbaro, company 1: exactly 13 items, remarks of three pieces
--   2004  Belvino, company 2 (prints the type mark): four instalments on one line, an item of
--         value zero, remarks of three typed lines
--   2005  Belvino, company 1 (no type mark)
--   2006  Pashtel, company 1: 11 items with their sales products' classification, typed remarks
--   2007  Durmeno, company 3: 20 items, a CPF client
--   2008  Jolvena, company 1: 18 goods and 3 services, service tax: two forms
--   2009  Ostrelin, company 1: not numbered yet, rural property 9001, 25 items: two forms
--   2010  Ostrelin new form, company 1: not numbered yet, items with IPI
--   2011  Kestrano, company 3: not numbered yet, no carrier on the note (the form's is used),
--         16 items: two forms
--   2012  Ostrelin, company 2: not numbered yet; the company's sequence is past a million, so
--         the form shows the number's last six digits
SELECT NOT EXISTS (SELECT 1 FROM quelt_mat.fornecedor WHERE codigo_fornecedor = 701) AS need_notes
\gset
\if :need_notes
\ir notes.sql
\endif
SET client_min_messages = warning;

-- The companies' note sequences and parameters.
INSERT INTO quelt_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES
  (1, 4620), (2, 1234566), (3, 87), (4, 0), (5, 0)
ON CONFLICT DO NOTHING;
INSERT INTO quelt_ven.parametros (codigo_empresa, imprime_tipo_nota, serie_nota, especie_nota, dias_vencimento) VALUES
  (1, 1, '1', 'NF', 30), (2, 2, '1', 'NF', 28), (3, 3, '2', 'NF', 30), (4, 1, '1', 'NF', 30), (5, 1, '1', 'NF', 30)
ON CONFLICT DO NOTHING;
INSERT INTO quelt_pec.parametros (codigo_empresa, descricao_funrural, aliquota_funrural) VALUES
  (1, 'Funrural', 1.5), (2, 'Funrural', 1.5), (3, 'Senar', 0.2)
ON CONFLICT DO NOTHING;

-- Clients as the client-route forms print them (tax numbers as digits).
INSERT INTO quelt_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, endereco, numero, bairro,
                               inscricao_estadual, cidade, cep, uf, cgc, fone, fax, tipo_pessoa)
SELECT 600 + id_entidade, id_entidade, nome, split_part(nome, ' ', 1), endereco, numero, bairro,
       rg_inscricao, cidade, cep, uf, translate(cpf_cnpj, '0123456789.-/', '0123456789'), fone, NULL, tipo_entidade
  FROM quelt_ven.entidade WHERE id_entidade BETWEEN 1 AND 4
ON CONFLICT DO NOTHING;

-- The rural property as the cooperative shows it.
UPDATE quelt_pec.propriedade_rural
   SET endereco = 'Fazenda Santa Rita - Rodovia MS-156 km 40', inscricao_estadual = NULL,
       cnpj = '12345678909', cidade = 'Dourados', uf = 'MS'
 WHERE id_propriedade_rural = 9001 AND endereco IS NULL;

-- The sales products of the materials, with the classification of their material.
INSERT INTO quelt_ven.produto (codigo_material, id_classificacao_fiscal)
SELECT m.codigo_material, m.id_classificacao_fiscal
  FROM quelt_mat.material m
 WHERE m.tipo_material = 'M' AND m.id_classificacao_fiscal IS NOT NULL AND m.codigo_material <= 2000
   AND NOT EXISTS (SELECT 1 FROM quelt_ven.produto p WHERE p.codigo_material = m.codigo_material);

-- A note with its items (goods, then services, taken in code order from an offset), their stock
-- ledger rows and its instalments.  Nothing happens when the note already exists.
CREATE FUNCTION pg_temp.nota_b(p_seq numeric, p_empresa numeric, p_numero numeric, p_entidade int,
                               p_transportadora numeric, p_bens int, p_servicos int, p_offset int,
                               p_preco numeric, p_obs text, p_parcelas int, p_frete numeric,
                               p_numerada boolean) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_total numeric;
BEGIN
  IF EXISTS (SELECT 1 FROM quelt_mat.nota_entrada WHERE sequencial_nota_entrada = p_seq) THEN
    RETURN;
  END IF;
  INSERT INTO quelt_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_fornecedor,
      codigo_cliente, sequencial_categoria_entrada, sequencial_transportadora, especie, serie,
      data_emissao, data_entrada, frete, descontos, despesas_acessorias, observacoes, especie_volumes,
      peso_bruto, peso_liquido, situacao, uso_interno)
  VALUES (p_seq, p_numero, p_empresa, 700 + p_entidade, 600 + p_entidade, 1, p_transportadora, 'NF', '1',
          DATE '2024-05-02' + (p_seq::int % 20), DATE '2024-05-03' + (p_seq::int % 20),
          p_frete, 0, 0, p_obs, 'VOLUMES', 0, 0, 'N', CASE WHEN p_numerada THEN 'I' END);
  INSERT INTO quelt_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade_und, unidade_entrada,
      valor_unitario, valor_unitario_item, valor_total, codigo_situacao_tributaria, icms, aliquota_ipi,
      sequencial_material)
  SELECT p_seq, m.codigo_material, q.qtd, m.codigo_unidade_medida, q.unit, q.unit, round(q.qtd * q.unit, 2),
         CASE WHEN m.k % 3 = 0 THEN '040' ELSE '000' END,
         CASE m.tipo_material WHEN 'S' THEN 0 ELSE (CASE m.k % 4 WHEN 0 THEN 0 WHEN 1 THEN 12 WHEN 2 THEN 17 ELSE 7 END) END,
         CASE WHEN m.k % 5 = 0 AND m.tipo_material = 'M' THEN 5 ELSE 0 END,
         p_seq * 1000 + m.k
    FROM (SELECT codigo_material, codigo_unidade_medida, tipo_material,
                 row_number() OVER (ORDER BY tipo_material, codigo_material) AS k
            FROM ((SELECT * FROM quelt_mat.material WHERE tipo_material = 'M' AND situacao = 'D'
                    ORDER BY codigo_material OFFSET p_offset LIMIT p_bens)
                  UNION ALL
                  (SELECT * FROM quelt_mat.material WHERE tipo_material = 'S' AND situacao = 'D'
                    ORDER BY codigo_material OFFSET p_offset / 10 LIMIT p_servicos)) sel) m,
         LATERAL (SELECT CASE WHEN m.tipo_material = 'S' THEN 1 ELSE (1 + (m.k * 7) % 48 + (m.k % 4) * 0.25) END::numeric AS qtd,
                         round(p_preco * (1 + (m.k % 5) * 0.37) * CASE WHEN m.tipo_material = 'S' THEN 20 ELSE 1 END, 4) AS unit) q;
  INSERT INTO quelt_mat.conta_corrente_estoque (sequencial_material, codigo_empresa, codigo_material, data_movimento,
                                                tipo_movimento, quantidade, valor, documento)
  SELECT i.sequencial_material, p_empresa, i.codigo_material, DATE '2024-05-03' + (p_seq::int % 20), 'E',
         i.quantidade_und, i.valor_total, CASE WHEN p_numerada THEN p_numero::text END
    FROM quelt_mat.item_entrada i
   WHERE i.sequencial_nota_entrada = p_seq;
  SELECT COALESCE(sum(valor_total), 0) INTO v_total FROM quelt_mat.item_entrada WHERE sequencial_nota_entrada = p_seq;
  UPDATE quelt_mat.nota_entrada
     SET total_produtos = v_total, valor_total = v_total + COALESCE(p_frete, 0),
         peso_liquido = (SELECT sum(quantidade_und) FROM quelt_mat.item_entrada WHERE sequencial_nota_entrada = p_seq),
         peso_bruto = (SELECT round(sum(quantidade_und) * 1.08, 3) FROM quelt_mat.item_entrada WHERE sequencial_nota_entrada = p_seq)
   WHERE sequencial_nota_entrada = p_seq;
  IF p_parcelas = 0 THEN
    RETURN;
  END IF;
  INSERT INTO quelt_fin.titulo_pagar (sequencial_nota_entrada, sequencial_especie_titulo, numero_titulo,
                                      data_vencimento, valor)
  SELECT p_seq, 1, p_numero || '/' || k, DATE '2024-06-05' + 30 * (k - 1),
         CASE WHEN k < p_parcelas THEN round((v_total + COALESCE(p_frete, 0)) / p_parcelas, 2)
              ELSE (v_total + COALESCE(p_frete, 0)) - (p_parcelas - 1) * round((v_total + COALESCE(p_frete, 0)) / p_parcelas, 2) END
    FROM generate_series(1, p_parcelas) k;
END $$;

SELECT pg_temp.nota_b(2001, 1, 5101, 1, 11, 6, 0, 300, 21.5,
  E'Pedido de compra 8120.\r\nEntrega em duas etapas conforme agendamento.', 6, 150, true);
SELECT pg_temp.nota_b(2002, 1, 5102, 3, 11, 12, 0, 320, 9.9,
  'Material de embalagem para a linha de cortes resfriados, conferido no recebimento pelo almoxarifado '
  || 'central, sem avarias e dentro da validade.', 1, 0, true);
SELECT pg_temp.nota_b(2003, 1, 5103, 4, 11, 13, 0, 340, 33.3,
  'Produtos de limpeza e sanitização conforme contrato 2024/015. Lotes com validade mínima de doze meses. '
  || 'Fichas de segurança entregues junto com a mercadoria e arquivadas no almoxarifado.', 2, 0, true);
SELECT pg_temp.nota_b(2004, 2, 5104, 3, 12, 5, 0, 360, 14.75,
  E'Recebido por Carlos.\r\nConferência cega sem divergências.\r\nArmazenado no depósito 2.', 4, 0, true);
SELECT pg_temp.nota_b(2005, 1, 5105, 1, 11, 4, 0, 380, 57.2, NULL, 2, 90, true);
SELECT pg_temp.nota_b(2006, 1, 5106, 1, 11, 11, 0, 400, 12.4,
  E'Pedido 8177 - entrega parcial.\r\nSaldo previsto para a próxima semana.', 1, 0, true);
SELECT pg_temp.nota_b(2007, 3, 5107, 2, 12, 20, 0, 420, 18.1, 'Gado conferido na balança da unidade.', 1, 0, true);
SELECT pg_temp.nota_b(2008, 1, 5108, 4, 11, 18, 3, 450, 8.6,
  E'Serviços executados na câmara fria 3.\r\nOrdem de serviço 2231.', 1, 0, true);
SELECT pg_temp.nota_b(2009, 1, NULL, 2, 11, 25, 0, 480, 210, 'Gado entregue na balança da unidade. GTA 44123.', 0, 0, false);
SELECT pg_temp.nota_b(2010, 1, NULL, 1, 11, 5, 0, 520, 45.9, 'Compra com destaque de IPI.', 0, 0, false);
SELECT pg_temp.nota_b(2011, 3, NULL, 3, NULL, 16, 0, 540, 6.25, NULL, 0, 0, false);
SELECT pg_temp.nota_b(2012, 2, NULL, 4, 12, 3, 0, 570, 99.9, NULL, 0, 0, false);

-- The rural property chosen for 2009 (the host's form offers the note's property).
UPDATE quelt_mat.nota_entrada SET id_propriedade_rural = 9001
 WHERE sequencial_nota_entrada = 2009 AND id_propriedade_rural IS NULL;

-- The item of value zero of 2004 (a free sample) and the service tax of 2008.
UPDATE quelt_mat.item_entrada SET quantidade_und = 0, valor_unitario = 0, valor_unitario_item = 0, valor_total = 0, icms = 0
 WHERE sequencial_nota_entrada = 2004 AND sequencial_material = 2004 * 1000 + 5 AND valor_total <> 0;
INSERT INTO quelt_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, base_calculo, imposto_creditado)
SELECT 2008, 11, sum(i.valor_total), round(sum(i.valor_total) * 0.05, 2)
  FROM quelt_mat.item_entrada i JOIN quelt_mat.material m ON m.codigo_material = i.codigo_material
 WHERE i.sequencial_nota_entrada = 2008 AND m.tipo_material = 'S'
ON CONFLICT DO NOTHING;

SELECT setval('quelt_mat.sq_nota_entrada',
              GREATEST((SELECT max(sequencial_nota_entrada) FROM quelt_mat.nota_entrada)::bigint, 1));

-- Demo data for the ERP stand-in. Size: psql variable "size" (number of materials), e.g.
--   psql -v size=2000 -f db/demo/generate.sql
-- The benchmarks use the same script with a size of a million.
\if :{?size}
\else
\set size 800
\endif
SET client_min_messages = warning;

-- Little-endian hex of an integer, for the bitmap headers below.
CREATE FUNCTION pg_temp.le(n bigint, bytes int) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT string_agg(lpad(to_hex((n >> (8 * i)) & 255), 2, '0'), '' ORDER BY i)
    FROM generate_series(0, bytes - 1) i
$$;

-- A company logo: a 24-bit Windows bitmap with a diagonal band in the company's colours.
CREATE FUNCTION pg_temp.logo(w int, h int, r int, g int, b int) RETURNS bytea LANGUAGE sql AS $$
  WITH px AS (
    SELECT y, string_agg(
             CASE WHEN abs(x - y * 2 - w / 4) < h / 3 OR (x < 8 OR x > w - 9 OR y < 4 OR y > h - 5)
                  THEN lpad(to_hex(b), 2, '0') || lpad(to_hex(g), 2, '0') || lpad(to_hex(r), 2, '0')
                  ELSE 'f4f4f4' END, '' ORDER BY x)
           || repeat('00', (4 - (w * 3) % 4) % 4) AS line
      FROM generate_series(0, h - 1) y, generate_series(0, w - 1) x
     GROUP BY y)
  SELECT decode('424d' || pg_temp.le(54 + length(string_agg(line, '')) / 2, 4) || '00000000'
                || pg_temp.le(54, 4) || pg_temp.le(40, 4) || pg_temp.le(w, 4) || pg_temp.le(h, 4)
                || '0100' || '1800' || '00000000' || pg_temp.le(length(string_agg(line, '')) / 2, 4)
                || '130b0000130b00000000000000000000' || string_agg(line, '' ORDER BY y), 'hex')
    FROM px
$$;

INSERT INTO quelt_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, inscricao_estadual,
                               endereco, numero, bairro, cidade, uf, cep, telefone, logotipo)
VALUES
  (1, 'Frigorífico Quenvar Ltda', 'Quenvar', '12.345.678/0001-90', '123.456.789.110', 'Rodovia BR-163', 'km 12', 'Distrito Industrial', 'Campo Grande', 'MS', '79000-000', '(67) 3321-4400', pg_temp.logo(160, 60, 170, 20, 30)),
  (2, 'Quenvar Alimentos Filial Sul', 'Quenvar Sul', '12.345.678/0002-71', '987.654.321.000', 'Avenida das Indústrias', '1500', 'Centro', 'Chapecó', 'SC', '89800-000', '(49) 3322-1100', pg_temp.logo(160, 60, 20, 90, 160)),
  (3, 'Nerivol Carnes e Derivados S/A', 'Nerivol', '23.456.789/0001-01', '110.220.330.440', 'Rua dos Pecuaristas', '45', 'Vila Rural', 'Araguaína', 'TO', '77800-000', '(63) 3411-2200', pg_temp.logo(160, 60, 30, 120, 60)),
  (4, 'Sorelo Indústria de Alimentos Ltda', 'Sorelo', '34.567.890/0001-12', '220.330.440.550', 'Estrada Municipal', 's/n', 'Zona Rural', 'Rio Verde', 'GO', '75900-000', '(64) 3620-3300', pg_temp.logo(160, 60, 200, 120, 0)),
  (5, 'Valonde Frigoríficos Reunidos S/A', 'Valonde', '45.678.901/0001-23', '330.440.550.660', 'Avenida Brasil', '2020', 'Jardim América', 'Barretos', 'SP', '14780-000', '(17) 3322-5500', NULL)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO quelt.config_quelt (id_config, ativa_cad_produto_suprimento, faixa_numerica_ativar,
  faixa_numerica_suprimento_ini, faixa_numerica_suprimento_fim, faixa_numerica_servico_ini,
  faixa_numerica_servico_fim, obrigatorio_ncm)
VALUES (1, 1, 0, 1, 899999, 900000, 999999, 'F')
ON CONFLICT (id_config) DO NOTHING;

INSERT INTO quelt.usuario_direito (usuario, no_insert, no_update, no_delete) VALUES
  ('almoxarife', 0, 0, 1), ('consulta', 1, 1, 1), ('compras', 0, 0, 0)
ON CONFLICT (usuario) DO NOTHING;
INSERT INTO quelt.usuario_empresa (usuario, codigo_empresa) VALUES
  ('almoxarife', 1), ('almoxarife', 2), ('consulta', 1)
ON CONFLICT DO NOTHING;

-- The demo keeps no message rules of its own: the message function's sentences name the field
-- and the record in the user's language (a rule by error code would say the same words for a
-- code that does not exist and for a record still in use).

INSERT INTO quelt_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES
  (1, 'Etiqueta padrão 100x50', 1), (2, 'Etiqueta têxtil', 1), (3, 'Etiqueta antiga', 0)
ON CONFLICT DO NOTHING;

UPDATE quelt_ven.layout_exp SET codigo_empresa = 1 WHERE codigo_empresa IS NULL;

INSERT INTO quelt_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('UN', 'Unidade'), ('PC', 'Peça'), ('CX', 'Caixa'), ('KG', 'Quilograma'), ('LT', 'Litro'),
  ('MT', 'Metro'), ('PAR', 'Par'), ('RL', 'Rolo'), ('GL', 'Galão'), ('SC', 'Saco'), ('HR', 'Hora'),
  ('SV', 'Serviço'), ('FD', 'Fardo'), ('PCT', 'Pacote'), ('M2', 'Metro quadrado')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.identificacao (codigo_identificacao, descricao) VALUES
  (1, 'Uso e consumo'), (2, 'Manutenção'), (3, 'Equipamento de proteção'), (4, 'Embalagem'),
  (5, 'Insumo de produção'), (6, 'Serviço'), (7, 'Escritório')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.marca (codigo_marca, descricao) VALUES
  (1, 'PROTEGEMAX'), (2, 'EMBALAFLEX'), (3, 'HIGICLEAN'), (4, 'AÇO FORTE'), (5, 'ELETROSUL'),
  (6, 'CUTELARIA BIANCHI'), (7, 'LUBRIMAX'), (8, 'PAPELARIA CENTRAL'), (9, 'LABORVIT'),
  (10, 'TEMPERO BOM'), (11, 'TECNOVAL'), (12, 'SEM MARCA')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (1, 'Almoxarifado Central', 1), (2, 'Manutenção Industrial', 1), (3, 'EPI e Uniformes', 1),
  (4, 'Embalagens', 2), (5, 'Laboratório', 3), (6, 'Depósito Antigo', 1)
ON CONFLICT DO NOTHING;
UPDATE quelt_mat.almoxarifado SET ativo = 0 WHERE codigo_almoxarifado = 6;

INSERT INTO quelt_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao, busca, ativo)
SELECT a * 100 + r * 10 + p, a, 'RUA ' || r || ' - PRATELEIRA ' || p, a || '.' || r || '.' || p,
       CASE WHEN r = 3 AND p = 3 THEN 0 ELSE 1 END
  FROM generate_series(1, 5) a, generate_series(1, 3) r, generate_series(1, 3) p
ON CONFLICT DO NOTHING;
SELECT setval('quelt_mat.sq_endereco_almoxarifado', 1000);

INSERT INTO quelt_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
  (1, '10', 'Insumos e materiais'), (2, '20', 'Embalagens para revenda'), (3, '30', 'Subprodutos')
ON CONFLICT DO NOTHING;
SELECT setval('quelt_ven.sq_linha', 100);

INSERT INTO quelt_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) VALUES
  (1, 1, 'Tributado integralmente'), (2, 2, 'Isento'), (3, 3, 'Substituição tributária'),
  (4, 4, 'Redução de base de cálculo')
ON CONFLICT DO NOTHING;
SELECT setval('quelt_ven.sq_grupo_icms', 100);

INSERT INTO quelt_fis.tipo_item_efd (id_tipo_item_efd, codigo_tipo_efd, descricao) VALUES
  (1, '00', 'Mercadoria para Revenda'), (2, '01', 'Matéria-Prima'), (3, '02', 'Embalagem'),
  (4, '03', 'Produto em Processo'), (5, '04', 'Produto Acabado'), (6, '05', 'Subproduto'),
  (7, '06', 'Produto Intermediário'), (8, '07', 'Material de Uso e Consumo'),
  (9, '08', 'Ativo Imobilizado'), (10, '09', 'Serviços'), (11, '10', 'Outros insumos'),
  (12, '99', 'Outras')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_fis.genero_item (id_genero_item, codigo, descricao) VALUES
  (1, '00', 'Serviço'), (2, '27', 'Combustíveis minerais, óleos minerais e produtos da sua destilação'),
  (3, '34', 'Sabões, agentes orgânicos de superfície, preparações para lavagem e lubrificantes'),
  (4, '39', 'Plásticos e suas obras'), (5, '40', 'Borracha e suas obras'),
  (6, '48', 'Papel e cartão; obras de pasta de celulose, de papel ou de cartão'),
  (7, '61', 'Vestuário e seus acessórios, de malha'), (8, '73', 'Obras de ferro fundido, ferro ou aço'),
  (9, '82', 'Ferramentas, artefatos de cutelaria e talheres, de metais comuns'),
  (10, '84', 'Reatores nucleares, caldeiras, máquinas, aparelhos e instrumentos mecânicos'),
  (11, '85', 'Máquinas, aparelhos e materiais elétricos, e suas partes'),
  (12, '90', 'Instrumentos e aparelhos de óptica, fotografia, medida, controle ou de precisão'),
  (13, '09', 'Café, chá, mate e especiarias')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_fis.classificacao_item_nfe (id_classificacao_item_nfe, codigo, descricao) VALUES
  (1, '01', 'Bem de consumo'), (2, '02', 'Bem de uso'), (3, '03', 'Insumo'),
  (4, '04', 'Embalagem'), (5, '05', 'Serviço tomado')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_classificacao, descricao) VALUES
  (1, '39232190', 'A', 'Sacos de polímeros de etileno'),
  (2, '48191000', 'B', 'Caixas de papel ou cartão ondulados'),
  (3, '34022000', 'C', 'Preparações para lavagem'),
  (4, '40169990', 'D', 'Outras obras de borracha'),
  (5, '40151900', '5', 'Luvas de borracha vulcanizada'),
  (6, '64019900', '6', 'Calçados impermeáveis de borracha ou plástico'),
  (7, '82119100', '7', 'Facas de mesa de lâmina fixa'),
  (8, '84821010', '8', 'Rolamentos de esferas'),
  (9, '85362000', '9', 'Disjuntores para tensão não superior a 1 kV'),
  (10, '27101932', '10', 'Óleos lubrificantes'),
  (11, '48025610', '11', 'Papel para escrita em folhas'),
  (12, '09041200', '12', 'Pimenta triturada ou em pó'),
  (13, '39201099', '13', 'Chapas e filmes de polímeros de etileno'),
  (14, '61059000', '14', 'Camisas de malha de outras matérias têxteis'),
  (15, '90251190', '15', 'Termômetros de líquido')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_fis.classificacao_pis_cofins (id_classificacao_pis_cofins, codigo_pis_cofins, descricao) VALUES
  (1, 1, 'Operação tributável com alíquota básica'), (2, 4, 'Operação tributável monofásica'),
  (3, 6, 'Operação tributável a alíquota zero'), (4, 98, 'Outras operações de entrada')
ON CONFLICT DO NOTHING;
INSERT INTO quelt_fis.classificacao_cofins (id_classificacao_cofins, codigo, descricao) VALUES
  (1, 50, 'Com direito a crédito - receita tributada'), (2, 70, 'Aquisição sem direito a crédito'),
  (3, 98, 'Outras operações de entrada')
ON CONFLICT DO NOTHING;
INSERT INTO quelt_fis.situacao_tributaria (codigo_situacao_tributaria, descricao) VALUES
  (0, 'Tributada integralmente'), (10, 'Tributada com cobrança de ICMS por substituição'),
  (20, 'Com redução de base de cálculo'), (40, 'Isenta'), (41, 'Não tributada'),
  (60, 'ICMS cobrado anteriormente por substituição'), (90, 'Outras')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.tipo_devolucao (id_tipo_devolucao, codigo_empresa, codigo_tipo_devolucao, descricao) VALUES
  (1, 1, 1, 'Devolução ao fornecedor'), (2, 1, 2, 'Troca em garantia'), (3, 1, 3, 'Descarte'),
  (4, 2, 1, 'Devolução ao fornecedor'), (5, 3, 1, 'Devolução ao fornecedor')
ON CONFLICT DO NOTHING;
SELECT setval('quelt_mat.sq_tipo_devolucao', 100);

INSERT INTO quelt_mat.motivo_bloqueio_material (id_motivo_bloqueio_material, descricao, tipo, ativo) VALUES
  (1, 'Produto descontinuado pelo fabricante', 'B', 1), (2, 'Aguardando homologação da qualidade', 'B', 1),
  (3, 'Cadastro duplicado', 'B', 1), (4, 'Substituído por outro item', 'B', 0),
  (5, 'Homologado pela qualidade', 'D', 1), (6, 'Reativação solicitada pelo compras', 'D', 1)
ON CONFLICT DO NOTHING;
SELECT setval('quelt_mat.sq_motivo_bloqueio_material', 100);

-- Families (with the defaults a new item of the family takes over) and their groups.
INSERT INTO quelt_mat.familia (codigo_familia, nome, codigo_almoxarifado, classificacao_xyz, codigo_identificacao,
                               aplicacao_direta, lead_time, codigo_unidade_medida, forma_compra, codigo_marca,
                               tipo_produto, utiliza_produto, sequencial_linha, metodo_conversao_unidade,
                               obrigatorio_controle_cota, imprime_inventario, lote_validade_compra,
                               sequencial_grupo_icms, especie_volume, id_tipo_item_efd)
SELECT f.cod, f.nome, f.almox, f.xyz, f.ident, f.aplic, f.lead, f.un, 'PC', f.marca, 'M', 0, 1, 'E', 0, 1, 0,
       1, f.especie, f.efd
  FROM (VALUES
    (1, 'Equipamentos de Proteção Individual', 3, 'X', 3, 0, 7, 'PAR', 1, 'CAIXA', 8),
    (2, 'Embalagens Primárias', 4, 'X', 4, 1, 15, 'UN', 2, 'FARDO', 3),
    (3, 'Embalagens Secundárias', 4, 'Y', 4, 1, 15, 'UN', 2, 'FARDO', 3),
    (4, 'Produtos de Limpeza e Sanitização', 1, 'X', 1, 0, 10, 'LT', 3, 'GALÃO', 8),
    (5, 'Peças de Manutenção Mecânica', 2, 'Y', 2, 0, 20, 'PC', 4, 'CAIXA', 8),
    (6, 'Material Elétrico', 2, 'Y', 2, 0, 20, 'PC', 5, 'CAIXA', 8),
    (7, 'Ferramentas e Cutelaria', 2, 'Z', 2, 0, 30, 'UN', 6, 'CAIXA', 8),
    (8, 'Uniformes', 3, 'Y', 3, 0, 30, 'UN', 1, 'PACOTE', 8),
    (9, 'Material de Escritório', 1, 'Z', 7, 0, 5, 'UN', 8, 'CAIXA', 8),
    (10, 'Lubrificantes', 2, 'Y', 2, 0, 15, 'LT', 7, 'BALDE', 8),
    (11, 'Insumos de Laboratório', 5, 'Z', 1, 0, 20, 'UN', 9, 'CAIXA', 8),
    (12, 'Condimentos e Aditivos', 1, 'X', 5, 1, 10, 'KG', 10, 'SACO', 2),
    (13, 'Serviços de Manutenção', 2, 'Z', 6, 1, 0, 'SV', NULL, NULL, 10),
    (14, 'Serviços Gerais', 1, 'Z', 6, 1, 0, 'SV', NULL, NULL, 10)
  ) AS f(cod, nome, almox, xyz, ident, aplic, lead, un, marca, especie, efd)
ON CONFLICT (codigo_familia) DO NOTHING;
SELECT setval('quelt_mat.sq_familia', 100);

INSERT INTO quelt_mat.grupo (codigo_familia, codigo_grupo, nome, ativo)
SELECT g.fam, g.grp, g.nome, g.ativo
  FROM (VALUES
    (1, 1, 'Proteção das mãos', 1), (1, 2, 'Calçados de segurança', 1), (1, 3, 'Proteção respiratória e auditiva', 1), (1, 4, 'Vestimentas de proteção', 1),
    (2, 1, 'Sacos', 1), (2, 2, 'Filmes', 1), (2, 3, 'Bandejas', 1), (2, 4, 'Etiquetas', 1),
    (3, 1, 'Caixas', 1), (3, 2, 'Fitas e lacres', 1), (3, 3, 'Paletes', 1), (3, 4, 'Cantoneiras', 0),
    (4, 1, 'Detergentes', 1), (4, 2, 'Sanitizantes', 1), (4, 3, 'Utensílios de limpeza', 1), (4, 4, 'Descartáveis', 1),
    (5, 1, 'Rolamentos', 1), (5, 2, 'Transmissão', 1), (5, 3, 'Fixação', 1), (5, 4, 'Vedação', 1),
    (6, 1, 'Proteção elétrica', 1), (6, 2, 'Condutores', 1), (6, 3, 'Iluminação', 1), (6, 4, 'Motores', 1),
    (7, 1, 'Facas', 1), (7, 2, 'Afiação', 1), (7, 3, 'Ferramentas manuais', 1), (7, 4, 'Serras', 1),
    (8, 1, 'Jalecos', 1), (8, 2, 'Calças', 1), (8, 3, 'Camisetas', 1), (8, 4, 'Toucas e bonés', 1),
    (9, 1, 'Papel', 1), (9, 2, 'Escrita', 1), (9, 3, 'Arquivo', 1), (9, 4, 'Suprimentos de informática', 1),
    (10, 1, 'Óleos', 1), (10, 2, 'Graxas', 1), (10, 3, 'Fluidos hidráulicos', 1), (10, 4, 'Aditivos', 0),
    (11, 1, 'Meios de cultura', 1), (11, 2, 'Vidraria', 1), (11, 3, 'Instrumentos', 1), (11, 4, 'Descartáveis de laboratório', 1),
    (12, 1, 'Condimentos', 1), (12, 2, 'Aditivos', 1), (12, 3, 'Tripas', 1), (12, 4, 'Sal', 1),
    (13, 1, 'Manutenção preventiva', 1), (13, 2, 'Manutenção corretiva', 1), (13, 3, 'Calibração', 1), (13, 4, 'Refrigeração', 1),
    (14, 1, 'Limpeza', 1), (14, 2, 'Controle de pragas', 1), (14, 3, 'Análises', 1), (14, 4, 'Transporte', 1)
  ) AS g(fam, grp, nome, ativo)
ON CONFLICT (codigo_familia, codigo_grupo) DO NOTHING;

-- The family/group pairs each user maintains: the demo's warehouse clerk maintains most of them,
-- but neither the laboratory's family nor the pallets group, and only sees the tripe group
-- without maintaining it; the buyer, the read-only user and whoever generates the data all of
-- them.
INSERT INTO quelt_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, manutencao)
SELECT u.usuario, g.codigo_familia, g.codigo_grupo,
       CASE WHEN u.usuario = 'almoxarife' AND g.codigo_familia = 12 AND g.codigo_grupo = 3 THEN 0 ELSE 1 END
  FROM quelt_mat.grupo g,
       (VALUES ('almoxarife'), ('compras'), ('consulta'), (current_user::text)) u(usuario)
 WHERE NOT (u.usuario = 'almoxarife' AND (g.codigo_familia = 11 OR (g.codigo_familia = 3 AND g.codigo_grupo = 3)))
ON CONFLICT DO NOTHING;

-- What the items are made of: per family and group, the item with its unit, its sizes and
-- finishes, its brand, NCM classification and EFD type. Services are the families 13 and 14.
CREATE TEMP TABLE catalogo (
  n serial, familia int, grupo int, item text, un text, variantes text[], marca int, ncm int,
  genero int, efd int, peso numeric, servico boolean
);
INSERT INTO catalogo (familia, grupo, item, un, variantes, marca, ncm, genero, efd, peso, servico) VALUES
  (1, 1, 'LUVA NITRÍLICA', 'PAR', '{TAM. P AZUL,TAM. M AZUL,TAM. G AZUL,TAM. GG AZUL}', 1, 5, 5, 8, 0.05, false),
  (1, 1, 'LUVA DE MALHA DE AÇO', 'UN', '{TAM. P,TAM. M,TAM. G}', 1, 5, 8, 8, 0.25, false),
  (1, 1, 'LUVA TÉRMICA', 'PAR', '{CANO CURTO,CANO LONGO}', 1, 5, 5, 8, 0.3, false),
  (1, 2, 'BOTA DE PVC BRANCA', 'PAR', '{Nº 37,Nº 38,Nº 39,Nº 40,Nº 41,Nº 42,Nº 43,Nº 44}', 1, 6, 5, 8, 1.4, false),
  (1, 2, 'BOTINA DE SEGURANÇA', 'PAR', '{Nº 38,Nº 40,Nº 42,Nº 44}', 1, 6, 5, 8, 1.2, false),
  (1, 3, 'PROTETOR AURICULAR PLUG', 'PAR', '{SILICONE,ESPUMA}', 1, 4, 5, 8, 0.01, false),
  (1, 3, 'MÁSCARA PFF2', 'UN', '{SEM VÁLVULA,COM VÁLVULA}', 1, 4, 5, 8, 0.02, false),
  (1, 4, 'AVENTAL IMPERMEÁVEL', 'UN', '{"1,20 X 0,70 M BRANCO","1,20 X 0,70 M AZUL"}', 1, 4, 4, 8, 0.4, false),
  (1, 4, 'TOUCA DESCARTÁVEL', 'PCT', '{C/ 100 BRANCA,C/ 100 AZUL}', 1, 1, 4, 8, 0.3, false),
  (2, 1, 'SACO PLÁSTICO VÁCUO', 'UN', '{20 X 30 CM,25 X 35 CM,30 X 40 CM,40 X 60 CM}', 2, 1, 4, 3, 0.01, false),
  (2, 1, 'SACO TERMOENCOLHÍVEL', 'UN', '{30 X 45 CM,40 X 60 CM}', 2, 1, 4, 3, 0.01, false),
  (2, 2, 'FILME STRETCH', 'RL', '{500 MM X 25 MIC,500 MM X 20 MIC}', 2, 13, 4, 3, 4.2, false),
  (2, 2, 'FILME PVC', 'RL', '{28 CM X 300 M,38 CM X 300 M}', 2, 13, 4, 3, 2.1, false),
  (2, 3, 'BANDEJA EPS', 'CX', '{B-1 C/ 500,B-2 C/ 400}', 2, 1, 4, 3, 2.5, false),
  (2, 4, 'ETIQUETA TÉRMICA', 'RL', '{100 X 50 MM,100 X 150 MM,60 X 40 MM}', 2, 11, 6, 3, 0.6, false),
  (3, 1, 'CAIXA PAPELÃO ONDULADO', 'UN', '{40 X 30 X 20 CM,50 X 35 X 25 CM,60 X 40 X 30 CM}', 2, 2, 6, 3, 0.45, false),
  (3, 2, 'FITA ADESIVA TRANSPARENTE', 'RL', '{45 MM X 100 M,48 MM X 50 M}', 2, 13, 4, 3, 0.2, false),
  (3, 3, 'PALETE DE MADEIRA PBR', 'UN', '{"1,00 X 1,20 M"}', 12, 2, 6, 3, 25, false),
  (3, 4, 'CANTONEIRA DE PAPELÃO', 'UN', '{50 X 50 X 1000 MM}', 2, 2, 6, 3, 0.2, false),
  (4, 1, 'DETERGENTE ALCALINO CLORADO', 'GL', '{5 L,20 L}', 3, 3, 3, 8, 5.5, false),
  (4, 1, 'DETERGENTE ÁCIDO', 'GL', '{5 L,20 L}', 3, 3, 3, 8, 5.5, false),
  (4, 2, 'SANITIZANTE QUATERNÁRIO', 'GL', '{5 L,20 L}', 3, 3, 3, 8, 5.2, false),
  (4, 2, 'ÁLCOOL 70%', 'LT', '{1 L,5 L}', 3, 3, 3, 8, 0.9, false),
  (4, 3, 'ESCOVA DE NYLON', 'UN', '{CABO CURTO BRANCA,CABO LONGO AZUL}', 3, 4, 4, 8, 0.2, false),
  (4, 4, 'PAPEL TOALHA INTERFOLHA', 'FD', '{C/ 1000 FLS,C/ 2400 FLS}', 3, 11, 6, 8, 2.4, false),
  (5, 1, 'ROLAMENTO RÍGIDO DE ESFERAS', 'PC', '{6204 2RS,6205 2RS,6206 ZZ,6305 2RS}', 4, 8, 10, 8, 0.15, false),
  (5, 2, 'CORREIA EM V', 'PC', '{A-38,A-42,B-50,B-60}', 4, 4, 5, 8, 0.3, false),
  (5, 2, 'CORRENTE DE ROLOS', 'MT', '{ASA 40,ASA 60}', 4, 8, 8, 8, 1, false),
  (5, 3, 'PARAFUSO SEXTAVADO', 'PC', '{M8 X 30 INOX,M10 X 40 INOX,M12 X 50 ZINCADO}', 4, 8, 8, 8, 0.03, false),
  (5, 3, 'PORCA SEXTAVADA', 'PC', '{M8 INOX,M10 INOX,M12 ZINCADA}', 4, 8, 8, 8, 0.01, false),
  (5, 4, 'RETENTOR', 'PC', '{40 X 62 X 8,50 X 72 X 10}', 4, 4, 5, 8, 0.02, false),
  (5, 4, 'ANEL O-RING', 'PC', '{NITRÍLICO 2 MM,VITON 3 MM}', 4, 4, 5, 8, 0.005, false),
  (6, 1, 'DISJUNTOR TRIPOLAR', 'PC', '{3 X 16A,3 X 32A,3 X 63A}', 5, 9, 11, 8, 0.4, false),
  (6, 2, 'CABO FLEXÍVEL', 'MT', '{"2,5 MM² PRETO",4 MM² AZUL,6 MM² VERMELHO}', 5, 9, 11, 8, 0.05, false),
  (6, 3, 'LUMINÁRIA LED HERMÉTICA', 'PC', '{36 W,60 W}', 5, 9, 11, 8, 1.8, false),
  (6, 4, 'MOTOR ELÉTRICO TRIFÁSICO', 'PC', '{1 CV,3 CV,5 CV}', 5, 9, 11, 8, 18, false),
  (7, 1, 'FACA DESOSSA', 'UN', '{6 POL,7 POL}', 6, 7, 9, 8, 0.12, false),
  (7, 1, 'FACA DE CORTE', 'UN', '{10 POL,12 POL}', 6, 7, 9, 8, 0.18, false),
  (7, 2, 'CHAIRA AFIADORA', 'UN', '{10 POL,12 POL}', 6, 7, 9, 8, 0.3, false),
  (7, 3, 'CHAVE COMBINADA', 'UN', '{10 MM,13 MM,17 MM,19 MM}', 6, 7, 9, 8, 0.1, false),
  (7, 4, 'LÂMINA DE SERRA FITA', 'UN', '{2.845 MM,3.100 MM}', 6, 7, 9, 8, 0.5, false),
  (8, 1, 'JALECO DE BRIM BRANCO', 'UN', '{TAM. P,TAM. M,TAM. G,TAM. GG}', 1, 14, 7, 8, 0.5, false),
  (8, 2, 'CALÇA DE BRIM BRANCA', 'UN', '{TAM. 38,TAM. 40,TAM. 42,TAM. 44}', 1, 14, 7, 8, 0.55, false),
  (8, 3, 'CAMISETA DE MALHA', 'UN', '{TAM. P,TAM. M,TAM. G}', 1, 14, 7, 8, 0.2, false),
  (8, 4, 'TOUCA DE TECIDO', 'UN', '{BRANCA,AZUL}', 1, 14, 7, 8, 0.05, false),
  (9, 1, 'PAPEL A4', 'PCT', '{75 G C/ 500 FLS,90 G C/ 500 FLS}', 8, 11, 6, 8, 2.4, false),
  (9, 2, 'CANETA ESFEROGRÁFICA', 'CX', '{AZUL C/ 50,PRETA C/ 50}', 8, 4, 4, 8, 0.4, false),
  (9, 3, 'PASTA SUSPENSA', 'CX', '{MARMORIZADA C/ 50}', 8, 11, 6, 8, 2, false),
  (9, 4, 'TONER DE IMPRESSORA', 'UN', '{PRETO 3K,PRETO 10K}', 8, 4, 4, 8, 0.8, false),
  (10, 1, 'ÓLEO LUBRIFICANTE GRAU ALIMENTÍCIO', 'LT', '{ISO 68 1 L,ISO 68 20 L,ISO 220 20 L}', 7, 10, 2, 8, 0.9, false),
  (10, 2, 'GRAXA GRAU ALIMENTÍCIO', 'KG', '{NLGI 2 1 KG,NLGI 2 18 KG}', 7, 10, 2, 8, 1, false),
  (10, 3, 'ÓLEO HIDRÁULICO', 'LT', '{ISO 46 20 L,ISO 68 20 L}', 7, 10, 2, 8, 0.88, false),
  (11, 1, 'ÁGAR PLATE COUNT', 'UN', '{FRASCO 500 G}', 9, 3, 3, 8, 0.5, false),
  (11, 2, 'PLACA DE PETRI', 'CX', '{90 MM C/ 500}', 9, 4, 4, 8, 3, false),
  (11, 3, 'TERMÔMETRO ESPETO DIGITAL', 'UN', '{-50 A 300 °C}', 9, 15, 12, 8, 0.1, false),
  (11, 4, 'SWAB ESTÉRIL', 'CX', '{C/ 100}', 9, 4, 4, 8, 0.3, false),
  (12, 1, 'PIMENTA DO REINO MOÍDA', 'KG', '{SACO 1 KG,SACO 25 KG}', 10, 12, 13, 2, 1, false),
  (12, 2, 'NITRITO DE SÓDIO', 'KG', '{SACO 25 KG}', 10, 12, 3, 2, 25, false),
  (12, 3, 'TRIPA NATURAL SUÍNA', 'KG', '{CALIBRE 32/34,CALIBRE 34/36}', 10, 12, 13, 2, 1, false),
  (12, 4, 'SAL REFINADO', 'SC', '{25 KG,50 KG}', 10, 12, 13, 2, 25, false),
  (13, 1, 'SERVIÇO DE MANUTENÇÃO PREVENTIVA', 'SV', '{CÂMARAS FRIAS,CALDEIRA,COMPRESSORES,ESTEIRAS}', NULL, NULL, 1, 10, NULL, true),
  (13, 2, 'SERVIÇO DE MANUTENÇÃO CORRETIVA', 'HR', '{ELÉTRICA,MECÂNICA,HIDRÁULICA}', NULL, NULL, 1, 10, NULL, true),
  (13, 3, 'SERVIÇO DE CALIBRAÇÃO', 'SV', '{BALANÇAS,TERMÔMETROS,MANÔMETROS}', NULL, NULL, 1, 10, NULL, true),
  (13, 4, 'SERVIÇO DE REFRIGERAÇÃO', 'SV', '{RECARGA DE GÁS,LIMPEZA DE EVAPORADORES}', NULL, NULL, 1, 10, NULL, true),
  (14, 1, 'SERVIÇO DE LAVAGEM INDUSTRIAL', 'SV', '{UNIFORMES,PANOS}', NULL, NULL, 1, 10, NULL, true),
  (14, 2, 'SERVIÇO DE DEDETIZAÇÃO', 'SV', '{ÁREA EXTERNA,ÁREA INDUSTRIAL}', NULL, NULL, 1, 10, NULL, true),
  (14, 3, 'ANÁLISE MICROBIOLÓGICA', 'SV', '{ÁGUA,SUPERFÍCIES,PRODUTO}', NULL, NULL, 1, 10, NULL, true),
  (14, 4, 'SERVIÇO DE FRETE', 'SV', '{MUNICIPAL,INTERMUNICIPAL}', NULL, NULL, 1, 10, NULL, true);
-- A rare item: a few in every five thousand codes (the name searched as "rare" by the
-- benchmarks).
INSERT INTO catalogo (familia, grupo, item, un, variantes, marca, ncm, genero, efd, peso, servico) VALUES
  (11, 3, 'REFRATÔMETRO PORTÁTIL', 'UN', '{0 A 32 BRIX}', 9, 15, 12, 8, 0.3, false);

-- Materials and services: every eighth code is a service (codes from 900000 on), the others
-- materials; the item, its variant and its reference follow the code; one in 23 is blocked.
-- Loaded without the triggers and key checks of the table (the data is generated consistent),
-- so a large size loads fast and the change log stays empty.
SELECT rolsuper AS gera_rapido FROM pg_roles WHERE rolname = current_user \gset
\if :gera_rapido
SET session_replication_role = replica;
\endif
WITH mat AS (SELECT array_agg(c ORDER BY n) a FROM catalogo c WHERE NOT servico AND item <> 'REFRATÔMETRO PORTÁTIL'),
     srv AS (SELECT array_agg(c ORDER BY n) a FROM catalogo c WHERE servico),
     rare AS (SELECT c FROM catalogo c WHERE item = 'REFRATÔMETRO PORTÁTIL'),
     itens AS (
       SELECT g,
              CASE WHEN g % 8 = 0 THEN (srv.a)[1 + (g / 8) % array_length(srv.a, 1)]
                   WHEN g % 4999 = 7 THEN rare.c
                   ELSE (mat.a)[1 + (g * 7 + g / 61) % array_length(mat.a, 1)] END AS c
         FROM generate_series(1, :size) g, mat, srv, rare)
INSERT INTO quelt_mat.material (
  codigo_material, codigo_familia, codigo_grupo, codigo_identificacao, codigo_unidade_medida, nome, xyz,
  codigo_barra, padrao_codigo_barra, estoque_minimo, estoque_maximo, periodo_utilizacao, lead_time,
  aplicacao_direta, codigo_almoxarifado, codigo_marca, tipo_material, forma_compra, minimo_participante,
  permitir_alteracao_compra, observacao, preco_vista, preco_prazo, preco_atacado, custo_mercado, id_layout_exp,
  sequencial_grupo_icms, situacao, data_criacao, usuario_criacao, data_alteracao, usuario_alteracao,
  peso_liquido, peso_bruto, utiliza_lote_validade, id_classif_pis_cofins, id_classificacao_cofins,
  durabilidade_epi, tipo_devolucao_default, tipo_validacao_durabilidade, lote_economico,
  id_classificacao_fiscal, habilita_faturamento, id_tipo_item_efd, id_genero_item, id_classificacao_item_nfe,
  destaca_ipi_base_calculo_icms, papel_imune, codigo_lst)
SELECT CASE WHEN (c).servico THEN 900000 + g ELSE g END,
       (c).familia, (c).grupo,
       CASE WHEN (c).servico THEN 6 ELSE f.codigo_identificacao END,
       (c).un,
       (c).item || ' ' || (c).variantes[1 + (g / 11) % array_length((c).variantes, 1)]
         || ' REF. ' || lpad((g % 100000)::text, 5, '0'),
       (ARRAY['X', 'Y', 'Z'])[1 + g % 3],
       CASE WHEN NOT (c).servico AND g % 3 = 0 THEN '789' || lpad((g::bigint * 37 % 1000000000)::text, 10, '0') END,
       CASE WHEN NOT (c).servico THEN CASE WHEN g % 3 = 0 THEN '13' ELSE 'UI' END END,
       CASE WHEN (c).servico THEN 0 ELSE 5 * (1 + g % 10) END,
       CASE WHEN (c).servico THEN 0 ELSE 50 * (1 + g % 10) END,
       'C', f.lead_time,
       CASE WHEN (c).servico THEN 1 ELSE f.aplicacao_direta END,
       f.codigo_almoxarifado, (c).marca,
       CASE WHEN (c).servico THEN 'S' ELSE 'M' END,
       (ARRAY['PC', 'PC', 'DI', 'AM'])[1 + g % 4], 3, 'N',
       CASE WHEN g % 9 = 0 THEN 'Comprar somente de fornecedor homologado.' END,
       0, 0, 0, round((5 + (g * 13 % 4000) / 10.0)::numeric, 2),
       CASE WHEN (c).familia IN (2, 3) AND g % 3 = 0 THEN 1 END,
       1 + g % 2,
       CASE WHEN g % 23 = 0 THEN 'B' ELSE 'D' END,
       timestamp '2022-01-03 07:30:00' + ((g::bigint * 7919) % 1400000) * interval '1 minute',
       (ARRAY['almoxarife', 'compras', 'almoxarife', 'implantacao'])[1 + g % 4],
       CASE WHEN g % 3 = 1 THEN timestamp '2024-06-03 08:00:00' + ((g::bigint * 104729) % 500000) * interval '1 minute' END,
       CASE WHEN g % 3 = 1 THEN (ARRAY['compras', 'almoxarife'])[1 + g % 2] END,
       (c).peso, round((c).peso * 1.08, 3),
       CASE WHEN (c).familia = 12 THEN 'S' ELSE 'N' END,
       CASE WHEN (c).servico THEN 4 ELSE 1 END,
       CASE WHEN (c).servico THEN 2 ELSE 1 END,
       CASE WHEN (c).familia IN (1, 8) THEN 90 ELSE 0 END,
       CASE WHEN NOT (c).servico AND g % 5 = 0 THEN 1 END,
       'M', 1,
       (c).ncm, 0,
       (c).efd, (c).genero,
       CASE WHEN (c).servico THEN 5 WHEN (c).familia IN (2, 3) THEN 4 WHEN (c).familia = 12 THEN 3 ELSE 1 END,
       0, 0,
       CASE WHEN (c).servico THEN 14.01 END
  FROM itens
  JOIN quelt_mat.familia f ON f.codigo_familia = (c).familia
ON CONFLICT (codigo_material) DO NOTHING;

-- The history of the blocked items.
INSERT INTO quelt_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, data, motivo,
                                                   tipo, usuario, id_motivo_bloqueio_material)
SELECT nextval('quelt_mat.sq_historico_bloqueio_material'), m.codigo_material, m.data_criacao + interval '40 days',
       r.descricao, 'B', 'compras', r.id_motivo_bloqueio_material
  FROM quelt_mat.material m
  JOIN quelt_mat.motivo_bloqueio_material r ON r.id_motivo_bloqueio_material = 1 + m.codigo_material::int % 3
 WHERE m.situacao = 'B' AND m.codigo_material <= 5000
   AND NOT EXISTS (SELECT 1 FROM quelt_mat.historico_bloqueio_material h WHERE h.codigo_material = m.codigo_material);

-- Stock settings, purchase units and balances of the first items (the editor shows them).
INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, id_endereco_almoxarifado, codigo_unidade_medida,
                               estoque_minimo, estoque_maximo, ativo, codigo_identificacao, xyz)
SELECT m.codigo_almoxarifado, m.codigo_material,
       CASE WHEN m.codigo_almoxarifado <= 5 THEN m.codigo_almoxarifado * 100 + 10 + 1 + m.codigo_material::int % 3 END,
       m.codigo_unidade_medida, m.estoque_minimo, m.estoque_maximo, 1, m.codigo_identificacao, m.xyz
  FROM quelt_mat.material m
 WHERE m.codigo_material <= 5000 OR m.codigo_material BETWEEN 900000 AND 905000
ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao, unidade_default)
SELECT m.codigo_material, m.codigo_unidade_medida, 1, 1
  FROM quelt_mat.material m
 WHERE m.codigo_material <= 5000 OR m.codigo_material BETWEEN 900000 AND 905000
ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo, quantidade, valor)
SELECT m.codigo_material, m.codigo_almoxarifado, date '2025-01-31' + d * 30,
       q.qtd, round(q.qtd * m.custo_mercado, 2)
  FROM quelt_mat.material m, generate_series(0, 2) d,
       LATERAL (SELECT (m.estoque_minimo + (m.codigo_material::int * (d + 3)) % 40)::numeric AS qtd) q
 WHERE m.tipo_material = 'M' AND m.codigo_material <= 600
ON CONFLICT DO NOTHING;
\if :gera_rapido
SET session_replication_role = origin;
\endif

SELECT setval('quelt_mat.sq_codigo_material',
              (SELECT COALESCE(max(codigo_material), 1) FROM quelt_mat.material WHERE codigo_material < 900000)::bigint);
SELECT setval('quelt_mat.sq_historico_bloqueio_material',
              (SELECT COALESCE(max(id_historico_bloqueio_material), 0) + 1 FROM quelt_mat.historico_bloqueio_material)::bigint);
SELECT setval('quelt_mat.sq_material', (SELECT COALESCE(max(codigo_material), 1) FROM quelt_mat.material)::bigint);
ANALYZE;

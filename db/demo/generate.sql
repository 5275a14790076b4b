-- Demo data for the ERP stand-in. Size: psql variable "size" (number of materials), e.g.
--   psql -v size=2000 -f db/demo/generate.sql
-- The benchmarks use the same script with a size of several hundred thousand.
\if :{?size}
\else
\set size 2000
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

INSERT INTO quelt.mensagem_erro_regra (tipo, chave, mensagem) VALUES
  ('CONSTRAINT', 'material_pkey', 'Já existe um suprimento com este código.'),
  ('CONSTRAINT', 'material_codigo_familia_fkey', 'Família não cadastrada.'),
  ('CODIGO', '23503', 'O registro está sendo usado por outro cadastro e não pode ser excluído.'),
  ('CODIGO', '23502', 'Há um campo obrigatório não preenchido.')
ON CONFLICT (tipo, chave) DO NOTHING;

INSERT INTO quelt_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES
  (1, 'Etiqueta padrão 100x50', 1), (2, 'Etiqueta têxtil', 1), (3, 'Etiqueta antiga', 0)
ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('UN', 'Unidade'), ('PC', 'Peça'), ('CX', 'Caixa'), ('KG', 'Quilograma'), ('LT', 'Litro'),
  ('MT', 'Metro'), ('PAR', 'Par'), ('RL', 'Rolo'), ('GL', 'Galão'), ('SC', 'Saco'), ('HR', 'Hora'), ('SV', 'Serviço')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (1, 'Almoxarifado Central', 1), (2, 'Manutenção Industrial', 1), (3, 'EPI e Uniformes', 1),
  (4, 'Embalagens', 2), (5, 'Laboratório', 3)
ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.familia (codigo_familia, nome)
SELECT i, f FROM unnest(ARRAY[
  'Equipamentos de Proteção Individual', 'Embalagens Primárias', 'Embalagens Secundárias',
  'Produtos de Limpeza e Sanitização', 'Peças de Manutenção Mecânica', 'Material Elétrico',
  'Ferramentas e Cutelaria', 'Uniformes', 'Material de Escritório', 'Lubrificantes',
  'Insumos de Laboratório', 'Condimentos e Aditivos', 'Serviços de Manutenção', 'Serviços Gerais'
]) WITH ORDINALITY AS t(f, i)
ON CONFLICT DO NOTHING;

INSERT INTO quelt_mat.grupo (codigo_familia, codigo_grupo, nome)
SELECT f.codigo_familia, g, 'Grupo ' || g || ' - ' || split_part(f.nome, ' ', 1)
  FROM quelt_mat.familia f, generate_series(1, 4) g
ON CONFLICT DO NOTHING;

-- Materials and services with realistic names: an item, a size and a finish.
WITH words AS (
  SELECT ARRAY['LUVA NITRÍLICA', 'BOTA DE PVC BRANCA', 'AVENTAL IMPERMEÁVEL', 'TOUCA DESCARTÁVEL',
               'FACA DESOSSA', 'CHAIRA AFIADORA', 'SACO PLÁSTICO VÁCUO', 'CAIXA PAPELÃO ONDULADO',
               'DETERGENTE ALCALINO CLORADO', 'SANITIZANTE QUATERNÁRIO', 'ROLAMENTO RÍGIDO', 'CORREIA EM V',
               'PARAFUSO SEXTAVADO', 'DISJUNTOR TRIPOLAR', 'CABO FLEXÍVEL', 'ÓLEO LUBRIFICANTE ALIMENTÍCIO',
               'FILME STRETCH', 'ETIQUETA TÉRMICA', 'PAPEL A4', 'PIMENTA DO REINO MOÍDA'] AS item,
         ARRAY['TAM. P', 'TAM. M', 'TAM. G', '6 POL', '10 POL', '5 L', '20 L', '6205 2RS', 'A-42',
               'M10 X 40', '3 X 40A', '2,5 MM²', '40 X 60 CM', '100 X 50 MM', '500 FLS', 'CX C/ 100'] AS medida,
         ARRAY['', ' INOX', ' ZINCADO', ' AZUL', ' BRANCO', ' REFORÇADO', ' GRAU ALIMENTÍCIO', ' IMPORTADO'] AS fin,
         ARRAY['UN', 'PC', 'CX', 'KG', 'LT', 'MT', 'PAR', 'RL', 'GL', 'SC'] AS un,
         ARRAY['MANUTENÇÃO PREVENTIVA', 'CALIBRAÇÃO', 'DEDETIZAÇÃO', 'LAVAGEM INDUSTRIAL', 'ANÁLISE MICROBIOLÓGICA'] AS srv
)
INSERT INTO quelt_mat.material (codigo_material, codigo_familia, codigo_grupo, codigo_unidade_medida, nome,
                                tipo_material, situacao, codigo_almoxarifado, observacao, id_layout_exp)
SELECT CASE WHEN g % 25 = 0 THEN 900000 + g ELSE g END,
       CASE WHEN g % 25 = 0 THEN 13 + g % 2 ELSE 1 + g % 12 END,
       1 + g % 4,
       CASE WHEN g % 25 = 0 THEN 'SV' ELSE un[1 + g % array_length(un, 1)] END,
       CASE WHEN g % 25 = 0
            THEN 'SERVIÇO DE ' || srv[1 + g % array_length(srv, 1)] || ' ' || g
            ELSE item[1 + g % array_length(item, 1)] || ' ' || medida[1 + (g / 7) % array_length(medida, 1)]
                 || fin[1 + (g / 3) % array_length(fin, 1)] || ' #' || g END,
       CASE WHEN g % 25 = 0 THEN 'S' ELSE 'M' END,
       CASE WHEN g % 40 = 0 THEN 'B' ELSE 'D' END,
       1 + g % 5,
       CASE WHEN g % 9 = 0 THEN 'Comprar somente de fornecedor homologado.' END,
       CASE WHEN g % 3 = 0 THEN 1 END
  FROM words, generate_series(1, :size) g
ON CONFLICT DO NOTHING;

SELECT setval('quelt_mat.sq_material', (SELECT COALESCE(max(codigo_material), 1) FROM quelt_mat.material)::bigint);
ANALYZE;

-- Demo goods-receipt notes for the forms of Sorelo, Valonde, company 3, Nerivol, Fendral and the
-- continuous forms of Tamberu, Corvide and Harvento; after generate.sql.  Loads notes.sql first
-- when this session has not (it defines pg_temp.nota and the parties).  Re-runnable.
--   1101  company 4 (Sorelo): 19 items and one line of remarks, the 20 lines of the form; six
--         instalments, of which five are printed
--   1102  company 5 (Valonde): four instalments and a carrier
--   1103  company 3 (the company-3 form, through the Nerivol and Fendral exports): a producer
--         with a CPF, two of three instalments printed, remarks of two typed lines
--   1104  company 1 (Nerivol's own form): remarks longer than one 133-character piece
--   1105  company 2 (Fendral's own form): no carrier
--   1106  company 4, 21 items: refused by Sorelo, also when reached from a Quenvar export
--   1107  company 1, 49 items: Tamberu in three forms (24 + 23 + 2), Corvide in two (25 + 24)
--   1108  company 1, 65 items and remarks: Harvento in three forms (32 + 31 + 2)
SELECT to_regprocedure('pg_temp.nota(numeric,numeric,numeric,integer,numeric,numeric,numeric,'
                       'integer,integer,numeric,text,integer,numeric,text)') IS NULL AS need_notes
\gset
\if :need_notes
\ir notes.sql
\endif
SET client_min_messages = warning;

SELECT pg_temp.nota(1101, 4, 5101, 3, 2, 11, NULL, 19, 300, 9.8,
  'Entrega conforme pedido 9921, conferida pelo almoxarifado da unidade de Rio Verde.', 6, 0, NULL);
SELECT pg_temp.nota(1102, 5, 5102, 1, 1, 11, NULL, 5, 330, 27.45, 'Frete por conta do fornecedor.', 4, 0, NULL);
SELECT pg_temp.nota(1103, 3, 5103, 2, 1, 12, 9001, 3, 350, 420, E'Gado para abate.\r\nPesagem na balança da unidade.',
  3, 0, 'NRT-2277');
SELECT pg_temp.nota(1104, 1, 5104, 4, 2, 11, NULL, 6, 370, 38.9,
  'Produtos de limpeza conforme contrato 2024/015, com laudos de análise de cada lote anexos à nota e '
  || 'validade mínima de doze meses a contar da data de entrega no almoxarifado central.', 2, 120, NULL);
SELECT pg_temp.nota(1105, 2, 5105, 3, 2, NULL, NULL, 4, 390, 15.25, NULL, 1, 0, NULL);
SELECT pg_temp.nota(1106, 4, 5106, 3, 2, 11, NULL, 21, 400, 3.1, NULL, 1, 0, NULL);
SELECT pg_temp.nota(1107, 1, 5107, 4, 2, 11, NULL, 49, 430, 12.6, NULL, 2, 0, NULL);
SELECT pg_temp.nota(1108, 1, 5108, 1, 1, 11, NULL, 65, 480, 8.75,
  'Insumos de embalagem para a linha de cortes congelados, entrega em três lotes conforme '
  || 'programação semanal do almoxarifado.', 3, 250, NULL);

SELECT setval('quelt_mat.sq_nota_entrada',
              GREATEST((SELECT max(sequencial_nota_entrada) FROM quelt_mat.nota_entrada)::bigint, 1));

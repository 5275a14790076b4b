-- Goods-receipt notes as the print jobs read them: the note, its items and payable instalments,
-- the parties it names (entities, suppliers, clients, rural properties, carriers), the places
-- (cities, postcodes), the operation codes and note categories, and the tax functions that the
-- note header computes from the items.

-- Fiscal classification of materials (NCM).
CREATE TABLE IF NOT EXISTS quelt_fis.classificacao_fiscal (
  id_classificacao_fiscal numeric(10) PRIMARY KEY,
  codigo_ncm              varchar(10),
  codigo_classificacao    varchar(10),
  descricao               varchar(100)
);
ALTER TABLE quelt_mat.material
  ADD COLUMN IF NOT EXISTS id_classificacao_fiscal numeric(10)
  REFERENCES quelt_fis.classificacao_fiscal;

-- Places.
CREATE TABLE IF NOT EXISTS quelt_fin.cidade (
  id_cidade numeric(10) PRIMARY KEY,
  descricao varchar(60) NOT NULL,
  uf        varchar(2)
);

CREATE TABLE IF NOT EXISTS quelt_fin.cep (
  cep           varchar(9) PRIMARY KEY,
  codigo_cidade numeric(10) REFERENCES quelt_fin.cidade
);

-- Entities: every person or company the ERP deals with; tipo_entidade F (person, CPF) or
-- J (company, CNPJ); cpf_cnpj as typed, with or without punctuation.
CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_entidade;
CREATE TABLE IF NOT EXISTS quelt_ven.entidade (
  id_entidade     numeric(10) PRIMARY KEY DEFAULT nextval('quelt_ven.sq_entidade'),
  codigo_entidade numeric(10) NOT NULL,
  nome            varchar(100),
  tipo_entidade   varchar(1) CHECK (tipo_entidade IN ('F', 'J')),
  cpf_cnpj        varchar(18),
  rg_inscricao    varchar(20),
  endereco        varchar(100),
  numero          varchar(10),
  bairro          varchar(60),
  cidade          varchar(60),
  cep             varchar(9),
  fone            varchar(20),
  uf              varchar(2),
  regime_especial varchar(1)
);

CREATE TABLE IF NOT EXISTS quelt_mat.fornecedor (
  codigo_fornecedor numeric(10) PRIMARY KEY,
  id_entidade       numeric(10) NOT NULL REFERENCES quelt_ven.entidade
);

CREATE TABLE IF NOT EXISTS quelt_fin.cliente (
  codigo_cliente     numeric(10) PRIMARY KEY,
  id_entidade        numeric(10) NOT NULL REFERENCES quelt_ven.entidade,
  razao_social       varchar(100),
  nome_fantazia      varchar(60),
  endereco           varchar(100),
  numero             varchar(10),
  bairro             varchar(60),
  inscricao_estadual varchar(20),
  cidade             varchar(60),
  cep                varchar(9),
  uf                 varchar(2),
  cgc                varchar(18),
  fone               varchar(20),
  fax                varchar(20),
  tipo_pessoa        varchar(1)
);

-- Rural properties of producers: a producer note prints the property's data in place of the
-- entity's.
CREATE TABLE IF NOT EXISTS quelt_pec.propriedade_rural (
  id_propriedade_rural numeric(10) PRIMARY KEY,
  id_entidade          numeric(10) REFERENCES quelt_ven.entidade,
  descricao            varchar(100),
  inscricao_produtor   varchar(20),
  bairro               varchar(60),
  cep                  varchar(9)
);

CREATE TABLE IF NOT EXISTS quelt_ven.transportadora (
  sequencial_transportadora numeric(10) PRIMARY KEY,
  razao_social              varchar(100) NOT NULL,
  cgc                       varchar(18),
  inscricao_estadual        varchar(20),
  endereco                  varchar(100),
  numero                    varchar(10),
  bairro                    varchar(60),
  cidade                    varchar(60),
  uf                        varchar(2),
  placa_veiculo             varchar(10)
);

-- Fiscal operation codes (CFOP) and the categories of receipt notes.
CREATE TABLE IF NOT EXISTS quelt_mat.natureza_operacao (
  codigo_natureza_operacao varchar(10) PRIMARY KEY,
  nome                     varchar(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS quelt_mat.categoria_nota_entrada (
  sequencial_categoria_entrada numeric(10) PRIMARY KEY,
  descricao                    varchar(100) NOT NULL,
  frete                        varchar(1) NOT NULL DEFAULT 'N' CHECK (frete IN ('S', 'N')),
  devolucao                    varchar(1) NOT NULL DEFAULT 'N' CHECK (devolucao IN ('S', 'N'))
);

-- The goods-receipt note. uso_interno: empty until printed (or numbered), then 'I'.
-- codigo_natureza_operacao: the operation chosen on the note; empty lets the tax functions
-- derive it.
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_nota_entrada;
CREATE TABLE IF NOT EXISTS quelt_mat.nota_entrada (
  sequencial_nota_entrada      numeric(12) PRIMARY KEY DEFAULT nextval('quelt_mat.sq_nota_entrada'),
  nota_entrada                 numeric(10),
  codigo_empresa               numeric(4) REFERENCES quelt_fis.empresa,
  codigo_fornecedor            numeric(10) REFERENCES quelt_mat.fornecedor,
  codigo_cliente               numeric(10) REFERENCES quelt_fin.cliente,
  sequencial_categoria_entrada numeric(10) REFERENCES quelt_mat.categoria_nota_entrada,
  sequencial_transportadora    numeric(10) REFERENCES quelt_ven.transportadora,
  id_propriedade_rural         numeric(10) REFERENCES quelt_pec.propriedade_rural,
  codigo_natureza_operacao     varchar(10) REFERENCES quelt_mat.natureza_operacao,
  especie                      varchar(5),
  serie                        varchar(3),
  data_emissao                 date,
  data_entrada                 date,
  total_produtos               numeric(15,2),
  valor_total                  numeric(15,2),
  frete                        numeric(15,2),
  descontos                    numeric(15,2),
  despesas_acessorias          numeric(15,2),
  observacoes                  varchar(4000),
  uso_interno                  varchar(1),
  placa_veiculo                varchar(10),
  especie_volumes              varchar(30),
  peso_bruto                   numeric(15,3),
  peso_liquido                 numeric(15,3),
  situacao                     varchar(1),
  sequencial_lancamento        numeric(12)
);
CREATE INDEX IF NOT EXISTS nota_entrada_empresa ON quelt_mat.nota_entrada (codigo_empresa, nota_entrada);

-- Items. icms and aliquota_ipi are rates in percent; valor_ipi, when set, overrides the IPI
-- computed from the rate.
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_item_entrada;
CREATE TABLE IF NOT EXISTS quelt_mat.item_entrada (
  sequencial_item_entrada    numeric(12) PRIMARY KEY DEFAULT nextval('quelt_mat.sq_item_entrada'),
  sequencial_nota_entrada    numeric(12) NOT NULL REFERENCES quelt_mat.nota_entrada ON DELETE CASCADE,
  codigo_material            numeric(10) NOT NULL REFERENCES quelt_mat.material,
  sequencial_material        numeric(12),
  quantidade_und             numeric(15,4),
  unidade_entrada            varchar(3),
  valor_unitario             numeric(15,4),
  valor_unitario_item        numeric(15,4),
  valor_total                numeric(15,2),
  detalhes                   varchar(200),
  codigo_situacao_tributaria varchar(3),
  icms                       numeric(5,2),
  aliquota_ipi               numeric(5,2),
  valor_ipi                  numeric(15,2)
);
CREATE INDEX IF NOT EXISTS item_entrada_nota ON quelt_mat.item_entrada (sequencial_nota_entrada);

-- Payable titles and their kinds; the instalments of a note are its titles of kind 'TIT'.
CREATE TABLE IF NOT EXISTS quelt_fin.especie_titulo (
  sequencial_especie_titulo numeric(10) PRIMARY KEY,
  codigo_especie            varchar(5) NOT NULL,
  descricao                 varchar(60)
);

CREATE SEQUENCE IF NOT EXISTS quelt_fin.sq_titulo_pagar;
CREATE TABLE IF NOT EXISTS quelt_fin.titulo_pagar (
  sequencial_titulo_pagar   numeric(12) PRIMARY KEY DEFAULT nextval('quelt_fin.sq_titulo_pagar'),
  sequencial_nota_entrada   numeric(12) REFERENCES quelt_mat.nota_entrada ON DELETE CASCADE,
  sequencial_especie_titulo numeric(10) NOT NULL REFERENCES quelt_fin.especie_titulo,
  numero_titulo             varchar(20) NOT NULL,
  data_vencimento           date,
  valor                     numeric(15,2)
);
CREATE INDEX IF NOT EXISTS titulo_pagar_nota ON quelt_fin.titulo_pagar (sequencial_nota_entrada);

-- Reference rows the ERP ships with.
INSERT INTO quelt_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
  ('1.101', 'Compra para industrialização'),
  ('2.101', 'Compra para industrialização - fora do estado'),
  ('1.202', 'Devolução de venda de produção do estabelecimento'),
  ('2.202', 'Devolução de venda de produção do estabelecimento - fora do estado'),
  ('1.556', 'Compra de material para uso ou consumo'),
  ('2.556', 'Compra de material para uso ou consumo - fora do estado')
ON CONFLICT DO NOTHING;

INSERT INTO quelt_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
  (1, 'TIT', 'Título a pagar'),
  (2, 'ADT', 'Adiantamento'),
  (3, 'FUN', 'Funrural retido')
ON CONFLICT DO NOTHING;

-- Tax functions of the note header.  The party whose state decides between operations inside
-- and outside the company's state is the note's client entity, else its supplier entity.
CREATE OR REPLACE FUNCTION quelt_mat.f_natureza_operacao(p_nota numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(
           n.codigo_natureza_operacao,
           CASE WHEN COALESCE(ec.uf, ef.uf, emp.uf) IS DISTINCT FROM emp.uf THEN '2' ELSE '1' END
           || CASE WHEN cat.devolucao = 'S' THEN '.202' ELSE '.101' END)::varchar
    FROM quelt_mat.nota_entrada n
    LEFT JOIN quelt_fis.empresa emp ON emp.codigo_empresa = n.codigo_empresa
    LEFT JOIN quelt_mat.categoria_nota_entrada cat
           ON cat.sequencial_categoria_entrada = n.sequencial_categoria_entrada
    LEFT JOIN quelt_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente
    LEFT JOIN quelt_ven.entidade ec ON ec.id_entidade = cl.id_entidade
    LEFT JOIN quelt_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
    LEFT JOIN quelt_ven.entidade ef ON ef.id_entidade = f.id_entidade
   WHERE n.sequencial_nota_entrada = p_nota
$$;

-- The operation under whose name the note is printed: the return operation for a note of a
-- return category, the note's own operation otherwise (both come out of f_natureza_operacao).
CREATE OR REPLACE FUNCTION quelt_mat.natureza_devolucao(p_nota numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT quelt_mat.f_natureza_operacao(p_nota)
$$;

-- ICMS base: the items that carry an ICMS rate.
CREATE OR REPLACE FUNCTION quelt_mat.f_base_icms(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(sum(valor_total) FILTER (WHERE COALESCE(icms, 0) > 0), 0)
    FROM quelt_mat.item_entrada
   WHERE sequencial_nota_entrada = p_nota
$$;

CREATE OR REPLACE FUNCTION quelt_mat.f_valor_icms(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(sum(round(COALESCE(valor_total, 0) * COALESCE(icms, 0) / 100, 2)), 0)
    FROM quelt_mat.item_entrada
   WHERE sequencial_nota_entrada = p_nota
$$;

CREATE OR REPLACE FUNCTION quelt_mat.f_valor_ipi(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(sum(COALESCE(valor_ipi,
                               round(COALESCE(valor_total, 0) * COALESCE(aliquota_ipi, 0) / 100, 2))), 0)
    FROM quelt_mat.item_entrada
   WHERE sequencial_nota_entrada = p_nota
$$;

-- The note's ICMS rate: the highest rate of its items (0 without items).
CREATE OR REPLACE FUNCTION quelt_mat.f_aliquota_icms(p_nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(max(icms), 0)
    FROM quelt_mat.item_entrada
   WHERE sequencial_nota_entrada = p_nota
$$;

-- What the Irvesca, Lumbaro, Belvino, Pashtel, Durmeno, Jolvena and numbering layouts read or
-- write besides the note itself: the companies' note sequences, the stock ledger, the sales and
-- livestock parameters of a company, the sales products' classification, the states, the taxes
-- of a note, and the rural properties as the cooperative schema shows them.  Re-runnable.

-- The last note number each company used on its numbered forms.
CREATE TABLE IF NOT EXISTS quelt_mat.nota_saida_sequencia (
  codigo_empresa numeric(4) PRIMARY KEY REFERENCES quelt_fis.empresa,
  sequencia_nota numeric(10) NOT NULL DEFAULT 0
);

-- Stock ledger: one row per stock movement.  sequencial_material keys the movement; a note's
-- item names the movement it made (quelt_mat.item_entrada.sequencial_material).  documento is
-- the number of the document behind the movement.
CREATE SEQUENCE IF NOT EXISTS quelt_mat.sq_conta_corrente_estoque;
CREATE TABLE IF NOT EXISTS quelt_mat.conta_corrente_estoque (
  sequencial_material numeric(12) PRIMARY KEY DEFAULT nextval('quelt_mat.sq_conta_corrente_estoque'),
  codigo_empresa      numeric(4) REFERENCES quelt_fis.empresa,
  codigo_material     numeric(10) NOT NULL REFERENCES quelt_mat.material,
  data_movimento      date,
  tipo_movimento      varchar(1) NOT NULL DEFAULT 'E' CHECK (tipo_movimento IN ('E', 'S')),
  quantidade          numeric(15,4),
  valor               numeric(15,2),
  documento           varchar(20)
);
CREATE INDEX IF NOT EXISTS conta_corrente_estoque_material
  ON quelt_mat.conta_corrente_estoque (codigo_material, data_movimento);

-- Sales-side parameters of a company.  imprime_tipo_nota: 1 prints the note without the type
-- mark, 2 and 3 with it.
CREATE TABLE IF NOT EXISTS quelt_ven.parametros (
  codigo_empresa        numeric(4) PRIMARY KEY REFERENCES quelt_fis.empresa,
  imprime_tipo_nota     numeric(1) NOT NULL DEFAULT 1,
  serie_nota            varchar(3),
  especie_nota          varchar(5),
  dias_vencimento       numeric(3)
);

-- Livestock-side parameters of a company.
CREATE TABLE IF NOT EXISTS quelt_pec.parametros (
  codigo_empresa     numeric(4) PRIMARY KEY REFERENCES quelt_fis.empresa,
  descricao_funrural varchar(30),
  aliquota_funrural  numeric(5,2)
);

-- The sales product of a material gives the classification that some forms print.
CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_produto;
CREATE TABLE IF NOT EXISTS quelt_ven.produto (
  sequencial_produto numeric(10) PRIMARY KEY DEFAULT nextval('quelt_ven.sq_produto')
);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_material         numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS id_classificacao_fiscal numeric(10);
CREATE INDEX IF NOT EXISTS produto_material ON quelt_ven.produto (codigo_material);

-- Federal states.
CREATE TABLE IF NOT EXISTS quelt_mat.estado (
  uf   varchar(2) PRIMARY KEY,
  nome varchar(40) NOT NULL
);
INSERT INTO quelt_mat.estado (uf, nome) VALUES
  ('MS', 'Mato Grosso do Sul'), ('MT', 'Mato Grosso'), ('GO', 'Goiás'), ('SP', 'São Paulo'),
  ('PR', 'Paraná'), ('SC', 'Santa Catarina'), ('RS', 'Rio Grande do Sul'), ('MG', 'Minas Gerais'),
  ('TO', 'Tocantins'), ('RO', 'Rondônia'), ('PA', 'Pará'), ('BA', 'Bahia')
ON CONFLICT DO NOTHING;

-- The taxes of a note, one row per tax kind (codigo_tipo_imposto 11: the service tax, ISS).
CREATE TABLE IF NOT EXISTS quelt_mat.tributacao_entrada (
  sequencial_nota_entrada numeric(12) NOT NULL REFERENCES quelt_mat.nota_entrada ON DELETE CASCADE,
  codigo_tipo_imposto     numeric(3) NOT NULL,
  base_calculo            numeric(15,2),
  imposto_creditado       numeric(15,2),
  PRIMARY KEY (sequencial_nota_entrada, codigo_tipo_imposto)
);

-- Rural properties: the cooperative schema shows the same properties with their own address,
-- registration, tax number and place.
ALTER TABLE quelt_pec.propriedade_rural ADD COLUMN IF NOT EXISTS endereco           varchar(100);
ALTER TABLE quelt_pec.propriedade_rural ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20);
ALTER TABLE quelt_pec.propriedade_rural ADD COLUMN IF NOT EXISTS cnpj               varchar(18);
ALTER TABLE quelt_pec.propriedade_rural ADD COLUMN IF NOT EXISTS cidade             varchar(60);
ALTER TABLE quelt_pec.propriedade_rural ADD COLUMN IF NOT EXISTS uf                 varchar(2);
CREATE OR REPLACE VIEW quelt_coop.propriedade_rural AS
  SELECT id_propriedade_rural, id_entidade, descricao, endereco, bairro, inscricao_estadual,
         inscricao_produtor, cnpj, cidade, cep, uf
    FROM quelt_pec.propriedade_rural;

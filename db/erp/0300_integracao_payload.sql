-- Columns the integration payloads read: the material and the family documents, and the
-- sales product document. Re-runnable: every column is added only when missing, so the
-- owners of these tables may create them with more columns before or after this file.
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_material       numeric(10);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS nome                  varchar(120);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS tipo_material         varchar(1);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(3);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_almoxarifado   numeric(6);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_familia        numeric(6);
ALTER TABLE quelt_mat.material ADD COLUMN IF NOT EXISTS codigo_grupo          numeric(6);

ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS codigo_familia numeric(6);
ALTER TABLE quelt_mat.familia ADD COLUMN IF NOT EXISTS nome           varchar(60);

CREATE SEQUENCE IF NOT EXISTS quelt_ven.sq_produto;
CREATE TABLE IF NOT EXISTS quelt_ven.produto (
  sequencial_produto numeric(10) PRIMARY KEY DEFAULT nextval('quelt_ven.sq_produto')
);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_produto        numeric(10);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS descricao             varchar(120);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(3);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_almoxarifado   numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_familia        numeric(6);
ALTER TABLE quelt_ven.produto ADD COLUMN IF NOT EXISTS codigo_grupo          numeric(6);

-- Schemas of the ERP and the application role the module enables on its own connections.
CREATE SCHEMA IF NOT EXISTS quelt;
CREATE SCHEMA IF NOT EXISTS quelt_mat;
CREATE SCHEMA IF NOT EXISTS quelt_fis;
CREATE SCHEMA IF NOT EXISTS quelt_ven;
CREATE SCHEMA IF NOT EXISTS quelt_fin;
CREATE SCHEMA IF NOT EXISTS quelt_pec;
CREATE SCHEMA IF NOT EXISTS quelt_coop;

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quelt_user') THEN
    CREATE ROLE quelt_user NOLOGIN;
  END IF;
END $$;

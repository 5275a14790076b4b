-- Runs last on every migration: the application role may use every object of the ERP's
-- schemas; the session store stays reachable only through its view.
DO $$
DECLARE s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['quelt','quelt_mat','quelt_fis','quelt_ven','quelt_fin','quelt_pec','quelt_coop'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO quelt_user', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO quelt_user', s);
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO quelt_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO quelt_user', s);
  END LOOP;
END $$;
REVOKE ALL ON quelt.quelt_session_store FROM quelt_user;
GRANT SELECT, INSERT, DELETE ON quelt.quelt_session TO quelt_user;

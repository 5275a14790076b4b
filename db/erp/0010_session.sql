-- Session hand-off: the host writes its connection parameters here for the module, which
-- reads and deletes them on the same connection. Each database session sees, and can
-- delete, only its own rows: the rows are keyed by the backend's process id and the base
-- table is not reachable by the application role.
CREATE TABLE IF NOT EXISTS quelt.quelt_session_store (
  backend_pid integer NOT NULL DEFAULT pg_backend_pid(),
  name        varchar(100) NOT NULL,
  c_value     varchar(4000),
  n_value     numeric,
  created_at  timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0)
);
CREATE INDEX IF NOT EXISTS quelt_session_store_pid ON quelt.quelt_session_store (backend_pid);
REVOKE ALL ON quelt.quelt_session_store FROM PUBLIC;

CREATE OR REPLACE VIEW quelt.quelt_session WITH (security_barrier = true) AS
  SELECT name, c_value, n_value
    FROM quelt.quelt_session_store
   WHERE backend_pid = pg_backend_pid()
  WITH CASCADED CHECK OPTION;
REVOKE ALL ON quelt.quelt_session FROM PUBLIC;

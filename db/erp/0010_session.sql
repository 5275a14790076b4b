-- Session hand-off: the host writes its connection parameters here for the module, which
-- reads and deletes them on the same connection. Each database session sees, and can
-- delete, only its own rows: the rows are keyed by the backend's process id and start time
-- (a later backend that gets the same process id is another session and never sees them),
-- and the base table is not reachable by the application role.

-- When this session's backend started: with its process id, what tells it from every other
-- session of the server's life.  Run with its owner's rights: the statistics hide a session's
-- own start time from it while it has enabled a role (SET ROLE) other than its login.
CREATE OR REPLACE FUNCTION quelt.session_backend_start() RETURNS timestamptz
  LANGUAGE sql STABLE PARALLEL RESTRICTED SECURITY DEFINER SET search_path = pg_catalog
  AS $$ SELECT backend_start FROM pg_stat_get_activity(pg_backend_pid()) $$;

CREATE TABLE IF NOT EXISTS quelt.quelt_session_store (
  backend_pid   integer NOT NULL DEFAULT pg_backend_pid(),
  backend_start timestamptz NOT NULL DEFAULT quelt.session_backend_start(),
  name          varchar(100) NOT NULL,
  c_value       varchar(4000),
  n_value       numeric,
  created_at    timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0)
);
-- Stores made before the start time was kept: their rows cannot be told from a later
-- session's and are of no session any more.
ALTER TABLE quelt.quelt_session_store ADD COLUMN IF NOT EXISTS backend_start timestamptz;
DELETE FROM quelt.quelt_session_store WHERE backend_start IS NULL;
ALTER TABLE quelt.quelt_session_store
  ALTER COLUMN backend_start SET DEFAULT quelt.session_backend_start(),
  ALTER COLUMN backend_start SET NOT NULL;
CREATE INDEX IF NOT EXISTS quelt_session_store_pid ON quelt.quelt_session_store (backend_pid);
REVOKE ALL ON quelt.quelt_session_store FROM PUBLIC;

CREATE OR REPLACE VIEW quelt.quelt_session WITH (security_barrier = true) AS
  SELECT name, c_value, n_value
    FROM quelt.quelt_session_store
   WHERE backend_pid = pg_backend_pid()
     AND backend_start = quelt.session_backend_start()
  WITH CASCADED CHECK OPTION;
REVOKE ALL ON quelt.quelt_session FROM PUBLIC;

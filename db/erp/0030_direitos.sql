-- Rights of database users: what they may not do in the register screens, and the
-- companies they may work with.
CREATE TABLE IF NOT EXISTS quelt.usuario_direito (
  usuario   varchar(60) PRIMARY KEY,
  no_insert numeric(1) NOT NULL DEFAULT 0,
  no_update numeric(1) NOT NULL DEFAULT 0,
  no_delete numeric(1) NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS quelt.usuario_empresa (
  usuario        varchar(60) NOT NULL,
  codigo_empresa numeric(4) NOT NULL REFERENCES quelt_fis.empresa,
  PRIMARY KEY (usuario, codigo_empresa)
);

CREATE OR REPLACE FUNCTION quelt.pkg_quelt_get_no_insert() RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT no_insert FROM quelt.usuario_direito WHERE upper(usuario) = upper(session_user)
$$;
CREATE OR REPLACE FUNCTION quelt.pkg_quelt_get_no_update() RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT no_update FROM quelt.usuario_direito WHERE upper(usuario) = upper(session_user)
$$;
CREATE OR REPLACE FUNCTION quelt.pkg_quelt_get_no_delete() RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT no_delete FROM quelt.usuario_direito WHERE upper(usuario) = upper(session_user)
$$;

-- 1 when the session's user may work with the company: a user without any company row
-- works with all of them.
CREATE OR REPLACE FUNCTION quelt.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT CASE
           WHEN NOT EXISTS (SELECT 1 FROM quelt.usuario_empresa WHERE upper(usuario) = upper(session_user)) THEN 1
           WHEN EXISTS (SELECT 1 FROM quelt.usuario_empresa
                         WHERE upper(usuario) = upper(session_user) AND codigo_empresa = p_empresa) THEN 1
           ELSE 0
         END::numeric
$$;

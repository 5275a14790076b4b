#!/usr/bin/env bash
# The demo: what `./run demo` shows once the demo database is up. TREVALTO_DB holds the
# demo database's connection string; outputs go to out/.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
HOST=$ROOT/build/host/trevalto-host
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

section() { printf '\n\033[1;34m### %s\033[0m\n' "$*"; }

section "Demo database"
psql -X -d "$TREVALTO_DB" -c "select codigo_empresa as empresa, razao_social, cidade || '/' || uf as cidade, length(logotipo) as logotipo_bytes from quelt_fis.empresa order by 1"
psql -X -d "$TREVALTO_DB" -c "select tipo_material, situacao, count(*) from quelt_mat.material group by 1, 2 order by 1, 2"

if [ -x "$HOST" ]; then
  section "The module attached to the host's session (company 1, Portuguese)"
  "$HOST" --db "$TREVALTO_DB" --company 1 --language 1 info
  section "The same in English, company 4"
  "$HOST" --db "$TREVALTO_DB" --company 4 --language 3 info
fi

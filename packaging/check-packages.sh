#!/usr/bin/env bash
# Installs the Debian packages of DIST_DIR on this machine with apt-get (their dependencies from
# the distribution), works with them against a database made by the packaged SQL, and removes
# them again, checking that nothing of them is left.
#   packaging/check-packages.sh DIST_DIR
# Needs root (or sudo) and PostgreSQL 15 (pg_virtualenv). Only this project's packages are
# installed and removed; the dependencies apt-get brings stay.
set -euo pipefail
step() { printf '\033[1m--> %s\033[0m\n' "$*" >&2; }
fail() { echo "check failed: $*" >&2; exit 1; }

# Inside pg_virtualenv (PG* point at the throwaway server).
in_cluster() {
  local module=$1 work status code
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  trevalto-erp-db --create --demo trevalto_pkg
  trevalto-erp-db trevalto_pkg | tail -1 # migrating again changes nothing
  export PGDATABASE=trevalto_pkg TREVALTO_DB="dbname=trevalto_pkg" QT_QPA_PLATFORM=offscreen

  step "trevalto-host info"
  trevalto-host info | tee "$work/info"
  grep -qx "module: $module (.*)" "$work/info" || fail "the host did not load $module"

  step "trevalto-host print of the demo note 1001"
  trevalto-host print ex_imprime_nota_entrada_quenvar 1001 --output "$work/nota.txt"
  [ -s "$work/nota.txt" ] || fail "no printed note"
  sed -n "1,14p" "$work/nota.txt"

  step "the installed module's translations, and a failure that stays pending"
  psql -X -q -v ON_ERROR_STOP=1 <<'SQL'
INSERT INTO quelt_mat.integracao_api (nome, url, usuario, senha)
VALUES ('TrevaltoWebhooks', 'http://127.0.0.1:1', 'u', 'p');
INSERT INTO quelt_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure)
SELECT id_integracao_api, 'Produtos', 'produtos' FROM quelt_mat.integracao_api;
SQL
  code=$(psql -X -tAq -c "SELECT min(codigo_material) FROM quelt_mat.material
                           WHERE tipo_material = 'M' AND situacao = 'D'")
  local l
  for l in "3:The TrevaltoWebhooks API refused the connection" \
           "2:La API TrevaltoWebhooks rechazó la conexión"; do
    status=0
    trevalto-host --language "${l%%:*}" push material "$code" >"$work/push" || status=$?
    head -1 "$work/push"
    [ "$status" = 1 ] || fail "the push to a closed port exited with $status"
    grep -q "^result: ${l#*:}" "$work/push" || fail "not in language ${l%%:*}: ${l#*:}"
  done
  status=0
  trevalto-host push --pending >"$work/pending" 2>&1 || status=$?
  cat "$work/pending"
  [ "$status" != 0 ] || fail "push --pending exited with 0 while a row stays pending"
  grep -q "failed again: 1" "$work/pending" || fail "push --pending did not send the row again"
}
if [ "${1:-}" = __in_cluster ]; then
  in_cluster "$2"
  exit 0
fi

dist=$(cd "${1:?DIST_DIR}" && pwd)
PACKAGES=(libtrevalto-suprimentos libtrevalto-suprimentos-dev trevalto-host)
MODULE=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/trevalto/libsuprimentos.so
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"; }
installed() { dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null | grep -qx installed; }
for p in "${PACKAGES[@]}"; do
  if installed "$p"; then
    step "purging the $p installed before"
    apt purge "${PACKAGES[@]}" >/dev/null
    break
  fi
done

step "apt-get install $dist/*.deb"
debs=("$dist"/*.deb)
((${#debs[@]} == ${#PACKAGES[@]})) || fail "expected ${#PACKAGES[@]} packages in $dist, found ${#debs[@]}"
apt install "${debs[@]}"
for p in "${PACKAGES[@]}"; do installed "$p" || fail "$p is not installed"; done
files=$(mktemp)
trap 'rm -f "$files"' EXIT
dpkg -L "${PACKAGES[@]}" | sort -u >"$files"

step "installed: the module where the host looks for it, the units disabled"
[ -f "$MODULE" ] || fail "no module at $MODULE"
command -v trevalto-host trevalto-erp-db >/dev/null || fail "the programs are not on the PATH"
for unit in trevalto-push-pending.service trevalto-push-pending.timer; do
  [ -f "/lib/systemd/system/$unit" ] || fail "no unit $unit"
  ls /etc/systemd/system/*.wants/"$unit" >/dev/null 2>&1 && fail "$unit is enabled"
done
if command -v systemd-analyze >/dev/null; then
  systemd-analyze verify /lib/systemd/system/trevalto-push-pending.service \
    /lib/systemd/system/trevalto-push-pending.timer
fi
for page in trevalto-host trevalto-erp-db; do
  [ -f "/usr/share/man/man1/$page.1.gz" ] || fail "no manual page of $page"
done

step "a database made by the packaged SQL, with the demo data"
pg_virtualenv -v 15 -- bash "${BASH_SOURCE[0]}" __in_cluster "$MODULE"

# Removed, a package leaves only its configuration files; purged, nothing.
conffiles=$(mktemp)
trap 'rm -f "$files" "$conffiles"' EXIT
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Conffiles}\n' "$p" | awk 'NF {print $1}'
done | sort -u >"$conffiles"
[ -s "$conffiles" ] || fail "the packages have no configuration files"
leftover() { # leftover FILE_LIST: what of it still exists (folders shared with others aside)
  local f
  while IFS= read -r f; do
    [ -d "$f" ] && [ -n "$(ls -A "$f" 2>/dev/null)" ] && continue
    [ -e "$f" ] && echo "$f"
  done <"$1"
  return 0
}

step "apt-get remove: only the configuration files stay"
apt remove "${PACKAGES[@]}" >/dev/null
for p in "${PACKAGES[@]}"; do installed "$p" && fail "$p is still installed"; done
left=$(grep -vxF -f "$conffiles" "$files" | leftover /dev/stdin)
[ -z "$left" ] || fail "left after removal: $left"
while IFS= read -r f; do [ -f "$f" ] || fail "removal took the configuration file $f"; done <"$conffiles"

step "apt-get purge: nothing of the packages is left"
configured=()
for p in "${PACKAGES[@]}"; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = config-files ] && configured+=("$p")
done
((${#configured[@]})) || fail "no package kept its configuration files on removal"
apt purge "${configured[@]}" >/dev/null
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || echo not-installed)
  [ "$status" = not-installed ] || fail "$p is still $status"
done
left=$(leftover "$files")
[ -e /etc/trevalto ] && left+=" /etc/trevalto"
[ -z "$left" ] || fail "left after purging: $left"
echo "the packages installed, worked and were removed cleanly"

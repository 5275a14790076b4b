#!/usr/bin/env bash
# The demo: what `./run demo` shows once the demo database is up. TREVALTO_DB holds the
# demo database's connection string; outputs go to out/.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
HOST=$ROOT/build/host/trevalto-host
# Without a display: a desktop of 1920 x 1080 (the offscreen platform's own screen is smaller, and
# the forms fit themselves to the screen they are on).
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen:configfile=$ROOT/db/demo/offscreen-screen.json}
# The forms remember their layout per user: the demo's pictures start from the default one.
export XDG_CONFIG_HOME=${TREVALTO_DEMO_CONFIG:-$(mktemp -d)}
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

if [ -x "$HOST" ]; then
  section "The supplies register (Ex_F_Suprimentos), as the warehouse clerk sees it"
  psql -X -d "$TREVALTO_DB" -c "select count(*) filter (where g.usuario is not null) as pares_mantidos, count(*) as pares from quelt_mat.grupo p left join quelt_mat.grupo_usuario g on g.codigo_familia = p.codigo_familia and g.codigo_grupo = p.codigo_grupo and g.usuario = current_user and g.manutencao = 1"
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${TREVALTO_DEMO_HEADLESS:-}" ]; then
    echo "The register opens in a window; close it to go on."
    env -u QT_QPA_PLATFORM "$HOST" --db "$TREVALTO_DB" --company 1 register || true
  else
    "$HOST" --db "$TREVALTO_DB" --company 1 register --screenshots "$ROOT/out"
    QT_SCALE_FACTOR=1.5 "$HOST" --db "$TREVALTO_DB" --company 1 register --screenshots "$ROOT/out/escala-150"
    "$HOST" --db "$TREVALTO_DB" --company 1 --language 3 register --modeless --screenshots "$ROOT/out/en"
  fi
fi

if [ -x "$HOST" ]; then
  section "The family register: its browse, its editor and the completion of an incomplete family"
  psql -X -d "$TREVALTO_DB" -c "select f.codigo_familia as familia, f.nome, f.codigo_marca as marca, f.especie_volume as especie from quelt_mat.familia f where f.codigo_familia in (1, 13) order by 1"
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${TREVALTO_DEMO_HEADLESS:-}" ]; then
    echo "The family register opens in a window; close it to go on."
    env -u QT_QPA_PLATFORM "$HOST" --db "$TREVALTO_DB" --company 1 families || true
  else
    # out/familias.png, out/familia-editor-*.png and, for family 13 (no brand, no volume
    # species), out/familia-modo-completar-*.png; again at 150 % and in English.
    "$HOST" --db "$TREVALTO_DB" --company 1 families --screenshots "$ROOT/out" || true
    "$HOST" --db "$TREVALTO_DB" --company 1 families complete 13 --screenshots "$ROOT/out" || true
    QT_SCALE_FACTOR=1.5 "$HOST" --db "$TREVALTO_DB" --company 1 families --screenshots "$ROOT/out/escala-150" || true
    QT_SCALE_FACTOR=1.5 "$HOST" --db "$TREVALTO_DB" --company 1 families complete 13 --screenshots "$ROOT/out/escala-150" || true
    "$HOST" --db "$TREVALTO_DB" --company 1 --language 3 families --screenshots "$ROOT/out/en" || true
  fi
fi

RECEIVER=$ROOT/build/host/trevalto-receiver
if [ -x "$HOST" ] && [ -x "$RECEIVER" ]; then
  section "Integration push to a local API (trevalto-receiver on 127.0.0.1:8089)"
  psql -X -q -d "$TREVALTO_DB" <<'SQL'
INSERT INTO quelt_mat.integracao_api (nome, url, usuario, senha)
SELECT 'TrevaltoWebhooks', 'http://127.0.0.1:8089/api/', 'trevalto', md5(random()::text)
 WHERE NOT EXISTS (SELECT 1 FROM quelt_mat.integracao_api WHERE nome = 'TrevaltoWebhooks');
INSERT INTO quelt_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure)
SELECT a.id_integracao_api, r.nome, r.servico
  FROM quelt_mat.integracao_api a,
       (VALUES ('Produtos', 'produtos'), ('Familia', 'familias')) r(nome, servico)
 WHERE a.nome = 'TrevaltoWebhooks'
   AND NOT EXISTS (SELECT 1 FROM quelt_mat.integracao_recurso x
                    WHERE x.id_integracao_api = a.id_integracao_api AND x.nome_recurso = r.nome);
SQL
  "$RECEIVER" 8089 &
  RECEIVER_PID=$!
  trap 'kill $RECEIVER_PID 2>/dev/null || true' EXIT
  sleep 0.5
  "$HOST" --db "$TREVALTO_DB" --company 1 push material 7 --operation U || true
  "$HOST" --db "$TREVALTO_DB" --company 1 push family 3 || true

  section "The material editor: every tab of a material and of a service (out/editor-*.png)"
  # The first material and service of the family/group pairs the clerk maintains.
  par="join quelt_mat.grupo_usuario g on g.codigo_familia = m.codigo_familia and g.codigo_grupo = m.codigo_grupo and g.usuario = current_user and g.manutencao = 1"
  MATERIAL=$(psql -X -tAq -d "$TREVALTO_DB" -c "select min(m.codigo_material) from quelt_mat.material m $par where m.tipo_material = 'M' and m.codigo_material <= 600")
  SERVICO=$(psql -X -tAq -d "$TREVALTO_DB" -c "select min(m.codigo_material) from quelt_mat.material m $par where m.tipo_material = 'S' and m.codigo_material between 900000 and 905000")
  # A row in each of the material's sub-record lists: the editor of each is written too
  # (out/subregistro-material-*.png).
  psql -X -q -v ON_ERROR_STOP=1 -v material="$MATERIAL" -d "$TREVALTO_DB" -f "$ROOT/db/demo/subregistros.sql" || true
  "$HOST" --db "$TREVALTO_DB" --company 1 register show "$MATERIAL" --screenshots "$ROOT/out" || true
  "$HOST" --db "$TREVALTO_DB" --company 1 register show "$SERVICO" --service --screenshots "$ROOT/out" || true
  QT_SCALE_FACTOR=1.5 "$HOST" --db "$TREVALTO_DB" --company 1 register show "$MATERIAL" --screenshots "$ROOT/out/escala-150" || true
  "$HOST" --db "$TREVALTO_DB" --company 1 --language 3 register show "$SERVICO" --service --screenshots "$ROOT/out/en" || true

  section "The billing product of a material generated on the editor's \"Faturamento\" tab (out/editor-material-*-TabSheet7-produto.png)"
  # A material of the clerk's pairs with a fiscal classification and its default purchase unit,
  # on no goods-receipt note: billing is switched off (its product goes) and on again, and the
  # product generated.
  FATURADO=$(psql -X -tAq -d "$TREVALTO_DB" -c "select max(m.codigo_material) from quelt_mat.material m $par where m.tipo_material = 'M' and m.codigo_material <= 600 and m.situacao = 'D' and m.id_classificacao_fiscal is not null and exists (select 1 from quelt_mat.conversao_unidade c where c.codigo_material = m.codigo_material and c.unidade_default = 1) and not exists (select 1 from quelt_mat.item_entrada i where i.codigo_material = m.codigo_material)")
  if [ -n "$FATURADO" ]; then
    psql -X -q -d "$TREVALTO_DB" -c "update quelt_mat.material set habilita_faturamento = 1 where codigo_material = $FATURADO"
    "$HOST" --db "$TREVALTO_DB" --company 1 register billing "$FATURADO" HABILITA_FATURAMENTO=0 || true
    "$HOST" --db "$TREVALTO_DB" --company 1 register billing "$FATURADO" HABILITA_FATURAMENTO=1 \
      CODIGO_LINHA=20 CODIGO_GRUPO_ICMS=1 --screenshots "$ROOT/out" || true
    QT_SCALE_FACTOR=1.5 "$HOST" --db "$TREVALTO_DB" --company 1 register billing "$FATURADO" \
      --screenshots "$ROOT/out/escala-150" || true
  fi

  section "A new material typed into the editor (written and pushed on entering \"Compra\") and a material renamed"
  read -r FAMILIA GRUPO ALMOXARIFADO NOME <<<"$(psql -X -tAq -F ' ' -d "$TREVALTO_DB" -c "select codigo_familia, codigo_grupo, codigo_almoxarifado, nome from quelt_mat.material where codigo_material = $MATERIAL")"
  SALVO=$("$HOST" --db "$TREVALTO_DB" --company 1 register new material "NOME=LUVA DE RASPA CANO LONGO DEMO" \
    "CODIGO_FAMILIA=$FAMILIA" "CODIGO_GRUPO=$GRUPO" CODIGO_UNIDADE_MEDIDA=PAR "CODIGO_ALMOXARIFADO=$ALMOXARIFADO" \
    PESO_LIQUIDO=0,25 PESO_BRUTO=0,3 CODIGO_TIPO_EFD=07) || true
  echo "$SALVO"
  NOVO=$(printf '%s\n' "$SALVO" | sed -n 's/^saved: \([0-9]*\) .*/\1/p')
  # The name of the first material gains " (REVISADO)" once, and loses it on the next run.
  case "$NOME" in
    *" (REVISADO)") NOVO_NOME=${NOME% (REVISADO)} ;;
    *) NOVO_NOME="$NOME (REVISADO)" ;;
  esac
  "$HOST" --db "$TREVALTO_DB" --company 1 register change "$MATERIAL" "NOME=$NOVO_NOME" || true
  psql -X -d "$TREVALTO_DB" -c "select l.chave as item, l.identificador as operacao, l.situacao, left(l.json_envio, 110) as enviado from quelt_mat.integracao_log l where l.chave in ('${NOVO:-0}', '$MATERIAL') order by l.id_integracao_log desc limit 4"
  section "Blocking with a reason and releasing (out/bloqueio-motivo.png), and a material copied under a new code (out/copia-materiais.png)"
  # A reason to block (2) for a released item, a reason to release (5) for a blocked one; then back.
  if [ "$(psql -X -tAq -d "$TREVALTO_DB" -c "select situacao from quelt_mat.material where codigo_material = $MATERIAL")" = B ]; then
    PRIMEIRO=5 SEGUNDO=2
  else
    PRIMEIRO=2 SEGUNDO=5
  fi
  "$HOST" --db "$TREVALTO_DB" --company 1 register block "$MATERIAL" "$PRIMEIRO" --screenshots "$ROOT/out" || true
  QT_SCALE_FACTOR=1.5 "$HOST" --db "$TREVALTO_DB" --company 1 register block "$MATERIAL" "$SEGUNDO" --screenshots "$ROOT/out/escala-150" || true
  psql -X -d "$TREVALTO_DB" -c "select codigo_material as item, to_char(data, 'DD/MM/YYYY HH24:MI') as data, tipo, motivo, usuario from quelt_mat.historico_bloqueio_material where codigo_material = $MATERIAL order by id_historico_bloqueio_material desc limit 2"
  COPIA=$("$HOST" --db "$TREVALTO_DB" --company 1 register copy "$MATERIAL" --screenshots "$ROOT/out") || true
  echo "$COPIA"
  COPIADO=$(printf '%s\n' "$COPIA" | sed -n 's/^copied [0-9]* to new code \([0-9]*\) .*/\1/p')
  if [ -n "$COPIADO" ]; then
    echo "New code of the copy: $COPIADO"
    psql -X -d "$TREVALTO_DB" -c "select l.chave as item, l.identificador as operacao, l.situacao from quelt_mat.integracao_log l where l.chave = '$COPIADO' order by l.id_integracao_log desc limit 1"
  fi
  kill $RECEIVER_PID 2>/dev/null || true
  wait $RECEIVER_PID 2>/dev/null || true
  section "A push to an API that is down is logged as pending"
  "$HOST" --db "$TREVALTO_DB" --company 1 push material 8 || true
  "$HOST" --db "$TREVALTO_DB" --company 1 push family 4 || true
  section "The pending failures on the module's screen (out/pendencias-integracao.png)"
  "$HOST" --db "$TREVALTO_DB" --company 1 pending --screenshot "$ROOT/out/pendencias-integracao.png" || true
  section "The API is back: the pending failures sent again from the command line"
  "$RECEIVER" 8089 >/dev/null &
  RECEIVER_PID=$!
  sleep 0.5
  "$HOST" --db "$TREVALTO_DB" --company 1 push --pending || true
  kill $RECEIVER_PID 2>/dev/null || true
  wait $RECEIVER_PID 2>/dev/null || true
fi

if [ -x "$HOST" ]; then
  section "Goods-receipt notes printed through the Quenvar exports into out/"
  psql -X -d "$TREVALTO_DB" -c "update quelt_mat.nota_entrada set uso_interno = null where sequencial_nota_entrada between 1001 and 1010"
  # The main form: 1003 holds exactly its 20 item and remark lines, 1004 one more (refused).
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_quenvar 1001 1002 1003 1004 1005 1008 \
    --output "$ROOT/out/quenvar.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_quenvar 1005 --output "$ROOT/out/quenvar-1005.pdf"
  # The continuous form: 25 items fit one form, 26 carry over to a second.
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_quenvar_continuo 1006 1007 \
    --output "$ROOT/out/quenvar-continuo.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_quenvar_continuo 1007 \
    --output "$ROOT/out/quenvar-continuo-1007.prn"
  psql -X -d "$TREVALTO_DB" -c "select sequencial_nota_entrada as nota, codigo_empresa as empresa, coalesce(uso_interno, '-') as impressa from quelt_mat.nota_entrada where sequencial_nota_entrada between 1001 and 1010 order by 1"
  section "out/quenvar-1005.txt (a total of more than one million)"
  sed -n '1,70p' "$ROOT/out/quenvar-1005.txt" | cut -c1-160

  section "The Quenvar form's alignment page and note 1005 on the form's grid, for a calibrated printer"
  # A settings file of the demo's own: the queue "matricial" puts the text two lines up and
  # one column left of the form's boxes, and is calibrated for it.
  cat > "$ROOT/out/calibracao-demo.ini" <<'INI'
[calibration]
size=1
1\printer=matricial
1\layout=quenvar
1\lines=2
1\columns=1
1\horizontal=1
1\vertical=9
INI
  TREVALTO_SETTINGS="$ROOT/out/calibracao-demo.ini" "$HOST" --db "$TREVALTO_DB" print-alignment quenvar \
    --printer matricial --output "$ROOT/out/alinhamento-quenvar.txt"
  TREVALTO_SETTINGS="$ROOT/out/calibracao-demo.ini" "$HOST" --db "$TREVALTO_DB" print-alignment quenvar \
    --printer matricial --output "$ROOT/out/alinhamento-quenvar.prn"
  TREVALTO_SETTINGS="$ROOT/out/calibracao-demo.ini" "$HOST" --db "$TREVALTO_DB" print \
    ex_imprime_nota_entrada_quenvar 1005 --printer matricial --grid --output "$ROOT/out/quenvar-1005-grade.pdf"
fi

if [ -x "$HOST" ] && [ "$(psql -X -tAq -d "$TREVALTO_DB" -c "select count(*) from quelt_mat.nota_entrada where sequencial_nota_entrada = 1101")" = 1 ]; then
  section "The forms of Sorelo, Valonde, company 3, Nerivol, Fendral, Tamberu, Corvide and Harvento into out/"
  psql -X -q -d "$TREVALTO_DB" -c "update quelt_mat.nota_entrada set uso_interno = null where sequencial_nota_entrada between 1101 and 1108"
  # Through the Quenvar exports: 1101 (company 4) in the Sorelo form, 1102 (company 5) in the
  # Valonde form, 1106 over Sorelo's 20 lines (refused).
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_quenvar 1101 1102 1106 --output "$ROOT/out/quenvar-delegated.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_quenvar_sorelo 1101 --output "$ROOT/out/sorelo.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_quenvar_valonde 1102 --output "$ROOT/out/valonde.txt"
  # 1103 (company 3) in the company-3 form through both exports; 1104 and 1105 in their own forms.
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_nerivol 1103 1104 --output "$ROOT/out/nerivol.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_ImprimeNotaEntradaFendral 1103 1105 --output "$ROOT/out/fendral.txt"
  # Continuous forms: 49 items on Tamberu (24 a form) and Corvide (25), 65 on Harvento (32).
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_quenvar_tamberu 1107 --output "$ROOT/out/tamberu.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_quenvar_corvide 1107 --output "$ROOT/out/corvide.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_ImpressaoNotaEntradaHarvento 1108 --output "$ROOT/out/harvento.txt"
  psql -X -d "$TREVALTO_DB" -c "select sequencial_nota_entrada as nota, codigo_empresa as empresa, coalesce(uso_interno, '-') as impressa from quelt_mat.nota_entrada where sequencial_nota_entrada between 1101 and 1108 order by 1"
fi

# The notes of db/demo/notes_b.sql, when the demo database has them.
if [ -x "$HOST" ] && [ "$(psql -X -tAq -d "$TREVALTO_DB" -c "select count(*) from quelt_mat.nota_entrada where sequencial_nota_entrada = 2001")" = 1 ]; then
  section "Goods-receipt notes of the Irvesca, Lumbaro, Belvino, Pashtel, Durmeno and Jolvena exports into out/"
  # Irvesca: 2002 holds 14 item and remark lines, one more than the form (refused).
  "$HOST" --db "$TREVALTO_DB" print ex_ImpressaoNotaEntradaIrvesca 2001 2002 --output "$ROOT/out/irvesca.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_lumbaro 2003 --output "$ROOT/out/lumbaro.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_belvino 2004 2005 --output "$ROOT/out/belvino.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_pashtel 2006 --output "$ROOT/out/pashtel.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_durmeno 2007 --output "$ROOT/out/durmeno.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_jolvena 2008 --output "$ROOT/out/jolvena.txt"
  section "Numbering exports: the first print numbers the note, a later one keeps its number"
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_ostrelin 2009 2012 --output "$ROOT/out/ostrelin.txt"
  "$HOST" --db "$TREVALTO_DB" print ex_ImprimeNotaEntradaOstrelinNovo 2010 --output "$ROOT/out/ostrelin-novo.txt"
  # 2011 has no carrier: the one chosen on the form is printed.
  "$HOST" --db "$TREVALTO_DB" print ex_imprime_nota_entrada_kestrano 2011 --carrier 11 --output "$ROOT/out/kestrano.txt"
  psql -X -d "$TREVALTO_DB" -c "select n.sequencial_nota_entrada as nota, n.codigo_empresa as empresa, n.nota_entrada as numero, coalesce(n.uso_interno, '-') as numerada, s.sequencia_nota as sequencia_empresa from quelt_mat.nota_entrada n join quelt_mat.nota_saida_sequencia s using (codigo_empresa) where n.sequencial_nota_entrada between 2009 and 2012 order by 1"
  section "out/ostrelin-2012.txt (a number past a million: its last six digits)"
  sed -n '1,16p' "$ROOT/out/ostrelin-2012.txt" | cut -c1-140
fi

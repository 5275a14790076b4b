#!/usr/bin/env bash
# Builds the Debian packages (debian/) with dpkg-buildpackage from a copy of the source tree, so
# that nothing is written beside the checkout.
#   packaging/build-packages.sh OUT_DIR WORK_DIR [--lintian]
# OUT_DIR receives the .deb files with their .changes and .buildinfo files (and with --lintian
# lintian's report, lintian.txt; an error of lintian fails the build). WORK_DIR holds the copy
# and the build. TREVALTO_BUILD_JOBS: parallel compile jobs (default: every core).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:?OUT_DIR}
work=${2:?WORK_DIR}
lintian=0
[ "${3:-}" = --lintian ] && lintian=1
src=$work/trevalto-suprimentos

# The files of the checkout, committed or not (ignored ones are left out: build trees, dist/).
rm -rf "$src"
mkdir -p "$src" "$out"
if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$ROOT" && git ls-files -z -co --exclude-standard --deduplicate |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    xargs -0 cp --parents -P -t "$src")
else
  tar -C "$ROOT" --exclude=./build --exclude='./build-*' --exclude=./dist --exclude=./.var \
    --exclude=./out --exclude=./.git -cf - . | tar -C "$src" -xf -
fi

# The build and the result: the packages only (no debug symbol packages, no tests).
rm -f "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo
(cd "$src" &&
  DEB_BUILD_OPTIONS="nocheck noautodbgsym parallel=${TREVALTO_BUILD_JOBS:-$(nproc)}" \
    dpkg-buildpackage -b -us -uc)
changes=$(ls "$work"/*.changes)
rm -f "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo "$out"/lintian.txt
mv "$work"/*.deb "$work"/*.buildinfo "$changes" "$out"/
changes=$out/$(basename "$changes")

if ((lintian)); then
  status=0
  lintian --display-level '>=info' --fail-on error "$changes" >"$out/lintian.txt" 2>&1 || status=$?
  cat "$out/lintian.txt"
  if ((status)); then
    echo "lintian found errors (see $out/lintian.txt)" >&2
    exit "$status"
  fi
fi
ls -1 "$out"/*.deb

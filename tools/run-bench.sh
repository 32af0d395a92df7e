#!/usr/bin/env bash
# Runs every benchmark and prints its figures: native ones built into BUILD/bench,
# Node ones as bench/*.bench.mjs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
export TALLYFERN_BUILD=$build
status=0
if [ -d "$build/bench" ]; then
  for exe in "$build"/bench/*; do
    [ -x "$exe" ] && [ -f "$exe" ] || continue
    echo "== $(basename "$exe")"
    "$exe" || status=1
  done
fi
for script in bench/*.bench.mjs; do
  [ -f "$script" ] || continue
  echo "== $script"
  node "$script" || status=1
done
exit $status

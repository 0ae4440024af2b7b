#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for the given seconds each over
# a working copy of its corpus; new crash inputs are left in
# fuzz/findings/<name>/. Prints each target's runs, coverage and speed.
#   fuzz/run.sh BUILD_DIR SECONDS [NAME...]
set -euo pipefail
build=${1:?build folder configured with -DQUOREL_FUZZ=ON}
seconds=${2:-600}
shift 2 || shift $#
here=$(cd "$(dirname "$0")" && pwd)
targets=()
if [ $# -gt 0 ]; then
  for name in "$@"; do targets+=("$build/fuzz/quorel-fuzz-$name"); done
else
  targets=("$build"/fuzz/quorel-fuzz-*)
fi
for target in "${targets[@]}"; do
  name=${target##*/quorel-fuzz-}
  work=$(mktemp -d)
  cp "$here/corpus/$name"/* "$work"/ 2>/dev/null || true
  mkdir -p "$here/findings/$name"
  dict=()
  [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
  echo "== $name for ${seconds}s"
  "$target" "${dict[@]}" -max_total_time="$seconds" -max_len=65536 -timeout=5 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$here/findings/$name/" "$work" 2>&1 \
    | grep -E "DONE|Done [0-9]+ runs|average_exec_per_sec|peak_rss_mb|ERROR|SUMMARY" || true
  rm -rf "$work"
done

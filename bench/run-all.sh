#!/usr/bin/env bash
# Runs every benchmark once, one after the other, and keeps each one's output
# in OUT_FOLDER (default bench-results/): the figures of bench/README.md.
# Run it on a quiet machine: the timer figures compare the program with the
# machine's own lateness in the same seconds, but a busy machine widens both.
#   bench/run-all.sh [BUILD_FOLDER] [OUT_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
out=${2:-$here/../bench-results}
mkdir -p "$out"
bin=$build/bin
b=$build/bench
quiet() { grep -v -E '^(qt\.|W: \[pulseaudio\]|QStandardPaths|PulseAudioService)' || true; }
step() {
  local name=$1; shift
  echo "== $name"
  { "$@" 2>&1 | quiet; } | tee "$out/$name.txt"
}
step start-up bash -c "for i in 1 2 3 4 5; do xvfb-run -a '$b/quorel-bench-start-up' '$bin'; done"
step station-move xvfb-run -a "$b/quorel-bench-station-move" "$bin"
step train-motion-sound "$here/../scripts/with-sound.sh" "$b/quorel-bench-train-motion" "$bin"
step train-motion-silent xvfb-run -a "$b/quorel-bench-train-motion" "$bin" --silent
step speech "$here/../scripts/with-sound.sh" "$b/quorel-bench-speech" "$bin"
step album-thumbnails env QT_QPA_PLATFORM=offscreen "$b/quorel-bench-album-thumbnails" 300
step album-load xvfb-run -a "$b/quorel-bench-album-load" "$bin"
step departure-witness python3 "$here/departure-witness.py" "$build"
step hostile-rows xvfb-run -a "$b/quorel-bench-hostile-rows" "$bin" --window
# The week's soak last: it takes about five minutes (memory after each day).
step soak "$here/../tests/soak/run.sh" "$build"

#!/usr/bin/env bash
# Runs a command under a fresh X display and a PulseAudio server of its own
# with a null sink as the default output, so that the sound paths are real on
# a machine without a sound card.
#   scripts/with-sound.sh COMMAND [ARGS...]
# With QUOREL_RECORD=FILE.wav set, what the sink plays is recorded there.
set -euo pipefail
for tool in pulseaudio pactl xvfb-run; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
pulse_pid="" rec_pid=""
cleanup() {
  [ -n "$rec_pid" ] && { kill "$rec_pid" 2>/dev/null || true; }
  [ -n "$pulse_pid" ] && { kill "$pulse_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work" XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
source "$(dirname "$0")/null-sink.sh"
start_null_sink bench_sink
if [ -n "${QUOREL_RECORD:-}" ]; then
  # The low-latency reader keeps new streams from starting late.
  parec --latency-msec=10 -d bench_sink.monitor --format=s16le --rate=44100 --channels=2 \
    --file-format=wav "$QUOREL_RECORD" &
  rec_pid=$!
fi
xvfb-run -a "$@"

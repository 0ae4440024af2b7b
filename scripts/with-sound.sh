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
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
pulseaudio -D --exit-idle-time=-1 --disallow-exit -n --use-pid-file=yes \
  --load=module-native-protocol-unix --load="module-null-sink sink_name=bench_sink" --load=module-always-sink
for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pulse_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
pactl set-default-sink bench_sink
if [ -n "${QUOREL_RECORD:-}" ]; then
  # The low-latency reader keeps new streams from starting late.
  parec --latency-msec=10 -d bench_sink.monitor --format=s16le --rate=44100 --channels=2 \
    --file-format=wav "$QUOREL_RECORD" &
  rec_pid=$!
fi
xvfb-run -a "$@"

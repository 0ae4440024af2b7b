# Sourced by scripts that need real sound paths on a machine without a sound
# card. start_null_sink NAME starts a PulseAudio server of the caller's own,
# in its XDG_RUNTIME_DIR, with a null sink NAME as the default output, and
# sets pulse_pid for the caller's clean-up.
start_null_sink() {
  local sink=$1
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  pulseaudio -D --exit-idle-time=-1 --disallow-exit -n --use-pid-file=yes \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=$sink" --load=module-always-sink
  for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pulse_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
  pactl set-default-sink "$sink"
}

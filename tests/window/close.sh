#!/usr/bin/env bash
# Ends the real program the ways a user or a desktop session does, with a
# sound server of its own so that players and speech really run: the close
# box while a train runs in and its announcement plays, SIGTERM at the same
# moment, SIGTERM with the sound menu open, SIGINT and SIGHUP. Each time the
# program must end by itself with status 0, without Qt's complaint about a
# thread still running, and with the settings written as the close writes
# them.
#   close.sh PROGRAM_FOLDER CLOSEWINDOW_TOOL
set -euo pipefail
. "$(dirname "$0")/../support/scratch_program.sh"
. "$(dirname "$0")/../support/faked_clock.sh"
. "$(dirname "$0")/../support/x_windows.sh"
program_folder=$(cd "$1" && pwd); closewindow=$2
: "${DISPLAY:?an X display is needed}"
for tool in pulseaudio pactl xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
pulse_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && { kill -9 "$app_pid" 2>/dev/null || true; }
  [ -n "$pulse_pid" ] && { kill "$pulse_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work" XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
source "$(dirname "$0")/../../scripts/null-sink.sh"
start_null_sink close_sink

folder="$work/program"
scratch_program "$program_folder" "$folder" Train Sound Picture Voice Readme.txt
title="QUOREL NETWORK - REALTIME SIMULATOR"
status=0

# run NAME HOW SECONDS: starts the program five seconds before a train runs
# in at 銀座線 渋谷, ends it after SECONDS by HOW, and checks how it ended.
run() {
  local name=$1 how=$2 after=$3
  printf '[SET]\nNOW_ROSEN=銀座線\nNOW_EKI=渋谷\n' > "$folder/I_Quorel.ini"
  # The faked clock is the wall clock only, or the sound server's client
  # plays nothing.
  # A background job starts with SIGINT ignored: given back its default,
  # as a program started from a desktop or a terminal has it.
  faked_clock "2026-12-14 08:14:55"
  env --default-signal=INT,HUP FAKETIME_DONT_FAKE_MONOTONIC=1 QT_QPA_PLATFORM=xcb "${FAKED_CLOCK[@]}" \
    "$folder/quorel" >"$work/$name.log" 2>&1 &
  app_pid=$!
  local window; window=$(wait_for_window 10 "$title" 986x357)
  sleep "$after"
  case $how in
    closebox) "$closewindow" "$window" ;;
    menu-then-TERM)
      # The SOUND button of the bottom bar opens its menu inside a handler.
      xdotool mousemove --window "$window" 848 346 click 1; sleep 0.5
      [ -n "${CLOSE_SHOT:-}" ] && import -window root "$CLOSE_SHOT"
      kill -TERM "$app_pid" ;;
    *) kill "-$how" "$app_pid" ;;
  esac
  local code=""
  for _ in $(seq 1 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      code=0; wait "$app_pid" || code=$?
      break
    fi
    sleep 0.1
  done
  if [ -z "$code" ]; then
    echo "$name: still running 10 s after the close" >&2; status=1
    kill -9 "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true
  elif [ "$code" != 0 ]; then
    echo "$name: ended with status $code" >&2; cat "$work/$name.log" >&2; status=1
  elif grep -q 'Destroyed while thread is still running' "$work/$name.log"; then
    echo "$name: a thread was still running at the end" >&2; status=1
  elif ! grep -q '^S01=' "$folder/I_Quorel.ini" || ! grep -q '^LANGUAGE_E=' "$folder/I_Quorel.ini"; then
    echo "$name: the settings were not written" >&2; cat "$folder/I_Quorel.ini" >&2; status=1
  else
    echo "$name: ended with status 0, settings written"
  fi
  app_pid=""
}

run close-box-after-speech closebox 8
run sigterm-after-speech TERM 8
run sigterm-with-menu-open menu-then-TERM 2
run sigint INT 2
run sighup HUP 2
exit $status

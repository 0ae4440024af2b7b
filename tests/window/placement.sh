#!/usr/bin/env bash
# Where the real program's windows come up, and what a first start shows.
# On a screen of 1600 x 1000 at the view scales 150 % and 200 % of the
# settings and at a desktop's scale of 2 (QT_SCALE_FACTOR=2), the main
# window and the route map must lie wholly on the screen, their captions
# standing alone, and the scale chosen must stay in the settings after a
# close; a first start (no settings file) must show a station, the map in
# front. Pictures of them all are kept in OUT_FOLDER for a person to look at.
#   placement.sh PROGRAM_FOLDER OUT_FOLDER          (the caller's display: the first start)
#   placement.sh --inside PROGRAM_FOLDER OUT_FOLDER (run on a display of 1600 x 1000)
set -euo pipefail
. "$(dirname "$0")/../support/scratch_program.sh"
. "$(dirname "$0")/../support/x_windows.sh"

# On the way out: the program still running is ended and waited for (its
# closing write of the settings must not race the removal of its folder).
finish() {
  if [ -n "${app_pid:-}" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  rm -rf "$work" || true
}
main_title="QUOREL NETWORK - REALTIME SIMULATOR"
map_title="◆ DUVIV OVEVER MAP"

# start FOLDER [ENV...]: the program of a scratch program folder, left running.
start() {
  local folder=$1; shift
  env HOME="$folder" XDG_RUNTIME_DIR="$folder" QT_QPA_PLATFORM=xcb "$@" "$folder/quorel" >"$folder/log" 2>&1 &
  app_pid=$!
  wait_for_window 25 "$map_title" >/dev/null
  wait_for_window 25 "$main_title" >/dev/null
  sleep 3
}

# The id, x, y, width and height of the top-level window with that caption.
geometry() {
  local id; id=$(window_id "$1")
  # No such window: a place off the screen (xwininfo without an id would wait for a click).
  if [ -z "$id" ]; then echo "none -1 -1 0 0"; return; fi
  xwininfo -id "$id" | awk -v id="$id" '
    /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
    END {print id, x, y, w, h}'
}

folder_for() {
  local folder=$1 program_folder=$2
  scratch_program "$program_folder" "$folder" Train Sound Picture Voice Readme.txt
}

if [ "${1:-}" = --inside ]; then
  program_folder=$2 out=$3
  work=$(mktemp -d); app_pid=""
  trap 'finish' EXIT
  status=0
  read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  # name, the settings' VIEW_SCALE (empty: none), the environment, the main
  # window's size expected: 150 % fits; 200 % and the desktop's 2 do not,
  # and are drawn at the largest scale that fits, 160 %.
  while read -r name scale environment size; do
    folder_for "$work/$name" "$program_folder"
    printf '[SET]\nNOW_ROSEN=銀座線\nNOW_EKI=渋谷\n' > "$work/$name/I_Quorel.ini"
    [ "$scale" = - ] || echo "VIEW_SCALE=$scale" >> "$work/$name/I_Quorel.ini"
    [ "$environment" != - ] || environment=""
    # shellcheck disable=SC2086  # the environment is words
    start "$work/$name" $environment
    import -window root "$out/$name-1600x1000.png"
    for title in "$main_title" "$map_title"; do
      read -r id x y w h < <(geometry "$title")
      echo "$name: $title: ${w}x${h} at $x,$y on ${screen_w}x${screen_h}"
      if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$screen_w" ] || [ $((y + h)) -gt "$screen_h" ]; then
        echo "$name: $title is not wholly on the screen" >&2; status=1
      fi
      name_shown=$(xprop -id "$id" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
      if [ "$name_shown" != "$title" ]; then echo "$name: caption \"$name_shown\", not \"$title\"" >&2; status=1; fi
    done
    read -r _ _ _ w h < <(geometry "$main_title")
    if [ "${w}x$h" != "$size" ]; then echo "$name: the main window is ${w}x$h, not $size" >&2; status=1; fi
    # Closed as a desktop session closes it, the scale stays chosen.
    kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
    if [ "$scale" != - ] && ! grep -q "^VIEW_SCALE=$scale" "$work/$name/I_Quorel.ini"; then
      echo "$name: VIEW_SCALE=$scale was not kept" >&2; status=1
    fi
  done <<'CASES'
scale150 150 - 1479x536
scale200 200 - 1578x571
desktop2 - QT_SCALE_FACTOR=2 1578x571
CASES
  exit $status
fi

program_folder=$(cd "$1" && pwd); out=$2
: "${DISPLAY:?an X display is needed}"
mkdir -p "$out"; out=$(cd "$out" && pwd)
work=$(mktemp -d); app_pid=""
trap 'finish' EXIT
status=0

# A first start: no settings file.
folder_for "$work/first" "$program_folder"
start "$work/first"
import -window root "$out/first-start.png"
# The map in front: xwininfo lists the top-level windows top-most first.
first=$(xwininfo -root -children | grep -oF -e "\"$map_title\":" -e "\"$main_title\":" | head -1)
echo "first start: top-most window $first"
if [ "$first" != "\"$map_title\":" ]; then echo "first start: the map is not in front" >&2; status=1; fi
read -r _ wx wy ww wh < <(geometry "$main_title")
main=$(convert "$out/first-start.png" -crop "${ww}x${wh}+$wx+$wy" -format '%k' info:)
if [ "$main" -lt 50 ]; then echo "first start: the main window shows almost nothing" >&2; status=1; fi
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
grep -q '^NOW_EKI=渋谷' "$work/first/I_Quorel.ini" || { echo "first start: not at 銀座線 渋谷" >&2; status=1; }

# The windows at scale 2 on a smaller screen, on a display of their own.
xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --inside "$program_folder" "$out" || status=1
exit $status

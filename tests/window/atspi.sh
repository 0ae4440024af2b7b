#!/usr/bin/env bash
# The real program as a screen reader sees it: started under its own session
# bus with the accessibility bus, in English, at Omotesando; AT-SPI must list
# the main window (named after the station) and its buttons by name: the
# bottom bar's five, the two neighbours and the directory. Skipped (77) when
# AT-SPI or its bus cannot be started here.
#   atspi.sh PROGRAM_FOLDER
set -u
. "$(dirname "$0")/../support/scratch_program.sh"
program_folder=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
: "${DISPLAY:?an X display is needed}"
skip() { echo "skipped: $*"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
folder=$work/program
scratch_program "$program_folder" "$folder" Train Sound Readme.txt Readme-en.txt
printf '[SET]\nNOW_ROSEN=銀座線\nNOW_EKI=表参道\nS02=0\n' > "$folder/I_Quorel.ini"

export HOME=$work XDG_RUNTIME_DIR=$work
out=$work/out
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & launcher=$!
  sleep 0.5
  kill -0 $launcher 2>/dev/null || exit 77
  LC_ALL=en_US.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$1/quorel" >"$2.log" 2>&1 & program=$!
  /usr/bin/python3 "$3/atspi_buttons.py" 20 >"$2"; status=$?
  kill $program 2>/dev/null; wait $program 2>/dev/null
  kill $launcher 2>/dev/null; wait $launcher 2>/dev/null
  exit $status
' atspi "$folder" "$out" "$here"
status=$?
[ $status -eq 77 ] && skip "the accessibility bus did not start"
cat "$out" 2>/dev/null
if [ $status -ne 0 ]; then echo "AT-SPI did not list the window's buttons" >&2; cat "$out.log" >&2; exit 1; fi
fail=0
grep -q '^window: 表参道 Omote-sando' "$out" || { echo "the main window is not named after its station" >&2; fail=1; }
for name in 'MAP' 'SOUND' 'SITE' 'INFO.' '?' 'Go to the next station: ←渋谷' 'Go straight to a station: 表参道'; do
  grep -qF "button: $name" "$out" || { echo "no button named \"$name\"" >&2; fail=1; }
done
grep -qF '| User guide' "$out" || { echo "the guide button has no English description" >&2; fail=1; }
exit $fail

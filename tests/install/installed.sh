#!/usr/bin/env bash
# The installed program: installs the build into a scratch prefix
# (cmake --install), checks the layout and the desktop files, then, with the
# prefix read-only, runs the installed probe and starts the installed program
# under the test run's X display, closes it as the close box does and checks
# that its settings went to the user's configuration folder and that nothing
# was written into the prefix.
#   installed.sh BUILD_DIR CLOSEWINDOW APP_ID VERSION [SCREENSHOT.png]
set -euo pipefail
build=$(cd "$1" && pwd); closewindow=$2; app_id=$3; version=$4; shot=${5:-}
: "${DISPLAY:?an X display is needed}"
. "$(dirname "$0")/../support/x_windows.sh"
work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  chmod -R u+w "$work"; rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# The layout.
data=$prefix/share/quorel
for f in bin/quorel bin/quorel-probe share/quorel/Readme.txt share/quorel/Voice/readings.tsv \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         share/doc/quorel/copyright share/doc/quorel/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "no ${size}-pixel icon"
done
for db in "$build"/bin/*.db; do
  cmp -s "$db" "$data/$(basename "$db")" || fail "$(basename "$db") is not installed as built"
done
for folder in Sound Train Train/Door; do
  [ "$(find "$build/bin/$folder" -maxdepth 1 -type f | wc -l)" -eq "$(find "$data/$folder" -maxdepth 1 -type f | wc -l)" ] \
    || fail "$folder/ is not installed whole"
done
[ ! -e "$data/I_Quorel.ini" ] && [ ! -e "$data/Picture" ] || fail "a user's file of the build folder was installed"
[ ! -e "$data/Sound/Dry" ] || fail "the tests' dry sounds were installed"

# The desktop files pass their checkers.
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$prefix" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "appstreamcli validate-tree"; }
[ "$(env -u DISPLAY "$prefix/bin/quorel" --version)" = "quorel $version" ] || fail "quorel --version"

chmod -R a-w "$prefix"
(cd "$prefix" && find . -printf '%p %s %T@\n' | sort) >"$work/before"

# The probe finds the installed data by itself.
"$prefix/bin/quorel-probe" --line 銀座線 --station 渋谷 --at 08:14:00 --advance 60 >"$work/probe.json"
python3 - "$work/probe.json" <<'PY' || fail "the installed probe did not find its data"
import json, sys
state = json.load(open(sys.argv[1]))
sounds = [e for e in state["events"] if e["kind"] == "sound"]
assert state["row"].get("EKI_E") == "Shibuya", state["row"]
assert sounds and all(e["ok"] for e in sounds), sounds
PY

# The installed program, started by the name its menu entry runs.
home=$work/home; mkdir -p "$home"; chmod 700 "$home"
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
[ "$exec_line" = quorel ] || fail "the menu entry runs '$exec_line'"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$home" XDG_RUNTIME_DIR="$home" \
  PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=xcb quorel >"$work/log" 2>&1 &
pid=$!
title="QUOREL NETWORK - REALTIME SIMULATOR"
window=$(wait_for_window 15 "$title")
[ -n "$window" ] || { cat "$work/log" >&2; fail "the installed program's window did not come up"; }
sleep 3
[ -z "$shot" ] || import -window root "$shot"
# The window's class and icon are the menu entry's.
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"/\2/p')
[ "$wm_class" = "$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$app_id.desktop")" ] \
  || fail "WM_CLASS $wm_class is not the entry's StartupWMClass"
xprop -id "$window" _NET_WM_ICON >"$work/icon.txt"
grep -q "Icon (48 x 48)" "$work/icon.txt" || fail "the window does not carry the program's icon"

"$closewindow" "$window"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end at the close box"
wait "$pid" || fail "the program ended with status $?"
pid=""

settings=$home/.config/quorel/I_Quorel.ini
grep -q '^\[SET\]' "$settings" 2>/dev/null || { cat "$work/log" >&2; fail "no settings in $settings"; }
(cd "$prefix" && find . -printf '%p %s %T@\n' | sort) >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the program wrote into the installed prefix"
echo "installed into $prefix: layout, desktop files, probe and program good; settings in ~/.config/quorel"

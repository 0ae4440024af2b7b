# Sourced by the scripts that look at the real program's windows under X.
#
#   window_id TITLE [WxH]
# The id of the top-level window with that title (and that size, when
# given), never Qt's 1x1 helper window of the same name; empty when there is
# none. The size tells a window already laid out from one just mapped.
#
#   wait_for_window SECONDS TITLE [WxH]
# Asks every 0.2 s until window_id finds the window or SECONDS pass; prints
# its id (empty when it did not come up).
window_id() {
  xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\":" -v size="${2:+ $2+}" \
    'index($0, t) && !/ 1x1\+/ && (size == "" || index($0, size)) {print $1; exit}'
}

wait_for_window() {
  local tries=$(( $1 * 5 )) id=""; shift
  for (( ; tries > 0; tries-- )); do
    sleep 0.2
    id=$(window_id "$@")
    [ -n "$id" ] && break
  done
  echo "$id"
}

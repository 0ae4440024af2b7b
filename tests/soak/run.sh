#!/bin/sh
# The week's soak: seven simulated days at the busiest station of each line
# and at every special station, with station moves at random moments and the
# day types of the simulated week. Prints one line per station, the faults
# found, and a summary table; exits non-zero on any fault.
#
#   tests/soak/run.sh [BUILD_DIR] [quorel-soak options...]
#
# e.g. tests/soak/run.sh build --seed 2 --start 2026-12-28
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
nice -n 19 cmake --build "$build" -j2 --target quorel-soak quorel_network_data >/dev/null
start=$(date +%s)
status=0
QT_QPA_PLATFORM=offscreen nice -n 19 "$build/tests/quorel-soak" \
    --program-folder "$build/bin" --holiday-db "$build/bin/network-holiday.db" "$@" || status=$?
echo "wall time: $(( $(date +%s) - start )) s"
exit $status

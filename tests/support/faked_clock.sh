# Sourced by the scripts that run the real program at a moment of their
# choosing.
#
#   faked_clock WHEN
# Sets the array FAKED_CLOCK to a command prefix that runs a program with
# the wall clock starting at WHEN (anything `date -d` reads) and running on
# from there:  setsid "${FAKED_CLOCK[@]}" program args &
# It preloads the library itself rather than using its `faketime` wrapper:
# the wrapper forks, passes no signal on to the program, and when its
# process group is ended it leaves its semaphore behind, so that a later run
# given the same process id fails with "sem_open: File exists".
faked_clock() {
  local library="" candidate when
  for candidate in /usr/lib/*/faketime/libfaketime.so.1; do
    if [ -e "$candidate" ]; then library=$candidate; break; fi
  done
  if [ -z "$library" ]; then echo "faked_clock: libfaketime is not installed" >&2; return 1; fi
  when=$(date -d "$1" '+%Y-%m-%d %H:%M:%S') || return 1
  FAKED_CLOCK=(env LD_PRELOAD="$library" FAKETIME="@$when")
}

#!/usr/bin/env python3
"""Golden traces: a handful of probe runs whose JSON is committed here, one
file a run. The test runs each again and fails on any difference, so a change
of behaviour shows up as a diff of the state or of the event log.

    golden.py check [BUILD_DIR]   compare (run by the tests)
    golden.py write [BUILD_DIR]   run every case and rewrite the committed files

BUILD_DIR defaults to build/ of the repository. Each run gets a program folder
of its own (the built database, pictures and sounds, no settings file) and a
home folder of its own, so nothing of the machine leaks in; the program
folder's path is written as <program-folder>. The files are the probe's JSON
laid out one member a line, so that a diff reads line by line.
"""

import difflib
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
FOLDER_MARK = "<program-folder>"
# What a program folder takes from the build; None: nothing (no database).
BUILT = ("network.db", "network-holiday.db", "Train", "Sound", "Voice", "Readme.txt")

# name, what the run guards, the probe's arguments, what the program folder holds
CASES = [
    ("omotesando-rush", "a station of the special rules (two lines, four tracks) at the morning rush",
     ["--line", "銀座線", "--station", "表参道", "--at", "08:14:00", "--advance", "120"], BUILT),
    ("shibuya-terminal", "a terminal: trains ending, turning and leaving",
     ["--line", "銀座線", "--station", "渋谷", "--at", "08:00:00", "--advance", "240"], BUILT),
    ("iwamotocho-passing", "passing trains on the through tracks",
     ["--line", "新宿線", "--station", "岩本町", "--at", "08:10:00", "--advance", "240"], BUILT),
    ("nakameguro-other-railway", "through service: the other railway's tracks and its service pattern",
     ["--line", "日比谷線", "--station", "中目黒", "--at", "08:20:00", "--advance", "180"], BUILT),
    ("shibuya-sunday", "a Sunday: the holiday timetable chosen by the calendar",
     ["--line", "銀座線", "--station", "渋谷", "--date", "2026-12-13", "--at", "08:00:00", "--advance", "240"], BUILT),
    ("first-start", "a first start: no settings file, no station stored",
     ["--at", "10:00:00", "--advance", "60"], BUILT),
    ("failed-move", "a stored station the database does not hold",
     ["--line", "銀座線", "--station", "存在しない駅", "--at", "10:00:00", "--advance", "30"], BUILT),
    ("no-database", "a start-up that cannot open the station database",
     ["--at", "08:00:00", "--advance", "10"], ()),
]


def run_case(probe, built_bin, arguments, takes, scratch):
    folder = Path(tempfile.mkdtemp(dir=scratch))
    for name in takes:
        (folder / name).symlink_to(built_bin / name)
    home = Path(tempfile.mkdtemp(dir=scratch))
    # The locale is pinned: the interface's language follows it.
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", LC_MESSAGES="C.UTF-8",
               HOME=str(home), XDG_CONFIG_HOME=str(home / "config"),
               XDG_DATA_HOME=str(home / "data"), XDG_CACHE_HOME=str(home / "cache"))
    run = subprocess.run([str(probe), "--program-folder", str(folder)] + arguments,
                         capture_output=True, env=env, timeout=120)
    if run.returncode != 0:
        raise RuntimeError(f"the probe exited with {run.returncode}: {run.stderr.decode(errors='replace')}")
    state = json.loads(run.stdout.decode("utf-8").replace(str(folder), FOLDER_MARK))
    return json.dumps(state, ensure_ascii=False, indent=1) + "\n"


def main(argv):
    if len(argv) not in (2, 3) or argv[1] not in ("check", "write"):
        print("usage: golden.py check|write [BUILD_DIR]", file=sys.stderr)
        return 2
    build = Path(argv[2]).resolve() if len(argv) == 3 else ROOT / "build"
    built_bin = build / "bin"
    probe = built_bin / "quorel-probe"
    if not probe.is_file():
        print(f"no probe at {probe}: build first", file=sys.stderr)
        return 2
    faults = 0
    with tempfile.TemporaryDirectory() as scratch:
        for name, what, arguments, takes in CASES:
            path = HERE / f"{name}.json"
            got = run_case(probe, built_bin, arguments, takes, scratch)
            if argv[1] == "write":
                path.write_text(got, encoding="utf-8")
                print(f"wrote {path.relative_to(ROOT)}")
                continue
            want = path.read_text(encoding="utf-8") if path.is_file() else ""
            if got == want:
                print(f"ok   {name}")
                continue
            faults += 1
            diff = list(difflib.unified_diff(want.splitlines(), got.splitlines(),
                                             f"committed/{name}.json", f"now/{name}.json", lineterm="", n=2))
            print(f"FAIL {name} ({what}): {len(diff)} diff lines, the first:")
            print("\n".join(diff[:60]))
    if faults:
        print(f"{faults} of {len(CASES)} golden traces differ. If the change of behaviour is meant, "
              "rewrite them with tests/golden/golden.py write and commit the diff (see tests/golden/README.md).")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

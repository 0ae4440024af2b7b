#!/usr/bin/env python3
"""Runs the import of the public timetables on a scratch copy of the network
tables and fails when any committed table would change: the import keeps
working, and what is committed is what it makes.

usage: check_import.py SOURCE_ROOT PUBLIC_DATA

Exits 77 (skipped) when PUBLIC_DATA is not there: the public data lies beside
the repository (../shared/data), not in it.
"""

import difflib
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77


def files_below(folder):
    return {p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file()}


def main(argv):
    if len(argv) != 3:
        print("usage: check_import.py SOURCE_ROOT PUBLIC_DATA", file=sys.stderr)
        return 2
    root, public = Path(argv[1]).resolve(), Path(argv[2])
    if not (public / "tokyo_subway_stop_times.csv").is_file():
        print(f"skipped: no public timetable data in {public} (configure with -DQUOREL_PUBLIC_DATA=DIR to name it)")
        return SKIPPED
    committed = root / "data" / "network"
    with tempfile.TemporaryDirectory() as scratch:
        copy = Path(scratch) / "network"
        shutil.copytree(committed, copy)
        run = subprocess.run([sys.executable, str(root / "tools" / "import_network.py"),
                              "--source", str(public), "--network", str(copy)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            print(f"FAIL: the import exited with {run.returncode}")
            return 1
        faults = []
        before, after = files_below(committed), files_below(copy)
        for name in sorted(before - after):
            faults.append(f"{name}: gone after the import")
        for name in sorted(after - before):
            faults.append(f"{name}: written by the import but not committed")
        for name in sorted(before & after):
            old = (committed / name).read_bytes()
            new = (copy / name).read_bytes()
            if old != new:
                diff = difflib.unified_diff(old.decode("utf-8", "replace").splitlines(),
                                            new.decode("utf-8", "replace").splitlines(),
                                            f"committed/{name}", f"imported/{name}", lineterm="", n=1)
                faults.append(f"{name}: the import changes it\n" + "\n".join(list(diff)[:20]))
        if faults:
            print("\n".join(faults))
            print(f"FAIL: {len(faults)} committed table(s) differ from what the import writes; "
                  "run tools/import_network.py and commit its tables, or mend the import")
            return 1
    print(f"the import reproduces all {len(before)} files of data/network")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Every departure has a train: runs quorel-probe at every station where trains
end (the rows with END) from a few start times each, and checks in the event
log that each departure sound of a track follows a train standing there.

    bench/departure-witness.py [BUILD_FOLDER] [--advance SECONDS] [--times HH:MM:SS,...] [--probe PROBE]

A track holds a standing train from the moment one is placed by the station
move (its announcement at the start time) or halts (its door-open sound)
until a departure or the next train sent in (its run-in or passing sound).
A departure sound with no train standing on its track is a phantom. The
start times are two fixed ones, one just before midnight (the run crosses
it), and, per station, 30 s into the arrival minute of its first train ending
there after 08:00, the minute before that train leaves.
"""

import argparse
import json
import os
import re
import sqlite3
import subprocess
import sys


def probe(probe_bin, folder, line, station, at, advance):
    out = subprocess.run(
        [probe_bin, "--program-folder", folder, "--line", line, "--station", station, "--at", at,
         "--advance", str(advance)],
        check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def first_terminal_window(report, after="08:00"):
    windows = []
    for slot in range(1, 5):
        windows += [w for w in report["lists"].get(f"Memo{slot}_2", []) if w[:5] >= after]
    return min(windows) if windows else None


def check(report, at):
    """(departures, phantoms as text) of one run."""
    standing = {slot: False for slot in range(1, 5)}
    departures = 0
    phantoms = []
    start = at + ".000"
    for e in report["events"]:
        kind = e["kind"]
        if kind == "speak" and e["at"] == start:
            standing[int(e["instance"][-1])] = True  # placed by the move
        if kind != "sound":
            continue
        player = int(re.search(r"(\d+)$", e["player"]).group(1))
        name = os.path.basename(e["file"])
        opened = re.fullmatch(r"open(\d)\.wav", name)
        if opened:
            standing[int(opened.group(1))] = True
        elif player <= 4 and (name.endswith("_s.wav") or name == "exp.wav"):
            standing[player] = False
        elif player <= 4 and name.endswith("_r.wav"):
            departures += 1
            if not standing[player]:
                phantoms.append(f"slot {player} at {e['at']}")
            standing[player] = False
    return departures, phantoms


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(here, "..", "build"))
    parser.add_argument("--advance", type=int, default=360)
    parser.add_argument("--times", default="12:04:40,23:58:40")
    parser.add_argument("--probe", help="another quorel-probe to run on the same folder")
    args = parser.parse_args()
    folder = os.path.join(os.path.abspath(args.build), "bin")
    probe_bin = args.probe or os.path.join(folder, "quorel-probe")
    db = sqlite3.connect(os.path.join(folder, "network.db"))
    terminals = db.execute("SELECT ROSEN_J, EKI_J FROM station WHERE END IS NOT NULL AND END <> ''").fetchall()

    runs = departures = 0
    phantoms = []
    for line, station in terminals:
        times = args.times.split(",")
        window = first_terminal_window(probe(probe_bin, folder, line, station, "08:00:00", 0))
        if window:
            times.insert(0, window[:5] + ":30")
        for at in times:
            n, bad = check(probe(probe_bin, folder, line, station, at, args.advance), at)
            runs += 1
            departures += n
            phantoms += [f"{line} {station} from {at}: {b}" for b in bad]
    for p in phantoms:
        print("no train:", p)
    print(f"{len(terminals)} terminals, {runs} runs of {args.advance} s: "
          f"{departures} departures, {len(phantoms)} with no train standing")
    return 1 if phantoms else 0


if __name__ == "__main__":
    sys.exit(main())

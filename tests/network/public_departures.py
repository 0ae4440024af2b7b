#!/usr/bin/env python3
"""Writes public_holiday_departures.tsv: the Saturday/holiday departures of
the sample station tracks as the public timetable data lists them, for the
test that holds the built network-holiday.db against them.

    python3 tests/network/public_departures.py [--source DIR]

DIR holds the public CSV files (tokyo_subway_*.csv); by default
../shared/data beside the repository, as for tools/import_network.py.
Standard library only; the output is deterministic.
"""
import argparse
import csv
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Directory line, station row, track slot; the railway and the station of
# the data, and the next call that tells the direction the track serves.
SAMPLES = [
    ("銀座線", "渋谷", 3, "TokyoMetro.Ginza", "渋谷", "表参道"),
    ("半蔵門線", "表参道", 4, "TokyoMetro.Hanzomon", "表参道", "青山一丁目"),
    ("銀座線", "表参道", 4, "TokyoMetro.Hanzomon", "表参道", "青山一丁目"),
    ("銀座線", "表参道", 2, "TokyoMetro.Ginza", "表参道", "渋谷"),
    ("東西線", "門前仲町", 2, "TokyoMetro.Tozai", "門前仲町", "木場"),
    ("大江戸線", "都庁前", 1, "Toei.Oedo", "都庁前", "西新宿五丁目"),
    ("大江戸線", "\u3000都庁前", 1, "Toei.Oedo", "都庁前", "西新宿五丁目"),
    ("浅草線", "三田", 2, "Toei.Asakusa", "三田", "大門"),
]
DAY_TYPE = "SaturdayHoliday"


def clean_name(name):
    return re.sub(r"〈.*?〉", "", name).strip()


def read_csv(source, name):
    with open(os.path.join(source, name), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", default=os.path.join(os.path.dirname(ROOT), "shared", "data"))
    args = parser.parse_args()
    trains = {t["train_id"]: t for t in read_csv(args.source, "tokyo_subway_trains.csv")
              if t["day_type"] == DAY_TYPE}
    calls = {}
    for c in read_csv(args.source, "tokyo_subway_stop_times.csv"):
        if c["train_id"] in trains:
            calls.setdefault(c["train_id"], []).append(c)
    for stops in calls.values():
        stops.sort(key=lambda c: int(c["seq"]))

    out = [
        "# The Saturday/holiday departures of sample station tracks in the public timetable data",
        "# (2026-03-14 revision; 銀座線 2025-11-01). Written by tests/network/public_departures.py; do not edit.",
        "#LINE\tSTATION\tSLOT\tDEPARTURE\tKIND\tDESTINATION",
    ]
    for line, station, slot, railway, data_station, towards in SAMPLES:
        rows = []
        for train_id, stops in calls.items():
            train = trains[train_id]
            if train["mt3d_railway"] != railway:
                continue
            for i, c in enumerate(stops[:-1]):
                if c["station_ja"] != data_station or stops[i + 1]["station_ja"] != towards or not c["dep"]:
                    continue
                kind = "" if train["train_type_ja"] == "普通" else train["train_type_ja"]
                rows.append((c["dep"], kind, clean_name(train["destination_ja"])))
        if not rows:
            sys.exit("no departures for %s %s" % (line, station))
        # In the order of the service day: the hours after midnight last.
        rows.sort(key=lambda r: (int(r[0][:2]) < 4, r))
        for dep, kind, destination in rows:
            out.append("\t".join([line, station, str(slot), dep, kind, destination]))
    with open(os.path.join(HERE, "public_holiday_departures.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()

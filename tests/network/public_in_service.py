#!/usr/bin/env python3
"""Writes public_in_service.tsv: how many trains the public timetable data
has in service (between its first and its last time) at a few times of
both day types, for the test that holds the route map's trains against it.

    python3 tests/network/public_in_service.py [--source DIR]

DIR holds the public CSV files (tokyo_subway_*.csv); by default
../shared/data beside the repository. Standard library only.
"""
import argparse
import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TIMES = ["05:30", "08:15", "12:00", "18:00", "23:50", "00:40"]
DAYS = [("Weekday", "weekday"), ("SaturdayHoliday", "holiday")]


def minutes(text):
    """Minutes of the service day; the early hours count past 24."""
    h, m = map(int, text.split(":"))
    return (h + 24 if h < 4 else h) * 60 + m


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", default=os.path.join(ROOT, "..", "shared", "data"))
    args = parser.parse_args()
    with open(os.path.join(args.source, "tokyo_subway_trains.csv"), encoding="utf-8", newline="") as f:
        trains = list(csv.DictReader(f))
    out = ["# Trains in service in the public timetable data (first time <= t < last time), per day type.",
           "# Written by tests/network/public_in_service.py; do not edit.",
           "#DAY\tTIME\tTRAINS"]
    for day, label in DAYS:
        for t in TIMES:
            x = minutes(t)
            n = sum(1 for r in trains
                    if r["day_type"] == day and minutes(r["first_time"]) <= x < minutes(r["last_time"]))
            out.append(f"{label}\t{t}\t{n}")
    with open(os.path.join(HERE, "public_in_service.tsv"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Every interface text has its English: gathers the marked texts of the
sources with lupdate into a scratch copy of the translation file and fails on
any entry without a finished translation (a text marked but never
translated, or a translation the sources no longer gather is left alone)."""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TS = ROOT / "forms" / "translations" / "quorel_en.ts"
FOLDERS = ["forms", "scene", "operation", "sound", "navigation", "album", "info", "ui"]


def main():
    lupdate = shutil.which("lupdate") or "/usr/lib/qt6/bin/lupdate"
    with tempfile.TemporaryDirectory() as scratch:
        ts = Path(scratch) / TS.name
        shutil.copy(TS, ts)
        subprocess.run([lupdate, "-silent", "-source-language", "ja", "-target-language", "en", "-locations", "none",
                        "-no-obsolete"] + [str(ROOT / f) for f in FOLDERS] + ["-ts", str(ts)], check=True)
        root = ET.parse(ts).getroot()
    bad = []
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source")
            translation = message.find("translation")
            if translation is None or translation.get("type") or not (translation.text or "").strip():
                bad.append(f"{name}: {source}")
    for entry in bad:
        print("untranslated:", entry)
    print(f"{count} interface texts, {len(bad)} without English")
    return 1 if bad or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Prints the buttons of the running program's main window as AT-SPI shows
them (role and name, one a line); exit 1 when the program is not found."""
import sys
import time

import pyatspi

deadline = time.time() + float(sys.argv[1] if len(sys.argv) > 1 else 15)
while time.time() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [a for a in desktop if a is not None and a.name == "quorel"]
    buttons = []
    for app in apps:
        for window in app:
            if window is None or not window.name.endswith("QUOREL NETWORK - REALTIME SIMULATOR"):
                continue
            found = pyatspi.findAllDescendants(window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
            print("window:", window.name)
            buttons = [(b.name, b.description) for b in found]
    if buttons:
        for name, description in buttons:
            print(f"button: {name} | {description}")
        sys.exit(0)
    time.sleep(0.5)
print("the program's window never showed on the accessibility bus", file=sys.stderr)
sys.exit(1)

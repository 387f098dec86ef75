#!/usr/bin/env python3
"""Checks the labels of the suite's tests, as `ctest --show-only=json-v1` lists them: every test
carries the label of its folder, and every test that starts a desktop, a compositor or a package
build carries `slow`, so that `ctest -LE slow` (GLOMERIX_QUICK=1 scripts/test) leaves them out.

Usage: etiquettes.py <ctest> <build folder>"""
import json
import re
import subprocess
import sys

# Tests by name that must be slow: end-to-end, install, Wayland.
LENTS = re.compile(r"^(e2e_|install_|wayland_)|_wayland$")
# Labels that say how a test runs, not where it lives (the Wayland twins of the windows' tests
# carry "wayland" beside their own folder's label, the folder tests/wayland its name).
MANIERES = {"slow"}


def main():
    ctest, build = sys.argv[1:3]
    sortie = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                            capture_output=True, text=True).stdout
    fautes = []
    for test in json.loads(sortie)["tests"]:
        nom = test["name"]
        labels = set()
        for propriete in test.get("properties", []):
            if propriete["name"] == "LABELS":
                labels = set(propriete["value"])
        if not labels - MANIERES:
            fautes.append(f"{nom}: no folder label (call glomerix_label_tests() last in its folder)")
        if LENTS.search(nom) and "slow" not in labels:
            fautes.append(f"{nom}: starts a desktop, compositor or package build but is not labelled slow")
    for faute in fautes:
        print(faute)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())

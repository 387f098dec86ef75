#!/usr/bin/env python3
"""scripts/format on a small git tree of its own: --check lists exactly the files that differ and
changes nothing, a plain run formats them and leaves generated files alone, a wrong option is
refused. Skipped (77) without clang-format-14.

Usage: format.py <source folder>"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

BON = "int f(int a) {\n    return a + 1;\n}\n"
MAUVAIS = "int   f( int a ){return a+1;}\n"  # BON, badly laid out


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    if not shutil.which("clang-format-14"):
        print("clang-format-14 is missing: skipped")
        return 77
    fautes = []
    with tempfile.TemporaryDirectory() as temp:
        arbre = pathlib.Path(temp)
        (arbre / "scripts").mkdir()
        (arbre / "src" / "store").mkdir(parents=True)
        shutil.copy(source / "scripts" / "format", arbre / "scripts" / "format")
        shutil.copy(source / ".clang-format", arbre / ".clang-format")
        fichiers = {"src/bon.cpp": BON, "src/mauvais.h": MAUVAIS,
                    "src/store/BlowfishTables.cpp": MAUVAIS, "notes.txt": MAUVAIS}
        for nom, texte in fichiers.items():
            (arbre / nom).write_text(texte)
        subprocess.run(["git", "init", "-q"], cwd=arbre, check=True)
        subprocess.run(["git", "add", "."], cwd=arbre, check=True)

        def lancer(*options):
            fini = subprocess.run([str(arbre / "scripts" / "format"), *options], cwd=arbre,
                                  capture_output=True, text=True, timeout=120)
            return fini.returncode, fini.stdout.split()

        def contenus():
            return {nom: (arbre / nom).read_text() for nom in fichiers}

        rc, sortie = lancer("--check")
        if rc != 1 or sortie != ["src/mauvais.h"]:
            fautes.append(f"--check on one bad file: exit {rc}, listed {sortie}")
        if contenus() != fichiers:
            fautes.append("--check changed a file")

        rc, _ = lancer()
        apres = contenus()
        if rc != 0 or apres["src/mauvais.h"] != BON:
            fautes.append(f"format: exit {rc}, src/mauvais.h is {apres['src/mauvais.h']!r}")
        for nom in ("src/bon.cpp", "src/store/BlowfishTables.cpp", "notes.txt"):
            if apres[nom] != fichiers[nom]:
                fautes.append(f"format changed {nom}")

        rc, sortie = lancer("--check")
        if rc != 0 or sortie:
            fautes.append(f"--check after formatting: exit {rc}, listed {sortie}")
        rc, _ = lancer("--fix")
        if rc != 2:
            fautes.append(f"unknown option: exit {rc}")
    for faute in fautes:
        print(faute)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""scripts/deps against a stand-in apt: which packages it asks for by purpose, and that a failing
update or install is said clearly, never hidden. apt-get, dpkg-query and id are small scripts
put first on PATH; nothing is installed.

Usage: deps.py <source folder>"""
import os
import pathlib
import subprocess
import sys
import tempfile

FAUX = {
    # Each call of apt-get is logged; its status comes from the environment.
    "apt-get": """#!/bin/sh
echo "$*" >>"$FAUX_JOURNAL"
case "$1" in
  update) echo "E: stand-in update failure" >&2; exit "${FAUX_UPDATE:-0}" ;;
  install) exit "${FAUX_INSTALL:-0}" ;;
esac
""",
    "dpkg-query": """#!/bin/sh
[ -n "$FAUX_TOUT_INSTALLE" ] && printf 'install ok installed' && exit 0
exit 1
""",
    "id": "#!/bin/sh\necho 0\n",
}


def liste(source, but):
    """The packages of one list, as the list itself names them."""
    paquets = []
    for ligne in (source / "scripts" / "packages" / but).read_text().splitlines():
        mot = ligne.split("#", 1)[0].split()
        if mot:
            paquets.append(mot[0])
    return paquets


def lancer(source, dossier, buts, **env):
    journal = dossier / "journal"
    journal.write_text("")
    environnement = dict(os.environ, PATH=f"{dossier}:{os.environ['PATH']}", FAUX_JOURNAL=str(journal),
                         **env)
    fini = subprocess.run([str(source / "scripts" / "deps"), *buts], env=environnement,
                          capture_output=True, text=True, timeout=60)
    return fini.returncode, fini.stderr, journal.read_text().splitlines()


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    fautes = []

    def verifier(condition, message):
        if not condition:
            fautes.append(message)

    with tempfile.TemporaryDirectory() as temp:
        dossier = pathlib.Path(temp)
        for nom, texte in FAUX.items():
            (dossier / nom).write_text(texte)
            (dossier / nom).chmod(0o755)
        run = liste(source, "run")

        # Playing asks for the game's list alone: nothing of the server, the tests or the benchmarks.
        rc, err, appels = lancer(source, dossier, ["run"])
        verifier(rc == 0, f"run: exit {rc}: {err}")
        verifier(appels == ["update -qq", "install -y -qq --no-install-recommends " + " ".join(run)],
                 f"run: apt-get calls {appels}")
        for etranger in ("chromium", "postgresql", "weston", "libpqxx-dev", "libbenchmark-dev", "python3"):
            verifier(etranger not in run, f"the run list holds {etranger}")

        # Several purposes: their lists in order.
        rc, err, appels = lancer(source, dossier, ["run", "scoreboard"])
        verifier(rc == 0 and appels[-1].endswith(" ".join(run + liste(source, "scoreboard"))),
                 f"run scoreboard: exit {rc}, calls {appels}")

        # A failed update is named, and the install still tried from the lists already there.
        rc, err, appels = lancer(source, dossier, ["run"], FAUX_UPDATE="100")
        verifier(rc == 0, f"failed update: exit {rc}")
        verifier("'apt-get update' failed" in err, f"failed update not said: {err!r}")
        verifier(len(appels) == 2 and appels[1].startswith("install"), f"failed update: calls {appels}")

        # A failed install stops the script and names the packages.
        rc, err, appels = lancer(source, dossier, ["run"], FAUX_INSTALL="100")
        verifier(rc == 1, f"failed install: exit {rc}")
        verifier("'apt-get install' failed for: " + " ".join(run) in err, f"failed install not said: {err!r}")

        # Everything present: apt is not called at all.
        rc, err, appels = lancer(source, dossier, ["run"], FAUX_TOUT_INSTALLE="1")
        verifier(rc == 0 and appels == [], f"all installed: exit {rc}, calls {appels}")

        # An unknown purpose is refused before anything is installed.
        rc, err, appels = lancer(source, dossier, ["jeu"])
        verifier(rc == 2 and appels == [] and "no package list 'jeu'" in err,
                 f"unknown purpose: exit {rc}, calls {appels}, {err!r}")

        # No purpose: every list.
        rc, err, appels = lancer(source, dossier, [])
        demandes = appels[-1].split()[4:] if appels else []
        tous = [p for but in sorted(os.listdir(source / "scripts" / "packages")) for p in liste(source, but)]
        verifier(rc == 0 and sorted(demandes) == sorted(tous), f"no purpose: exit {rc}, asked {demandes}")

    for faute in fautes:
        print(faute)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())

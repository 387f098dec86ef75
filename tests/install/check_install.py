#!/usr/bin/env python3
"""Checks what the game puts on a Linux desktop: the launcher and metadata as written, the tree
`cmake --install` makes, and the Debian package with what it installs.

  check_install.py metadata <desktop file> <metainfo file> <app id> <version>
  check_install.py tree <build folder> <work folder> <app id> <version> [scoreboard]
  check_install.py deb <scripts/package> <work folder> <app id> <version> <e2e.py> [scoreboard]

With "scoreboard", the score board server and its service unit are checked too.
"""

import os
import shutil
import stat
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

ICON_SIZES = (16, 32, 48, 64, 128, 256)
QT_RUNTIME = ("libqt6core6", "libqt6gui6", "libqt6widgets6", "qt6-qpa-plugins", "qt6-wayland")
SERVER_RUNTIME = ("libmicrohttpd12", "libpqxx-6.4", "libsqlite3-0")
# What the service unit must hold: an unprivileged user and the usual confinement.
UNIT_HARDENING = ("DynamicUser=yes", "NoNewPrivileges=yes", "ProtectSystem=strict", "ProtectHome=yes",
                  "PrivateTmp=yes", "StateDirectory=glomerix-scoreboard", "CapabilityBoundingSet=")
SKIP = 77


class Failure(Exception):
    pass


def log(*args):
    print("install:", *args, flush=True)


def run(*args, **kwargs):
    result = subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)
    if result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed ({result.returncode}):\n{result.stdout}")
    return result.stdout


def desktop_entry(path):
    entry, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line:
                key, _, value = line.partition("=")
                entry[key.strip()] = value.strip()
    return entry


def check_metadata(desktop, metainfo, app_id, version):
    """Both validators pass, and the two files agree with each other and with the build."""
    run("desktop-file-validate", desktop)
    run("appstreamcli", "validate", "--no-net", metainfo)
    if os.path.basename(desktop) != app_id + ".desktop":
        raise Failure(f"the desktop file {desktop} is not named after {app_id}")
    if os.path.basename(metainfo) != app_id + ".metainfo.xml":
        raise Failure(f"the metadata file {metainfo} is not named after {app_id}")

    entry = desktop_entry(desktop)
    if entry.get("Icon") != app_id:
        raise Failure(f"the launcher's icon is {entry.get('Icon')!r}, not {app_id!r}")
    if entry.get("Exec", "").split()[:1] != ["glomerix"]:
        raise Failure(f"the launcher starts {entry.get('Exec')!r}, not glomerix")
    categories = entry.get("Categories", "").split(";")
    for wanted in ("Game", "LogicGame"):
        if wanted not in categories:
            raise Failure(f"the launcher is not in the {wanted} category")
    if not entry.get("Keywords"):
        raise Failure("the launcher has no keywords")

    component = ET.parse(metainfo).getroot()
    if component.findtext("id") != app_id:
        raise Failure(f"the metadata's id is {component.findtext('id')!r}, not {app_id!r}")
    launchable = component.find("launchable[@type='desktop-id']")
    if launchable is None or launchable.text != app_id + ".desktop":
        raise Failure("the metadata does not launch the desktop file")
    releases = component.findall("releases/release")
    if not releases or releases[0].get("version") != version or not releases[0].get("date"):
        raise Failure(f"the newest release in the metadata is not {version} with a date")
    if component.find("content_rating[@type='oars-1.1']") is None:
        raise Failure("the metadata has no OARS content rating")
    if component.find("screenshots/screenshot/image") is None:
        raise Failure("the metadata has no screenshot")
    for tag in ("name", "summary", "description"):
        if component.find(tag) is None:
            raise Failure(f"the metadata has no {tag}")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise Failure(f"{path} is not a PNG image")
    return struct.unpack(">II", head[16:24])


def check_tree(root, app_id, version):
    """The program, launcher, icons and metadata in place under one installation prefix."""
    program = os.path.join(root, "bin", "glomerix")
    if not os.path.isfile(program) or not os.stat(program).st_mode & stat.S_IXUSR:
        raise Failure(f"{program} is missing or not executable")
    check_solver(os.path.join(root, "bin", "glomerix-solve"))
    share = os.path.join(root, "share")
    desktop = os.path.join(share, "applications", app_id + ".desktop")
    metainfo = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
    svg = os.path.join(share, "icons", "hicolor", "scalable", "apps", app_id + ".svg")
    for path in (desktop, metainfo, svg):
        if not os.path.isfile(path):
            raise Failure(f"{path} is missing")
    check_metadata(desktop, metainfo, app_id, version)
    with open(svg, encoding="utf-8") as f:
        if "<svg" not in f.read():
            raise Failure(f"{svg} is not an SVG image")
    for size in ICON_SIZES:
        png = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", app_id + ".png")
        if not os.path.isfile(png):
            raise Failure(f"{png} is missing")
        if png_size(png) != (size, size):
            raise Failure(f"{png} is {png_size(png)}, not {size} x {size}")
    check_replays(root, app_id)
    log(f"{root}: program, solver, launcher, metadata, scalable icon and {len(ICON_SIZES)} PNG sizes in place")


def check_solver(solver):
    """The command-line solver is installed and plays a small board: its only group, then the end."""
    if not os.path.isfile(solver) or not os.stat(solver).st_mode & stat.S_IXUSR:
        raise Failure(f"{solver} is missing or not executable")
    played = subprocess.run([solver, "--budget", "50"], input="2 2\n3 4\n", stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    if played.returncode != 0 or played.stdout.split("\n") != ["1 1 2", "total 2", ""]:
        raise Failure(f"{solver} did not solve a 2 x 2 board: {played.returncode} {played.stdout!r} {played.stderr!r}")


def check_replays(root, app_id):
    """glomerix-replay plays a recorded game, and the replay type sends .glomerix files to the game."""
    program = os.path.join(root, "bin", "glomerix-replay")
    if not os.path.isfile(program) or not os.stat(program).st_mode & stat.S_IXUSR:
        raise Failure(f"{program} is missing or not executable")
    record = os.path.join(root, "check.glomerix")
    with open(record, "w", encoding="ascii") as f:
        f.write("glomerix-replay 1\nsize 5\ncolours 2\nmega-shift off\nextra-bubbles off\nnumber 1\n")
    played = subprocess.run([program, record], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    os.remove(record)
    if played.returncode != 0 or played.stdout != "score 0 (game not over)\n":
        raise Failure(f"{program} did not replay an empty game: {played.returncode} {played.stdout!r} {played.stderr!r}")
    package = os.path.join(root, "share", "mime", "packages", app_id + ".xml")
    if not os.path.isfile(package):
        raise Failure(f"{package} is missing")
    database = os.path.join(root, "mime-check")
    os.makedirs(os.path.join(database, "packages"), exist_ok=True)
    shutil.copy(package, os.path.join(database, "packages"))
    run("update-mime-database", database)
    with open(os.path.join(database, "globs2"), encoding="utf-8") as f:
        if "application/x-glomerix-replay:*.glomerix" not in f.read():
            raise Failure(f"{package} does not give *.glomerix the replay type")
    shutil.rmtree(database)
    entry = desktop_entry(os.path.join(root, "share", "applications", app_id + ".desktop"))
    if "application/x-glomerix-replay" not in entry.get("MimeType", "").split(";"):
        raise Failure("the launcher does not open replay files")
    log(f"{root}: glomerix-replay plays a record and .glomerix files open in the game")


def check_scoreboard(root, installed_prefix, version):
    """The server program runs, and its service unit starts it where it is installed, confined."""
    program = os.path.join(root, "bin", "glomerix-scoreboard")
    if not os.path.isfile(program) or not os.stat(program).st_mode & stat.S_IXUSR:
        raise Failure(f"{program} is missing or not executable")
    said = run(program, "--version").strip()
    if said != f"glomerix-scoreboard {version}":
        raise Failure(f"{program} --version says {said!r}")
    unit = os.path.join(root, "lib", "systemd", "system", "glomerix-scoreboard.service")
    if not os.path.isfile(unit):
        raise Failure(f"{unit} is missing")
    with open(unit, encoding="utf-8") as f:
        lines = [line.strip() for line in f]
    started = [line.split("=", 1)[1].split()[0] for line in lines if line.startswith("ExecStart=")]
    expected = os.path.join(installed_prefix, "bin", "glomerix-scoreboard")
    if started != [expected]:
        raise Failure(f"{unit} starts {started}, not {expected}")
    missing = [key for key in UNIT_HARDENING if key not in lines]
    if missing:
        raise Failure(f"{unit} lacks {', '.join(missing)}")
    if "[Install]" not in lines:
        raise Failure(f"{unit} has no [Install] section")
    examples = os.path.join(root, "share", "doc", "glomerix-scoreboard", "examples")
    for name in ("glomerix-scoreboard.conf", "glomerix-scoreboard-proxy.conf"):
        if not os.path.isfile(os.path.join(examples, "nginx", name)):
            raise Failure(f"the nginx example {name} is not installed in {examples}/nginx")
    log(f"{root}: glomerix-scoreboard runs and its confined service unit starts {expected}")


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def tree(build, work, app_id, version, scoreboard=False):
    prefix = fresh(os.path.join(work, "prefix"))
    run("cmake", "--install", build, "--prefix", prefix)
    check_tree(prefix, app_id, version)
    if scoreboard:
        check_scoreboard(prefix, prefix, version)


def check_package(package, name, version, needed):
    """The package's name and version, and the packages it depends on among them `needed`."""
    fields = {}
    for field in ("Package", "Version", "Architecture", "Depends"):
        fields[field] = run("dpkg-deb", "--field", package, field).strip()
    if fields["Package"] != name or fields["Version"] != version:
        raise Failure(f"the package is {fields['Package']} {fields['Version']}, not {name} {version}")
    depends = {d.split()[0] for d in fields["Depends"].replace("|", ",").split(",") if d.strip()}
    missing = [p for p in needed if p not in depends]
    if missing:
        raise Failure(f"{name} does not depend on {', '.join(missing)}: Depends: {fields['Depends']}")
    log(f"{name} Depends: {fields['Depends']}")
    return depends


def check_scoreboard_deb(package, work, version):
    """The server's own package: its name, the libraries it needs, and what it installs."""
    depends = check_package(package, "glomerix-scoreboard", version, SERVER_RUNTIME)
    if any(p in depends for p in QT_RUNTIME):
        raise Failure("glomerix-scoreboard depends on Qt")
    root = fresh(os.path.join(work, "root-scoreboard"))
    run("dpkg-deb", "-x", package, root)
    check_scoreboard(os.path.join(root, "usr"), "/usr", version)


def deb(package_script, work, app_id, version, e2e, scoreboard=False):
    build = os.path.join(work, "build")
    out = run(package_script, build)
    debs = [line for line in out.splitlines() if line.endswith(".deb") and os.path.isfile(line)]
    games = [d for d in debs if os.path.basename(d).startswith("glomerix_")]
    servers = [d for d in debs if os.path.basename(d).startswith("glomerix-scoreboard_")]
    if len(games) != 1 or len(servers) != (1 if scoreboard else 0):
        raise Failure(f"{package_script} did not name the packages it made:\n{out}")
    package = games[0]
    log(f"built {', '.join(debs)}")
    if scoreboard:
        check_scoreboard_deb(servers[0], work, version)

    check_package(package, "glomerix", version, QT_RUNTIME)

    root = fresh(os.path.join(work, "root"))
    run("dpkg-deb", "-x", package, root)
    check_tree(os.path.join(root, "usr"), app_id, version)
    if os.path.exists(os.path.join(root, "usr", "bin", "glomerix-scoreboard")):
        raise Failure("the game's package holds the score board server, which has its own")
    run("appstreamcli", "validate-tree", "--no-net", root)

    # apt can install it here: every dependency is known to it (a simulation, nothing changes).
    if shutil.which("apt-get"):
        simulated = run("apt-get", "install", "--simulate", "--no-install-recommends", package, *servers)
        for name in ["glomerix"] + (["glomerix-scoreboard"] if scoreboard else []):
            if f"Inst {name} " not in simulated:
                raise Failure(f"apt would not install {name}:\n{simulated}")
        log("apt-get install --simulate: the packages and their dependencies install")

    # The installed program, played as in the end-to-end test, its icon found in the package's theme.
    env = dict(os.environ)
    env["XDG_DATA_DIRS"] = os.path.join(root, "usr", "share") + ":" + env.get("XDG_DATA_DIRS", "/usr/local/share:/usr/share")
    played = subprocess.run([sys.executable, e2e, os.path.join(root, "usr", "bin", "glomerix")], env=env)
    if played.returncode == SKIP:
        log("the installed program was not played: no X server here")
    elif played.returncode != 0:
        raise Failure("the installed program failed the end-to-end game")

    # And natively on Wayland, through the plugin the package depends on.
    sous_weston = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(e2e))), "wayland", "sous_weston.py")
    wayland = subprocess.run([sys.executable, sous_weston, "jeu", os.path.join(root, "usr", "bin", "glomerix"), app_id],
                             env=env)
    if wayland.returncode == SKIP:
        log("the installed program was not run on Wayland: weston cannot start here")
    elif wayland.returncode != 0:
        raise Failure("the installed program did not run natively on Wayland")


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    mode, args = sys.argv[1], sys.argv[2:]
    try:
        if mode == "metadata" and len(args) == 4:
            check_metadata(*args)
            log("launcher and metadata valid and consistent")
        elif mode == "tree" and len(args) in (4, 5):
            tree(*args[:4], scoreboard=args[4:] == ["scoreboard"])
        elif mode == "deb" and len(args) in (5, 6):
            deb(*args[:5], scoreboard=args[5:] == ["scoreboard"])
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except Failure as failure:
        print(f"install: FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

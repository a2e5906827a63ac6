#!/usr/bin/env python3
"""package_test.py: the Debian package of the desktop game, built, installed, checked and started, then removed.

Usage: package_test.py build-and-install|check|remove SOURCE_DIR STATE_DIR VERSION APP_ID

build-and-install  builds the release game and its package (presets `package`, in build/package; a second
                   run rebuilds only what changed), then installs it with dpkg -i; where that cannot be done
                   (not root, dpkg busy, a hexalume package already installed, a dependency missing) it
                   unpacks it with dpkg -x into a temporary root instead. STATE_DIR/root names the root.
check              the installed files, the version everywhere, the menu entry and metainfo validators, and
                   the installed game started under Xvfb from a folder outside the build tree: it shows its
                   main menu, starts a puzzle from the installed library and saves it in the usual data
                   folder. Its pictures stay in STATE_DIR (first-frame.png, play.png).
remove             dpkg -r when build-and-install installed it, else the temporary root is deleted.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
# Run-time libraries the package must name: the window library, GLES and EGL (which GLFW opens itself).
REQUIRED_DEPENDS = ("libglfw3", "libgles2", "libegl1", "fonts-dejavu-core")


def run(command, **kwargs):
    print("+ " + " ".join(str(c) for c in command), flush=True)
    return subprocess.run([str(c) for c in command], text=True, **kwargs)


def output(command, **kwargs):
    result = run(command, capture_output=True, **kwargs)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return result.stdout


def fail(message):
    sys.exit("FAILED: " + message)


def package_file(source, version):
    debs = list((source / "build" / "package").glob(f"hexalume_{version}_*.deb"))
    if len(debs) != 1:
        fail(f"expected one hexalume_{version}_*.deb in build/package, found {debs}")
    return debs[0]


def installed_version():
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status} ${Version}", "hexalume"], capture_output=True, text=True)
    return result.stdout if result.returncode == 0 and "installed" in result.stdout.split(" ")[:3] else ""


def build_and_install(source, state, version):
    jobs = str(min(8, os.cpu_count() or 2))
    for step in (["cmake", "--preset", "package"], ["cmake", "--build", "--preset", "package", "-j", jobs],
                 ["cpack", "--preset", "package"]):
        if run(step, cwd=source, stdout=subprocess.DEVNULL).returncode != 0:
            fail(" ".join(step))
    deb = package_file(source, version)
    shutil.rmtree(state, ignore_errors=True)
    state.mkdir(parents=True)

    installed = False
    if os.geteuid() == 0 and not installed_version():
        if run(["dpkg", "-i", deb]).returncode == 0:
            installed = True
        else:  # a half-installed package is not left behind
            run(["dpkg", "-r", "hexalume"])
    if installed:
        root = Path("/")
    else:
        print("dpkg -i is not possible here: unpacking into a temporary root", flush=True)
        root = Path(tempfile.mkdtemp(prefix="hexalume-package-root-"))
        output(["dpkg", "-x", deb, root])
    (state / "root").write_text(f"{root}\n{'dpkg' if installed else 'unpacked'}\n")


def read_state(state):
    lines = (state / "root").read_text().split("\n")
    return Path(lines[0]), lines[1] == "dpkg"


def png_size(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        fail(f"{path} is not a PNG")
    return struct.unpack(">II", data[16:24])


def png_pixels(path):
    """The RGB(A) rows of an 8-bit PNG without interlacing, as the game and rsvg-convert write them."""
    data = path.read_bytes()
    width, height = png_size(path)
    depth, colour, interlace = data[24], data[25], data[28]
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        fail(f"{path}: unexpected PNG format (depth {depth}, colour type {colour})")
    channels = 4 if colour == 6 else 3
    chunks, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            chunks += data[at + 8:at + 8 + length]
        at += 12 + length
    raw, stride = zlib.decompress(chunks), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, upper_left = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else upper_left)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def colour_count(path):
    _, _, channels, rows = png_pixels(path)
    return len({row[i:i + 3] for row in rows for i in range(0, len(row), channels)})


def check_files(root, app_id):
    share = root / "usr/share"
    expected = [root / "usr/bin/hexalume", share / "hexalume/scene.json", share / "hexalume/tarnwickpuzzles.xml",
                share / "hexalume/fonts/DejaVuSans.ttf", share / "hexalume/fonts/DejaVuSans-Bold.ttf",
                share / f"applications/{app_id}.desktop", share / f"metainfo/{app_id}.metainfo.xml",
                share / f"icons/hicolor/scalable/apps/{app_id}.svg"]
    missing = [str(p) for p in expected if not p.exists()]  # the fonts are links: their targets must exist too
    if missing:
        fail("not installed: " + ", ".join(missing))
    if not os.access(root / "usr/bin/hexalume", os.X_OK):
        fail("usr/bin/hexalume is not executable")
    for size in ICON_SIZES:
        icon = share / f"icons/hicolor/{size}x{size}/apps/{app_id}.png"
        if not icon.exists():
            fail(f"no {size}x{size} icon")
        if png_size(icon) != (size, size):
            fail(f"{icon} is {png_size(icon)}, not {size}x{size}")
        if colour_count(icon) < 3:
            fail(f"{icon} is blank")
    desktop = (share / f"applications/{app_id}.desktop").read_text()
    if f"Icon={app_id}\n" not in desktop or "Exec=hexalume\n" not in desktop:
        fail("the menu entry does not start hexalume with its icon:\n" + desktop)


def check_versions(source, root, version, app_id):
    deb = package_file(source, version)
    shown = output([root / "usr/bin/hexalume", "--version"]).strip()
    if shown != f"hexalume {version}":
        fail(f"hexalume --version printed {shown!r}, not 'hexalume {version}'")
    fields = {}
    for line in output(["dpkg-deb", "-f", deb, "Version", "Depends"]).splitlines():
        name, _, value = line.partition(": ")
        fields[name] = value
    if fields.get("Version") != version:
        fail(f"the package's version is {fields.get('Version')!r}")
    named = {d.strip().split(" ")[0] for d in fields.get("Depends", "").split(",")}
    if not set(REQUIRED_DEPENDS) <= named:
        fail(f"the package depends on {sorted(named)}, without {sorted(set(REQUIRED_DEPENDS) - named)}")
    metainfo = (root / f"usr/share/metainfo/{app_id}.metainfo.xml").read_text()
    if f'<release version="{version}"' not in metainfo:
        fail("the metainfo's release is not " + version)
    # Installed, the game finds its data beside its binary: a path into this tree would hide a fault.
    if (str(source / "resources")).encode() in (root / "usr/bin/hexalume").read_bytes():
        fail("the installed binary names the source tree's resources")


def check_validators(source, root, version, app_id):
    share = root / "usr/share"
    # The metainfo, menu entry and icon found together, as a software centre finds them, in the package's
    # own tree: a system's tree holds other programs' metainfo too.
    tree = Path(tempfile.mkdtemp(prefix="hexalume-package-tree-"))
    try:
        output(["dpkg", "-x", package_file(source, version), tree])
        for command in (["desktop-file-validate", share / f"applications/{app_id}.desktop"],
                        ["appstreamcli", "validate", "--no-net", share / f"metainfo/{app_id}.metainfo.xml"],
                        ["appstreamcli", "validate-tree", "--no-net", tree]):
            result = run(command, capture_output=True)
            print(result.stdout + result.stderr, flush=True)
            # desktop-file-validate prints its warnings and still ends with 0.
            if result.returncode != 0 or (command[0] == "desktop-file-validate" and result.stdout.strip()):
                fail(" ".join(str(c) for c in command))
    finally:
        shutil.rmtree(tree, ignore_errors=True)


def check_start(root, state):
    """The installed game under Xvfb, started from a new folder with a new home and no project variables."""
    outside = Path(tempfile.mkdtemp(prefix="hexalume-package-run-"))
    try:
        home = outside / "home"
        home.mkdir()
        first, play = state / "first-frame.png", state / "play.png"
        (outside / "play.txt").write_text(
            f"screenshot {first}\n"
            "press NewGameButton\nwait 5\npress StartPuzzleButton\nwait 5\ntry-press InstructionsCloseButton\nwait 5\n"
            f"screenshot {play}\n"
            "press MenuButton\nwait-shown SaveAndExitButton\nwait 3\npress SaveAndExitButton\n"
            "wait-shown NewGameButton\nquit\n")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("HEXALUME_") and k not in ("XDG_DATA_HOME", "DISPLAY")}
        env.update(HOME=str(home), LIBGL_ALWAYS_SOFTWARE="1")
        result = run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", root / "usr/bin/hexalume", "--size", "540x960",
                      "--script", "play.txt"], cwd=outside, env=env, capture_output=True, timeout=120)
        print(result.stdout + result.stderr, flush=True)
        if result.returncode != 0:
            fail(f"the installed game ended with {result.returncode}")
        for picture in (first, play):
            if not picture.exists() or png_size(picture) != (540, 960):
                fail(f"no 540x960 picture {picture}")
        if colour_count(first) < 16:
            fail(f"{first} shows no menu: {colour_count(first)} colours")
        if first.read_bytes() == play.read_bytes():
            fail("starting a puzzle changed nothing on the screen")
        saved = home / ".local/share/hexalume/puzzledata.json"
        if not saved.exists():
            fail(f"no saved game in {saved.parent}: {sorted(p.name for p in home.rglob('*'))}")
        print(f"pictures of the installed game: {first} {play}", flush=True)
    finally:
        shutil.rmtree(outside, ignore_errors=True)


def remove(state):
    if not (state / "root").exists():
        return
    root, installed = read_state(state)
    if installed:
        if run(["dpkg", "-r", "hexalume"]).returncode != 0:
            fail("dpkg -r hexalume")
        if (root / "usr/bin/hexalume").exists():
            fail("/usr/bin/hexalume is still there after dpkg -r")
    else:
        shutil.rmtree(root, ignore_errors=True)
    (state / "root").unlink()


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in ("build-and-install", "check", "remove"):
        sys.exit(__doc__)
    step, source, state, version, app_id = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4], sys.argv[5]
    if step == "build-and-install":
        build_and_install(source, state, version)
    elif step == "check":
        root, installed = read_state(state)
        print(f"checking the package {'installed with dpkg -i' if installed else 'unpacked into ' + str(root)}")
        check_files(root, app_id)
        check_versions(source, root, version, app_id)
        check_validators(source, root, version, app_id)
        check_start(root, state)
    else:
        remove(state)


if __name__ == "__main__":
    main()

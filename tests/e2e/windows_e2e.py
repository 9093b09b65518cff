#!/usr/bin/env python3
"""End-to-end test of the Windows build: the unzipped volunde.exe under Wine, framed by a window
manager on a private X server and worked by real clicks, against the Linux build given the same
clicks. The Windows window is centred at its size, held there, offers the close box alone and
shows its icon; both reports, copied through the clipboard, equal the text worked out here, as the
Linux build's do, and the drawing surface's pixels are the Linux build's, in the C and the
Bulgarian locale.

Usage: windows_e2e.py LINUX_VOLUNDE WINDOWS_VOLUNDE_EXE
"""

import os
import subprocess
import sys
import tempfile

import e2e_test as e2e

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
WINE = os.path.join(ROOT, "scripts", "windows-wine")


def check_window(s):
    e2e.scenario_frame(s)
    # Windows centres the frame it draws itself; under Wine the window manager's frame stands in
    # for it, a title bar's few pixels off in height.
    e2e.scenario_placed(s, tolerance=3)
    icon = s.xprop("-notype", "32c", "_NET_WM_ICON").split("=", 1)[-1].split(",")
    e2e.check(len(icon) > 2 and int(icon[0]) * int(icon[1]) > 0, "the window has no icon")
    opaque = [v for v in icon[2:2 + int(icon[0]) * int(icon[1])] if int(v) & 0xFF000000]
    e2e.check(len(opaque) > 50, "the icon holds %d opaque pixels" % len(opaque))


def work(s, point):
    """Places the pentagon and runs both methods, each report copied and compared with its text
    worked out here; returns the surface."""
    e2e.scenario_vertices(s)
    for button, report in ((e2e.TRAPEZOIDS, e2e.trapezoid_report), (e2e.TRIANGLES, e2e.triangle_report)):
        s.press_button(button)
        expected, _ = report(e2e.twips(e2e.PENTAGON), point)
        e2e.compare_text(s.copy_report(e2e.plain(expected)), expected, "the report")
    # Copying left the caret on the total, which lights the polygon with numbers that each
    # system's font engine draws its own way: the focus leaves the report, and the light with it.
    s.key("Tab")
    inside = tuple(sum(v[k] for v in e2e.PENTAGON[:3]) // 3 for k in (0, 1))
    shot = s.wait_for(lambda shot: shot.surface(*inside) == e2e.WHITE, "the total stayed lit")
    return shot.region(*e2e.SURFACE_INSIDE, *e2e.SURFACE_SIZE)


def difference(linux_surface, surface):
    """What differs between the two builds' surfaces (their reports each equal the same text)."""
    if surface == linux_surface:
        return None
    for build, pixels in (("Linux", linux_surface), ("Windows", surface)):
        with open("wine-e2e-surface-%s.ppm" % build, "wb") as picture:
            picture.write(b"P6 %d %d 255\n" % e2e.SURFACE_SIZE + pixels)
    pixels = [i // 3 for i in range(0, len(surface), 3) if surface[i:i + 3] != linux_surface[i:i + 3]]
    return "%d surface pixels differ from the Linux build's (wine-e2e-surface-*.ppm)" % len(pixels)


def main():
    linux, exe = (os.path.abspath(path) for path in sys.argv[1:3])
    os.environ.setdefault("WINEPREFIX", os.path.join(ROOT, "build", "windows", "wine"))
    failures = 0
    for locale, point in (("C.UTF-8", "."), ("bg_BG.UTF-8", ",")):
        results = {}
        for build, command in (("Linux", [linux]), ("Windows", [WINE, exe])):
            with tempfile.TemporaryDirectory(prefix="volunde-wine-e2e-") as workdir:
                s = None
                try:
                    if build == "Windows":
                        # A Wine of its own for each X server; Qt left to choose its platform.
                        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
                    s = e2e.Session(command, locale, workdir,
                                    {"qt": {"QT_QPA_PLATFORM": ""}} if build == "Windows" else True)
                    if build == "Windows":
                        check_window(s)
                    results[build] = work(s, point)
                except (e2e.Failure, subprocess.TimeoutExpired) as failure:
                    failures += 1
                    print("FAIL %s build, %s: %s" % (build, locale, failure))
                    if s:
                        print("    (window at the failure: %s)" % s.save("wine-e2e-%s-%s.png" % (build, locale)))
                finally:
                    if s:
                        s.close()
        if len(results) == 2:
            found = difference(results["Linux"], results["Windows"])
            failures += bool(found)
            print("FAIL %s: %s" % (locale, found) if found else "PASS %s" % locale)
    print("FAILED: %d" % failures if failures else "PASSED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

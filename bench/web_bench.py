#!/usr/bin/python3
"""Times the browser build against the Linux build and prints the figures as a table: the page's
load until the window shows, cold (a new browser profile) and warm (a reload); each area command
at 100 and 4,096 vertices, in the page and natively; and what a browser transfers, gzipped.

Usage: web_bench.py WEB_FOLDER PAGE_BENCH.js NATIVE_PAGE_BENCH"""

import gzip
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import web_page  # noqa: E402
import e2e_test as e2e  # noqa: E402

RUNS = 5


def shown(browser):
    """Seconds from asking for the page until the window's background shows in its middle."""
    started = time.monotonic()
    browser.get("about:blank")
    browser.execute_script("location.href = arguments[0]", shown.address)
    while True:
        png = browser.get_screenshot_as_png()
        ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png,
                             stdout=subprocess.PIPE, check=True).stdout
        width, height, _ = e2e.parse_ppm(ppm)
        corner = ((width - e2e.CLIENT[0]) // 2, (height - e2e.CLIENT[1]) // 2)
        if e2e.Screen(ppm, corner)(3, 3) == (192, 192, 255):
            return time.monotonic() - started
        if time.monotonic() - started > 60:
            sys.exit("the window did not show within a minute")


def commands(command):
    out = subprocess.run(command, stdout=subprocess.PIPE, check=True, text=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    return {(name, int(n)): float(ms) for name, n, ms in
            (line.split() for line in out.splitlines() if line.startswith(("trap", "tri")))}


def main():
    folder, page_bench, native_bench = sys.argv[1:4]
    with web_page.served(folder) as shown.address:
        cold = []
        for _ in range(RUNS):
            with web_page.chromium() as browser:
                cold.append(shown(browser))
        with web_page.chromium() as browser:
            shown(browser)
            warm = [shown(browser) for _ in range(RUNS)]
    print("| page load until the window shows | median | range |\n|---|---:|---:|")
    for name, times in (("cold, a new profile", cold), ("warm, a reload", warm)):
        print("| %s | %.2f s | %.2f–%.2f s |" % (name, statistics.median(times), min(times), max(times)))

    page = commands([os.path.join(ROOT, "scripts", "web-run"), page_bench])
    native = commands([native_bench])
    print("\n| command | N | page | native | ÷ native |\n|---|---:|---:|---:|---:|")
    for (name, n), ms in sorted(page.items()):
        print("| %s | %d | %.2f ms | %.2f ms | %.2f |" % (
            {"trapezoids": '"Трапеци"', "triangles": '"Триъгълницци"'}[name], n, ms,
            native[name, n], ms / native[name, n]))

    print("\n| transferred | bytes | gzipped |\n|---|---:|---:|")
    total = [0, 0]
    for name in ("index.html", "loader.js", "volunde.js", "volunde.wasm"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total = [total[0] + len(data), total[1] + packed]
        print("| %s | %d | %d |" % (name, len(data), packed))
    print("| all | %d | %d |" % tuple(total))


if __name__ == "__main__":
    main()

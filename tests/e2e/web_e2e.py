#!/usr/bin/python3
"""End-to-end test of the browser build: the served folder in a headless Chromium, worked by real
pointer events, touches and keys, against the Linux build given the same clicks. The page takes
the window's caption for its title and shows the window in its middle; both reports, copied
through the clipboard, equal the text worked out here, in the C and the Bulgarian locale; the
drawing surface's pixels are the Linux build's; a lit line, undo and the keyboard work; taps on a
phone's screen place vertices, with the window whole on it; and the single file opens from disk.

Usage: web_e2e.py LINUX_VOLUNDE WEB_FOLDER SINGLE_FILE"""

import os
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import e2e_test as e2e  # noqa: E402
import web_page  # noqa: E402
import windows_e2e  # noqa: E402

KEYS = {"ctrl": Keys.CONTROL, "shift": Keys.SHIFT, "space": Keys.SPACE, "Return": Keys.ENTER,
        "BackSpace": Keys.BACKSPACE}
BUTTONS = {1: ("left", 1), 2: ("middle", 4), 3: ("right", 2)}


class PageSession(e2e.Session):
    """The program in a page, worked as the desktop suite works a window: at the window's pixels,
    which the page shows at its middle, one CSS pixel to a pixel."""

    def __init__(self, browser, address, phone=False):
        self.browser = browser
        self.started = time.monotonic()
        browser.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        browser.get(address)
        width, height = browser.execute_script("return [innerWidth, innerHeight]")
        self.origin = ((width - e2e.CLIENT[0]) // 2, (height - e2e.CLIENT[1]) // 2)
        if not phone:
            self.wait_for(lambda shot: shot(3, 3) == (192, 192, 255), "no window in the page", 20)

    def click(self, x, y, button=1, shift=False):
        name, buttons = BUTTONS[button]
        at = dict(x=self.origin[0] + x, y=self.origin[1] + y, modifiers=8 if shift else 0)
        self.browser.execute_cdp_cmd("Input.dispatchMouseEvent", dict(at, type="mouseMoved"))
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.execute_cdp_cmd("Input.dispatchMouseEvent", dict(
                at, type=kind, button=name, buttons=buttons if kind == "mousePressed" else 0,
                clickCount=1))

    def key(self, *keys):
        for key in keys:
            *modifiers, name = key.split("+")
            actions = ActionChains(self.browser)
            for modifier in modifiers:
                actions.key_down(KEYS[modifier])
            actions.send_keys(KEYS.get(name) or getattr(Keys, name.upper(), name))
            for modifier in reversed(modifiers):
                actions.key_up(KEYS[modifier])
            actions.perform()

    def xdotool(self, command, *args):
        self.key(*(a for a in args if not a.startswith("--") and not a.isdigit()))

    def shot(self):
        ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], check=True,
                             input=self.browser.get_screenshot_as_png(), stdout=subprocess.PIPE)
        return e2e.Screen(ppm.stdout, self.origin)

    def clipboard(self):
        return self.browser.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], () => arguments[0](null))")

    def _alive(self):
        e2e.check(self.browser.execute_script("return document.getElementById('notice').hidden"),
                  "the page shows its notice: %s" % self.browser.find_element("id", "notice").text)


def check_page(browser, address, surface):
    """The window in the page, the same reports and drawing as the Linux build's, the lists'
    selection, a lit line, undo and redo, the report's menu by a right click and by Shift+F10,
    and from a fresh start the keyboard."""
    s = PageSession(browser, address)
    print("    the window painted %.1f s after the page was asked for" % (time.monotonic() - s.started))
    e2e.check(e2e.TITLE in browser.title, "the page's title is %r" % browser.title)
    e2e.check(windows_e2e.work(s, ".") == surface, "the surface differs from the Linux build's")
    e2e.scenario_selection(s)
    e2e.scenario_report_figure(s)
    for keys, report in ((["ctrl+z", "ctrl+z"], e2e.trapezoid_report), (["ctrl+y"], e2e.triangle_report)):
        s.key(*keys)
        expected, _ = report(e2e.twips(e2e.PENTAGON))
        e2e.compare_text(s.copy_report(e2e.plain(expected)), expected, "the report after %s" % keys)
    picture_size = lambda shot: browser.execute_async_script(
        "const done = arguments[0]; navigator.clipboard.read().then((items) =>"
        " items[0].getType('image/png')).then(createImageBitmap)"
        ".then((picture) => done([picture.width, picture.height]), () => done(null))")
    for how, opened in (("a right click", lambda: s.click(e2e.REPORT[0] + 100, e2e.REPORT[1] + 60, 3)),
                        ("Shift+F10", lambda: s.key("shift+F10"))):
        s.copy_report()
        opened()
        s.key("Up", "Return")  # the menu's last command, "Копирай чертежа"
        s.wait_for(lambda shot: picture_size(shot) == list(e2e.SURFACE_SIZE),
                   lambda shot: "the menu by %s copied a drawing of %s" % (how, picture_size(shot)))
    e2e.scenario_keyboard(PageSession(browser, address))


def check_window_sized_page(address):
    """In a page of just the window's size, the window fills it."""
    with web_page.chromium(e2e.CLIENT) as browser:
        s = PageSession(browser, address)
        e2e.check(s.origin == (0, 0), "the window stands at %s" % (s.origin,))
        s.wait_for(lambda shot: shot(e2e.CLIENT[0] - 1, e2e.CLIENT[1] - 1) != (128, 128, 128),
                   "the page shows round the window")


def check_phone(address):
    """A phone's screen, 390 x 844 at 3 device pixels to a pixel: the page shows zoomed out with
    the window whole on it, and two taps and a long press place three vertices at the surface's
    pixels under the finger, in their twips, and nothing more."""
    with web_page.chromium((390, 844)) as browser:
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", dict(
            width=390, height=844, deviceScaleFactor=3, mobile=True))
        browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", dict(enabled=True))
        s = PageSession(browser, address, phone=True)
        left, top, scale = browser.execute_script(
            "const r = document.getElementById('screen').getBoundingClientRect();"
            "return [r.left - visualViewport.offsetLeft, r.top - visualViewport.offsetTop,"
            " visualViewport.scale]")
        corners = [((left + x) * scale, (top + y) * scale) for x, y in ((0, 0), e2e.CLIENT)]
        e2e.check(all(0 <= x <= 390 and 0 <= y <= 844 for x, y in corners),
                  "the window stands at %s on the phone's screen" % corners)

        def touch(x, y, held=0.0):
            """A touch at the middle of the window's pixel (x, y), in the page's own pixels."""
            x, y = left + x + 0.5, top + y + 0.5
            for kind, points in (("touchStart", [dict(x=x, y=y)]), ("touchEnd", [])):
                browser.execute_cdp_cmd("Input.dispatchTouchEvent", dict(type=kind, touchPoints=points))
                time.sleep(held)

        s.origin = (left, top)
        s.wait_for(lambda shot: browser.execute_script("return document.getElementById('notice').hidden"),
                   "the program did not start")
        polygon = e2e.PENTAGON[:3]
        for vertex, held in zip(polygon, (0, 0, 1.5)):
            touch(e2e.SURFACE_INSIDE[0] + vertex[0], e2e.SURFACE_INSIDE[1] + vertex[1], held)
        touch(e2e.TRAPEZOIDS[0] + 20, e2e.TRAPEZOIDS[1] + 12)
        expected, _ = e2e.trapezoid_report(e2e.twips(polygon))
        e2e.compare_text(s.copy_report(e2e.plain(expected)), expected, "the report of the vertices tapped")


def check_single_file(single):
    """The single file, opened from disk with no server, computes as the served page does; in a
    Bulgarian browser, which gives the program its locale as a desktop does, with a decimal comma."""
    with web_page.chromium(flags=["--lang=bg", "--accept-lang=bg"]) as browser:
        windows_e2e.work(PageSession(browser, "file://" + single), ",")


def main():
    linux, folder, single = (os.path.abspath(path) for path in sys.argv[1:4])
    failures = 0
    with tempfile.TemporaryDirectory(prefix="volunde-web-e2e-") as workdir:
        s = e2e.Session(linux, "C.UTF-8", workdir)
        surface = windows_e2e.work(s, ".")
        s.close()
    with web_page.served(folder) as address:
        checks = [("the page", lambda: check_page(browser, address, surface)),
                  ("a page of the window's size", lambda: check_window_sized_page(address)),
                  ("a phone", lambda: check_phone(address)),
                  ("the single file from disk, in Bulgarian", lambda: check_single_file(single))]
        with web_page.chromium() as browser:
            for name, run in checks:
                try:
                    run()
                    print("PASS", name)
                except e2e.Failure as failure:
                    failures += 1
                    print("FAIL %s: %s" % (name, failure))
    print("FAILED: %d" % failures if failures else "PASSED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

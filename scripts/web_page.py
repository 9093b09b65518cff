"""Chromium, driven through chromedriver, for the browser build's checks: a folder served on
127.0.0.1, and a Chromium of its own, headless unless a display is asked for."""

import contextlib
import functools
import http.server
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# The closed network of a build machine: nothing of Chromium's own reaches out. As root Chromium
# needs --no-sandbox. Without a GPU, WebGL comes from SwiftShader.
FLAGS = ["--no-sandbox", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--disable-quic",
         "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--hide-scrollbars"]


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder, port=0):
    """Serves `folder` on 127.0.0.1, on a free port unless one is given; yields its address,
    ending in '/'."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_port
    finally:
        server.shutdown()
        server.server_close()


@contextlib.contextmanager
def chromium(size=(1280, 1024), scale=1, headless=True, flags=()):
    """A Chromium with a new profile, its window's inside `size` CSS pixels, each `scale` device
    pixels across."""
    with tempfile.TemporaryDirectory(prefix="volunde-chromium-") as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in FLAGS + ["--user-data-dir=" + profile, "--force-device-scale-factor=%g" % scale,
                             "--window-size=%d,%d" % size] + list(flags):
            options.add_argument(flag)
        if headless:
            options.add_argument("--headless=new")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.set_window_size(*size)
            inner = driver.execute_script("return [innerWidth, innerHeight]")
            driver.set_window_size(2 * size[0] - inner[0], 2 * size[1] - inner[1])
            yield driver
        finally:
            driver.quit()

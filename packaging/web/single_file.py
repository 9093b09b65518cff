#!/usr/bin/env python3
"""Makes the single-file page from the web folder: the page with its loader, the program's script,
its WebAssembly (in base64) and its icon all inside, which a browser opens from a disk with no
server.

Usage: single_file.py FOLDER TARGET.html"""

import base64
import os
import sys


def script(text):
    return "<script>\n%s\n</script>" % text.replace("</script", "<\\/script")


def main():
    folder, target = sys.argv[1:3]

    def read(name, mode="r"):
        with open(os.path.join(folder, name), mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
            return f.read()

    page = read("index.html")
    wasm = base64.b64encode(read("volunde.wasm", "rb")).decode("ascii")
    icon = base64.b64encode(read("hamburger-32.png", "rb")).decode("ascii")
    replacements = {
        '<link rel="manifest" href="manifest.webmanifest">\n': "",
        'href="hamburger-32.png"': 'href="data:image/png;base64,%s"' % icon,
        '<script src="loader.js"></script>':
            script('const VOLUNDE_WASM = "%s";\n%s' % (wasm, read("loader.js"))),
        '<script src="volunde.js" onload="volundeStart()"></script>':
            script(read("volunde.js") + "\nvolundeStart();"),
    }
    for old, new in replacements.items():
        if old not in page:
            sys.exit("single_file.py: the page has no %r" % old)
        page = page.replace(old, new)
    with open(target, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    main()

"""Which keys of the program's menu and windows reach a page in Chromium:
a real Chromium window (not headless) on Xvfb under openbox, real X key
events from xdotool, and a page that records every keydown it gets. Once
in a browser tab and once in an app window (--app, as an installed web app
opens). Prints one line a key: what the page saw, and whether the window
was still there afterwards.

Usage: browser_keys_probe.py

A measurement for docs/platform-differences.md#browser, not a test: what a browser keeps for itself
depends on the browser and the desktop, and headless Chromium, which the
tests use, has no browser window to keep any key for.
"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PAGE = """<!doctype html><title>probe</title>
<body style="margin:0"><canvas id=c contenteditable=true style="width:100vw;height:100vh"></canvas>
<script>
window.seen = [];
addEventListener('keydown', e => { seen.push((e.altKey ? 'Alt+' : '') + (e.ctrlKey ? 'Ctrl+' : '') +
    (e.shiftKey ? 'Shift+' : '') + e.key); e.preventDefault(); }, true);
document.getElementById('c').focus();
</script>"""

# (xdotool key, what the program uses it for)
KEYS = [
    ("alt+d", "Alt+D opens Datei"),
    ("F10", "F10 selects the menu"),
    ("alt", "Alt alone selects the menu"),
    ("Tab", "Tab moves the focus"),
    ("ctrl+Insert", "Ctrl+Insert copies"),
    ("shift+Insert", "Shift+Insert pastes"),
    ("ctrl+c", "Ctrl+C copies a box's text"),
    ("ctrl+v", "Ctrl+V pastes the browser's clipboard"),
    ("Escape", "Esc closes the validation dialog"),
    ("ctrl+F4", "Ctrl+F4 closes an owned window (the browser program)"),
    ("alt+space", "Alt+Space, the window menu on Windows"),
    ("alt+F4", "Alt+F4 closes a window"),
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


def run(command, **kwargs):
    return subprocess.run(command, check=True, text=True, capture_output=True, **kwargs)


def main():
    work = tempfile.mkdtemp(prefix="dravomat-keys-")
    with open(os.path.join(work, "index.html"), "w") as f:
        f.write(PAGE)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=work))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = f"http://127.0.0.1:{server.server_address[1]}/"
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x900x24",
                             "-nolisten", "tcp"], pass_fds=[write])
    os.close(write)
    display = ":" + os.read(read, 16).decode().strip()
    env = dict(os.environ, DISPLAY=display)
    wm = subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = display
    try:
        for mode in ("tab", "app"):
            for key, meaning in KEYS:
                print(f"{mode}: {key:14} ({meaning}): {probe(address, mode, key, work)}",
                      flush=True)
    finally:
        wm.terminate()
        xvfb.terminate()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)


def probe(address, mode, key, work):
    profile = tempfile.mkdtemp(dir=work)
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync",
                     f"--user-data-dir={profile}", "--window-size=1000,700"):
        options.add_argument(argument)
    if mode == "app":
        options.add_argument(f"--app={address}")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        if mode == "tab":
            driver.get(address)
        deadline = time.monotonic() + 20
        while driver.execute_script("return typeof window.seen") != "object":
            if time.monotonic() > deadline:
                return "page not loaded"
            time.sleep(0.1)
        window = run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "chromium"]
                     ).stdout.split()[-1]
        run(["xdotool", "windowactivate", "--sync", window])
        driver.execute_script("document.getElementById('c').focus();")
        run(["xdotool", "key", "--clearmodifiers", key])
        # The page records the key in its own keydown handler; a key the
        # browser keeps leaves nothing there. The marker key after it shows
        # that keys reach the page again (and that the first was handled).
        run(["xdotool", "key", "x"])
        deadline = time.monotonic() + 5
        seen = None
        while time.monotonic() < deadline:
            try:
                seen = driver.execute_script("return window.seen;")
            except Exception:
                return "window gone (the browser or the desktop took the key)"
            if seen and seen[-1] == "x":
                break
            time.sleep(0.1)
        if seen is None:
            return "page unreadable"
        # A modifier's own keydown counts only where it is the key probed.
        modifiers = ("Alt", "Control", "Shift")
        got = [k for k in seen if k != "x" and (key == "alt" or k.split("+")[-1] not in modifiers)]
        return "reaches the page as " + ", ".join(got) if got else "kept by the browser"
    finally:
        try:
            driver.quit()
        except Exception:
            pass


if __name__ == "__main__":
    sys.exit(main())

"""The page's budgets in headless Chromium: what it loads, how long it takes
from navigation to the main window drawn against a minimal Qt window built
with the same Qt, and how long a key press takes to show its result.

Usage: measure_page.py DRAVOMAT_FOLDER BASELINE_FOLDER BASELINE_PAGE[,PAGE...] [RUNS]
       measure_page.py --mobile FOLDER [PAGE] [RUNS]

Both folders are served here on 127.0.0.1 (static files, application/wasm,
no compression). With --mobile, one page's first visit over the mobile
profile that page audits use instead: DevTools' network emulation at
1.6 Mbit/s down, 750 kbit/s up and 150 ms round trip, the page served as
scripts/serve-web serves it (its precompressed copies when it has them),
RUNS loads (default 3), nothing else measured. Each load runs in a fresh
Chromium profile, so nothing comes from a cache or the service worker, and
the pages load in turn, RUNS times each (default 9), each round starting
with the next page. Dravomat is measured against each baseline page.

"Drawn" is the first frame after the first WebGL draw call: Qt for
WebAssembly composes its windows with WebGL, and its first draw call is the
first window's painted contents. A script that the DevTools protocol places
before the page's own records that moment and the key events, so the pages
themselves need nothing for it. Times are milliseconds from navigation start
(performance.now()).
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "resources", "web"))
import page_server  # noqa: E402

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

START_LIMIT = 180  # s: loading and compiling a 13 MB program on a loaded machine
# The mobile profile: bytes a second and milliseconds of round trip.
MOBILE = {"offline": False, "latency": 150, "downloadThroughput": 1_600_000 // 8,
          "uploadThroughput": 750_000 // 8}
FRAME_LIMIT = 20  # s: a key's frame

PROBE = r"""
(() => {
    // armedOn: the key event ("keydown" or "keyup") after which the next
    // frame with a draw call is timed; keyAt its time.
    const probe = window.__pageProbe = {compileStart: null, compiled: null, firstDraw: null,
                                        firstFrame: null, armedOn: null, keyAt: null,
                                        keyDraw: null, keyFrame: null};
    let drawnCanvas = null;
    function drawn(canvas) {
        if (probe.firstDraw === null) {
            probe.firstDraw = performance.now();
            drawnCanvas = canvas;
        }
        if (probe.keyAt !== null && probe.keyDraw === null) {
            probe.keyDraw = performance.now();
            requestAnimationFrame(() => { probe.keyFrame = performance.now(); });
        }
    }
    // The first frame in which a canvas that has been drawn on is visible: a
    // page may draw its first window before it shows the canvas.
    function frame() {
        if (drawnCanvas !== null &&
            drawnCanvas.checkVisibility({visibilityProperty: true, opacityProperty: true})) {
            probe.firstFrame = performance.now();
        } else {
            requestAnimationFrame(frame);
        }
    }
    requestAnimationFrame(frame);
    for (const name of ["WebGLRenderingContext", "WebGL2RenderingContext"]) {
        const proto = window[name] && window[name].prototype;
        if (!proto) continue;
        for (const call of ["drawArrays", "drawElements"]) {
            const original = proto[call];
            proto[call] = function (...args) {
                drawn(this.canvas);
                return original.apply(this, args);
            };
        }
    }
    // When the program's code is compiled: the loaders call one of these.
    for (const call of ["instantiate", "instantiateStreaming", "compile", "compileStreaming"]) {
        const original = WebAssembly[call];
        WebAssembly[call] = function (...args) {
            if (probe.compileStart === null) probe.compileStart = performance.now();
            return original.apply(this, args).then((result) => {
                if (probe.compiled === null) probe.compiled = performance.now();
                return result;
            });
        };
    }
    // Capturing on the window: before Qt's own handlers see the key.
    for (const type of ["keydown", "keyup"]) {
        window.addEventListener(type, () => {
            if (probe.armedOn === type && probe.keyAt === null) probe.keyAt = performance.now();
        }, true);
    }
})();
"""


class Server:
    def __init__(self, folder, compressed=False):
        self.httpd = page_server.server(folder, 0, precompressed=compressed)
        self.address = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium with a fresh profile, German as its language."""

    def __init__(self, network=None):
        self.profile = tempfile.mkdtemp(prefix="dravomat-bench-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless", "--enable-unsafe-swiftshader", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", f"--user-data-dir={self.profile}", "--lang=de-DE",
                         "--window-size=1280,900"):
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {"intl.accept_languages": "de-DE"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
        if network is not None:
            self.driver.execute_cdp_cmd("Network.enable", {})
            self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", network)

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def probe(self, name):
        return self.driver.execute_script(f"return window.__pageProbe.{name};")

    def wait_probe(self, name, limit):
        return WebDriverWait(self.driver, limit, poll_frequency=0.02).until(
            lambda _: self.probe(name))

    def loaded_files(self):
        """The paths of everything the page fetched, the page itself first."""
        urls = self.driver.execute_script(
            "return performance.getEntriesByType('navigation').concat("
            "performance.getEntriesByType('resource')).map(e => e.name);")
        paths = []
        for url in urls:
            path = urllib.parse.urlparse(url).path.lstrip("/")
            if path not in paths:
                paths.append(path)
        return paths


PHASES = ("wasmFetched", "compileStart", "compiled", "firstDraw", "firstFrame")


def load_time(address, network=None):
    """Milliseconds from navigation to the first window drawn, in a fresh
    browser; the times of the phases before it; the files the page loaded."""
    browser = Browser(network)
    try:
        browser.driver.get(address)
        frame = browser.wait_probe("firstFrame", START_LIMIT)
        phases = browser.driver.execute_script(
            "const p = window.__pageProbe; const wasm = performance.getEntriesByType('resource')"
            ".find(e => e.name.endsWith('.wasm'));"
            "return {wasmFetched: wasm ? wasm.responseEnd : null, compileStart: p.compileStart,"
            " compiled: p.compiled, firstDraw: p.firstDraw, firstFrame: p.firstFrame};")
        phases["sent"] = browser.driver.execute_script(
            "return performance.getEntriesByType('navigation').concat("
            "performance.getEntriesByType('resource'))"
            ".reduce((sum, e) => sum + e.encodedBodySize, 0);")
        return frame, phases, browser.loaded_files()
    finally:
        browser.quit()


def gzip_size(path):
    return len(subprocess.run(["gzip", "-9", "-n", "-c", path], check=True,
                              stdout=subprocess.PIPE).stdout)


def brotli_size(path):
    return len(subprocess.run(["brotli", "--best", "--stdout", "--", path], check=True,
                              stdout=subprocess.PIPE).stdout)


def sizes(folder, paths):
    rows = []
    for path in paths:
        file = os.path.join(folder, path or "index.html")
        if os.path.isfile(file):
            rows.append((path or "index.html", os.path.getsize(file), gzip_size(file),
                         brotli_size(file)))
    return rows


def print_sizes(title, rows):
    print(f"{title}:")
    for name, raw, packed, brotli in rows:
        print(f"  {name:32} {raw:>11,} B raw {packed:>11,} B gzip -9 {brotli:>11,} B Brotli")
    raw, packed, brotli = (sum(r[i] for r in rows) for i in (1, 2, 3))
    print(f"  {'total':32} {raw:>11,} B raw {packed:>11,} B gzip -9 {brotli:>11,} B Brotli"
          f" ({packed / 1e6:.2f} MB gzipped; budget 4 MB)")


def key_latencies(address):
    """Key press to result on the main window: each digit of the worked
    example's kilometres typed into Edit1 (the frame that shows it), and the
    space bar on "Berechnen" (the frame that shows the three results). The
    results are then copied from Edit4 to check that the frame was theirs."""
    browser = Browser()
    try:
        driver = browser.driver
        driver.get(address)
        browser.wait_probe("firstFrame", START_LIMIT)
        WebDriverWait(driver, START_LIMIT, poll_frequency=0.05).until(
            lambda _: driver.execute_script(
                "return document.documentElement.dataset.state === 'running';"))
        driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": address.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

        def timed(key, event):
            driver.execute_script(
                "Object.assign(window.__pageProbe, {armedOn: arguments[0], keyAt: null,"
                " keyDraw: null, keyFrame: null});", event)
            ActionChains(driver).send_keys(key).perform()
            browser.wait_probe("keyFrame", FRAME_LIMIT)
            return browser.probe("keyFrame") - browser.probe("keyAt")

        # A digit shows when its key goes down, a button clicks when it is released.
        typed = [timed(digit, "keydown") for digit in "350"]
        ActionChains(driver).send_keys(Keys.TAB, "28,5", Keys.TAB, "1,45", Keys.TAB).perform()
        calculation = timed(Keys.SPACE, "keyup")
        # Button2, then Edit4, whose text Tab selects; Ctrl+Insert copies it.
        ActionChains(driver).send_keys(Keys.TAB, Keys.TAB).key_down(Keys.CONTROL).send_keys(
            Keys.INSERT).key_up(Keys.CONTROL).perform()
        shown = WebDriverWait(driver, FRAME_LIMIT, poll_frequency=0.05).until(
            lambda _: driver.execute_async_script(
                "navigator.clipboard.readText().then(arguments[0], () => arguments[0](''));"))
        return typed, calculation, shown
    finally:
        browser.quit()


def mobile(folder, page, runs):
    """First visits at the mobile profile, the page served compressed."""
    server = Server(folder, compressed=True)
    try:
        times = []
        for run in range(runs):
            frame, phase, loaded = load_time(server.address + page, MOBILE)
            times.append(frame)
            print(f"run {run + 1}: {frame:.0f} ms (.wasm arrived at "
                  f"{phase['wasmFetched']:.0f} ms)", flush=True)
        sent = phase["sent"]
        print(f"first visit at 1.6 Mbit/s, 150 ms round trip, {sent:,} B received: "
              f"median of {runs} {statistics.median(times):.0f} ms "
              f"(runs {', '.join(f'{t:.0f}' for t in times)})")
        return 0
    finally:
        server.stop()


TITLES = {"minimal_window.html": "minimal window",
          "minimal_window_faces.html": "minimal window with Qt's faces"}


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--mobile":
        page = sys.argv[3] if len(sys.argv) > 3 else ""
        return mobile(sys.argv[2], page, int(sys.argv[4]) if len(sys.argv) > 4 else 3)
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    dravomat, baseline = sys.argv[1:3]
    baseline_pages = sys.argv[3].split(",")
    runs = int(sys.argv[4]) if len(sys.argv) == 5 else 9
    servers = [Server(dravomat), Server(baseline)]
    pages = {"Dravomat": servers[0].address}
    for page in baseline_pages:
        pages[TITLES.get(page, page)] = servers[1].address + page
    names = list(pages)
    try:
        times = {name: [] for name in names}
        phases = {name: [] for name in names}
        files = {}
        for run in range(runs):
            # Each round starts with the next page: no page always comes first.
            order = names[run % len(names):] + names[:run % len(names)]
            for name in order:
                frame, phase, loaded = load_time(pages[name])
                times[name].append(frame)
                phases[name].append(phase)
                files[name] = loaded
            print(f"run {run + 1}: " + ", ".join(f"{name} {times[name][-1]:.0f} ms"
                                                 for name in names), flush=True)

        print_sizes("Dravomat's page loads", sizes(dravomat, files["Dravomat"]))
        for name in names[1:]:
            print_sizes(f"the {name}'s page loads", sizes(baseline, files[name]))
        ours = statistics.median(times["Dravomat"])
        for name in names[1:]:
            theirs = statistics.median(times[name])
            ratios = [a / b for a, b in zip(times["Dravomat"], times[name])]
            print(f"navigation to the main window drawn, median of {runs}: Dravomat {ours:.0f} ms, "
                  f"{name} {theirs:.0f} ms, ratio {ours / theirs:.2f} "
                  f"(run by run {statistics.median(ratios):.2f}; budget 1.05)")

        for name in names:
            print(f"{name}, medians: " + ", ".join(
                f"{phase} {statistics.median(p[phase] for p in phases[name]):.0f} ms"
                for phase in PHASES))

        typed, calculation, shown = key_latencies(pages["Dravomat"])
        print("key to the frame that shows its effect: digits typed into Edit1 "
              + ", ".join(f"{t:.0f}" for t in typed)
              + f" ms; space released on Berechnen to the results {calculation:.0f} ms"
              + f" (Edit4 then read {shown!r})")
        if shown != "8,14":
            print("FAILED: the results are not the worked example's")
            return 1
        return 0
    finally:
        for server in servers:
            server.stop()


if __name__ == "__main__":
    sys.exit(main())

"""The browser program in headless Chromium, driven through chromedriver with
real key events, on the page folder served by scripts/serve-web.

Usage: web_check.py PAGE_FOLDER [TEST...]

Results are read back as a user would: a field's text is selected by
entering it with Tab and copied with Ctrl+Insert, a box's text is copied with
Ctrl+C, and the browser's clipboard is read with navigator.clipboard after
the DevTools protocol granted the page clipboard access. Which window is
active and whether the program runs, has ended or failed, the page keeps on
its root element (data-active-window, data-state). Every wait is for such a
state, with a limit; every failure fails the run.
"""

import base64
import gzip
import os
import shutil
import subprocess
import struct
import sys
import tempfile
import unittest
import urllib.request
import zlib

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources"))
import png_reader  # noqa: E402  (the screenshots' pixels)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PAGE = None

MAIN = "Quindel  - Dravomat"
BOX = "dravomat"  # the application's title: the boxes' caption
INFO = "Programm Info"
HELP = "Hilfe"
WEBSITE = "https://www.quindel.example/"
VALIDATION = "Kilometer und Liter Angabe für die Berechnung benötigt!"
# Edit1 to Edit3 with Latin, Greek and Cyrillic pasted, as drawn before.
PASTED_REFERENCE = os.path.join(HERE, "pasted_scripts.png")
# Loading, compiling and starting a 7 MB program on a loaded machine.
START_LIMIT = 120
STATE_LIMIT = 20


class Server:
    """scripts/serve-web on a free port, for as long as it is needed."""

    def __init__(self, folder):
        self.process = subprocess.Popen(
            [os.path.join(ROOT, "scripts", "serve-web"), folder, "0"],
            stdout=subprocess.PIPE, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address.startswith("http://127.0.0.1:"):
            self.stop()
            raise RuntimeError(f"serve-web printed {self.address!r}")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.process.stdout.close()


# Phones' user agents: Qt's browser platform takes a path of its own for each.
ANDROID = ("Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 "
           "(KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36")
IPHONE = ("Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 "
          "(KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1")


class Browser:
    """One headless Chromium with a fresh profile and one browser language;
    with `phone`, a user agent, Chromium's emulation of that phone."""

    def __init__(self, language, *switches, phone=None):
        self.profile = tempfile.mkdtemp(prefix="dravomat-chromium-")
        options = webdriver.ChromeOptions()
        if phone:
            # Chromium's emulation of a phone of 412 x 915 CSS pixels with a
            # touch screen.
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": 412, "height": 915, "pixelRatio": 2.625,
                                  "touch": True},
                "userAgent": phone})
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless", "--enable-unsafe-swiftshader", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", f"--user-data-dir={self.profile}",
                         f"--lang={language}", "--window-size=1280,900"):
            options.add_argument(argument)
        for switch in switches:
            options.add_argument(switch)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    # --- the page ---------------------------------------------------------

    def open(self, address):
        self.driver.get(address)
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": address.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def root(self, name):
        return self.driver.execute_script(
            f"return document.documentElement.dataset.{name};")

    def wait_for(self, what, predicate, limit=STATE_LIMIT):
        last = []

        def check(_):
            last[:] = [predicate()]
            return last[0]
        try:
            return WebDriverWait(self.driver, limit, poll_frequency=0.05).until(check)
        except TimeoutException:
            raise AssertionError(
                f"waited {limit} s for {what}; state {self.root('state')!r}, active window "
                f"{self.root('activeWindow')!r}") from None

    def wait_running(self):
        self.wait_for("the program to run", lambda: self.root("state") == "running",
                      START_LIMIT)
        self.wait_active(MAIN)

    def wait_active(self, caption):
        self.wait_for(f"{caption!r} to be active",
                      lambda: self.root("activeWindow") == caption)

    # --- keys -------------------------------------------------------------

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    # --- the clipboard ----------------------------------------------------

    def wait_focused(self):
        # The browser's clipboard is the focused page's only, as it is for a
        # user who clicks into the page before pasting.
        self.wait_for("the page to have the focus",
                      lambda: self.driver.execute_script("return document.hasFocus();"))

    def set_clipboard(self, text):
        self.wait_focused()
        result = self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(() => arguments[1]('ok'),"
            " e => arguments[1]('error: ' + e));", text)
        if result != "ok":
            raise AssertionError(f"clipboard not written: {result}")

    def clipboard(self):
        self.wait_focused()
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0],"
            " e => arguments[0]('error: ' + e));")

    def copied(self, copy):
        """What the program puts into the clipboard on `copy` (a function
        that presses the keys): the clipboard is cleared first, and waited
        for until it holds something else."""
        sentinel = "\u2400 nothing copied"
        self.set_clipboard(sentinel)
        copy()
        return self.wait_for("the clipboard to change",
                             lambda: (lambda text: text if text != sentinel else None)(
                                 self.clipboard()))

    def field_after_tabs(self, tabs):
        """The text of the field `tabs` Tab presses ahead, copied whole (a
        field entered by keyboard has its text selected)."""
        self.keys(*([Keys.TAB] * tabs))
        return self.copied(lambda: self.chord(Keys.CONTROL, Keys.INSERT))


def click_at(browser, x, y):
    """A real mouse click at CSS position x, y of the page's canvas, where the
    program's windows are (Selenium counts offsets from the canvas' middle)."""
    canvas = browser.driver.find_element("id", "screen")
    width, height = browser.driver.execute_script(
        "const r = arguments[0].getBoundingClientRect(); return [r.width, r.height];", canvas)
    ActionChains(browser.driver).move_to_element_with_offset(
        canvas, int(x - width / 2), int(y - height / 2)).click().perform()


def screenshot(browser, x, y, width, height):
    """The page's pixels in a rectangle at CSS position x, y, as rows of
    (red, green, blue)."""
    shot = browser.driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png",
        "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
    return png_reader.decode(base64.b64decode(shot["data"]), "screenshot").rgb_rows()


def pixel_at(browser, x, y):
    """The page's pixel at CSS position x, y (red, green, blue)."""
    return screenshot(browser, x, y, 1, 1)[0][0]


def dark_at(browser, x, y):
    """Whether the page's pixel at CSS position x, y is dark (each colour
    channel below 128)."""
    return all(channel < 128 for channel in pixel_at(browser, x, y))


def write_png(path, rows):
    """Writes rows of (red, green, blue) as a PNG file (no filters)."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read_png(path):
    return png_reader.read(path).rgb_rows()


# The progress bar's states as the page goes through them, noted from the
# first moment of the document on: its aria-valuenow and whether it showed.
PROGRESS_PROBE = r"""
(() => {
    const seen = window.__progressSeen = [];
    new MutationObserver(() => {
        const bar = document.getElementById("progress");
        const last = seen.length ? seen[seen.length - 1] : null;
        const state = bar ? {now: Number(bar.getAttribute("aria-valuenow")), shown: !bar.hidden}
                          : {now: null, shown: false, gone: true};
        if (!last || last.now !== state.now || last.shown !== state.shown ||
            last.gone !== state.gone) seen.push(state);
    }).observe(document, {subtree: true, childList: true, attributes: true});
})();
"""


def program_bytes(folder):
    return sum(os.path.getsize(os.path.join(folder, n)) for n in ("dravomat.js", "dravomat.wasm"))


class BrowserTest(unittest.TestCase):
    language = "de-DE"
    phone = None  # a phone's user agent, for Chromium's emulation of that phone

    @classmethod
    def setUpClass(cls):
        cls.server = Server(PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.browser = Browser(self.language, phone=self.phone)
        self.addCleanup(self.browser.quit)
        self.browser.open(self.server.address)
        self.browser.wait_running()

    def calculate_from_edit1(self, kilometres, litres, price):
        """Types into Edit1 to Edit3 (the focus starts in Edit1 with its 0
        selected) and presses "Berechnen" with Space."""
        b = self.browser
        b.keys(kilometres, Keys.TAB, litres, Keys.TAB, price, Keys.TAB, Keys.SPACE)

    def results(self):
        """Edit4 to Edit6 after "Berechnen" had the focus."""
        b = self.browser
        # Berechnen -> Zurücksetzen -> Edit4, then one Tab each.
        return [b.field_after_tabs(2), b.field_after_tabs(1), b.field_after_tabs(1)]


class GermanBrowser(BrowserTest):
    language = "de-DE"

    def test_page_title_and_manifest(self):
        b = self.browser
        # The caption's two blanks survive the page's folding of blanks.
        self.assertEqual(b.driver.title, "Quindel \u00a0- Dravomat")
        errors = b.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual(errors.get("installabilityErrors"), [])

    def test_worked_example(self):
        self.calculate_from_edit1("350", "28,5", "1,45")
        self.assertEqual(self.results(), ["8,14", "11,8", "41,32"])

    def test_key_filter(self):
        b = self.browser
        # The 0 is selected: "1" replaces it; the point, letters, the blank,
        # a second comma and a minus after the start are dropped.
        b.keys("a.1,2,-3 x", Keys.HOME, "-", "-")
        # Out and back in again selects the whole text.
        b.keys(Keys.TAB)
        b.chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(b.copied(lambda: b.chord(Keys.CONTROL, Keys.INSERT)), "-1,23")
        # Ctrl+V's browser paste goes in unfiltered (the text is selected).
        b.set_clipboard("1.5")
        b.chord(Keys.CONTROL, "v")
        b.keys(Keys.TAB)
        b.chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(b.copied(lambda: b.chord(Keys.CONTROL, Keys.INSERT)), "1.5")

    def test_validation_dialog_closed_with_esc(self):
        b = self.browser
        b.keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.SPACE)
        b.wait_active(BOX)
        text = b.copied(lambda: b.chord(Keys.CONTROL, "c"))
        self.assertIn(VALIDATION, text)
        b.keys(Keys.ESCAPE)
        b.wait_active(MAIN)
        # The focus is back on "Berechnen": Space shows the dialog again.
        b.keys(Keys.SPACE)
        b.wait_active(BOX)
        b.keys(Keys.ESCAPE)
        b.wait_active(MAIN)

    def test_error_box_for_pasted_text(self):
        b = self.browser
        b.set_clipboard("abc")
        b.chord(Keys.CONTROL, "v")
        b.keys(Keys.TAB, "1", Keys.TAB, Keys.TAB, Keys.SPACE)
        b.wait_active(BOX)
        text = b.copied(lambda: b.chord(Keys.CONTROL, "c"))
        self.assertIn("'abc' ist kein gültiger Gleitkommawert.", text)
        self.assertIn(BOX, text)
        b.keys(Keys.ENTER)
        b.wait_active(MAIN)

    def test_info_and_help_shown_and_closed(self):
        b = self.browser
        b.chord(Keys.ALT, "d")
        b.keys("p")
        b.wait_active(INFO)
        # Enter does not close it; Esc does in the browser, whose desktop
        # keeps Alt+F4 for the browser window.
        b.keys(Keys.ENTER)
        self.assertEqual(b.root("activeWindow"), INFO)
        b.keys(Keys.ESCAPE)
        b.wait_active(MAIN)
        # Shown again, it comes back active; Alt+F4, where it reaches the
        # page, closes it as a window manager does.
        b.chord(Keys.ALT, "d")
        b.keys("p")
        b.wait_active(INFO)
        b.chord(Keys.ALT, Keys.F4)
        b.wait_active(MAIN)
        b.chord(Keys.ALT, "d")
        b.keys("h")
        b.wait_active(HELP)
        b.chord(Keys.ALT, Keys.F4)
        b.wait_active(MAIN)
        # The program goes on: the main window still calculates.
        self.calculate_from_edit1("350", "28,5", "1,45")
        self.assertEqual(self.results()[0], "8,14")

    def test_owned_window_stays_in_front_of_the_main_window(self):
        b = self.browser
        # The main window's light grey, where the info window will lie.
        self.assertFalse(dark_at(b, 300, 150))
        b.chord(Keys.ALT, "d")
        b.keys("p")
        b.wait_active(INFO)
        # A click on the main window's caption, left of the info window,
        # activates the main window; the info window stays in front of it:
        # its banner's dark blue still shows where the main window's fields
        # are.
        click_at(b, 20, 12)
        b.wait_active(MAIN)
        b.wait_for("the info window in front", lambda: dark_at(b, 300, 150))


    def test_website_opens_in_a_new_tab(self):
        b = self.browser
        before = set(b.driver.window_handles)
        # F10 selects "Datei", Left goes round to the picture item.
        b.keys(Keys.F10, Keys.LEFT, Keys.ENTER)
        b.wait_for("a new tab", lambda: len(b.driver.window_handles) > len(before))
        (tab,) = set(b.driver.window_handles) - before
        page = b.driver.current_window_handle
        b.driver.switch_to.window(tab)
        b.wait_for("the address", lambda: b.driver.current_url.startswith(WEBSITE))
        b.driver.switch_to.window(page)

    def test_beenden_ends_the_program(self):
        b = self.browser
        b.chord(Keys.ALT, "d")
        b.keys("b")
        b.wait_for("the end", lambda: b.root("state") == "ended")
        message = b.driver.find_element("id", "message")
        self.assertTrue(message.is_displayed())
        self.assertIn("Dravomat wurde beendet.", message.text)
        self.assertIn("Neu laden startet Dravomat wieder.", message.text)
        self.assertFalse(b.driver.find_element("id", "screen").is_displayed())
        # Reloading starts it again.
        b.driver.refresh()
        b.wait_running()

    def test_closing_the_main_window_ends_the_program(self):
        b = self.browser
        b.chord(Keys.ALT, "d")
        b.keys("h")
        b.wait_active(HELP)
        # The main window's close box, while the help window is open: the
        # frame lies at the page's corner, 589 pixels wide, the close box at
        # the right end of its caption.
        click_at(b, 575, 12)
        b.wait_for("the end", lambda: b.root("state") == "ended")
        self.assertIn("Dravomat wurde beendet.", b.driver.find_element("id", "message").text)
        # Alt+F4 on the main window, where it reaches the page, ends it too.
        b.driver.refresh()
        b.wait_running()
        b.chord(Keys.ALT, Keys.F4)
        b.wait_for("the end", lambda: b.root("state") == "ended")

    def test_language_change_followed(self):
        b = self.browser
        # The browser's language becomes English while the program runs.
        b.driver.execute_script(
            "Object.defineProperty(navigator, 'language', {get: () => 'en-US'});"
            "window.dispatchEvent(new Event('languagechange'));")
        b.set_clipboard("28.5")
        b.keys("350", Keys.TAB)
        b.chord(Keys.CONTROL, "v")
        b.keys(Keys.TAB, "0", Keys.TAB, Keys.SPACE)
        self.assertEqual(self.results()[0], "8.14")


    def test_pasted_latin_greek_and_cyrillic_drawn_as_before(self):
        # Pasted into Edit1 to Edit3 (Tahoma; what it lacks, such as Greek,
        # comes from the fallback face), then the focus on "Berechnen", so
        # that no text cursor blinks; the fields compared with the picture
        # of the same texts on the build before Qt's own fonts were left out.
        b = self.browser
        for text in ("Grüße Ŝŝ Œœ", "Ωμέγα αβγ", "Жёлтый ЯЇ"):
            b.set_clipboard(text)
            b.chord(Keys.CONTROL, "v")
            b.keys(Keys.TAB)
        reference = read_png(PASTED_REFERENCE)
        # The fields of the main window (its group at 8, 8 of the client
        # area, below the caption and the menu bar, 44 pixels).
        shot = []

        def same():
            shot[:] = screenshot(b, 20, 90, len(reference[0]), len(reference))
            return shot == reference
        try:
            b.wait_for("the pasted texts drawn as before", same)
        except AssertionError:
            actual = os.path.join(tempfile.gettempdir(), "dravomat-pasted-scripts.png")
            write_png(actual, shot)
            differing = sum(a != r for row, ref in zip(shot, reference) for a, r in zip(row, ref))
            raise AssertionError(f"{differing} pixels differ from {PASTED_REFERENCE}; "
                                 f"the page drew {actual}") from None


class EnglishBrowser(BrowserTest):
    language = "en-US"

    def test_worked_example_with_pasted_decimals(self):
        b = self.browser
        # The key filter admits only the comma, so the decimals are pasted.
        b.keys("350", Keys.TAB)
        b.set_clipboard("28.5")
        b.chord(Keys.CONTROL, "v")
        b.keys(Keys.TAB)
        b.set_clipboard("1.45")
        b.chord(Keys.CONTROL, "v")
        b.keys(Keys.TAB, Keys.SPACE)
        self.assertEqual(self.results(), ["8.14", "11.8", "41.32"])


class BrowserLacks(unittest.TestCase):
    """A browser that cannot run the program gets a German message instead."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_message_instead_of_the_program(self):
        # WebGL switched off by Chromium's own switches; WebAssembly taken
        # away before the page's scripts run, as a browser without it would be.
        cases = [
            ("WebGL", ("--disable-webgl", "--disable-3d-apis"), None,
             "Dravomat zeichnet seine Fenster mit WebGL."),
            ("WebAssembly", (), "delete globalThis.WebAssembly;", "Dravomat braucht WebAssembly."),
        ]
        for lacking, switches, script, reason in cases:
            with self.subTest(lacking):
                browser = Browser("de-DE", *switches)
                try:
                    b = browser
                    if script is not None:
                        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                 {"source": script})
                    b.driver.get(self.server.address)
                    b.wait_for("the failure", lambda: b.root("state") == "failed")
                    message = b.driver.find_element("id", "message")
                    self.assertTrue(message.is_displayed())
                    self.assertIn("Dravomat kann in diesem Browser nicht laufen.", message.text)
                    self.assertIn(reason, message.text)
                finally:
                    browser.quit()


class Phone(unittest.TestCase):
    def test_whole_main_window_shown_and_touch_presses_berechnen(self):
        server, b = served_page(self, PAGE, phone=ANDROID)
        b.open(server.address)
        b.wait_running()
        # The page is laid out at least as wide as the main window's frame and
        # shown smaller.
        self.assertGreaterEqual(b.driver.execute_script("return innerWidth;"), 589)
        # "Berechnen": the main window's frame at the page's corner, its
        # client area below the caption and the menu bar (about 44 pixels),
        # the button at 176, 32 in its group at 8, 8, 89 x 57 pixels large.
        x, y = 8 + 176 + 44, 44 + 8 + 32 + 28
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            b.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                     {"type": kind, "touchPoints": points})
        b.wait_active(BOX)
        self.assertIn(VALIDATION, b.copied(lambda: b.chord(Keys.CONTROL, "c")))


def served_page(test, folder, phone=None):
    """The folder served and a German browser for one test, both ended with
    it."""
    server = Server(folder)
    test.addCleanup(server.stop)
    browser = Browser("de-DE", phone=phone)
    test.addCleanup(browser.quit)
    return server, browser


class FirstVisit(unittest.TestCase):
    def test_progress_bar_rises_to_the_program_and_goes(self):
        server, b = served_page(self, PAGE)
        # A slow line (8 Mbit/s, 40 ms), so that the files arrive in many parts.
        b.driver.execute_cdp_cmd("Network.enable", {})
        b.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 40, "downloadThroughput": 1_000_000,
            "uploadThroughput": 1_000_000})
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                 {"source": PROGRESS_PROBE})
        b.driver.get(server.address)
        bar = b.wait_for("the progress bar", lambda: (
            lambda found: found[0] if found and found[0].is_displayed() else None)(
                b.driver.find_elements("id", "progress")))
        total = program_bytes(PAGE)
        self.assertEqual(bar.get_attribute("role"), "progressbar")
        self.assertEqual(bar.get_attribute("aria-label"), "Dravomat wird geladen")
        self.assertEqual(bar.get_attribute("aria-valuemin"), "0")
        self.assertEqual(bar.get_attribute("aria-valuemax"), str(total))
        self.assertRegex(bar.get_attribute("aria-valuetext"), r"^\d{1,3} % geladen$")
        b.wait_running()
        self.assertEqual(b.driver.find_elements("id", "progress"), [])
        seen = b.driver.execute_script("return window.__progressSeen;")
        counts = [s["now"] for s in seen if s["shown"]]
        # Shown, rising in several steps to the whole program, never back
        # and never past it; then gone.
        self.assertGreater(len(counts), 3, seen)
        self.assertEqual(counts, sorted(counts), seen)
        self.assertEqual(counts[-1], total, seen)
        self.assertEqual(seen[-1].get("gone"), True, seen)
        # The program came compressed, as the counting must allow for.
        sizes = b.driver.execute_script(
            "const e = performance.getEntriesByType('resource')"
            ".find(e => e.name.endsWith('dravomat.wasm'));"
            "return [e.encodedBodySize, e.decodedBodySize];")
        self.assertLess(sizes[0], sizes[1])


class Compressed(unittest.TestCase):
    def test_precompressed_copies_served_and_decoded_to_the_same_bytes(self):
        server = Server(PAGE)
        self.addCleanup(server.stop)
        for name, kind in (("dravomat.wasm", "application/wasm"),
                           ("dravomat.js", "text/javascript"), ("", "text/html")):
            with open(os.path.join(PAGE, name or "index.html"), "rb") as f:
                original = f.read()
            for accepted, encoding in (("br, gzip", "br"), ("gzip, deflate", "gzip"),
                                       ("br;q=0, gzip", "gzip"), ("identity", None), (None, None)):
                with self.subTest(name=name, accepted=accepted):
                    request = urllib.request.Request(server.address + name)
                    if accepted is not None:
                        request.add_header("Accept-Encoding", accepted)
                    with urllib.request.urlopen(request, timeout=STATE_LIMIT) as response:
                        body = response.read()
                        self.assertEqual(response.headers.get("Content-Type"), kind)
                        self.assertEqual(response.headers.get("Content-Encoding"), encoding)
                        self.assertEqual(response.headers.get("Vary"), "Accept-Encoding")
                        self.assertEqual(int(response.headers.get("Content-Length")), len(body))
                    if encoding == "br":
                        self.assertLess(len(body), len(original))
                        body = subprocess.run(["brotli", "--decompress", "--stdout"], input=body,
                                              stdout=subprocess.PIPE, check=True).stdout
                    elif encoding == "gzip":
                        self.assertLess(len(body), len(original))
                        body = gzip.decompress(body)
                    self.assertEqual(body, original)


def kept_caches(browser):
    return browser.driver.execute_async_script(
        "caches.keys().then(names => arguments[0](names.filter("
        "n => n.startsWith('dravomat-')).sort()));")


def service_worker_controls(browser):
    return browser.driver.execute_script("return !!navigator.serviceWorker.controller;")


class Update(unittest.TestCase):
    def test_a_new_build_replaces_the_kept_copy(self):
        # A copy of the page, put together again under another version
        # after the first visit, as a host that gets the next build.
        folder = tempfile.mkdtemp(prefix="dravomat-page-")
        self.addCleanup(shutil.rmtree, folder, True)
        program = tempfile.mkdtemp(prefix="dravomat-program-")
        self.addCleanup(shutil.rmtree, program, True)
        for name in ("dravomat.js", "dravomat.wasm", "qtloader.js"):
            shutil.copyfile(os.path.join(PAGE, name), os.path.join(program, name))
        assemble = [sys.executable, "-B", os.path.join(ROOT, "resources", "web", "assemble.py"),
                    program, folder]
        subprocess.run(assemble + ["1.0.0.0"], check=True, capture_output=True)
        server, b = served_page(self, folder)
        b.open(server.address)
        b.wait_running()
        b.wait_for("the service worker", lambda: service_worker_controls(b), START_LIMIT)
        (first,) = b.wait_for("the kept copy", lambda: kept_caches(b))
        self.assertTrue(first.startswith("dravomat-1.0.0.0-"), first)

        subprocess.run(assemble + ["1.0.0.1"], check=True, capture_output=True)
        b.driver.refresh()
        b.wait_running()
        # The browser looks for a new service worker when the page is
        # loaded; the new one keeps the new files and removes the old copy.
        (second,) = b.wait_for("the old copy replaced", lambda: (
            lambda names: names if names and names != [first] and len(names) == 1 else None)(
                kept_caches(b)), START_LIMIT)
        self.assertTrue(second.startswith("dravomat-1.0.0.1-"), second)


class Offline(unittest.TestCase):
    def test_starts_and_calculates_without_the_server(self):
        server, b = served_page(self, PAGE)
        b.open(server.address)
        b.wait_running()
        # The service worker has kept the files once it controls the page.
        b.wait_for("the service worker", lambda: service_worker_controls(b), START_LIMIT)
        b.wait_for("the kept files", lambda: kept_caches(b))
        server.stop()
        # Started from the kept copy: no progress bar, not for a moment.
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                 {"source": PROGRESS_PROBE})
        b.driver.refresh()
        b.wait_running()
        seen = b.driver.execute_script("return window.__progressSeen;")
        self.assertTrue(seen, "the page was not observed")
        self.assertFalse([s for s in seen if s["shown"]], seen)
        self.assertEqual(b.driver.find_elements("id", "progress"), [])
        b.keys("350", Keys.TAB, "28,5", Keys.TAB, "1,45", Keys.TAB, Keys.SPACE)
        b.keys(Keys.TAB, Keys.TAB)
        self.assertEqual(b.copied(lambda: b.chord(Keys.CONTROL, Keys.INSERT)), "8,14")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip())
    PAGE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

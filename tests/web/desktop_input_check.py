"""Keyboard and mouse of a desktop browser on the browser program, in headless
Chromium (the set-up of web_check.py): the keys reach the main window after
any owned window or box was closed, by its close box, Esc or a button; the
owned windows stay in front of the main window through any number of clicks;
Alt pressed and released alone enters the menu bar; the fields' context menu
is German.

Usage: desktop_input_check.py PAGE_FOLDER [TEST...]

Where a window lies is read from the page's pixels: the active window's
caption is drawn in a colour of its own, taken from the main window's
caption at the start.
"""

import os
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import web_check
from web_check import BOX, HELP, INFO, MAIN, Browser, Server, click_at, dark_at

# The main window's frame lies at the page's top-left corner; its caption's
# right part holds no text.
MAIN_CAPTION = (540, 12)
# Edit1, below the caption, the menu bar and the group box's top, where no
# owned window covers it (they lie one caption and menu bar further right).
EDIT1 = (35, 108)
BELOW_MAIN_CAPTION = 30

# The page's pixels, read in the page itself from a screenshot of the
# canvas: the bounding box of the pixels of one colour, or one pixel's
# colour, as [r, g, b].
PIXELS = """
const [data, mode, colour] = arguments, done = arguments[arguments.length - 1];
const image = new Image();
image.onload = () => {
    const canvas = document.createElement('canvas');
    canvas.width = image.width; canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    if (mode === 'pixel') { done([pixels[0], pixels[1], pixels[2]]); return; }
    let box = null;
    for (let y = 0; y < image.height; ++y) for (let x = 0; x < image.width; ++x) {
        const i = 4 * (y * image.width + x);
        if (pixels[i] !== colour[0] || pixels[i + 1] !== colour[1] || pixels[i + 2] !== colour[2])
            continue;
        if (box === null) box = [x, y, x, y];
        box = [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)];
    }
    done(box);
};
image.onerror = () => done('not decoded');
image.src = 'data:image/png;base64,' + data;
"""


def shot(browser, x, y, width, height):
    return browser.driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png",
        "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})["data"]


def pixel(browser, x, y):
    return browser.driver.execute_async_script(PIXELS, shot(browser, x, y, 1, 1), "pixel", None)


def colour_box(browser, colour):
    """Where the page shows `colour` below the main window's caption, as
    [left, top, right, bottom]. (Qt draws the main window's caption active
    while a window it owns is active.)"""
    found = browser.driver.execute_async_script(
        PIXELS, shot(browser, 0, BELOW_MAIN_CAPTION, 1100, 770), "box", colour)
    if not isinstance(found, list):
        return None
    left, top, right, bottom = found
    return [left, top + BELOW_MAIN_CAPTION, right, bottom + BELOW_MAIN_CAPTION]


class DesktopInput(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(web_check.PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.browser = Browser("de-DE")
        self.addCleanup(self.browser.quit)
        self.browser.open(self.server.address)
        self.browser.wait_running()
        self.active_caption = pixel(self.browser, *MAIN_CAPTION)

    # --- helpers ----------------------------------------------------------

    def show(self, key, caption):
        b = self.browser
        b.chord(Keys.ALT, "d")
        b.keys(key)
        b.wait_active(caption)

    def close_box_of_active_window(self):
        """Clicks the close box at the right end of the active window's
        caption (its caption colour's extent)."""
        b = self.browser
        box = b.wait_for("the active window's caption on the page",
                         lambda: colour_box(b, self.active_caption))
        left, top, right, bottom = box
        self.assertGreater(right - left, 100, f"caption found at {box}")
        click_at(b, right - 8, (top + bottom) // 2)

    def expect_keys_reach_edit1(self, what):
        """Edit1's text is replaced by keys and read back by keys: Tab,
        Shift+Tab and Ctrl+Insert work."""
        b = self.browser
        b.wait_active(MAIN)
        # Wherever the focus was, Edit1 is reached from Berechnen's group.
        click_at(b, *EDIT1)
        b.keys(Keys.END)
        ActionChains(b.driver).key_down(Keys.SHIFT).send_keys(Keys.HOME).key_up(
            Keys.SHIFT).perform()
        b.keys("42", Keys.TAB)
        b.chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(b.copied(lambda: b.chord(Keys.CONTROL, Keys.INSERT)), "42", what)

    # --- keys after closing -----------------------------------------------

    def test_keys_after_the_close_box_of_the_active_window(self):
        for key, caption in (("p", INFO), ("h", HELP)):
            self.show(key, caption)
            self.close_box_of_active_window()
            self.expect_keys_reach_edit1(f"after the close box of {caption}")

    def test_keys_after_the_close_box_with_the_main_window_active(self):
        b = self.browser
        self.show("p", INFO)
        self.close_box_of_active_window()
        b.wait_active(MAIN)
        # The press asks for the info window's activation, which Qt may
        # deliver after the window is hidden; again and again, as it came
        # in some tries only.
        for attempt in range(4):
            self.show("p", INFO)
            # Found while active, pressed while the main window is.
            box = b.wait_for("the info window's caption",
                             lambda: colour_box(b, self.active_caption))
            click_at(b, *MAIN_CAPTION)
            b.wait_active(MAIN)
            click_at(b, box[2] - 8, (box[1] + box[3]) // 2)
            b.wait_for("the info window closed", lambda: dark_at(b, 300, 150) is False)
            self.expect_keys_reach_edit1(f"after the close box, round {attempt + 1}")

    def test_keys_after_esc_closes_an_owned_window(self):
        b = self.browser
        for key, caption in (("p", INFO), ("h", HELP)):
            self.show(key, caption)
            b.keys(Keys.ESCAPE)
            self.expect_keys_reach_edit1(f"after Esc closed {caption}")

    def test_keys_after_a_box_is_closed(self):
        b = self.browser
        # The validation dialog from "Berechnen" (with Edit1's 0), closed
        # by Esc, by its button (Enter) and by its close box.
        for close in ("Esc", "button", "close box"):
            click_at(b, *EDIT1)
            b.keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.SPACE)
            b.wait_active(BOX)
            if close == "Esc":
                b.keys(Keys.ESCAPE)
            elif close == "button":
                b.keys(Keys.ENTER)
            else:
                self.close_box_of_active_window()
            b.wait_active(MAIN)
            # The focus is back on "Berechnen".
            b.keys(Keys.SPACE)
            b.wait_active(BOX)
            b.keys(Keys.ESCAPE)
            self.expect_keys_reach_edit1(f"after the box closed by {close}")
            # Edit1 back to 0, so that the next round meets the dialog.
            b.keys(Keys.END)
            ActionChains(b.driver).key_down(Keys.SHIFT).send_keys(Keys.HOME).key_up(
                Keys.SHIFT).perform()
            b.keys("0")

    # --- owned windows in front -------------------------------------------

    def test_owned_windows_stay_in_front_through_clicks(self):
        b = self.browser
        self.assertFalse(dark_at(b, 300, 150))
        self.show("p", INFO)
        # The banner's dark blue shows where the main window's fields are,
        # after each of several clicks into the main window once it is
        # active: on its caption, its field and its group box.
        for x, y in (MAIN_CAPTION, MAIN_CAPTION, EDIT1, EDIT1, (20, 200), MAIN_CAPTION):
            click_at(b, x, y)
            b.wait_active(MAIN)
            # Drawn once the press is handled: the field's caret or the
            # caption's colour show it; the banner is checked after it.
            b.wait_for("the info window in front", lambda: dark_at(b, 300, 150))
            self.assertTrue(dark_at(b, 300, 150), f"after a click at {x}, {y}")

    # --- the menu bar by Alt alone ------------------------------------------

    def test_alt_alone_enters_the_menu_bar(self):
        b = self.browser
        ActionChains(b.driver).key_down(Keys.ALT).key_up(Keys.ALT).perform()
        b.keys(Keys.DOWN)
        b.keys("p")
        b.wait_active(INFO)
        b.keys(Keys.ESCAPE)
        b.wait_active(MAIN)
        # Alt twice enters the bar and leaves it: the keys go to the field.
        ActionChains(b.driver).key_down(Keys.ALT).key_up(Keys.ALT).perform()
        ActionChains(b.driver).key_down(Keys.ALT).key_up(Keys.ALT).perform()
        self.expect_keys_reach_edit1("after Alt twice")

    # --- the fields' context menu -----------------------------------------

    def test_context_menu_is_german(self):
        b = self.browser
        b.keys("123", Keys.END)
        ActionChains(b.driver).key_down(Keys.SHIFT).send_keys(Keys.HOME).key_up(
            Keys.SHIFT).perform()
        below = (EDIT1[0] + 40, EDIT1[1] + 30)
        plain = pixel(b, *below)
        canvas = b.driver.find_element("id", "screen")
        width, height = b.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.width, r.height];", canvas)
        ActionChains(b.driver).move_to_element_with_offset(
            canvas, int(EDIT1[0] - width / 2), int(EDIT1[1] - height / 2)).context_click().perform()
        b.wait_for("the context menu", lambda: pixel(b, *below) != plain)
        # K chooses "&Kopieren"; in English ("&Copy") it chooses nothing.
        self.assertEqual(b.copied(lambda: b.keys("k")), "123")
        b.wait_for("the context menu closed", lambda: pixel(b, *below) == plain)

if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip())
    web_check.PAGE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

"""The browser program on a phone: headless Chromium's emulation of one (412 x
915 CSS pixels, device pixel ratio 2.625, a touch screen), with an Android
and with an iPhone user agent, for which Qt's browser platform takes paths
of its own.

Usage: phone_check.py PAGE_FOLDER [TEST...]

Touches come through the DevTools protocol (Input.dispatchTouchEvent), an
on-screen keyboard's text as such a keyboard hands it to the page: each
commit one Input.insertText, a composition Input.imeSetComposition before its
commit, Backspace and Enter as the key events a keyboard sends for them. A
hardware keyboard's keys are chromedriver's real key events. Results are
read back as in web_check.py: a field entered with Tab and copied with
Ctrl+Insert. Positions are the page's CSS pixels, where the main window's
frame lies at the top-left corner. Every wait is for a state, with a limit.
"""

import os
import sys
import unittest

from selenium.webdriver.common.keys import Keys

import web_check
from web_check import ANDROID, BOX, HELP, INFO, IPHONE, MAIN, pixel_at

# The main window's frame: 589 x 252, its client area 4 pixels in from the
# left and 44 down (caption and menu bar). Fields and buttons at their
# place in the form, in the group at 8, 8.
MAIN_FRAME = (589, 252)
CLIENT = (4, 44)
FIELD_END_X = CLIENT[0] + 8 + 16 + 121 - 4  # right end of Edit1 to Edit3
EDIT_Y = [CLIENT[1] + 8 + y + 11 for y in (42, 95, 148)]
BERECHNEN = (CLIENT[0] + 8 + 176 + 44, CLIENT[1] + 8 + 32 + 28)
MAIN_CLOSE = (MAIN_FRAME[0] - 14, 12)
MAIN_CAPTION = (300, 10)
DATEI = (20, 33)
MENU_ITEM_Y = {INFO: 52, HELP: 71}
# The owned windows' frames, and where they are first shown: the first one
# step (the main window's caption and menu bar) right and down, but the info
# window, wider than the main window's page, pulled back to its left edge;
# the second two steps.
INFO_FRAME = (707, 466)
HELP_FRAME = (349, 415)
STEP = 44
FIRST_SHOWN = {INFO: (0, STEP), HELP: (2 * STEP, 2 * STEP)}


# --- touches and an on-screen keyboard ---------------------------------------

def touch(b, kind, x=None, y=None):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
    b.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap(b, x, y):
    touch(b, "touchStart", x, y)
    touch(b, "touchEnd")


def drag(b, start, end, steps=6):
    (x0, y0), (x1, y1) = start, end
    touch(b, "touchStart", x0, y0)
    for i in range(1, steps + 1):
        touch(b, "touchMove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
    touch(b, "touchEnd")


def commit(b, text):
    """An on-screen keyboard commits `text` at once."""
    b.driver.execute_cdp_cmd("Input.insertText", {"text": text})


def compose(b, text):
    """An on-screen keyboard's composition, so far `text`."""
    b.driver.execute_cdp_cmd("Input.imeSetComposition", {
        "text": text, "selectionStart": len(text), "selectionEnd": len(text)})


def screen_key(b, key, code):
    """A key that an on-screen keyboard sends as a key event (Backspace,
    Enter)."""
    for kind in ("rawKeyDown", "keyUp"):
        b.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": kind, "key": key, "code": key, "windowsVirtualKeyCode": code,
            "nativeVirtualKeyCode": code})


def tap_field_end(b, index):
    """Taps Edit1, Edit2 or Edit3 at its right end, after its text."""
    tap(b, FIELD_END_X, EDIT_Y[index])


def empty_field_by_touch(b, index):
    """Taps Edit1, Edit2 or Edit3 after its 0 and deletes that with the
    on-screen keyboard's Backspace."""
    tap_field_end(b, index)
    screen_key(b, "Backspace", 8)


def focused_field_text(b):
    """The focused field's whole text: left with Tab, entered again with
    Shift+Tab (which selects it) and copied with Ctrl+Insert."""
    b.keys(Keys.TAB)
    b.chord(Keys.SHIFT, Keys.TAB)
    return b.copied(lambda: b.chord(Keys.CONTROL, Keys.INSERT))


def results_after_berechnen(b):
    """Edit4 to Edit6, while "Berechnen" has the focus."""
    b.keys(Keys.TAB, Keys.TAB)
    texts = [b.copied(lambda: b.chord(Keys.CONTROL, Keys.INSERT))]
    for _ in range(2):
        b.keys(Keys.TAB)
        texts.append(b.copied(lambda: b.chord(Keys.CONTROL, Keys.INSERT)))
    return texts


def active_element(b):
    """What the browser's focused element is and what keyboard it asks for."""
    return b.driver.execute_script(
        "const e = document.activeElement;"
        "return {tag: e.tagName, inCanvas: !!e.closest('canvas'),"
        " inputmode: e.getAttribute('inputmode')};")


def turn(b, landscape):
    """Turns the emulated phone, and waits until the page has taken its new
    shape."""
    width, height = (915, 412) if landscape else (412, 915)
    b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 2.625, "mobile": True,
        "screenOrientation": {"type": "landscapePrimary" if landscape else "portraitPrimary",
                              "angle": 90 if landscape else 0}})
    b.wait_for("the page turned", lambda: b.driver.execute_script(
        "return (innerWidth > innerHeight) === arguments[0];", landscape))


def page_size(b):
    return tuple(b.driver.execute_script("return [innerWidth, innerHeight];"))


def shows_whole_and_largest(page, frame):
    """Whether a frame fits on the page, and fills its width or its height."""
    return (frame[0] <= page[0] and frame[1] <= page[1] and
            (page[0] - frame[0] <= 2 or page[1] - frame[1] <= 2))


class PhoneTest:
    """The checks for every phone, on web_check's German browser."""

    def test_worked_example_typed_on_the_screen_keyboard(self):
        b = self.browser
        for index, number in enumerate(("350", "28,5", "1,45")):
            tap_field_end(b, index)
            # The field asks the phone for its number pad, on an element
            # that takes text (not inside the canvas).
            self.assertEqual(active_element(b),
                             {"tag": "INPUT", "inCanvas": False, "inputmode": "decimal"})
            # Backspace deletes the field's 0; the number comes in one commit.
            screen_key(b, "Backspace", 8)
            commit(b, number)
        tap(b, *BERECHNEN)
        # "Berechnen" takes no text: the phone is asked for no keyboard (the
        # browser's focus is on the canvas, or on the button's element that
        # screen readers read).
        active = active_element(b)
        self.assertTrue(active["inputmode"] == "none" or active["tag"] == "BUTTON", active)
        self.assertEqual(results_after_berechnen(b), ["8,14", "11,8", "41,32"])

    def test_composition_and_the_key_filter(self):
        b = self.browser
        # A hardware keyboard's first keys after start, into Edit1 with its 0
        # selected: each arrives once.
        b.keys("12")
        self.assertEqual(focused_field_text(b), "12")
        # A composition as Android keyboards make it: "4", then "45", then
        # the commit of "45".
        empty_field_by_touch(b, 1)
        compose(b, "4")
        compose(b, "45")
        commit(b, "45")
        self.assertEqual(focused_field_text(b), "45")
        # Letters, points and a second comma are dropped, whether committed
        # with digits, alone or after a composition; Enter types nothing.
        empty_field_by_touch(b, 2)
        commit(b, "1a.,5,x")
        commit(b, ",")
        compose(b, "b")
        commit(b, "b")
        screen_key(b, "Enter", 13)
        commit(b, "2")
        self.assertEqual(focused_field_text(b), "1,52")


    def open_by_touch(self, caption):
        b = self.browser
        tap(b, *DATEI)
        tap(b, DATEI[0] + 20, MENU_ITEM_Y[caption])
        b.wait_active(caption)

    def test_main_window_drawn_on_the_fitted_page(self):
        """Once the page is laid out for the main window, the window is drawn
        again on it: the top edge of the group "Berechnung" (right of its
        title) is one straight grey line. The picture drawn before the page
        changed its size shows it sheared into dotted slopes."""
        b = self.browser
        b.wait_for("the page fitted to the main window",
                   lambda: shows_whole_and_largest(page_size(b), MAIN_FRAME))
        left, top = CLIENT[0] + 8 + 100, CLIENT[1] + 8

        def straight_edge():
            for row in web_check.screenshot(b, left, top, 150, 14):
                if len(set(row)) == 1 and max(row[0]) < 220 and max(row[0]) - min(row[0]) < 12:
                    return True
            return False

        b.wait_for("the group's top edge drawn straight", straight_edge)

    def test_windows_by_touch(self):
        b = self.browser
        for caption, frame in ((INFO, INFO_FRAME), (HELP, HELP_FRAME)):
            with self.subTest(caption):
                self.open_by_touch(caption)
                # Shown whole, below the main window's menu bar: the page is
                # laid out for the larger of the two windows.
                left, top = FIRST_SHOWN[caption]
                larger = (max(frame[0], MAIN_FRAME[0]), max(frame[1], MAIN_FRAME[1]))
                b.wait_for("the page fitted to both windows",
                           lambda: shows_whole_and_largest(page_size(b), larger))
                self.assertLessEqual(left + frame[0], page_size(b)[0])
                self.assertLessEqual(top + frame[1], page_size(b)[1])
                caption_at = (left + frame[0] // 2, top + 10)
                colour = pixel_at(b, *caption_at)
                # A tap on the main window activates it, one on the owned
                # window again that.
                tap(b, *MAIN_CAPTION)
                b.wait_active(MAIN)
                tap(b, left + frame[0] // 2, top + frame[1] // 2)
                b.wait_active(caption)
                # A drag on its caption moves it.
                moved_to = (caption_at[0], caption_at[1] + 120)
                drag(b, caption_at, moved_to)
                b.wait_for("the caption moved",
                           lambda: pixel_at(b, *moved_to) == colour and
                           pixel_at(b, *caption_at) != colour)
                # A tap on its close box closes it.
                tap(b, left + frame[0] - 14, moved_to[1])
                b.wait_active(MAIN)
                b.wait_for("the window gone", lambda: pixel_at(b, *moved_to) != colour)
                # The page is the main window's alone again.
                b.wait_for("the page fitted to the main window",
                           lambda: shows_whole_and_largest(page_size(b), MAIN_FRAME))

    def test_turning_the_phone(self):
        b = self.browser
        # Upright, the main window is shown as wide as the screen.
        b.wait_for("the page fitted to the main window",
                   lambda: shows_whole_and_largest(page_size(b), MAIN_FRAME))
        self.open_by_touch(INFO)
        # Turned, the info window is whole on the screen: its close box
        # closes it; the main window is shown whole and as large as it can be.
        turn(b, landscape=True)
        b.wait_for("the page fitted to the info window",
                   lambda: shows_whole_and_largest(page_size(b), INFO_FRAME))
        tap(b, INFO_FRAME[0] - 14, 12)
        b.wait_active(MAIN)
        b.wait_for("the page fitted to the main window",
                   lambda: shows_whole_and_largest(page_size(b), MAIN_FRAME))
        # Every control is within reach: "Berechnen" shows its box, whose
        # button closes it; the main window's close box ends the program.
        tap(b, *BERECHNEN)
        b.wait_active(BOX)
        b.keys(Keys.ENTER)
        b.wait_active(MAIN)
        turn(b, landscape=False)
        b.wait_for("the page fitted to the main window",
                   lambda: shows_whole_and_largest(page_size(b), MAIN_FRAME))
        tap(b, *MAIN_CLOSE)
        b.wait_for("the end", lambda: b.root("state") == "ended")


class AndroidPhone(PhoneTest, web_check.BrowserTest):
    phone = ANDROID


class IPhone(PhoneTest, web_check.BrowserTest):
    phone = IPHONE


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip())
    web_check.PAGE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

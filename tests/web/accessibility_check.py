"""What a screen reader finds of the browser program: Chromium's own
accessibility tree of the page (the DevTools protocol's
Accessibility.getFullAXTree), in headless Chromium on the page folder served
by scripts/serve-web, compared with the names that the desktop's AT-SPI
check expects too (tests/accessible_names.json).

Usage: accessibility_check.py PAGE_FOLDER [TEST...]

Keys are real key events, sent to the element that has the browser's focus,
as a screen reader user types them. A screen reader's default action is the
click Chromium gives the element for it (run here on the element through
the DevTools protocol). Every wait is for a state of the tree, with a limit.
"""

import json
import os
import re
import sys
import unittest

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_check  # noqa: E402  (the server, the browser and the page's states)
from web_check import BOX, HELP, INFO, MAIN, VALIDATION  # noqa: E402

NAMES = json.load(open(os.path.join(web_check.ROOT, "tests", "accessible_names.json"),
                       encoding="utf-8"))
PAGE = None

# Chromium's roles for the kinds of tests/accessible_names.json.
KINDS = {"dialog": "window", "alertdialog": "box", "menubar": "menubar",
         "menuitem": "menuitem", "group": "group", "StaticText": "text",
         "textbox": "field", "button": "button"}
# Controls whose inside (a field's text, a button's label) is their own.
LEAVES = {"textbox", "button", "StaticText"}
FIELDS = [item["name"] for item in NAMES["main"] if item["kind"] == "field"]


def folded(name):
    """A name as Chromium computes it from an attribute: runs of blanks
    folded into one, none at the ends (a label's text keeps its blanks)."""
    return re.sub(r"\s+", " ", name).strip()


class Node:
    def __init__(self, raw, children):
        self.role = raw.get("role", {}).get("value", "")
        self.name = raw.get("name", {}).get("value", "")
        self.value = raw.get("value", {}).get("value", "")
        self.description = raw.get("description", {}).get("value", "")
        self.properties = {p["name"]: p["value"].get("value")
                           for p in raw.get("properties", [])}
        self.backend = raw.get("backendDOMNodeId")
        self.children = children

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def items(self):
        """(kind, name) of this node and everything in it, in order."""
        found = [(KINDS[self.role], folded(self.name))] if self.role in KINDS else []
        if self.role not in LEAVES:
            for child in self.children:
                found += child.items()
        return found

    def find(self, role, name=None):
        for node in self.walk():
            if node.role == role and (name is None or folded(node.name) == folded(name)):
                return node
        return None

    def __repr__(self):
        return f"{self.role} {self.name!r}"


def tree(browser):
    """The page's accessibility tree, ignored nodes left out (their children
    take their place)."""
    raw = browser.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    by_id = {node["nodeId"]: node for node in raw}

    def build(node_id):
        node = by_id[node_id]
        children = []
        for child in node.get("childIds", []):
            if child in by_id:
                children += build(child)
        if node.get("ignored"):
            return children
        return [Node(node, children)]

    roots = [n["nodeId"] for n in raw if "parentId" not in n]
    return Node({"role": {"value": "page"}}, [n for r in roots for n in build(r)])


def expected(window):
    return [(item["kind"], folded(item["name"])) for item in NAMES[window]]


class Screenreader:
    """The tree as a screen reader gets it, waited for."""

    def __init__(self, browser):
        self.browser = browser
        browser.driver.execute_cdp_cmd("Accessibility.enable", {})
        browser.driver.execute_cdp_cmd("DOM.getDocument", {"depth": 0})

    def wait(self, what, seen):
        """Waits until `seen(tree)` gives something other than None or False."""
        last = []

        def check():
            last[:] = [tree(self.browser)]
            return seen(last[0])
        try:
            return self.browser.wait_for(what, check)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; the tree: {last[0].items() if last else None}")

    def window(self, caption):
        return self.wait(f"the window {caption!r}", lambda t: t.find("dialog", caption))

    def focused(self):
        return [n for n in tree(self.browser).walk() if n.properties.get("focused")]

    def wait_focused(self, role, name):
        return self.wait(f"the focus on {role} {name!r}", lambda t: next(
            (n for n in t.walk() if n.properties.get("focused") and n.role == role
             and folded(n.name) == folded(name)), None))

    def values(self, caption=MAIN):
        window = tree(self.browser).find("dialog", caption)
        return {n.name: n.value for n in window.walk() if n.role == "textbox"}

    def wait_values(self, wanted):
        return self.wait(f"the values {wanted}", lambda t: (lambda w: w is not None and all(
            any(n.role == "textbox" and n.name == name and n.value == value for n in w.walk())
            for name, value in wanted.items()))(t.find("dialog", MAIN)))

    def default_action(self, node):
        """What Chromium does for a screen reader's default action on an
        element of the page: a click on it."""
        driver = self.browser.driver
        target = driver.execute_cdp_cmd("DOM.resolveNode", {"backendNodeId": node.backend})
        driver.execute_cdp_cmd("Runtime.callFunctionOn", {
            "objectId": target["object"]["objectId"],
            "functionDeclaration": "function () { this.click(); }"})


class Accessibility(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = web_check.Server(PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.browser = web_check.Browser("de-DE")
        self.addCleanup(self.browser.quit)
        self.browser.open(self.server.address)
        self.browser.wait_running()
        self.reader = Screenreader(self.browser)
        self.main = self.reader.window(MAIN)

    def test_main_window_as_on_the_desktop(self):
        self.assertEqual(self.main.items(), expected("main"))
        # At start the focus is in the first field, on its 0.
        field = self.reader.wait_focused("textbox", "Gefahrene Kilometer")
        self.assertEqual(field.value, "0")
        self.assertEqual(self.reader.values(), {name: "0" for name in FIELDS})
        # Datei opens a menu; the picture item opens none.
        self.assertEqual(self.main.find("menuitem", "Datei").properties.get("hasPopup"), "menu")
        self.assertIsNone(
            self.main.find("menuitem", "Website von Quindel öffnen").properties.get("hasPopup"))

    def test_focus_follows_tab_and_the_menu(self):
        b, reader = self.browser, self.reader
        b.keys(Keys.TAB)
        reader.wait_focused("textbox", "Kraftstoff in Liter")
        b.keys(Keys.TAB, Keys.TAB)
        reader.wait_focused("button", "Berechnen")
        b.chord(Keys.SHIFT, Keys.TAB)
        reader.wait_focused("textbox", "Preis pro Liter")
        # Alt+D opens "Datei": the menu is open, then closed with Esc, and the
        # focus is back in the field.
        b.chord(Keys.ALT, "d")
        reader.wait("Datei open", lambda t: t.find("menuitem", "Datei") is not None and t.find(
            "menuitem", "Datei").properties.get("expanded") is True)
        b.keys(Keys.ESCAPE, Keys.ESCAPE)
        reader.wait("Datei closed", lambda t: t.find("menuitem", "Datei").properties.get(
            "expanded") is False)
        reader.wait_focused("textbox", "Preis pro Liter")

    def test_worked_example_typed(self):
        b = self.browser
        b.keys("350", Keys.TAB, "28,5", Keys.TAB, "1,45", Keys.TAB, Keys.SPACE)
        self.reader.wait_values({"Verbrauch (L/100 km)": "8,14", "Kosten pro 100 km (€)": "11,8",
                                 "Gesamtkosten der Strecke (€)": "41,32"})
        # The key filter saw the keys: letters typed into a mirrored field go
        # nowhere.
        self.reader.default_action(self.main.find("textbox", "Gefahrene Kilometer"))
        self.reader.wait_focused("textbox", "Gefahrene Kilometer")
        b.keys("x.", Keys.END, "7")
        self.reader.wait_values({"Gefahrene Kilometer": "3507"})

    def test_default_action_on_berechnen(self):
        b, reader = self.browser, self.reader
        # A default action on a field puts the focus there.
        reader.default_action(self.main.find("textbox", "Kraftstoff in Liter"))
        reader.wait_focused("textbox", "Kraftstoff in Liter")
        b.keys("28,5", Keys.TAB, "1,45")
        reader.default_action(self.main.find("textbox", "Gefahrene Kilometer"))
        reader.wait_focused("textbox", "Gefahrene Kilometer")
        b.keys("350")
        reader.wait_values({"Gefahrene Kilometer": "350"})
        reader.default_action(self.main.find("button", "Berechnen"))
        reader.wait_values({"Verbrauch (L/100 km)": "8,14", "Kosten pro 100 km (€)": "11,8",
                            "Gesamtkosten der Strecke (€)": "41,32"})

    def box(self):
        """The box that has opened: an alert dialog with its message and
        its button, which has the focus."""
        box = self.reader.wait("an alert dialog", lambda t: t.find("alertdialog", BOX))
        self.assertEqual([kind for kind, _ in box.items()].count("button"), 1)
        self.reader.wait_focused("button", "OK")
        return box

    def test_validation_box_announced(self):
        b, reader = self.browser, self.reader
        reader.default_action(self.main.find("button", "Berechnen"))
        box = self.box()
        self.assertEqual(box.description, VALIDATION)
        self.assertIn(("text", folded(VALIDATION)), box.items())
        # Nothing stale: the box goes from the tree with the box, and the
        # focus is back where it was (an action presses a button without
        # focusing it, as on the desktop).
        b.keys(Keys.ESCAPE)
        reader.wait("the box gone", lambda t: t.find("alertdialog") is None)
        reader.wait_focused("textbox", "Gefahrene Kilometer")

    def test_error_box_announced(self):
        b, reader = self.browser, self.reader
        b.set_clipboard("abc")
        b.chord(Keys.CONTROL, "v")
        reader.wait_values({"Gefahrene Kilometer": "abc"})
        b.keys(Keys.TAB, "1", Keys.TAB, Keys.TAB, Keys.SPACE)
        box = self.box()
        # The field's text stands isolated from the sentence around it, as
        # on the desktop.
        self.assertEqual(box.description, "'\u2068abc\u2069' ist kein gültiger Gleitkommawert.")
        b.keys(Keys.ENTER)
        reader.wait("the box gone", lambda t: t.find("alertdialog") is None)

    def test_info_and_help_by_their_menu_items(self):
        reader = self.reader
        reader.default_action(self.main.find("menuitem", "Programm Info"))
        info = reader.window(INFO)
        self.browser.wait_active(INFO)
        items = info.items()
        for item in expected("info"):
            self.assertIn(item, items)
        self.assertIn(("text", "Version 1.0 für Webbrowser"), items)
        self.assertTrue(any(kind == "text" and name.startswith("Quindel Software & Service")
                            for kind, name in items), items)
        reader.wait_focused("dialog", INFO)
        self.browser.keys(Keys.ESCAPE)
        reader.wait("the info window gone", lambda t: t.find("dialog", INFO) is None)
        reader.wait_focused("textbox", "Gefahrene Kilometer")

        reader.default_action(self.main.find("menuitem", "Hilfe"))
        self.assertEqual(reader.window(HELP).items(), expected("help"))
        self.browser.keys(Keys.ESCAPE)
        reader.wait("the help window gone", lambda t: t.find("dialog", HELP) is None)

    def test_mirror_lies_under_its_controls_and_draws_nothing(self):
        b = self.browser
        # A tap where the mirrored "Berechnen" lies reaches the canvas and
        # presses the button drawn there.
        x, y, top = b.driver.execute_script(
            "const e = document.querySelector('#accessible button[aria-label=Berechnen]');"
            "const r = e.getBoundingClientRect(); const x = r.x + r.width / 2,"
            " y = r.y + r.height / 2; return [x, y, document.elementFromPoint(x, y).id];")
        self.assertEqual(top, "screen")
        web_check.click_at(b, x, y)
        self.box()
        b.keys(Keys.ESCAPE)
        self.reader.wait("the box gone", lambda t: t.find("alertdialog") is None)
        # The page looks the same without the mirror.
        shot = {"format": "png"}
        with_mirror = b.driver.execute_cdp_cmd("Page.captureScreenshot", shot)["data"]
        b.driver.execute_script("document.getElementById('accessible').hidden = true;")
        without = b.driver.execute_cdp_cmd("Page.captureScreenshot", shot)["data"]
        self.assertEqual(with_mirror, without)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip())
    PAGE = os.path.abspath(sys.argv.pop(1))
    web_check.PAGE = PAGE
    unittest.main(verbosity=2)

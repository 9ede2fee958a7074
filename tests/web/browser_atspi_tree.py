"""The browser program as a screen reader on Linux reads it: Chromium's page
over AT-SPI (Chromium started with --force-renderer-accessibility), side by
side with the desktop program's main window, both read with the same pyatspi
tooling as the desktop's check (tests/xvfb/atspi_tree.py) and compared with
tests/accessible_names.json. Then the worked example, typed with real keys
into the field that the screen reader focused, and "Berechnen" pressed
through its accessible action.

Usage: browser_atspi_tree.py DESKTOP-APPLICATION-NAME (run by
browser_atspi_check.sh, with the system's python3, which has pyatspi).
"""

import os
import re
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xvfb"))
from atspi_tree import KINDS, MAIN, WINDOW, fail, find_window, text_of, wait_for, walk  # noqa: E402

# Chromium's AT-SPI roles for the page's elements: a menu (the drop-down's
# list) is no item of the table, a label's text is a static text.
BROWSER_KINDS = {pyatspi.ROLE_DIALOG: "window", pyatspi.ROLE_ALERT: "box",
                 pyatspi.ROLE_MENU_BAR: "menubar", pyatspi.ROLE_MENU_ITEM: "menuitem",
                 pyatspi.ROLE_PANEL: "group", pyatspi.ROLE_STATIC: "text",
                 pyatspi.ROLE_ENTRY: "field", pyatspi.ROLE_PUSH_BUTTON: "button"}
LEAVES = (pyatspi.ROLE_ENTRY, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_STATIC)


def folded(name):
    """A name as Chromium computes it from an attribute: runs of blanks
    folded into one, none at the ends."""
    return re.sub(r"\s+", " ", name).strip()


def browser_items(node):
    role = node.getRole()
    found = [(BROWSER_KINDS[role], node.name)] if role in BROWSER_KINDS else []
    if role not in LEAVES:
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                found += browser_items(child)
    return found


def page_window(caption):
    desktop = pyatspi.Registry.getDesktop(0)

    def seen():
        for app in desktop:
            if app is None or app.name != "Chromium":
                continue
            for node in walk(app):
                if node.getRole() == pyatspi.ROLE_DIALOG and folded(node.name) == folded(caption):
                    return True, node
        return False, [app.name for app in desktop if app is not None]

    return wait_for(f"no dialog '{caption}' in Chromium's page", seen)


def side_by_side(desktop, browser):
    width = max(len(f"{k} {n!r}") for k, n in desktop) + 2
    rows = max(len(desktop), len(browser))
    for i in range(rows):
        left = "%s %r" % desktop[i] if i < len(desktop) else ""
        right = "%s %r" % browser[i] if i < len(browser) else ""
        mark = " " if i < len(desktop) and i < len(browser) and (
            desktop[i][0], folded(desktop[i][1])) == (browser[i][0], folded(browser[i][1])) else "≠"
        print(f"  {left:<{width}}{mark} {right}")


def keys(*names):
    """Real key events to Chromium's window, activated first (the desktop
    program's window lies beside it)."""
    subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "chromium",
                    "windowactivate", "--sync", "key", "--delay", "50", *names], check=True)


def main():
    desktop_window = find_window(sys.argv[1])
    desktop = [(KINDS[n.getRole()], n.name) for n in walk(desktop_window)
               if n.getRole() in KINDS]
    page = page_window(WINDOW)
    browser = browser_items(page)
    print("desktop (AT-SPI of the program) | browser (AT-SPI of Chromium's page)")
    side_by_side(desktop, browser)
    expected = [(item["kind"], folded(item["name"])) for item in MAIN]
    if [(k, folded(n)) for k, n in browser] != expected:
        fail("the page's main window differs from tests/accessible_names.json")
    print(f"ok: the page's {len(browser)} objects by role and name, in order, as on the desktop")

    nodes = list(walk(page))
    fields = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_ENTRY}
    # The screen reader puts the focus into the first field; the keys typed
    # there reach the program.
    if not fields["Gefahrene Kilometer"].queryComponent().grabFocus():
        fail("the first field took no focus")
    wait_for("the first field focused", lambda: (
        fields["Gefahrene Kilometer"].getState().contains(pyatspi.STATE_FOCUSED), None))
    keys("ctrl+a", "3", "5", "0", "Tab", "2", "8", "comma", "5", "Tab", "1", "comma", "4", "5")
    wait_for("the typed price", lambda: (text_of(fields["Preis pro Liter"]) == "1,45",
                                         {n: text_of(f) for n, f in fields.items()}))
    button = next(n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                  and n.name == "Berechnen")
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    print(f"'Berechnen' offers {names}")
    if not action.doAction(0):
        fail(f"the action '{names[0]}' on 'Berechnen' was refused")
    expected = {"Verbrauch (L/100 km)": "8,14", "Kosten pro 100 km (€)": "11,8",
                "Gesamtkosten der Strecke (€)": "41,32"}
    wait_for(f"the results are not {expected}",
             lambda: (all(text_of(fields[n]) == v for n, v in expected.items()),
                      ({n: text_of(f) for n, f in fields.items()},
                       [[y.name for y in walk(x)] for x in walk(page_window(WINDOW).parent)
                       if x.getRole() == pyatspi.ROLE_ALERT])))
    print(f"ok: typed into the page's fields, '{action.getName(0)}' on 'Berechnen': "
          + ", ".join(expected.values()))


if __name__ == "__main__":
    main()

"""Reads the running main window through AT-SPI, as a screen reader does:
everything in it by role and name, in order, as tests/accessible_names.json
has it (which the browser's check compares with as well), the fields each
tied to its caption label; then fills in the fields through the accessible
text interface, presses "Berechnen" through its accessible action and reads
the results back.

Usage: atspi_tree.py APPLICATION-NAME (run with the system's python3, which
has pyatspi).
"""

import json
import sys
import os
import time

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "..", "accessible_names.json"), encoding="utf-8") as names:
    MAIN = json.load(names)["main"]
WINDOW = MAIN[0]["name"]
FIELDS = {item["name"]: item["label"] for item in MAIN if item["kind"] == "field"}
TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
# AT-SPI's roles for the kinds of accessible_names.json (a menu item that
# opens a menu is a menu).
KINDS = {pyatspi.ROLE_FRAME: "window", pyatspi.ROLE_ALERT: "box",
         pyatspi.ROLE_MENU_BAR: "menubar", pyatspi.ROLE_MENU_ITEM: "menuitem",
         pyatspi.ROLE_MENU: "menuitem", pyatspi.ROLE_PANEL: "group",
         pyatspi.ROLE_LABEL: "text", pyatspi.ROLE_TEXT: "field", pyatspi.ROLE_ENTRY: "field",
         pyatspi.ROLE_PUSH_BUTTON: "button"}


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


# As x_session.sh's wait_for: polls `seen` (which returns (done, what it saw))
# for up to WAIT_SECONDS (default 30) and fails saying what it saw last.
def wait_for(what, seen):
    deadline = time.monotonic() + float(os.environ.get("WAIT_SECONDS", "30"))
    while True:
        done, saw = seen()
        if done:
            return saw
        if time.monotonic() >= deadline:
            fail(f"{what} (last seen: {saw})")
        time.sleep(0.1)


def find_window(application_name):
    desktop = pyatspi.Registry.getDesktop(0)

    def window():
        apps = [app for app in desktop if app is not None]
        for app in apps:
            if app.name == application_name:
                for window in app:
                    if window is not None and window.name == WINDOW:
                        return True, window
        return False, "applications " + str([app.name for app in apps])

    return wait_for(f"no accessible window '{WINDOW}' of an application '{application_name}'",
                    window)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def targets(node, relation_type):
    found = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == relation_type:
            found += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return found


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    window = find_window(sys.argv[1])
    nodes = list(walk(window))
    items = [(KINDS[n.getRole()], n.name) for n in nodes if n.getRole() in KINDS]
    expected = [(item["kind"], item["name"]) for item in MAIN]
    if items != expected:
        fail(f"the window holds {items}, not {expected}")
    print(f"ok: {len(items)} objects by role and name, in order")
    fields = {n.name: n for n in nodes if n.getRole() in TEXT_ROLES}
    for name, caption in FIELDS.items():
        field = fields.get(name)
        if field is None:
            fail(f"no text field named '{name}' (found {sorted(fields)})")
        # Besides its caption, a field is labelled by its group box.
        labels = targets(field, pyatspi.RELATION_LABELLED_BY)
        captions = [label for label in labels if label.name == caption]
        if len(captions) != 1:
            fail(f"'{name}' is labelled by {[label.name for label in labels]}, not '{caption}'")
        label = captions[0]
        if label.getRole() != pyatspi.ROLE_LABEL:
            fail(f"the caption '{caption}' has the role {label.getRoleName()}")
        if [t.name for t in targets(label, pyatspi.RELATION_LABEL_FOR)] != [name]:
            fail(f"the caption '{caption}' does not label '{name}'")
        print(f"ok: text field '{name}', labelled by '{caption}'")

    buttons = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}

    # The calculation, done through the accessible interfaces alone.
    for name, value in (("Gefahrene Kilometer", "350"), ("Kraftstoff in Liter", "28,5"),
                        ("Preis pro Liter", "1,45")):
        fields[name].queryEditableText().setTextContents(value)
    action = buttons["Berechnen"].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"'Berechnen' offers the actions {names}, not Press")
    action.doAction(names.index("Press"))
    expected = {"Verbrauch (L/100 km)": "8,14", "Kosten pro 100 km (€)": "11,8",
                "Gesamtkosten der Strecke (€)": "41,32"}
    wait_for(f"the results are not {expected}",
             lambda: (all(text_of(fields[n]) == v for n, v in expected.items()),
                      {n: text_of(fields[n]) for n in expected}))
    for name, value in expected.items():
        print(f"ok: '{name}' reads {value}")


if __name__ == "__main__":
    main()

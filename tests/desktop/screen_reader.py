"""Reads forkdraw's window as a screen reader does, through AT-SPI, and presses its button.

Usage: screen_reader.py NAME DESCRIPTION FIELD-CAPTION... -- BUTTON

Finds the running application called forkdraw on the accessibility bus of the session, then in
its window the drawing area by NAME and DESCRIPTION, a text field named after each caption and
the push button BUTTON, and runs the button's action. Prints one line for each thing it found,
and names what it did not find; exits 0 only when everything was there and the action ran.
"""

import sys
import time

import pyatspi

# Generous, for a sanitized build on a loaded machine; every wait polls.
PATIENCE_SECONDS = 20


def walk(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "forkdraw":
            return app
    return None


def wait_for(find):
    deadline = time.monotonic() + PATIENCE_SECONDS
    while True:
        found = find()
        if found is not None or time.monotonic() > deadline:
            return found
        time.sleep(0.1)


def main(argv):
    separator = argv.index("--")
    name, description = argv[1], argv[2]
    captions, button = argv[3:separator], argv[separator + 1]

    app = wait_for(application)
    if app is None:
        print("no application called forkdraw on the accessibility bus")
        return 1

    def find(predicate):
        return wait_for(lambda: next((a for a in walk(app) if predicate(a)), None))

    missing = []
    area = find(lambda a: a.name == name and a.description == description)
    if area is None:
        missing.append(f"the drawing area named {name!r} described as {description!r}")
    else:
        print(f"drawing area: {area.getRoleName()} {area.name!r}: {area.description!r}")
    for caption in captions:
        field = find(lambda a, c=caption: a.getRole() == pyatspi.ROLE_TEXT and a.name == c)
        if field is None:
            missing.append(f"a text field named {caption!r}")
        else:
            print(f"field: {field.name!r} holds {field.queryText().getText(0, -1)!r}")
    push = find(lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == button)
    if push is None:
        missing.append(f"a push button named {button!r}")
    if missing:
        roles = "; ".join(f"{a.getRoleName()} {a.name!r}" for a in walk(app))
        print("not found: " + ", ".join(missing) + "\nthe window holds: " + roles)
        return 1

    action = push.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    if not names:
        print(f"the button {button!r} offers no action")
        return 1
    index = names.index("Press") if "Press" in names else 0
    if not action.doAction(index):
        print(f"the button's action {names[index]!r} did not run")
        return 1
    print(f"button: {push.name!r}, ran {names[index]!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""One Xvfb display that the unit-test programs of a test run share, instead of each starting its
own (starting a server costs about as much as the test that needs it).

    shareddisplay.py start FILE   starts a server (the program tests' harness's Display, detached),
                                  writes "DISPLAY PID" to FILE and exits, leaving the server running
    shareddisplay.py stop FILE    ends the server FILE names and removes FILE

CTest runs these as the set-up and clean-up of the tests that share the display. A test program
reads FILE (XvfbDisplay) and starts its own server when FILE is missing or its server is gone."""

import os
import signal
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "program"))
import vkharness  # noqa: E402


def stop(path):
    try:
        with open(path) as named:
            fields = named.read().split()
        os.remove(path)
        os.kill(int(fields[1]), signal.SIGTERM)
    except (OSError, IndexError, ValueError):
        pass  # nothing running, or already gone
    return 0


def start(path):
    stop(path)
    try:
        display = vkharness.Display(1024, 768).start(detached=True)
    except vkharness.HarnessError as error:
        print(error, file=sys.stderr)
        return 1
    temporary = path + ".new"
    with open(temporary, "w") as named:
        named.write("%s %d\n" % (display.name, display.process.pid))
    os.replace(temporary, path)
    print("shared display %s (Xvfb %d)" % (display.name, display.process.pid))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(start(sys.argv[2]) if sys.argv[1] == "start" else stop(sys.argv[2]))

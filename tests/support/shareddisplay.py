#!/usr/bin/env python3
"""One Xvfb display that the unit-test programs of a test run share, instead of each starting its
own (starting a server costs about as much as the test that needs it).

    shareddisplay.py start FILE   starts a server in a session of its own, writes "DISPLAY PID"
                                  to FILE and exits, leaving the server running
    shareddisplay.py stop FILE    ends the server FILE names and removes FILE

CTest runs these as the set-up and clean-up of the tests that share the display. A test program
reads FILE (XvfbDisplay) and starts its own server when FILE is missing or its server is gone."""

import os
import signal
import subprocess
import sys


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
    read_end, write_end = os.pipe()
    with open(os.devnull, "r+b") as null:
        # Its own session and no inherited output, so that CTest does not wait for the server.
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset"],
            stdin=null, stdout=null, stderr=null, pass_fds=(write_end,), start_new_session=True)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    number = number.strip().decode()
    if not number.isdigit():
        server.kill()
        print("Xvfb named no display", file=sys.stderr)
        return 1
    temporary = path + ".new"
    with open(temporary, "w") as named:
        named.write(":%s %d\n" % (number, server.pid))
    os.replace(temporary, path)
    print("shared display :%s (Xvfb %d)" % (number, server.pid))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(start(sys.argv[2]) if sys.argv[1] == "start" else stop(sys.argv[2]))

"""The input probe (tests/program/inputprobe) run through the harness: the engine with the
program's own entry-module event handling around a test context that records, frame by frame,
what the input and the pointer router make of real X input. See InputProbe.cpp for the record.

    with Probe(display) as probe:
        probe.write_user_config(WINDOWED)
        probe.start()
        probe.wait_until_running()
        probe.key("a")
        probe.quit()
        frames = probe.frames()
"""

import os
import re
import signal
import struct

import vkharness
from programtest import ProgramTestCase

PROBE_NAME = "inputprobe"

# An 800 x 480 window: window pixels are design units with y turned over.
WINDOWED = "[IxoGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n"


def _small_bmp():
    """A 2 x 2 24-bit BMP: a window icon for builds without the data builder's own."""
    pixels = (b"\x00\x00\xff" * 2 + b"\x00\x00") * 2      # rows padded to 4 bytes
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def _value(text):
    if re.fullmatch(r"-?\d+", text):
        return int(text)
    if re.fullmatch(r"-?\d+\.\d+", text):
        return float(text)
    if re.fullmatch(r"-?\d+\.\d+,-?\d+\.\d+,-?\d+\.\d+", text):
        return tuple(float(part) for part in text.split(","))
    return text


# Fields kept as text: digit strings with leading zeros and lists.
TEXT_FIELDS = ("mouse", "pressed", "released", "down", "t0")


def parse_line(line):
    """A record line as a dict; the first field's key names the line's kind. "down" becomes the
    list of codes held."""
    fields = {}
    for field in line.split():
        key, _, value = field.partition("=")
        fields[key] = value if key in TEXT_FIELDS else (_value(value) if value else None)
    if "down" in fields:
        fields["down"] = [] if fields["down"] in ("-", None) else [int(code) for code in fields["down"].split(",")]
    return fields


class Probe(vkharness.Game):
    """A Game whose program is the input probe, placed in the private program folder beside the
    static configuration so that it starts as the program does."""

    def __init__(self, display, **options):
        super().__init__(display, name="probe", **options)
        vkharness.place_program(vkharness.test_program_path(PROBE_NAME), self.app_folder, PROBE_NAME)
        icon = os.path.join(self.app_folder, vkharness.BUILD_ID + ".icon")
        if not os.path.exists(icon):
            with open(icon, "wb") as out:
                out.write(_small_bmp())
        self.record_path = os.path.join(self.temp, "record.txt")
        self.quit_frame = None
        # The record as read so far: it grows by a frame line every 1/60 s for as long as the
        # probe runs, so each look at it parses only the lines added since the last one.
        self._read_to = 0
        self._lines = []
        self._frames = []
        self.extra_env["VK_PROBE_RECORD"] = self.record_path

    @property
    def program(self):
        return os.path.join(self.app_folder, PROBE_NAME)

    # -- driving ------------------------------------------------------------------------------

    def window_origin(self):
        """The window's top-left corner on the screen, pixels."""
        window = self.window_ids()[0]
        output = self.display.run_x("xdotool", "getwindowgeometry", "--shell", str(window))
        values = dict(line.split("=", 1) for line in output.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def move_to_design(self, x, y, origin=None):
        """Moves the mouse to a design point of the 800 x 480 window (WINDOWED)."""
        left, top = origin or self.window_origin()
        self.mouse_move(left + int(x), top + int(480 - y))

    def mouse_down(self, button=1):
        self.display.run_x("xdotool", "mousedown", str(button))

    def mouse_up(self, button=1):
        self.display.run_x("xdotool", "mouseup", str(button))

    def type_text(self, text, delay_ms=120):
        self.display.run_x("xdotool", "type", "--delay", str(delay_ms), text)

    def lose_focus(self):
        os.kill(self.process.pid, signal.SIGUSR1)

    def gain_focus(self):
        os.kill(self.process.pid, signal.SIGUSR2)

    def settle(self, frames=6):
        """Waits until the probe has recorded a few more frames than now."""
        target = self.frame_number() + frames
        self.wait_for(lambda: self.frame_number() >= target, 30, "%d more frames" % frames)

    def wait_for_code(self, code, down=True, timeout=30):
        """Waits until the probe's latest frame shows the input code down (or up). An X event
        reaches the program asynchronously, so a busy machine may take a few frames."""
        def seen():
            latest = self.latest_frame()
            return latest is not None and ((code in latest["down"]) == down)
        self.wait_for(seen, timeout, "code %d %s" % (code, "down" if down else "up"))

    def quit(self, timeout=30):
        """Ends the probe with Alt+Q. The frames from then on (Alt and Q held) are left out of
        frames() and events()."""
        self.quit_frame = self.frame_number()
        self.key("alt+q")
        return self.wait(timeout)

    # -- the record -----------------------------------------------------------------------------

    def lines(self):
        self._read_on()
        return list(self._lines)

    def _read_on(self):
        try:
            with open(self.record_path, "rb") as record:
                record.seek(self._read_to)
                added = record.read()
        except FileNotFoundError:
            return
        # A line the probe is still writing waits for its newline.
        complete = added.rfind(b"\n") + 1
        self._read_to += complete
        for text in added[:complete].decode("utf-8").split("\n"):
            if text:
                line = parse_line(text)
                self._lines.append(line)
                if "frame" in line and "down" in line:
                    self._frames.append(line)

    def _before_quit(self, line):
        return self.quit_frame is None or line["frame"] <= self.quit_frame

    def frames(self):
        self._read_on()
        return [line for line in self._frames if self._before_quit(line)]

    def events(self, kind=None):
        self._read_on()
        return [line for line in self._lines
                if "event" in line and (kind is None or line["event"] == kind) and self._before_quit(line)]

    def latest_frame(self):
        """The last frame recorded (before the quit), None before the first."""
        self._read_on()
        for line in reversed(self._frames):
            if self._before_quit(line):
                return line
        return None

    def frame_number(self):
        latest = self.latest_frame()
        return latest["frame"] if latest else 0


class InputProbeTestCase(ProgramTestCase):
    """Starts probes on the class's display and checks that each ends cleanly."""

    def start_probe(self, user_config=WINDOWED, env=None):
        probe = Probe(self.display, env=env)
        self.addCleanup(probe.close)
        if user_config is not None:
            probe.write_user_config(user_config)
        probe.start()
        probe.wait_until_running()
        probe.settle()
        return probe

    def quit_cleanly(self, probe):
        self.assertEqual(probe.quit(), 0, probe.stdout())
        self.assertEqual(probe.lines()[-1], {"ended": None})
        self.assertEqual(probe.log_messages()[-1], "~Ixo(): Done. Clean exit.")

"""The menu framework's widgets driven for real: the widget probe (tests/program/widgetprobe) is
the program with one menu screen that holds one of every widget, each bound to a field whose
changes the probe reports. Keys and the mouse come from xdotool on a private X display; the
reports, the log and a screenshot of each state are checked. The screenshots stay in the run's
temporary folder (screenshots/) with VK_KEEP_TEMP=1."""

import os
import re
import time
import unittest

import vkharness
from programtest import ProgramTestCase

PROBE_NAME = "widgetprobe"

# An 800 x 480 window: window pixels are design units with y turned over.
WINDOWED = "[IxoGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n"

ARROW_INSET = 24        # a spin's arrow points stand this many units inside its ends


class WidgetProbe(vkharness.Game):
    """A Game whose program is the widget probe, placed in the private program folder."""

    def __init__(self, display, name):
        super().__init__(display, name=name)
        vkharness.place_program(vkharness.test_program_path(PROBE_NAME), self.app_folder, PROBE_NAME)
        self.record_path = os.path.join(self.temp, "record.txt")
        self.extra_env["VK_PROBE_RECORD"] = self.record_path
        self.seen = 0           # reports already matched by expect()
        self.origin = None

    @property
    def program(self):
        return os.path.join(self.app_folder, PROBE_NAME)

    # -- the record -----------------------------------------------------------------------------

    def record(self):
        try:
            with open(self.record_path, encoding="utf-8") as record:
                return [line for line in record.read().split("\n") if line]
        except FileNotFoundError:
            return []

    def reports(self):
        return [line[len("probe: "):] for line in self.record() if line.startswith("probe: ")]

    def layout(self):
        """{name: (x, y, w, h)} of the widgets, design units."""
        widgets = {}
        for line in self.record():
            match = re.match(r"layout (\w+) x=(\S+) y=(\S+) w=(\S+) h=(\S+)$", line)
            if match:
                widgets[match.group(1)] = tuple(float(value) for value in match.groups()[1:])
        return widgets

    def boxes(self):
        """The button points of every message box opened so far: [(first, second)], each an
        (x, y) pair in design units, (-1, -1) for a missing button."""
        found = []
        for line in self.record():
            match = re.match(r"layout box first=(\S+),(\S+) second=(\S+),(\S+)$", line)
            if match:
                values = [float(value) for value in match.groups()]
                found.append(((values[0], values[1]), (values[2], values[3])))
        return found

    def expect(self, *texts, timeout=30):
        """Waits until the reports after the ones matched so far begin with texts (each a string
        or a compiled pattern), then moves past them. Fails on any other report in between."""
        def matches(report, text):
            return text.search(report) if hasattr(text, "search") else report == text

        def arrived():
            new = self.reports()[self.seen:]
            return len(new) >= len(texts)
        self.wait_for(arrived, timeout, "reports %r after %r" % (texts, self.reports()[:self.seen]))
        new = self.reports()[self.seen:self.seen + len(texts)]
        for report, text in zip(new, texts):
            if not matches(report, text):
                raise AssertionError("report %r, expected %r (all: %r)" % (report, text, self.reports()))
        self.seen += len(texts)
        return new

    def nothing_new(self, seconds=0.5):
        time.sleep(seconds)
        extra = self.reports()[self.seen:]
        if extra:
            raise AssertionError("unexpected reports %r" % extra)

    def wait_for_box(self, count, timeout=30):
        self.wait_for(lambda: len(self.boxes()) >= count, timeout, "message box %d" % count)
        time.sleep(0.3)         # the box's first frames drawn
        return self.boxes()[count - 1]

    # -- driving --------------------------------------------------------------------------------

    def window_origin(self):
        if self.origin is None:
            window = self.window_ids()[0]
            output = self.display.run_x("xdotool", "getwindowgeometry", "--shell", str(window))
            values = dict(line.split("=", 1) for line in output.split() if "=" in line)
            self.origin = (int(values["X"]), int(values["Y"]))
        return self.origin

    def move_to(self, x, y):
        """The mouse to a design point of the 800 x 480 window."""
        left, top = self.window_origin()
        self.mouse_move(left + int(round(x)), top + int(round(480 - y)))
        time.sleep(0.1)

    def click_at(self, x, y):
        """A left click at a design point: moved there, held for a few frames, released."""
        self.move_to(x, y)
        self.display.run_x("xdotool", "mousedown", "1")
        time.sleep(0.1)
        self.display.run_x("xdotool", "mouseup", "1")
        time.sleep(0.15)

    def type_text(self, text, delay_ms=120):
        self.display.run_x("xdotool", "type", "--delay", str(delay_ms), text)


class MenuWidgetsTest(ProgramTestCase):

    def start_probe(self):
        probe = WidgetProbe(self.display, self.id().split(".")[-1])
        self.addCleanup(probe.close)
        probe.write_user_config(WINDOWED)
        probe.start()
        probe.wait_until_running()
        probe.expect("enter", timeout=30)
        time.sleep(0.5)         # the screen's first frames drawn
        return probe

    def shot(self, probe, name):
        image = probe.screenshot(name)
        self.assertTrue(os.path.exists(image.path))
        return image

    @staticmethod
    def changed_pixels(probe, a, b, x, y, half_width, half_height):
        """Pixels that differ between two screenshots in a box around a design point."""
        left, top = probe.window_origin()
        changed = 0
        for py in range(int(480 - y - half_height), int(480 - y + half_height)):
            for px in range(int(x - half_width), int(x + half_width)):
                if a.pixel(left + px, top + py) != b.pixel(left + px, top + py):
                    changed += 1
        return changed

    def assert_logged_as_reported(self, probe):
        """The log (written at exit) holds the reports, in order, as "probe: ..." lines."""
        logged = [message[len("probe: "):] for message in probe.log_messages() if message.startswith("probe: ")]
        self.assertEqual(logged, probe.reports())

    def test_keys_mouse_and_typing_edit_every_widget(self):
        probe = self.start_probe()
        widgets = probe.layout()
        for name in ("checkbox", "mute", "spin", "level", "colour", "volume", "button", "confirm", "ask",
                     "edit", "keyA", "keyB", "keyC", "back"):
            self.assertIn(name, widgets)
        screen = self.shot(probe, "01-screen")

        def centre(name):
            x, y, _, _ = widgets[name]
            return x, y

        def arrow(name, side):
            x, y, w, _ = widgets[name]
            return x + side * (w / 2 - ARROW_INSET), y

        # Keys: Return clicks at the pointer, the arrows move it between the widgets' focus
        # points (a quarter of the frame's height below an item's centre) and onto the two
        # arrow points of a spin.
        x, y, _, h = widgets["checkbox"]
        probe.move_to(x, y - h / 4)
        probe.key("Return")
        probe.expect("checkbox=1")
        probe.key("Down")
        probe.key("Return")
        probe.expect("mute=1 soundVolume=0.000")
        probe.key("Down")
        probe.key("Return")
        probe.expect("spin=2")
        probe.key("Right")
        probe.key("Return")
        probe.expect("spin=4")
        keyed = self.shot(probe, "02-keys-on-spin-arrow")
        # The marks of the two checkboxes; the background (which drifts) is hidden by the frames.
        for name in ("checkbox", "mute"):
            x, y, _, _ = widgets[name]
            self.assertGreater(self.changed_pixels(probe, screen, keyed, x, y, 8, 8), 20, name + " mark")

        # The mouse: a click on each widget.
        probe.click_at(*centre("checkbox"))
        probe.expect("checkbox=0")
        probe.click_at(*centre("mute"))
        probe.expect(re.compile(r"^mute=0 soundVolume=(?!0\.000)"))
        probe.click_at(*arrow("spin", +1))
        probe.expect("spin=6")
        probe.click_at(*centre("spin"))         # the middle: clamps, changes nothing
        probe.click_at(*arrow("level", +1))
        probe.expect("level=1")
        probe.click_at(*arrow("level", +1))     # at the last label already
        probe.click_at(*arrow("colour", +1))
        probe.click_at(*arrow("colour", +1))
        probe.expect("colour=1", "colour=2")
        probe.click_at(*arrow("colour", -1))
        probe.expect("colour=1")
        probe.click_at(*arrow("volume", -1))
        lowered = probe.expect(re.compile(r"^volume=\d+ soundVolume="))[0]
        level, mixed = re.match(r"volume=(\d+) soundVolume=(\S+)", lowered).groups()
        self.assertAlmostEqual(float(mixed), int(level) / 24.0, places=3)
        probe.click_at(*centre("button"))
        probe.expect("button=clicked")
        probe.click_at(*centre("keyA"))
        probe.click_at(*centre("keyB"))
        probe.click_at(*centre("keyC"))
        probe.click_at(*centre("keyC"))
        probe.expect("char=A", "char=B", "char=C", "char=C")
        probe.move_to(*arrow("volume", +1))
        time.sleep(0.4)                         # the highlight fades in over a quarter second
        self.shot(probe, "03-mouse-clicks-hover-hint")

        # Typing: only while the pointer is over the edit box; the tilde is refused and the
        # field holds eight characters.
        probe.type_text("x")
        probe.click_at(*centre("edit"))         # a click changes nothing; the pointer stays
        probe.type_text("bo~b")
        probe.expect("name=Adab", "name=Adabo", "name=Adabob")
        probe.key("BackSpace")
        probe.expect("name=Adabo")
        probe.type_text("xyzw")
        probe.expect("name=Adabox", "name=Adaboxy", "name=Adaboxyz")
        self.shot(probe, "04-typed")
        probe.nothing_new()

        # A button that asks: NO leaves its answer cell at 1, YES clicks it.
        probe.click_at(*centre("confirm"))
        first, second = probe.wait_for_box(1)
        self.assertNotEqual(first, (-1.0, -1.0))
        self.assertNotEqual(second, (-1.0, -1.0))
        self.assertAlmostEqual(first[1], second[1])
        self.assertAlmostEqual((first[0] + second[0]) / 2, 400.0, delta=1.0)
        # The panel covers the screen's middle (the left column's items under it).
        x, y, _, _ = widgets["level"]
        boxed = probe.wait_for_screen(
            "05-confirmation-box", lambda shot: self.changed_pixels(probe, screen, shot, x + 60, y, 10, 10) > 300)
        self.assertGreater(self.changed_pixels(probe, screen, boxed, x + 60, y, 10, 10), 300)
        probe.click_at(*second)
        probe.expect("confirmAnswer=1")
        probe.click_at(*centre("confirm"))
        first, _ = probe.wait_for_box(2)
        probe.expect("confirmAnswer=-1")
        probe.click_at(*first)
        probe.expect("confirm=clicked")

        # The message box with two labels answers with the button clicked.
        probe.click_at(*centre("ask"))
        first, second = probe.wait_for_box(3)
        self.shot(probe, "06-message-box")
        probe.click_at(*first)
        probe.expect("answer=0")
        probe.nothing_new()
        self.shot(probe, "07-after-boxes")

        # The back button closes the screen, and with it the probe.
        probe.click_at(*centre("back"))
        probe.expect("closed")
        self.assert_clean_exit(probe)
        self.assert_logged_as_reported(probe)

    def test_message_boxes_by_keys_and_escape(self):
        probe = self.start_probe()
        widgets = probe.layout()
        x, y, _, _ = widgets["ask"]
        probe.move_to(x, y)

        # Return on the button opens the box; in keys mode the pointer lands on its first
        # button, Right moves it to the second and Return answers.
        probe.key("Return")
        probe.wait_for_box(1)
        self.shot(probe, "01-box-by-keys")
        probe.key("Right")
        probe.key("Return")
        probe.expect("answer=1")

        # Back on the screen the pointer is on the Ask button again; Escape closes the box
        # without an answer.
        probe.key("Return")
        probe.wait_for_box(2)
        probe.key("Escape")
        probe.expect("answer=-1")

        # Up to the asking button; its box opens with the pointer on YES.
        probe.key("Up")
        probe.key("Return")
        probe.wait_for_box(3)
        self.shot(probe, "02-confirmation-by-keys")
        probe.key("Return")
        probe.expect("confirm=clicked")
        self.shot(probe, "03-back-on-screen")

        # Escape closes the screen, and with it the probe.
        probe.key("Escape")
        probe.expect("closed")
        self.assert_clean_exit(probe)
        self.assert_logged_as_reported(probe)


if __name__ == "__main__":
    unittest.main()

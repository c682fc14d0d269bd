"""The debug console and the debug overlays as a player (or developer) meets them: with the debug
access code in the user configuration, Left Shift + grave drops the console down, typed commands
run, debug text draws in the built-in 9-pixel font, and the overlays show the frame statistics;
without the code none of it can be reached. Checked on screenshots of an 800 x 480 window, where
one world unit of the console's camera is one window pixel.

The console and the overlays draw over the main menu, whose starfield drifts and whose snow
falls: the text is found as the pure white pixels that stay put over several shots a moment
apart. The top lines are read left of the menu's title, whose outline is white too and whose
ring glints; every text line starts on the left edge. The graphs are found by their pure red
and pure green, which the menu does not use. The name entry of the first start is passed first with a typed
name, so that the menu is the screen under the console."""

import os
import re
import time
import unittest

import vkharness
from programtest import ProgramTestCase
from test_main_menu import is_panel_face

WINDOW = (800, 480)
WINDOWED = "[IxoGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n"
WHITE = (255, 255, 255)
LINE_HEIGHT = 9
TITLE_LEFT = 200        # the menu's title (with its glinting ring) stands right of this column
STEADY_SHOTS = 3        # shots a steady pixel is white in ...
STEADY_INTERVAL = 0.7   # ... this many seconds apart: snow and stars have moved on by then


def source_dir():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.environ.get("VK_SOURCE_DIR", os.path.join(here, "..", ".."))


def load_font():
    """The debug font's glyph tables, read from the engine's source: widths, and 9 row bytes per
    glyph with the bottom row first and bit 7 the leftmost pixel."""
    path = os.path.join(source_dir(), "everything", "project_ixo", "src", "FontGDI.cpp")
    with open(path, encoding="utf-8") as source:
        text = source.read()
    widths_block = re.search(r"glyphWidths\[128\] = \{(.*?)\};", text, re.S).group(1)
    widths = [int(value) for value in re.findall(r"\d+", widths_block)]
    bitmaps_block = re.search(r"glyphBitmaps\[128\]\[9\] = \{(.*?)\n\};", text, re.S).group(1)
    bitmaps = [[int(value, 16) for value in re.findall(r"0x([0-9a-f]{2})", row)]
               for row in re.findall(r"\{([^}]*)\}", bitmaps_block)]
    assert len(widths) == 128 and len(bitmaps) == 128
    return widths, bitmaps




def render(text, font):
    """The text as the font draws it: a set of lit (x, y) pixels, y down from the text's top."""
    widths, bitmaps = font
    lit = set()
    x = 0
    for character in text:
        code = ord(character)
        if code > 127:
            continue
        for row in range(9):
            for column in range(widths[code]):
                if bitmaps[code][row] & (0x80 >> column):
                    lit.add((x + column, 8 - row))
        x += widths[code] + 1
    return lit, x


class Console(ProgramTestCase):

    font = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.font = load_font()

    def start(self, debug_code=vkharness.DEBUG_ACCESS_CODE, debug_level=0):
        game = self.new_game()
        game.write_user_config("[Ixo]\ndebugCode=%d\ndebugLevel=%d\n%s" % (debug_code, debug_level, WINDOWED))
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu(skip_logo=True)
        # The first start's name entry: a name and Return close it (Escape cannot). The pointer
        # then rests right of the menu's buttons and away from the text lines, over nothing, so
        # that a Return that reaches the menu presses nothing that the pointer points at.
        game.wait_for(lambda: self.name_entry_shown(self.window_shot(game, "name-entry")), 60, "the name entry")
        for character in "Ann":
            game.key(character)
        game.key("Return")
        game.wait_for(lambda: not self.name_entry_shown(self.window_shot(game, "menu")), 30,
                      "the name entry to close")
        left, top = self.origin(game)
        game.mouse_move(left + 740, top + 200)
        self.settle(1.0)
        return game

    @staticmethod
    def name_entry_shown(pixel):
        # The name entry's dark panel fills the middle of the window, over the menu's snow.
        return all(is_panel_face(pixel(x, 240)) for x in (200, 260, 540, 600))

    def origin(self, game):
        window = game.window_ids()[0]
        output = self.display.run_x("xdotool", "getwindowgeometry", "--shell", str(window))
        values = dict(line.split("=", 1) for line in output.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def window_shot(self, game, name):
        """The window's pixels as a function (x, y) -> (r, g, b), y down from its top."""
        shot = game.screenshot(name)
        left, top = self.origin(game)
        return lambda x, y: shot.pixel(left + x, top + y)

    def steady_whites(self, game, name):
        """The window pixels that are pure white in each of a few shots a moment apart."""
        steady = None
        for index in range(STEADY_SHOTS):
            if index:
                time.sleep(STEADY_INTERVAL)
            pixel = self.window_shot(game, "%s-%d" % (name, index))
            whites = {(x, y) for y in range(WINDOW[1]) for x in range(WINDOW[0]) if pixel(x, y) == WHITE}
            steady = whites if steady is None else steady & whites
        return steady

    def steady_shot(self, game, name, until=None, timeout=30):
        """What stays white on the window: a function (x, y) -> (r, g, b) that is white where a
        pixel is white in every shot, black elsewhere. With until, shots are taken until it
        holds for them (or the timeout has passed): the program may still be working through
        the keys. (A candidate for vkharness: any test that reads text over the menus.)"""
        deadline = time.monotonic() + timeout
        while True:
            steady = self.steady_whites(game, name)
            shot = lambda x, y, steady=steady: WHITE if (x, y) in steady else (0, 0, 0)
            if until is None or until(shot) or time.monotonic() > deadline:
                return shot

    @staticmethod
    def graph_coloured(colour):
        # The frame-time graph and the sounds' memory line are drawn opaque in pure red and pure
        # green; their labels and the other memory lines blend half into what lies under them.
        return colour in ((255, 0, 0), (0, 255, 0))

    def graph_columns(self, pixel, left, right, colour=None):
        """The columns in [left, right) with a graph pixel (of the given colour). The memory
        graph is scaled to fit the window's height, so every row is looked at."""
        def wanted(value):
            return value == colour if colour else self.graph_coloured(value)
        return [x for x in range(left, right) if any(wanted(pixel(x, y)) for y in range(WINDOW[1]))]

    def settle(self, seconds=0.5):
        time.sleep(seconds)

    def toggle(self, game):
        game.key("shift+grave")
        self.settle()

    def command(self, game, text):
        # The console takes one typed character a frame: at the stored 30 frames per second
        # the keys come slower than that.
        game.display.run_x("xdotool", "type", "--delay", "150", text)
        game.key("Return")
        self.settle()

    def lit_in(self, pixel, x0, y0, width, height):
        return {(x - x0, y - y0) for y in range(y0, y0 + height) for x in range(x0, x0 + width)
                if pixel(x, y) == WHITE}

    def assert_text_at(self, pixel, text, x0, y0, what):
        """The window shows text in the debug font with its top-left corner at (x0, y0): every
        glyph pixel white and no other pixel of the text's box."""
        expected, width = render(text, self.font)
        self.assertEqual(self.lit_in(pixel, x0, y0, width, LINE_HEIGHT), expected, what)

    def console_and_overlay_pixels(self, pixel):
        """White pixels where the console (the bottom lines) or the text overlay (the top lines,
        each starting on the left edge, left of the menu's title) would draw."""
        return (self.lit_in(pixel, 0, 0, TITLE_LEFT, 14 * LINE_HEIGHT)
                | self.lit_in(pixel, 0, WINDOW[1] - 3 * LINE_HEIGHT, WINDOW[0], 3 * LINE_HEIGHT))

    def quit(self, game):
        game.key("alt+q")
        self.assert_clean_exit(game)

    # -- the tests ----------------------------------------------------------------------------

    def test_the_console_opens_takes_commands_and_draws_its_lines_in_the_debug_font(self):
        game = self.start()
        before = self.steady_shot(game, "closed")
        self.assertEqual(self.console_and_overlay_pixels(before), set(), "nothing drawn before")

        self.toggle(game)
        self.command(game, "hello")
        self.command(game, "debug 3 more")
        self.command(game, "fontcache 1")
        reply = render("Unknown command: hello", self.font)
        shot = self.steady_shot(game, "open", until=lambda shot: self.lit_in(
            shot, 0, WINDOW[1] - 2 * LINE_HEIGHT, reply[1], LINE_HEIGHT) == reply[0]
            and render("global clock: ", self.font)[0] <= self.lit_in(shot, 0, LINE_HEIGHT, 80, LINE_HEIGHT))
        # The input line sits on the bottom edge, the newest history line right above it.
        self.assert_text_at(shot, "Unknown command: hello", 0, WINDOW[1] - 2 * LINE_HEIGHT,
                            "the reply to an unknown command")
        prompt = self.lit_in(shot, 0, WINDOW[1] - LINE_HEIGHT, 40, LINE_HEIGHT)
        self.assertIn(prompt, (render("> ", self.font)[0], render("> _", self.font)[0]),
                      "the empty input line with its blinking cursor")
        # debug 3: the frame line and the clock line at the top left.
        top = self.lit_in(shot, 0, 0, 60, LINE_HEIGHT)
        self.assertTrue(render("frame: fps=", self.font)[0] <= top, "the frame statistics line")
        self.assertTrue(render("global clock: ", self.font)[0] <= self.lit_in(shot, 0, LINE_HEIGHT, 80, LINE_HEIGHT),
                        "the clock line below it")
        self.quit(game)
        messages = game.log_messages()
        self.assertIn("> Unknown command: hello", messages)
        self.assertIn("Console(): Starting console...", messages)
        self.assertIn("FontGDI(): Creating GDI font (height=9 pixels, raw=9).", messages)
        self.assertNotIn("> Unknown command: debug 3 more", messages)

    def test_closing_the_console_hides_it_and_the_overlay_stays(self):
        game = self.start(debug_level=1)
        self.toggle(game)
        self.command(game, "nothing")
        self.toggle(game)
        shot = self.steady_shot(game, "closed-again", until=lambda shot: not self.lit_in(
            shot, 0, WINDOW[1] - 3 * LINE_HEIGHT, WINDOW[0], 3 * LINE_HEIGHT))
        self.assertEqual(self.lit_in(shot, 0, WINDOW[1] - 3 * LINE_HEIGHT, WINDOW[0], 3 * LINE_HEIGHT), set(),
                         "no console lines once closed")
        self.assertTrue(render("frame: fps=", self.font)[0] <= self.lit_in(shot, 0, 0, 60, LINE_HEIGHT),
                        "debugLevel from the settings draws the frame line")
        self.quit(game)

    def test_the_graphs_run_along_the_bottom_edge(self):
        game = self.start(debug_level=4)
        # The graphs take one entry a frame; at the stored 30 frames per second their 512
        # entries fill in about 17 seconds (longer on a busy machine).
        self.settle(17)
        memory_graph = lambda shot: len(self.graph_columns(shot, WINDOW[0] - 500, WINDOW[0] - 100, (0, 255, 0)))
        deadline = time.monotonic() + 60
        shot = self.window_shot(game, "graphs")
        while memory_graph(shot) < 400 and time.monotonic() < deadline:
            time.sleep(1.0)
            shot = self.window_shot(game, "graphs")
        steady = self.steady_shot(game, "graphs-steady")
        self.quit(game)
        # Bit 2 draws no text lines at the top.
        self.assertEqual(self.lit_in(steady, 0, 0, WINDOW[0], 3 * LINE_HEIGHT), set())
        # The memory graph (its top line, the sounds, opaque green) stacks the resident memory
        # above the bottom edge, newest entry on the right edge; its labels sit at that right
        # end. The frame-time graph (opaque red) rises from the bottom edge over the same 512
        # units, by as many units as a frame was busy milliseconds.
        self.assertEqual(len(self.graph_columns(shot, WINDOW[0] - 500, WINDOW[0] - 100, (0, 255, 0))), 400,
                         "the memory graph runs left of its labels")
        self.assertNotEqual(self.graph_columns(shot, WINDOW[0] - 512, WINDOW[0], (255, 0, 0)), [],
                            "the frame-time graph")
        self.assertEqual(self.graph_columns(shot, 0, WINDOW[0] - 520), [],
                         "the graphs cover only the 512 units left of the right edge")

    def test_without_the_access_code_neither_console_nor_overlays_can_be_reached(self):
        game = self.start(debug_code=1, debug_level=7)
        # The keys reach the menu instead: none of them is one of its keys, and its Return
        # presses no button while the pointer rests on none.
        self.toggle(game)
        self.command(game, "debug 7")
        shot = self.steady_shot(game, "locked")
        self.assertEqual(self.console_and_overlay_pixels(shot), set(), "no console, no text lines")
        for index in range(STEADY_SHOTS):
            self.assertEqual(self.graph_columns(self.window_shot(game, "locked-%d" % index), 0, WINDOW[0]), [],
                             "no graphs")
        self.quit(game)
        self.assertFalse(any(message.startswith("> ") for message in game.log_messages()))
        self.assertEqual(game.read_user_config()["Ixo"]["debugLevel"], "7", "the setting is kept, not obeyed")


if __name__ == "__main__":
    unittest.main()

"""Screenshots as the player takes them: the screenshot key writes
"BrenqWelkodemo YYYY-MM-DD HH.MM.SS t.ttt.jpg" (UTC, engine time with three decimals) into the
per-user folder, showing what the window shows; a fatal error with the window open leaves the
crash JPEG beside the crash log."""

import datetime
import os
import time
import re
import subprocess
import unittest

import vkharness
from programtest import ProgramTestCase

SHOT_NAME = re.compile(r"^BrenqWelkodemo (\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d) (\d+\.\d{3})\.jpg$")


def read_jpeg(path):
    """The JPEG's pixels through ImageMagick, as a vkharness.Image."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], stdout=subprocess.PIPE, check=True).stdout
    width, height, rgb = vkharness._read_ppm(ppm)
    return vkharness.Image(path, width, height, rgb)


def read_file_end(path):
    with open(path, "rb") as data:
        return data.read()[-2:]


def near(colour, expected, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def title_pixels(shot, scale, top_bar, mirrored=False):
    """Orange pixels (a 2-pixel grid) where the main menu's title logo stands: world (0, 160),
    384 x 128 units, on a design screen shown at scale pixels a unit below a bar of top_bar
    pixels; mirrored looks at the same box flipped upside down. A shot that shows the menu has
    hundreds there and few in the mirrored box; a frame read upside down or from the wrong
    rows does not. (A candidate for vkharness: the main menu tests use the same probe.)"""
    left, right = int(round(208 * scale)), int(round(592 * scale))
    top, bottom = int(round(top_bar + 16 * scale)), int(round(top_bar + 144 * scale))
    if mirrored:
        top, bottom = shot.height - bottom, shot.height - top

    def orange(pixel):
        r, g, b = pixel
        return r > 200 and 90 < g < 215 and b < 110
    return sum(1 for y in range(top, bottom, 2) for x in range(left, right, 2) if orange(shot.pixel(x, y)))


def button_pixels(shot, centre_x, centre_y, scale):
    """Pixels of a menu button's deep blue face around a window point: the main menu's Quit
    and Website buttons stand on the design screen's bottom corners."""
    def blue(pixel):
        r, g, b = pixel
        return r < 40 and b >= 50 and b > 2.5 * r and b > g + 30
    half_width, half_height = int(50 * scale), int(8 * scale)
    return sum(1 for y in range(centre_y - half_height, centre_y + half_height, 2)
               for x in range(centre_x - half_width, centre_x + half_width, 2) if blue(shot.pixel(x, y)))


class Screenshots(ProgramTestCase):

    def shots(self, game):
        return sorted(name for name in os.listdir(game.user_folder) if name.endswith(".jpg"))

    def take_shot(self, game):
        """Presses the screenshot key and returns the new file's name."""
        before = set(self.shots(game))
        # Held until the file appears: on a busy machine one frame can outlast a short tap, and
        # a key that goes down and up between two frames is never seen pressed.
        game.key_down("F9")
        try:
            game.wait_for(lambda: set(self.shots(game)) - before, what="a screenshot file")
        finally:
            game.key_up("F9")
        new = set(self.shots(game)) - before
        self.assertEqual(len(new), 1, new)
        name = new.pop()
        # The file is complete once the program has moved on; wait for its end marker.
        path = game.user_file(name)
        game.wait_for(lambda: read_file_end(path) == b"\xff\xd9", what="a complete JPEG")
        return name

    def test_key_writes_a_named_jpeg_of_the_full_screen(self):
        game = self.new_game()
        game.write_user_config("[Ixo]\ndebugCode=%d\n" % vkharness.DEBUG_ACCESS_CODE)   # frames cleared red
        started = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu()
        game.wait_for_screen("menu", lambda shot: title_pixels(shot, 1.28, 76.8) > 500)
        name = self.take_shot(game)
        ended = datetime.datetime.now(datetime.timezone.utc)
        game.key("alt+q")
        self.assert_clean_exit(game)

        match = SHOT_NAME.match(name)
        self.assertIsNotNone(match, name)
        taken = datetime.datetime.strptime(match.group(1), "%Y-%m-%d %H.%M.%S").replace(
            tzinfo=datetime.timezone.utc)
        self.assertTrue(started <= taken <= ended, "%s in UTC between %s and %s" % (taken, started, ended))
        engine_time = float(match.group(2))
        self.assertGreater(engine_time, 0.0)
        self.assertLess(engine_time, (ended - started).total_seconds() + 2)

        shot = read_jpeg(game.user_file(name))
        self.assertEqual((shot.width, shot.height), (1024, 768))
        # The design screen at 1.28 pixels a unit between two letterbox bars of 76.8 pixels,
        # which show the red clear colour; the name entry of this first start stands over the
        # main menu and leaves its title in view.
        for point in ((0, 0), (512, 20), (1023, 767), (5, 760)):
            self.assertTrue(near(shot.pixel(*point), (255, 0, 0)), "pixel %s is %s" % (point, shot.pixel(*point)))
        self.assertGreater(title_pixels(shot, 1.28, 76.8), 500, "the menu's title, the right way up")
        self.assertLess(title_pixels(shot, 1.28, 76.8, mirrored=True), 500)

    def test_window_smaller_than_the_mode_is_captured_as_shown(self):
        # 800 x 600 requested in a window keeps the design shape: the window is 800 x 480.
        game = self.new_game()
        game.write_user_config("[Ixo]\ndebugCode=%d\n[IxoGraphics]\nbFullScreen=No\nvideoModeWidth=800\n"
                               "videoModeHeight=600\n" % vkharness.DEBUG_ACCESS_CODE)
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu()
        game.wait_for_screen("menu", lambda shot: title_pixels(shot, 1.0, 0) > 500)
        first = self.take_shot(game)
        # A name is the UTC second plus the engine clock, and the engine clock stands still while
        # the window has no focus (Xvfb has no window manager): the second press comes in a later
        # second so that it names a file of its own.
        time.sleep(1.1)
        second = self.take_shot(game)
        game.key("alt+q")
        self.assert_clean_exit(game)
        self.assertNotEqual(first, second, "each press writes its own file")
        for name in (first, second):
            shot = read_jpeg(game.user_file(name))
            self.assertEqual((shot.width, shot.height), (800, 480))
            # The window is the design screen, edge to edge: the menu's title at the top, the
            # right way up, and its buttons in the bottom corners (Quit at world (-305, -200),
            # Website at (305, -200)) are all in the file.
            self.assertGreater(title_pixels(shot, 1.0, 0), 500, shot.path)
            self.assertLess(title_pixels(shot, 1.0, 0, mirrored=True), 500, shot.path)
            for corner in ((95, 440), (705, 440)):
                # The caption covers much of the face; the JPEG's colour blur eats more.
                self.assertGreater(button_pixels(shot, corner[0], corner[1], 1.0), 50,
                                   "the button at %s of %s" % (corner, shot.path))

    def test_fatal_error_leaves_the_crash_jpeg_beside_the_crash_log(self):
        # The disk audio driver cannot create its file: the assertion fails with the window up.
        game = self.new_game(env={"SDL_DISKAUDIOFILE": "/nonexistent-folder/audio.raw"})
        game.start()
        self.assertEqual(game.wait(60), 255, game.stdout())
        self.assertTrue(os.path.exists(game.user_file("crash.BrenqWelkodemo.log")))
        crash = read_jpeg(game.user_file("crash.BrenqWelkodemo.jpg"))
        self.assertEqual((crash.width, crash.height), (1024, 768))
        self.assertEqual(game.log_messages()[-1], "error(): Forced exit.")

    def test_no_screenshot_without_the_key(self):
        game = self.start_game()
        game.key("alt+q")
        self.assert_clean_exit(game)
        self.assertEqual(self.shots(game), [])


if __name__ == "__main__":
    unittest.main()

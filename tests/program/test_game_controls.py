"""The player's ship steered and fired through the real program, as a player meets it: main menu,
start, new mission, then the mouse, the arrow keys, the fire key (tapped and held) and Escape sent
by xdotool. The ship logs nothing while it flies, so it is found on the screenshots by the blue of
its wings, and its bullets by their bright cyan above it.

Touch steering is not tried here: the program leaves touch mode at the first mouse event, and the
menus can only be reached with the mouse; the unit tests of the ship cover it.

Set VK_SCREENS_DIR to a folder to get a copy of the screenshots there."""

import os
import re
import subprocess
import time
import unittest

from programtest import ProgramTestCase
import test_game_run

# The window is 1024 x 768; the 640 x 480 game screen fills the 800 x 480 design view, which is
# letterboxed at 1.28 pixels a unit below a bar of 76.8 pixels.
X_SCALE = 1024.0 / 640.0
Y_SCALE = 1.28
TOP_BAR = 76.8
# The ship's target is kept within these game-screen bounds.
MIN_X, MAX_X, MIN_Y, MAX_Y = 20, 620, 80, 400
# Window rows between the HUD's plates, where the ship flies.
FIELD_TOP, FIELD_BOTTOM = 115, 655
# How far the wings' centre may lie from the ship's centre, in window pixels (the wings tilt and
# are cut off at the window's edge).
NEAR = 26

PAUSE_BY_ESCAPE = re.compile(r"^openPause\(\): Pause requested \(Escape\)")


def window_point(game_x, game_y):
    return game_x * X_SCALE, TOP_BAR + game_y * Y_SCALE


def is_wing(r, g, b):
    """The saturated blue of the fighter's wings; neither the stars, the nebulae nor the bullets."""
    return b > 200 and r < 100 and 80 < g < 180


def is_bullet(r, g, b):
    """The bright cyan of the default gun's bullets."""
    return b > 220 and g > 180 and r < 160


def find_ship(shot):
    """The centre of the wing pixels in the field, or None when no ship is on the screen."""
    xs, ys = [], []
    for y in range(FIELD_TOP, FIELD_BOTTOM, 2):
        for x in range(0, shot.width, 2):
            if is_wing(*shot.pixel(x, y)):
                xs.append(x)
                ys.append(y)
    # A tilted ship at the window's edge shows a few dozen of them.
    if len(xs) < 12:
        return None
    return sum(xs) / len(xs), sum(ys) / len(ys)


def bullets_above(shot, ship):
    """Bullet pixels in the column above the ship's nose."""
    x, y = ship
    bottom = int(y) - 40
    return sum(1 for row in range(FIELD_TOP, max(FIELD_TOP, bottom))
               for column in range(max(0, int(x) - 24), min(shot.width, int(x) + 24))
               if is_bullet(*shot.pixel(column, row)))


class GameControls(ProgramTestCase):

    # The way to the run is the run test's own.
    start_at_the_menu = test_game_run.GameRun.start_at_the_menu
    start_run = test_game_run.GameRun.start_run
    copy_screens = test_game_run.GameRun.copy_screens

    def assert_ship_near(self, shot, point, what):
        ship = find_ship(shot)
        self.assertIsNotNone(ship, what + ": the ship is on the screen (%s)" % shot.path)
        self.assertLess(abs(ship[0] - point[0]), NEAR, "%s: ship at %s, expected near %s" % (what, ship, point))
        self.assertLess(abs(ship[1] - point[1]), NEAR, "%s: ship at %s, expected near %s" % (what, ship, point))
        return ship

    def wait_for_ship_near(self, game, name, point, axes=(0, 1)):
        """Waits for the ship near the point, on the given axes (0 x, 1 y)."""
        def near(shot):
            ship = find_ship(shot)
            return ship is not None and all(abs(ship[a] - point[a]) < NEAR for a in axes)
        shot = game.wait_for_screen(name, near, timeout=20)
        ship = find_ship(shot)
        self.assertIsNotNone(ship, name + ": the ship is on the screen (%s)" % shot.path)
        for a in axes:
            self.assertLess(abs(ship[a] - point[a]), NEAR, "%s: ship at %s, expected near %s" % (name, ship, point))
        return ship

    def hold_to_bound(self, game, key, bound):
        """Holds key until the ship stands at the bound, then a second more: it stays there. Only
        the key's own axis is checked: the first wave's chicken lays eggs, and a ship hit on the
        way comes back from below the screen at the x it was heading for."""
        axes = (0,) if key in ("Left", "Right") else (1,)
        game.key_down(key)
        try:
            self.wait_for_ship_near(game, "held-" + key, bound, axes)
            time.sleep(1.0)     # the hold goes on for a second at the bound
            # A ship hit meanwhile comes back and, with the key still held, flies to the bound again.
            ship = self.wait_for_ship_near(game, "held-long-" + key, bound, axes)
            shot = game.kept_screenshot("held-long-" + key)
        finally:
            game.key_up(key)
        # Nothing of the ship leaves the game screen.
        self.assertGreaterEqual(ship[0], 0)
        self.assertLessEqual(ship[0], shot.width)
        return ship

    def test_mouse_keys_fire_and_escape(self):
        game = self.start_at_the_menu(0)
        self.start_run(game, "controls")

        # Mouse mode: the menus left the input in it, and the ship follows the pointer.
        for point in ((700, 500), (300, 400), (512, 560)):
            game.mouse_move(*point)
            ship = self.wait_for_ship_near(game, "pointer-%d-%d" % point, point)

        # The arrow keys take over from the pointer; held long, the ship stops at the bounds.
        left, _ = window_point(MIN_X, 0)
        right, _ = window_point(MAX_X, 0)
        _, top = window_point(0, MIN_Y)
        _, bottom = window_point(0, MAX_Y)
        at_left = self.hold_to_bound(game, "Left", (left, ship[1]))
        at_top = self.hold_to_bound(game, "Up", (left, top))
        self.hold_to_bound(game, "Right", (right, at_top[1]))
        self.hold_to_bound(game, "Down", (right, bottom))
        self.assertLess(at_left[0], ship[0])

        # A short tap moves the ship a little, not to the bound. An egg may take a life just before
        # or during the tap (the ship is then gone for a while and comes back where it was): the
        # tap is tried again, up to three times, with the ship on the screen.
        def tap_left():
            before = find_ship(game.wait_for_screen("before-tap", lambda s: find_ship(s) is not None, timeout=20))
            self.assertIsNotNone(before, "the ship is on the screen before the tap")
            # Held for a quarter of a second: long enough for a frame to see it on a busy machine.
            game.key_down("Left")
            time.sleep(0.25)
            game.key_up("Left")
            after = game.wait_for_screen("after-tap", lambda s: (find_ship(s) or before)[0] < before[0] - 10,
                                         timeout=10)
            return before, find_ship(after)
        for _ in range(3):
            before, moved = tap_left()
            if moved is not None and moved[0] < before[0] - 10:
                break
        self.assertIsNotNone(moved, "the ship is on the screen after the tap")
        self.assertLess(moved[0], before[0] - 10, "a tap of Left moves the ship left")
        self.assertGreater(moved[0], left + 3 * NEAR, "a tap is not a long hold")

        # Firing comes last: a kill clears the first wave, and the next one's chickens would
        # soon share the screen with the ship (and its colours) and fill the air with eggs.
        # Fire tapped: a burst of short presses puts bullets above the ship; then they fly off.
        # An egg may have just taken a life: wait for the ship to be back on the screen, and for
        # anything bright that passes above it (a pickup's glint) to be gone.
        def calm_screen(shot):
            ship = find_ship(shot)
            return ship is not None and bullets_above(shot, ship) == 0
        calm = game.wait_for_screen("before-fire", calm_screen, timeout=20)
        ship = find_ship(calm)
        self.assertIsNotNone(ship, "the ship is on the screen before firing")
        self.assertEqual(bullets_above(calm, ship), 0, "no bullets before firing")
        # A tap every fifth of a second, each held half of that: long enough for a frame of a busy
        # machine to see it.
        tapper = subprocess.Popen(["xdotool", "key", "--repeat", "15", "--delay", "200", "space"],
                                  env=dict(os.environ, **game.display.env()))
        try:
            tapped = game.wait_for_screen("fire-tapped", lambda s: bullets_above(s, ship) > 20, timeout=20)
        finally:
            tapper.wait(timeout=30)
        self.assertGreater(bullets_above(tapped, ship), 20, "tapped fire: bullets above the ship")
        cleared = game.wait_for_screen("fire-stopped", lambda s: bullets_above(s, ship) == 0, timeout=20)
        self.assertEqual(bullets_above(cleared, ship), 0, "the bullets fly off the screen")

        # Fire held: bullets keep coming as long as the key is down. They are looked for above the
        # ship where it is in each shot: an egg may take a life meanwhile, and the ship comes back.
        def firing(shot):
            return bullets_above(shot, find_ship(shot) or ship) > 20
        game.key_down("space")
        try:
            held = game.wait_for_screen("fire-held", firing, timeout=20)
            time.sleep(1.5)
            still = game.wait_for_screen("fire-held-later", firing, timeout=10)
        finally:
            game.key_up("space")
        self.assertTrue(firing(held), "held fire: bullets above the ship")
        self.assertTrue(firing(still), "held fire: still firing after 1.5 s")
        cleared = game.wait_for_screen("fire-released", lambda s: bullets_above(s, ship) == 0, timeout=20)
        self.assertEqual(bullets_above(cleared, ship), 0, "firing stops with the key")

        # Escape opens the pause menu.
        game.key("Escape")
        asked = game.wait_for_screen("pause", test_game_run.is_paused)
        self.assertTrue(test_game_run.is_paused(asked), "Escape opens the pause")
        self.copy_screens(tapped, held, asked)
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertEqual(len([m for m in messages if PAUSE_BY_ESCAPE.search(m)]), 1, messages[-40:])

if __name__ == "__main__":
    unittest.main()

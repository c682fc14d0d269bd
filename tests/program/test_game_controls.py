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
# The first wave's one chicken wanders from one random point to the next, its centre between game
# rows 10 and 310, at 150 units a second. A ship that meets it rams it: a life lost and the wave
# cleared, and the next wave's forty chickens fill the air with eggs, which on a busy machine
# take the ship's last life before the test ends. With its centre at row 360 or lower the ship
# passes under the chicken (their hit circles are some 50 units across together); it flies there
# but for the hold of Up, which starts when the chicken is left of CHICKEN_AWAY_X (window
# pixels), two and a half seconds of its flight from the right edge where Up is held.
CHICKEN_LOWEST = 310
CHICKEN_AWAY_X = 400
# A ship back from a hit wears a shield, a cyan bubble whose rim reaches some 46 window pixels
# above the wings' centre; bullets are counted only above it.
ABOVE_SHIELD = 60

PAUSE_BY_ESCAPE = re.compile(r"^openPause\(\): Pause requested \(Escape\)")


def window_point(game_x, game_y):
    return game_x * X_SCALE, TOP_BAR + game_y * Y_SCALE


def is_wing(r, g, b):
    """The saturated blue of the fighter's wings; neither the stars, the nebulae nor the bullets."""
    return b > 200 and r < 100 and 80 < g < 180


def is_bullet(r, g, b):
    """The bright cyan of the default gun's bullets."""
    return b > 220 and g > 180 and r < 160


def is_chicken(r, g, b):
    """The red of the first wave's chicken; neither the ship's orange flames nor the nebulae."""
    return r > 200 and g < 110 and b < 120


def find_chicken(shot):
    """The x of the chicken's centre in its band, or None when no chicken is on the screen. The
    ship, below the band, is left out: its flames burn partly in the same red."""
    bottom = int(window_point(0, CHICKEN_LOWEST)[1]) + 40
    xs = [x for y in range(FIELD_TOP, bottom, 2) for x in range(0, shot.width, 2)
          if is_chicken(*shot.pixel(x, y))]
    # The chicken shows a hundred or so; a stray spark a few.
    if len(xs) < 20:
        return None
    return sum(xs) / len(xs)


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
    """Bullet pixels in the column above the ship's nose and its shield."""
    x, y = ship
    bottom = int(y) - ABOVE_SHIELD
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

        # Mouse mode: the menus left the input in it, and the ship follows the pointer, on both
        # axes; the points lie at game rows 365 to 397, under the chicken's band.
        for point in ((700, 545), (300, 585), (512, 560)):
            game.mouse_move(*point)
            ship = self.wait_for_ship_near(game, "pointer-%d-%d" % point, point)

        # The arrow keys take over from the pointer; held long, the ship stops at the bounds. Left
        # and Right along the pointer's last row, under the chicken's band; then up the right
        # edge and straight down again, rather than across the top, where the chicken wanders.
        left, _ = window_point(MIN_X, 0)
        right, _ = window_point(MAX_X, 0)
        _, top = window_point(0, MIN_Y)
        _, bottom = window_point(0, MAX_Y)
        at_left = self.hold_to_bound(game, "Left", (left, ship[1]))
        at_right = self.hold_to_bound(game, "Right", (right, at_left[1]))
        game.wait_for_screen("chicken-away", lambda s: (find_chicken(s) or 0) < CHICKEN_AWAY_X, timeout=30)
        self.hold_to_bound(game, "Up", (right, top))
        self.hold_to_bound(game, "Down", (right, bottom))
        self.assertLess(at_left[0], ship[0])
        self.assertGreater(at_right[0], ship[0])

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
        # Bullets are looked for above the ship where it is in each shot, and only in a shot that
        # shows it: an egg may take a life, and the ship comes back 1.5 s later where it was.
        def firing(shot):
            here = find_ship(shot)
            return here is not None and bullets_above(shot, here) > 20

        # Fire tapped: a burst of short presses puts bullets above the ship; then they fly off.
        # An egg may have just taken a life: wait for the ship to be back on the screen, and for
        # anything bright that passes above it (a pickup's glint) to be gone. A burst that the
        # ship spends partly gone, hit by an egg, is tried again, up to three times.
        def calm_screen(shot):
            ship = find_ship(shot)
            return ship is not None and bullets_above(shot, ship) == 0
        for _ in range(3):
            calm = game.wait_for_screen("before-fire", calm_screen, timeout=20)
            ship = find_ship(calm)
            self.assertIsNotNone(ship, "the ship is on the screen before firing")
            self.assertEqual(bullets_above(calm, ship), 0, "no bullets before firing")
            shots_without_ship = []

            def tapped_fire(shot):
                if find_ship(shot) is None:
                    shots_without_ship.append(shot.path)
                return firing(shot)
            # A tap every fifth of a second, each held half of that: long enough for a frame of a
            # busy machine to see it.
            tapper = subprocess.Popen(["xdotool", "key", "--repeat", "15", "--delay", "200", "space"],
                                      env=dict(os.environ, **game.display.env()))
            try:
                tapped = game.wait_for_screen("fire-tapped", tapped_fire, timeout=20)
            finally:
                tapper.wait(timeout=30)
            if firing(tapped) or not shots_without_ship:
                break
        self.assertTrue(firing(tapped), "tapped fire: bullets above the ship (%s)" % tapped.path)
        cleared = game.wait_for_screen("fire-stopped", lambda s: bullets_above(s, ship) == 0, timeout=20)
        self.assertEqual(bullets_above(cleared, ship), 0, "the bullets fly off the screen")

        # Fire held: bullets keep coming as long as the key is down, also from a ship that comes
        # back from a hit with the key still held.
        game.key_down("space")
        try:
            held = game.wait_for_screen("fire-held", firing, timeout=20)
            time.sleep(1.5)
            still = game.wait_for_screen("fire-held-later", firing, timeout=10)
        finally:
            game.key_up("space")
        self.assertTrue(firing(held), "held fire: bullets above the ship (%s)" % held.path)
        self.assertTrue(firing(still), "held fire: still firing after 1.5 s (%s)" % still.path)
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

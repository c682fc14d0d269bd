"""The game demo (tests/program/gamedemo): the program's libraries and data with one game screen
of sprites flying paths with smoke trails, explosions, feathers, banners, snow and the shaking
sky, driven by the fixed-step frame clock with a seeded generator. It writes lossless shots of
the window (binary PPM) at four fixed draws of the demo screen and ends by itself.

A run repeats exactly: two runs with one seed give the same pictures byte for byte, another seed
gives other ones. The pictures show the game screen as a player sees it. With VK_KEEP_TEMP=1
the shots stay in each run's temporary folder (screenshots/).

Played as a wave of a real run (VK_DEMO_WAVE), the demo shows the three bosses in action: the
sergeants of wave 10, the boss chicken of wave 20 and the mother egg of wave 110, cracked three
times so that its summoned chickens fly in."""

import os
import re
import unittest

import vkharness
from programtest import ProgramTestCase

PROGRAM_NAME = "gamedemo"
SHOT_DRAWS = (66, 86, 112, 150)
BURST_SHOTS = (66, 86, 112)         # the shots a few draws after each of the three bursts
CALM_SHOT = 150                     # every burst has died down
BURST_REACH = 60                    # window pixels around a burst where its sparks fly
DEMO_DEADLINE = 300                 # seconds for loading, the logo and 150 draws on a busy machine
WAVE_SHOT_DRAWS = (60, 120, 200, 260)  # draws after the wave's spawn
WAVE_DEADLINE = 420                 # seconds for loading, the logo, the wave's banners and 260 draws

# The window is the screen, 1024 x 768; the 800 x 480 design view is letterboxed into it at 1.28
# pixels a unit below a bar of 76.8 pixels, and the 640 x 480 game screen fills the design view.
SCALE = 1.28
TOP_BAR = 76.8


def window_point(game_x, game_y):
    return int(game_x * 800.0 / 640.0 * SCALE), int(TOP_BAR + game_y * SCALE)


def window_rows(game_top, game_bottom):
    return window_point(0, game_top)[1], window_point(0, game_bottom)[1]


class GameDemo(vkharness.Game):
    """A Game whose program is the demo, placed in the private program folder."""

    def __init__(self, display, name, seed, wave=None, cracks=0):
        super().__init__(display, name=name)
        vkharness.place_program(vkharness.test_program_path(PROGRAM_NAME), self.app_folder, PROGRAM_NAME)
        self.extra_env["VK_DEMO_SEED"] = str(seed)
        self.extra_env["VK_DEMO_SHOTS"] = self.shots
        if wave is not None:
            self.extra_env["VK_DEMO_WAVE"] = str(wave)
            self.extra_env["VK_DEMO_CRACKS"] = str(cracks)

    @property
    def program(self):
        return os.path.join(self.app_folder, PROGRAM_NAME)

    def shot_path(self, draw):
        return os.path.join(self.shots, "demo-%03d.ppm" % draw)

    def shot_bytes(self, draw):
        with open(self.shot_path(draw), "rb") as shot:
            return shot.read()

    def shot(self, draw):
        width, height, rgb = vkharness._read_ppm(self.shot_bytes(draw))
        return vkharness.Image(self.shot_path(draw), width, height, rgb)


def count(shot, predicate, left=0, top=0, right=None, bottom=None, step=2):
    """Pixels (on a grid of step) in the window rectangle for which predicate(r, g, b) holds."""
    right = shot.width if right is None else right
    bottom = shot.height if bottom is None else bottom
    return sum(1 for y in range(top, bottom, step) for x in range(left, right, step)
               if predicate(*shot.pixel(x, y)))


def white(r, g, b):
    return min(r, g, b) > 220


def spark(r, g, b):
    # The hot orange and yellow of the sparks.
    return r > 200 and 60 < g < 220 and b < 90 and r > g + 40


def sky(r, g, b):
    # The star sky's deep blue and violet nebulae.
    return b > 40 and b > g + 15 and max(r, g, b) < 200


def black(r, g, b):
    return max(r, g, b) < 8


class GameDemoRuns(ProgramTestCase):

    def run_demo(self, seed, tag):
        game = GameDemo(self.display, "%s-%d" % (tag, seed), seed)
        self.addCleanup(game.close)
        game.start()
        self.assertEqual(game.wait(DEMO_DEADLINE), 0, "exit status; output:\n" + game.stdout())
        messages = self.assert_clean_exit(game)
        self.assertIn("demo: done after 150 draws", messages)
        seeded = [m for m in messages if m.startswith("demo: seed ")]
        self.assertEqual(len(seeded), 1, messages)
        # The demo screen comes on a frame number after a multiple of 16, so the blinking and
        # flickering by the engine's frame count are in step from run to run.
        frame = int(re.match(r"demo: seed (\d+) at frame (\d+)$", seeded[0]).group(2))
        self.assertEqual(frame % 16, 1, seeded[0])
        shots = [m for m in messages if m.startswith("demo: shot ")]
        self.assertEqual(shots, ["demo: shot " + game.shot_path(draw) for draw in SHOT_DRAWS])
        game.bursts = [tuple(int(v) for v in re.match(r"demo: burst at (-?\d+),(-?\d+)$", m).groups())
                       for m in messages if m.startswith("demo: burst at ")]
        self.assertEqual(len(game.bursts), len(BURST_SHOTS), messages)
        return game

    def test_a_seed_repeats_exactly_and_another_seed_differs(self):
        first = self.run_demo(1234, "first")
        again = self.run_demo(1234, "again")
        other = self.run_demo(99, "other")
        for draw in SHOT_DRAWS:
            self.assertEqual(first.shot_bytes(draw), again.shot_bytes(draw),
                             "draw %d of two runs with seed 1234" % draw)
            # Snowflakes, feathers, sparks and the chickens' wing beats all come from the generator.
            self.assertNotEqual(first.shot_bytes(draw), other.shot_bytes(draw),
                                "draw %d of seeds 1234 and 99" % draw)

        # What the player sees, in every shot of the run.
        for draw in SHOT_DRAWS:
            shot = first.shot(draw)
            self.assertEqual((shot.width, shot.height), (vkharness.SCREEN_WIDTH, vkharness.SCREEN_HEIGHT))
            # The letterbox bars stay black; nothing is drawn outside the game screen.
            top_bar = int(TOP_BAR) - 1
            self.assertEqual(count(shot, lambda *p: not black(*p), bottom=top_bar), 0, "draw %d: top bar" % draw)
            self.assertEqual(count(shot, lambda *p: not black(*p), top=shot.height - top_bar), 0,
                             "draw %d: bottom bar" % draw)
            # Not a blank frame: the star sky, the title banner's white letters at the top of
            # the game screen (y 24, centred) and the small footer line at its bottom (y 462).
            self.assertGreater(count(shot, sky), 2000, "draw %d: the sky" % draw)
            title_top, title_bottom = window_rows(8, 42)
            left, _ = window_point(120, 0)
            right, _ = window_point(520, 0)
            self.assertGreater(count(shot, white, left, title_top, right, title_bottom), 300,
                               "draw %d: the title" % draw)
            letters = [x for y in range(title_top, title_bottom) for x in range(shot.width)
                       if white(*shot.pixel(x, y))]
            self.assertAlmostEqual(sum(letters) / len(letters), shot.width / 2, delta=16,
                                   msg="draw %d: the title is centred" % draw)
            footer_top, footer_bottom = window_rows(452, 472)
            self.assertGreater(count(shot, white, 0, footer_top, shot.width, footer_bottom, step=1), 150,
                               "draw %d: the footer" % draw)
            # The large banner ("CHICKENS INBOUND!", blinking every 8 frames, shown at these
            # draws; then "WAVE CLEARED") around y 330.
            middle_top, middle_bottom = window_rows(305, 355)
            self.assertGreater(count(shot, white, 0, middle_top, shot.width, middle_bottom), 400,
                               "draw %d: the large banner" % draw)

        # Each burst throws its sparks around the place where its chicken was, and they are gone
        # again by the last shot.
        calm = first.shot(CALM_SHOT)
        for (burst_x, burst_y), draw in zip(first.bursts, BURST_SHOTS):
            x, y = window_point(burst_x, burst_y)
            box = (x - BURST_REACH, y - BURST_REACH, x + BURST_REACH, y + BURST_REACH)
            sparks = count(first.shot(draw), spark, *box, step=1)
            later = count(calm, spark, *box, step=1)
            self.assertGreater(sparks, 100, "draw %d: sparks around the burst at %s" % (draw, (burst_x, burst_y)))
            self.assertGreater(sparks, 3 * later, "draw %d: the burst at %s, and later" % (draw, (burst_x, burst_y)))

    # A game surface is half its skin, and the sky's four copies lie 640 and 480 game pixels
    # apart: only a tile of 1280 x 960 units leaves no black part of the game screen.
    def test_the_sky_covers_the_whole_game_screen(self):
        shot = self.run_demo(5, "sky").shot(CALM_SHOT)
        # Every cell of a 4 x 4 grid over the game screen shows some of the sky's blues.
        cell_width, cell_height = shot.width // 4, int(480 * SCALE) // 4
        bare = []
        for row in range(4):
            for column in range(4):
                left, top = column * cell_width, int(TOP_BAR) + row * cell_height
                if count(shot, sky, left, top, left + cell_width, top + cell_height, step=4) < 200:
                    bare.append((column, row))
        self.assertEqual(bare, [], "cells without sky")

    def run_wave(self, wave, cracks=0):
        game = GameDemo(self.display, "wave%d" % wave, 7, wave, cracks)
        self.addCleanup(game.close)
        game.start()
        self.assertEqual(game.wait(WAVE_DEADLINE), 0, "exit status; output:\n" + game.stdout())
        messages = self.assert_clean_exit(game)
        self.assertIn("demo: done after %d draws" % WAVE_SHOT_DRAWS[-1], messages)
        self.assertEqual(len([m for m in messages if re.match(r"demo: wave %d at frame \d+$" % wave, m)]), 1,
                         messages)
        shots = [m for m in messages if m.startswith("demo: shot ")]
        self.assertEqual(shots, ["demo: shot " + game.shot_path(draw) for draw in WAVE_SHOT_DRAWS])
        game.enemies = [int(m.split()[-1]) for m in messages if m.startswith("demo: enemies ")]
        game.messages = messages
        for draw in WAVE_SHOT_DRAWS:
            shot = game.shot(draw)
            top_bar = int(TOP_BAR) - 1
            self.assertEqual(count(shot, lambda *p: not black(*p), bottom=top_bar), 0, "draw %d: top bar" % draw)
            self.assertGreater(count(shot, sky), 2000, "draw %d: the sky" % draw)
        return game

    def test_each_boss_in_action(self):
        # Wave 10: one sergeant; wave 20: one boss chicken; both stay alive with nobody shooting.
        self.assertEqual(self.run_wave(10).enemies, [1] * len(WAVE_SHOT_DRAWS))
        self.assertEqual(self.run_wave(20).enemies, [1] * len(WAVE_SHOT_DRAWS))
        # Wave 110: the mother egg alone, then cracked three times: 5 + 14 chickens join it.
        egg = self.run_wave(110, cracks=3)
        self.assertIn("demo: cracked to 3", egg.messages)
        self.assertEqual(egg.enemies, [1, 1, 20, 20])

    def test_an_asteroid_shower(self):
        # Wave 51, the belt: forty rocks come in from one side and fly across, nobody shooting.
        belt = self.run_wave(51)
        self.assertEqual(belt.enemies[0], 40)
        self.assertTrue(all(later <= earlier for earlier, later in zip(belt.enemies, belt.enemies[1:])),
                        "rocks only leave: %s" % belt.enemies)


if __name__ == "__main__":
    unittest.main()

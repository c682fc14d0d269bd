"""The intro as a player meets it after the logo screen: played to its end it shows the title
picture with the logo, the flight over the planets and the flock behind the
leaving fighter, then closes by itself onto the main menu with its music; Escape skips it at once.

Set VK_SCREENS_DIR to a folder to get a copy of the three screenshots there."""

import array
import os
import shutil
import unittest

import vkharness
from programtest import ProgramTestCase

SCALE = min(vkharness.SCREEN_WIDTH / 800.0, vkharness.SCREEN_HEIGHT / 480.0)
TOP_BAR = (vkharness.SCREEN_HEIGHT - 480 * SCALE) / 2.0


def game_point(x, y):
    """The screen pixel of a point of the 640 x 480 game screen, which fills the design view."""
    return int(round(x * vkharness.SCREEN_WIDTH / 640.0)), int(round(TOP_BAR + y * SCALE))


def count_pixels(shot, box, predicate, step=2):
    (left, top), (right, bottom) = game_point(*box[:2]), game_point(*box[2:])
    return sum(1 for y in range(top, bottom, step) for x in range(left, right, step)
               if predicate(shot.pixel(x, y)))


def is_logo_orange(pixel):
    r, g, b = pixel
    return r > 200 and 90 < g < 215 and b < 110


def shows_title_with_logo(shot):
    """The title picture, and the logo over it (from 2.6 game seconds on)."""
    return vkharness.shows_intro_title(shot) and count_pixels(shot, (120, 40, 520, 200), is_logo_orange) > 800


def is_planet_colour(pixel):
    """Brighter and more saturated than the night sky behind the planets."""
    r, g, b = pixel
    return max(pixel) > 140 and max(pixel) - min(pixel) > 90


def shows_planets(shot):
    """The flight over the solar system: the title picture gone, planets along the middle."""
    planets = count_pixels(shot, (0, 190, 640, 290), is_planet_colour, step=4)
    return not vkharness.shows_intro_title(shot) and planets > 150


def is_plumage(pixel):
    """The intro chickens' red feathers."""
    r, g, b = pixel
    return r > 190 and g < 110 and b < 100


def shows_flock(shot):
    """Chickens all over the screen above the captions' line: red plumage in every third of it
    (one red planet fills at most one third)."""
    thirds = [count_pixels(shot, (x, 20, x + 213, 370), is_plumage, step=4) for x in (0, 213, 426)]
    return not vkharness.shows_intro_title(shot) and min(thirds) > 30


def tail_is_loud(audio_path):
    with open(audio_path, "rb") as recording:
        data = recording.read()
    samples = array.array("h")
    samples.frombytes(data[:len(data) // 2 * 2])
    tail = samples[-22050 * 2:]
    loud = sum(1 for s in tail[::7] if abs(s) > 300)
    return len(tail) > 0 and loud > len(tail[::7]) // 10


class Intro(ProgramTestCase):

    def menu_reached(self, game):
        return game.becomes(lambda: game._file_state(vkharness.SETTINGS_NAME) is not None, timeout=1)

    def test_played_to_its_end_it_closes_onto_the_main_menu_with_its_music(self):
        game = self.new_game(env={"LANG": "C"})
        game.start()
        game.wait_until_running(settle=0.5)
        moments = [("intro-title-and-logo", shows_title_with_logo),
                   ("intro-flight-over-the-planets", shows_planets),
                   ("intro-flock-and-the-leaving-fighter", shows_flock)]
        for name, predicate in moments:
            # The game clock runs slower than the wall clock on a busy machine (a frame steps at
            # most 50 ms): generous deadlines.
            shot = game.wait_for_screen(name, predicate, timeout=400)
            self.assertTrue(predicate(shot), name)
            self.assertFalse(self.menu_reached(game), "the intro is still on: " + name)
            # The matching picture itself: the scene moves on while another is taken.
            copy_to = os.environ.get("VK_SCREENS_DIR")
            if copy_to:
                os.makedirs(copy_to, exist_ok=True)
                shutil.copy(shot.path, copy_to)
        # No key: the intro closes by itself and the main menu comes up.
        game.wait_for_main_menu(timeout=400, skip_intro=False)
        game.wait_for(lambda: tail_is_loud(game.audio_file), 60, "the menu music")
        game.key("alt+q")
        self.assert_clean_exit(game, timeout=60)

    def test_escape_skips_it_to_the_main_menu_and_the_music_plays_on(self):
        game = self.new_game(env={"LANG": "C"})
        game.start()
        game.wait_until_running(settle=0.5)
        game.wait_for_screen("intro-before-escape", vkharness.shows_intro_title, timeout=120)
        self.assertFalse(self.menu_reached(game))
        game.key("Escape")
        # The whole intro lasts well over a minute and a half; skipped, the menu comes at once.
        game.wait_for_main_menu(timeout=45, skip_intro=False)
        after = game.wait_for_screen("after-escape", lambda shot: not vkharness.shows_intro_title(shot))
        self.assertFalse(vkharness.shows_intro_title(after))
        game.wait_for(lambda: tail_is_loud(game.audio_file), 60, "the menu music")
        game.key("alt+q")
        self.assert_clean_exit(game, timeout=60)


if __name__ == "__main__":
    unittest.main()

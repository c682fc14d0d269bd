"""A run as a player starts it: main menu, start, new mission; the run begins with player 1
joined (no start scene yet), the HUD slides in over the starfield, Escape asks whether to leave
the run (the pause menu comes later), No goes on with the run and Yes returns to the main menu.
Screenshots of the HUD in English and Japanese.

Set VK_SCREENS_DIR to a folder to get a copy of the HUD screenshots there."""

import os
import shutil
import time
import unittest

import vkharness
from programtest import ProgramTestCase
from test_main_menu import (MISSION_NEW, PROFILES, START, click_at, count_pixels, screen_point,
                            shows_logo, shows_panel)

RUN_STARTED = "start(): Stand-in: no start scene yet; player 1 joins the new run at once."
MISSION_STARTED = "startMission(): Mission start type 2 (wave 0)."
PAUSE_BY_ESCAPE = "openPause(): Pause requested (Escape); stand-in: the quit question."
LEFT_THE_RUN = "tickContents(): The player left the run."
# The question's buttons (the box of the menus, with its title and one line of text).
QUESTION_YES = (-85, -79)
QUESTION_NO = (85, -79)


def is_hud_back(pixel):
    """The bluish-grey plate behind the score, brighter than the starfield around it."""
    r, g, b = pixel
    return b > 60 and b >= r and r + g + b > 150


def shows_score_plate(shot):
    """The score plate at the top left of the design screen (player 1's side)."""
    left, top = screen_point(-400, 240)
    right, bottom = screen_point(-200, 200)
    return count_pixels(shot, (left, top, right, bottom), is_hud_back) > 300


class GameRun(ProgramTestCase):

    def start_at_the_menu(self, language):
        """A first start in a language (user configuration index): the name entry answered, the
        main menu on top."""
        game = self.new_game(env={"LANG": "C"})
        os.makedirs(game.user_folder, exist_ok=True)
        game.write_user_config("[Ixo]\ndefaultLanguage=%d\n" % language)
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu()
        game.wait_for_screen("name-entry", shows_panel)
        for character in "Ann":
            game.key(character)
        game.key("Return")
        game.wait_for_screen("menu", lambda shot: shows_logo(shot) and not shows_panel(shot))
        return game

    def start_run(self, game, name):
        click_at(game, START)
        game.wait_for_screen("mission-page-" + name, lambda shot: not shows_logo(shot))
        click_at(game, MISSION_NEW)
        # The HUD slides in at once; the screen shows the run, not the menu.
        return game.wait_for_screen("run-" + name, shows_score_plate, timeout=30)

    def test_a_new_run_shows_the_hud_and_escape_asks_before_leaving(self):
        game = self.start_at_the_menu(0)
        shot = self.start_run(game, "english")
        self.assertTrue(shows_score_plate(shot), "the HUD's score plate at player 1's side")
        self.assertFalse(shows_logo(shot), "the run covers the menu")
        time.sleep(2.0)     # the ship (when there is one) is back 1.5 s after joining
        playing = game.screenshot("run-playing-english")
        self.assertTrue(shows_score_plate(playing))

        # Escape asks; No goes on with the run.
        game.key("Escape")
        asked = game.wait_for_screen("pause-asked", shows_panel)
        self.copy_screens(shot, playing, asked)
        self.assertTrue(shows_panel(asked), "Escape asks instead of closing the run")
        click_at(game, QUESTION_NO)
        back = game.wait_for_screen("pause-resumed", lambda s: not shows_panel(s) and shows_score_plate(s))
        self.copy_screens(back)
        self.assertTrue(shows_score_plate(back), "No returns to the run")

        # Escape again, Yes: the main menu.
        game.key("Escape")
        game.wait_for_screen("pause-asked-again", shows_panel)
        click_at(game, QUESTION_YES)
        menu = game.wait_for_screen("menu-after-run", lambda s: shows_logo(s) and not shows_panel(s))
        self.assertTrue(shows_logo(menu), "leaving the run returns to the main menu")
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertEqual(messages.count(MISSION_STARTED), 1)
        self.assertEqual(messages.count(RUN_STARTED), 1)
        self.assertEqual(messages.count(PAUSE_BY_ESCAPE), 2)
        self.assertEqual(messages.count(LEFT_THE_RUN), 1)
        self.copy_screens(shot, playing)

    def test_the_hud_in_japanese(self):
        game = self.start_at_the_menu(5)
        shot = self.start_run(game, "japanese")
        self.assertTrue(shows_score_plate(shot))
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertEqual(messages.count(RUN_STARTED), 1)
        self.copy_screens(shot)

    def copy_screens(self, *shots):
        copy_to = os.environ.get("VK_SCREENS_DIR")
        if copy_to:
            os.makedirs(copy_to, exist_ok=True)
            for shot in shots:
                shutil.copy(shot.path, copy_to)


if __name__ == "__main__":
    unittest.main()

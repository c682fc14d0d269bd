"""A run as a player starts it: main menu, start, new mission; the planet fly-by and the start
scene, where player 1 skips the one and launches with the fire key in the other (two players
wait for the start scene and press together); the HUD slides in over the starfield with the
approach to the first planet, Escape opens the pause menu, Escape again goes on with the run
and Quit game (after its Yes) returns to the main menu.
Screenshots of the HUD in English and Japanese; the pause menu's labels are in the run's language.

Set VK_SCREENS_DIR to a folder to get a copy of the HUD screenshots there."""

import os
import shutil
import time
import unittest

import vkharness
from programtest import ProgramTestCase
from test_main_menu import (MISSION_NEW, PROFILES, START, click_at, count_pixels, screen_point,
                            shows_logo, shows_panel)

RUN_STARTED = "onStateChange(): Player 1 joins the run."
MISSION_STARTED = "startMission(): Mission start type 2 (wave 0)."
PAUSE_BY_ESCAPE = "openPause(): Pause requested (Escape)."
LEFT_THE_RUN = "tickContents(): The player left the run."
# The pause menu's Quit game button and the Yes of its confirmation.
PAUSE_QUIT = (0, 0)
CONFIRM_YES = (-85, -34)


def is_hud_back(pixel):
    """The saturated blue of the plate behind the score and its light rim: green above red and
    blue well above green, which the sky's nebulae and stars are not (blue nebulae lean to red)."""
    r, g, b = pixel
    return b > 60 and g >= r + 10 and b >= g + 30


def shows_score_plate(shot, side=-1):
    """The score plate at the top left of the design screen (player 1's side), or at the top
    right (side 1, player 2's)."""
    left, top = screen_point(-400 if side < 0 else 200, 240)
    right, bottom = screen_point(-200 if side < 0 else 400, 200)
    # A plate shows about 1,500 such pixels of the 3,300 looked at; the sky at most about 130.
    return count_pixels(shot, (left, top, right, bottom), is_hud_back) > 600


def shows_both_plates(shot):
    return shows_score_plate(shot) and shows_score_plate(shot, 1)


# The middle of the design screen, where the confirmation box covers the pause menu's buttons.
CONFIRM_BOX = screen_point(-150, 120) + screen_point(150, -120)


def changed_pixels(before, after, box, step=2):
    left, top, right, bottom = box
    return sum(1 for y in range(top, bottom, step) for x in range(left, right, step)
               if sum(abs(a - b) for a, b in zip(before.pixel(x, y), after.pixel(x, y))) > 90)


def is_pause_panel(pixel):
    """The navy body of the pause menu's panel, bluer than the starry background."""
    r, g, b = pixel
    return r <= 25 and g <= 35 and 70 <= b <= 100


def is_paused(shot):
    """The pause menu covers the run: its panel in the middle, the HUD gone."""
    return not shows_score_plate(shot) and not shows_logo(shot) and count_pixels(
        shot, CONFIRM_BOX, is_pause_panel) > 2000


# The label across the middle of the pause menu's Quit game button.
QUIT_LABEL_BOX = screen_point(-120, 16) + screen_point(120, -16)
# Letter width over line height between Latin letters and full-width glyphs (see letter_shape).
FULL_WIDTH = 0.8


def is_label_ink(pixel):
    """The salmon of the pause menu's labels (255, 128, 128 at their core) on the button's navy."""
    r, g, b = pixel
    return r > 160 and r > b + 60


def letter_shape(shot, box=QUIT_LABEL_BOX, is_ink=is_label_ink):
    """The median width of the letters of a one-line label over the line's ink height, letters
    being the runs of columns with ink. Japanese kana and kanji each fill a square as wide as the
    line is high; Latin letters are narrower, and the line's height takes in the capitals above
    them and the descenders below. Measured on the Quit game label: 0.62 in English ("Quit game",
    letters 4 to 25 pixels wide on a 25-pixel line), 0.96 in Japanese (glyphs 19 to 24 pixels
    wide on a 24-pixel line)."""
    left, top, right, bottom = box
    columns = [[y for y in range(top, bottom) if is_ink(shot.pixel(x, y))]
               for x in range(left, right)]
    rows = [y for column in columns for y in column]
    if not rows:
        return 0.0
    widths, run = [], 0
    for column in columns + [[]]:
        if column:
            run += 1
        elif run:
            widths.append(run)
            run = 0
    widths.sort()
    middle = len(widths) // 2
    median = widths[middle] if len(widths) % 2 else (widths[middle - 1] + widths[middle]) / 2.0
    return median / (max(rows) - min(rows) + 1)


# The burger joint of the start scene, where the players' ships wait on its pad.
JOINT_BOX = screen_point(-110, 80) + screen_point(110, -50)


def is_joint_stripe(pixel):
    r, g, b = pixel
    return r > 170 and g < 70 and b < 80


def is_joint_window(pixel):
    r, g, b = pixel
    return r > 220 and 130 < g < 220 and b < 110


def shows_start_scene(shot):
    """The burger joint's red stripe and lit windows: about 600 and 1,000 such pixels of those
    looked at in the start scene, fewer than 20 in the planet fly-by's sky."""
    return (count_pixels(shot, JOINT_BOX, is_joint_stripe) > 200 and
            count_pixels(shot, JOINT_BOX, is_joint_window) > 400)


def launch(game, name, keys=("space",), ready=shows_score_plate, timeout=60):
    """The players' fire keys, pressed now and then as players in a hurry do, until the run's HUD
    is up: the first press skips the planet fly-by, the next launch the players' ships in the start
    scene, and the HUD slides in with the approach to the first planet."""
    deadline = time.monotonic() + timeout
    while True:
        game.key(*keys)
        shot = game.wait_for_screen("run-" + name, ready, timeout=0.8)
        if ready(shot) or time.monotonic() > deadline or not game.running():
            return shot


class GameRun(ProgramTestCase):

    def start_at_the_menu(self, language):
        """A first start in a language (user configuration index): the name entry answered, the
        main menu on top."""
        game = self.new_game(env={"LANG": "C"})
        os.makedirs(game.user_folder, exist_ok=True)
        game.write_user_config("[Ixo]\ndefaultLanguage=%d\n" % language)
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu(skip_logo=True)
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
        return launch(game, name)

    def test_a_new_run_shows_the_hud_and_escape_asks_before_leaving(self):
        game = self.start_at_the_menu(0)
        shot = self.start_run(game, "english")
        self.assertTrue(shows_score_plate(shot), "the HUD's score plate at player 1's side")
        self.assertFalse(shows_logo(shot), "the run covers the menu")
        time.sleep(2.0)     # the ship (when there is one) is back 1.5 s after joining
        playing = game.screenshot("run-playing-english")
        self.assertTrue(shows_score_plate(playing))

        # Escape pauses; Escape again goes on with the run.
        game.key("Escape")
        paused = game.wait_for_screen("paused", is_paused)
        self.copy_screens(shot, playing, paused)
        self.assertTrue(is_paused(paused), "Escape pauses instead of closing the run")
        shape = letter_shape(paused)
        self.assertLess(shape, FULL_WIDTH, "the pause menu in Latin letters (%s)" % paused.path)
        self.assertGreater(shape, 0.4, "the Quit game label shows (%s)" % paused.path)
        game.key("Escape")
        back = game.wait_for_screen("pause-resumed", shows_score_plate)
        self.copy_screens(back)
        self.assertTrue(shows_score_plate(back), "the run goes on")

        # Pause again, Quit game, Yes (the confirmation's first button): the main menu.
        game.key("Escape")
        paused_again = game.wait_for_screen("paused-again", is_paused)
        click_at(game, PAUSE_QUIT)
        game.wait_for_screen("quit-asked", lambda s: changed_pixels(paused_again, s, CONFIRM_BOX) > 200)
        click_at(game, CONFIRM_YES)
        menu = game.wait_for_screen("menu-after-run", lambda s: shows_logo(s) and not shows_panel(s))
        self.assertTrue(shows_logo(menu), "leaving the run returns to the main menu")
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertEqual(messages.count(MISSION_STARTED), 1)
        self.assertEqual(messages.count(RUN_STARTED), 1)
        self.assertEqual(messages.count(PAUSE_BY_ESCAPE), 2)
        self.assertEqual(messages.count(LEFT_THE_RUN), 1)
        self.copy_screens(shot, playing)

    def test_two_players_join_in_the_start_scene_and_both_huds_show(self):
        game = self.start_at_the_menu(0)
        click_at(game, START)
        game.wait_for_screen("mission-page-two", lambda shot: not shows_logo(shot))
        click_at(game, MISSION_NEW)
        # The fly-by plays out: a fire key there would skip it, and xdotool's two keys of one
        # press may reach the game in different frames, one skipping the fly-by and the other
        # launching one player alone in the start scene.
        scene = game.wait_for_screen("start-scene-two", shows_start_scene, timeout=90)
        self.assertTrue(shows_start_scene(scene), "the start scene after the fly-by (%s)" % scene.path)
        # Both fire keys at once: the first ship to take off closes the scene when it leaves it,
        # so a partner pressing a beat later than the scene's time would miss the run.
        shot = launch(game, "two", keys=("Shift_L+space",), ready=shows_both_plates)
        self.assertTrue(shows_both_plates(shot), "both players' HUDs (%s)" % shot.path)
        self.copy_screens(shot)
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertEqual(messages.count(RUN_STARTED), 1)
        self.assertEqual(messages.count("onStateChange(): Player 2 joins the run."), 1)

    def test_the_hud_in_japanese(self):
        game = self.start_at_the_menu(5)
        shot = self.start_run(game, "japanese")
        self.assertTrue(shows_score_plate(shot))
        # The HUD itself shows digits only: the pause menu over it shows the run's language.
        game.key("Escape")
        paused = game.wait_for_screen("paused-japanese", is_paused)
        self.copy_screens(shot, paused)
        self.assertTrue(is_paused(paused), "Escape pauses the run")
        self.assertGreater(letter_shape(paused), FULL_WIDTH,
                           "the pause menu in full-width Japanese glyphs (%s)" % paused.path)
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertEqual(messages.count(RUN_STARTED), 1)
        self.assertEqual(messages.count(PAUSE_BY_ESCAPE), 1)

    def copy_screens(self, *shots):
        copy_to = os.environ.get("VK_SCREENS_DIR")
        if copy_to:
            os.makedirs(copy_to, exist_ok=True)
            for shot in shots:
                shutil.copy(shot.path, copy_to)


if __name__ == "__main__":
    unittest.main()

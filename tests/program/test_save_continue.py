"""A run saved into the player's profile and continued after the program was started again.

The saving half is played by the game demo (tests/program/gamedemo: the program's own libraries
and data, seeded, on the fixed-step clock) with VK_DEMO_RUN_TO=37: it makes the profile "Ann",
starts a new run as the mission page does and moves it to wave 37 before its first wave begins
(playing the 36 waves before it would take far too long here), gives player 1 known counters and
a gun, and lets the run play on its own. Wave 37's chickens cross the screen and leave it, the
wave script clears the wave and saves the run after it into the profile's continue record; when
wave 38's banners appear the demo writes a shot of that frame and ends, and the application object
writes the profiles file.

The real game then starts in that HOME: the main menu comes without asking for a name, Start
opens the mission page, and Continue begins wave 38: its banners ("Wave 38", "Asteroids!", "No,
really!") and the HUD's score, lives and missiles look as they did in the saving run's last frame.

The same holds when the saving run does not end but is killed (SIGKILL: nothing of the program's
own exit runs) once wave 38's banners are up: the save after wave 37 is on the disk by then, not
only the profile as the main menu wrote it before the run, with nothing to continue. VK_DEMO_HOLD
keeps the demo from drawing more frames, so the profile stays as that frame left it.

Set VK_SCREENS_DIR to a folder to get copies of the two screenshots compared."""

import os
import re
import shutil
import unittest

import vkharness
from programtest import ProgramTestCase
from test_game_demo import GameDemo
from test_game_run import shows_score_plate
from test_main_menu import MISSION_CONTINUE, PROFILES, START, click_at, screen_point, shows_logo, shows_panel

SAVED_WAVE = 37
# Nobody steers the saving run's ship: with this seed wave 37's eggs miss it, so it keeps every
# life and its gun's level, and both runs show the same counters.
SAVING_SEED = 5
DEMO_DEADLINE = 400   # seconds: loading, the logo, and about a thousand frames of the run
SAVED = re.compile(r"^demo: saved after wave (\d+): score (\d+), lives (\d+), missiles (\d+), "
                   r"gun (\d+), level (\d+)$")

# Where player 1's HUD shows its counters, in design units (origin at the centre, y up): the
# score with the lives beside it at the top left, the missiles at the bottom left.
SCORE_AND_LIVES = screen_point(-400, 240) + screen_point(-200, 205)
MISSILES = screen_point(-400, -205) + screen_point(-300, -240)
# The wave's three banner lines, centred in the upper half of the game screen (game y 125 to 200),
# above where the ship comes back.
BANNERS = screen_point(-250, 135) + screen_point(250, 30)


class SavingRun(GameDemo):
    """The game demo playing a run to the end of a wave and saving it."""

    def __init__(self, display, name, wave, hold=False):
        super().__init__(display, name, seed=SAVING_SEED)
        self.extra_env["VK_DEMO_RUN_TO"] = str(wave)
        self.extra_env["LANG"] = "C"
        if hold:
            self.extra_env["VK_DEMO_HOLD"] = "1"

    def saved_shot(self):
        """The frame in which wave 38's banners appeared, as the demo wrote it."""
        path = os.path.join(self.shots, "demo-saved.ppm")
        with open(path, "rb") as shot:
            width, height, rgb = vkharness._read_ppm(shot.read())
        return vkharness.Image(path, width, height, rgb)


def bright(pixel):
    """The HUD's white digits and the light parts of its icons, not the sky behind them."""
    return min(pixel) > 170


def bright_pixels(shot, box):
    left, top, right, bottom = box
    return {(x, y) for y in range(top, bottom) for x in range(left, right) if bright(shot.pixel(x, y))}


def same_picture(first, second, box):
    """How much of the bright parts of two shots agree inside a box (1.0: exactly)."""
    a, b = bright_pixels(first, box), bright_pixels(second, box)
    return len(a & b) / max(1, len(a | b)), len(a)


class SaveAndContinue(ProgramTestCase):

    def test_a_run_left_after_wave_37_continues_with_wave_38_as_it_was_saved(self):
        saving = SavingRun(self.display, "saving", SAVED_WAVE)
        self.addCleanup(saving.close)
        saving.start()
        self.assertEqual(saving.wait(DEMO_DEADLINE), 0, "exit status; output:\n" + saving.stdout())
        demo_log = self.assert_clean_exit(saving)
        self.assert_saved(saving, demo_log)
        self.assert_continues(saving)

    def test_a_run_killed_in_wave_38_continues_with_wave_38_as_it_was_saved(self):
        saving = SavingRun(self.display, "killed", SAVED_WAVE, hold=True)
        self.addCleanup(saving.close)
        saving.start()
        saving.wait_for_log("demo: holding", DEMO_DEADLINE)
        demo_log = saving.log_messages()
        saving.kill()
        self.assertNotIn("~Ixo(): Initiating shutdown...", saving.log_messages(), "killed before any exit")
        self.assert_saved(saving, demo_log)
        self.assert_continues(saving)

    def assert_saved(self, saving, demo_log):
        """The saving run's log says that it saved wave 37 and with which counters; the profiles
        file is there."""
        self.assertIn("savegame(): Saving game type 0 (wave=%d)." % SAVED_WAVE, demo_log)
        self.assertNotIn("savegame(): Saving game type 1 (wave=%d)." % SAVED_WAVE, demo_log,
                         "wave 37 does not end a star system")
        saved = [SAVED.match(m) for m in demo_log if SAVED.match(m)]
        self.assertEqual(len(saved), 1, demo_log)
        wave, score, lives, missiles, gun, level = (int(v) for v in saved[0].groups())
        self.assertEqual((wave, gun, level), (SAVED_WAVE, 1, 5), "the neutron gun at level 5")
        # What the run was given, and what it earned or lost in wave 37; a new run would have a
        # score of 0, 5 lives and no missiles.
        self.assertGreaterEqual(score, 123450)
        self.assertTrue(1 <= lives <= 4, lives)
        self.assertEqual(missiles, 2)
        self.assertTrue(os.path.exists(saving.user_file(PROFILES)), "the profiles file was written")

    def assert_continues(self, saving):
        """The real game, started over the saving run's files, continues with wave 38 and shows
        the counters of the saving run's last frame."""
        saved_shot = saving.saved_shot()

        # The program, started again over the saving run's files.
        game = self.new_game(env={"LANG": "C"})
        shutil.copytree(saving.home, game.home, dirs_exist_ok=True, symlinks=True)
        game.write_user_config("[Ixo]\ndefaultLanguage=0\n")
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu()
        menu = game.wait_for_screen("menu", lambda shot: shows_logo(shot) and not shows_panel(shot))
        self.assertFalse(shows_panel(menu), "Ann is the current profile: no name is asked for")
        click_at(game, START)
        game.wait_for_screen("mission-page", lambda shot: not shows_logo(shot))
        click_at(game, MISSION_CONTINUE)

        # Wave 38's banners over the HUD, which has counted up to the saved score. A rock of the
        # shower may pass over a counter for a moment: the shot is one where none covers them.
        def continued(shot):
            return (shows_score_plate(shot) and same_picture(shot, saved_shot, BANNERS)[0] > 0.8
                    and same_picture(shot, saved_shot, SCORE_AND_LIVES)[0] > 0.9
                    and same_picture(shot, saved_shot, MISSILES)[0] > 0.9)
        shot = game.wait_for_screen("wave-38", continued, timeout=30)
        self.copy_screens(saved_shot.path, shot.path)
        for what, box, least in (("wave 38's banners", BANNERS, 0.8), ("score and lives", SCORE_AND_LIVES, 0.9),
                                 ("missiles", MISSILES, 0.9)):
            agreement, amount = same_picture(shot, saved_shot, box)
            self.assertGreater(amount, 50, "%s: something is shown" % what)
            self.assertGreater(agreement, least, "%s: as the saving run showed them" % what)

        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertIn("startMission(): Mission start type 0 (wave %d)." % SAVED_WAVE, messages)
        self.assertIn("loadgame(): Loading game type 0.", messages)
        waves = [m for m in messages if m.startswith("onStateChange(): Wave ")]
        self.assertEqual(waves[:1], ["onStateChange(): Wave 38 (system 3, stage 7)."],
                         "the run goes on with the wave after the saved one")

    def copy_screens(self, *paths):
        copy_to = os.environ.get("VK_SCREENS_DIR")
        if copy_to:
            os.makedirs(copy_to, exist_ok=True)
            for path in paths:
                shutil.copy(path, copy_to)


if __name__ == "__main__":
    unittest.main()

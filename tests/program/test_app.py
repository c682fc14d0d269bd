"""The application object and the screen stack as a player meets them: the settings and
profiles files appear in the per-user folder and survive a second run, the logo screen comes
first and closes by itself, Escape on the main menu asks before it closes anything, and the
program ends cleanly with screens still on the stack. A first start brings the name entry up
over the main menu, and these tests type a name where they need the menu itself."""

import os
import time
import unittest

import vkharness
from programtest import ProgramTestCase
from test_main_menu import is_panel_face, shows_panel

SETTINGS = vkharness.BUILD_ID + ".hst"
PROFILES = vkharness.BUILD_ID + ".pro"


def mean_brightness(shot, box):
    left, top, right, bottom = box
    total = 0
    count = 0
    for y in range(top, bottom, 4):
        for x in range(left, right, 4):
            total += sum(shot.pixel(x, y))
            count += 1
    return total / (3.0 * count)


# The full-screen window on the 1024 x 768 test display shows the 800 x 480 design screen at
# 1.28 pixels a unit between two bars of 76.8 pixels. The main menu's title logo (orange
# lettering) stands at world (0, 160), 384 x 128 units: screen box below, where the menu shows
# two thousand orange pixels of the grid, the maker's logo fewer than two hundred. The name entry
# and the question stand lower and leave the title in view.
TITLE_BOX = (266, 97, 758, 261)


def is_title_orange(pixel):
    r, g, b = pixel
    return r > 200 and 90 < g < 215 and b < 110


def shows_title(shot):
    """True when the main menu's title logo is on screen. (A candidate for vkharness: the main
    menu tests use the same probe.)"""
    left, top, right, bottom = TITLE_BOX
    orange = sum(1 for y in range(top, bottom, 2) for x in range(left, right, 2)
                 if is_title_orange(shot.pixel(x, y)))
    return orange > 500


def shows_name_entry(shot):
    """True when the name entry's dark panel fills the middle of the screen."""
    return all(is_panel_face(shot.pixel(x, 330)) for x in (300, 400, 620, 720))


def shows_name_entry_shot(game, name):
    """A fresh screenshot when it shows the name entry, otherwise None."""
    shot = game.screenshot(name)
    return shot if shows_name_entry(shot) else None


class Application(ProgramTestCase):

    def quit(self, game):
        game.key("alt+q")
        return self.assert_clean_exit(game)

    def test_user_files_are_written_and_read_back(self):
        game = self.new_game(env={"LANG": "C"})
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu()
        messages = self.quit(game)
        self.assertIn("saveUserData(): Saving.", messages, "the main menu saves when it is entered")
        with open(game.user_file(SETTINGS), "rb") as settings:
            first_settings = settings.read()
        with open(game.user_file(PROFILES), "rb") as profiles:
            first_profiles = profiles.read()
        self.assertGreater(len(first_settings), 64)
        self.assertGreater(len(first_profiles), 64)

        # A second run in the same home reads both files: nothing is set aside as damaged and
        # the settings (install id included) come back unchanged.
        second = vkharness.Game(self.display, name="second-run", env={"LANG": "C"})
        self.addCleanup(second.close)
        os.makedirs(second.user_folder)
        for name, data in ((SETTINGS, first_settings), (PROFILES, first_profiles)):
            with open(second.user_file(name), "wb") as copy:
                copy.write(data)
        second.start()
        second.wait_until_running()
        second.wait_for_main_menu()
        self.quit(second)
        self.assertEqual(sorted(os.listdir(second.user_folder)),
                         sorted([vkharness.BUILD_ID + ".cfg", SETTINGS, vkharness.BUILD_ID + ".log", PROFILES]))

    def test_logo_first_then_the_menu_and_escape_asks_first(self):
        game = self.new_game(env={"LANG": "C"})
        game.start()
        game.wait_until_running(settle=0.5)
        centre = (412, 284, 612, 484)
        logo = game.wait_for_screen("logo", lambda shot: mean_brightness(shot, centre) > 5, 60)
        self.assertGreater(mean_brightness(logo, centre), 5, "the logo stands in the middle")
        self.assertFalse(shows_title(logo), "the maker's logo comes before the menu")

        # A first start: after the intro (skipped), the name entry comes up over the main menu,
        # whose title shows above it.
        game.wait_for_main_menu()
        entry = game.wait_for(lambda: shows_name_entry_shot(game, "name-entry"), 60, "the name entry")
        self.assertTrue(shows_title(entry), "the logo has closed by itself and the menu is there")
        # Escape cannot close the name entry; a name and Return do.
        game.key("Escape")
        time.sleep(0.5)
        self.assertTrue(game.running(), "Escape on the name entry asks nothing and ends nothing")
        self.assertTrue(shows_name_entry(game.screenshot("after-escape")), "Escape leaves the name entry up")
        for character in "Ann":
            game.key(character)
        game.key("Return")
        menu = game.wait_for_screen("menu", lambda shot: not shows_name_entry(shot) and shows_title(shot))
        self.assertFalse(shows_name_entry(menu), "a name and Return close the name entry")
        self.assertTrue(shows_title(menu), "the main menu")
        whole = (0, 0, 1024, 768)

        # Escape on the main menu puts the question on top of it; Escape on the box closes the
        # box without an answer, and the menu stays.
        game.key("Escape")
        self.assertFalse(shows_panel(menu))
        asked = game.wait_for_screen("asked", shows_panel)
        self.assertTrue(shows_panel(asked), "the question is drawn")
        game.key("Escape")
        back = game.wait_for_screen("back", lambda shot: not shows_panel(shot) and shows_title(shot))
        self.assertTrue(game.running(), "the menu is still there")
        self.assertFalse(shows_panel(back), "the question has closed")
        self.assertTrue(shows_title(back), "back on the main menu")
        messages = self.quit(game)
        # The menu saved when it was first entered, when the name entry left it and when the
        # box left it; the Escape on the name entry changed nothing.
        self.assertEqual(messages.count("saveUserData(): Saving."), 3)
        self.assertIn("onCurrentProfileChanged(): Changing profile to 'Ann'...", messages)

    def start_after_a_crash(self):
        """A game started with the crash log of an earlier run in its per-user folder."""
        game = self.new_game(env={"LANG": "C"})
        os.makedirs(game.user_folder)
        with open(game.user_file("crash." + vkharness.BUILD_ID + ".log"), "w") as crash:
            crash.write("earlier run\n")
        game.start()
        game.wait_until_running(settle=game.START_SCREENS_SETTLE)
        return game

    def test_a_crash_log_of_an_earlier_run_brings_up_the_error_report(self):
        game = self.start_after_a_crash()
        # The report screen is on top of the logo, so the logo has not started its clock:
        # closing the report shows it.
        game.key("Escape")
        logo = game.wait_for_screen("logo-after-report",
                                    lambda shot: mean_brightness(shot, (412, 284, 612, 484)) > 5)
        self.assertGreater(mean_brightness(logo, (412, 284, 612, 484)), 5)
        self.quit(game)
        self.assertTrue(os.path.exists(game.user_file("crash." + vkharness.BUILD_ID + ".log")),
                        "the crash files stay while the network is not configured")


if __name__ == "__main__":
    unittest.main()

"""The main menu as a player meets it: the logo first, then the menu (over the name entry on the
very first start), the user data written each time the menu becomes active, the Hall of Fame,
the web-site button that leaves the program for a browser, Quit, Escape with its question, the
deliberate crash key, the menu music, and how the menu and the Hall of Fame look in five
languages.

Set VK_SCREENS_DIR to a folder to get a copy of the language screenshots there."""

import array
import os
import re
import shutil
import stat
import tempfile
import time
import unittest

import vkharness
from programtest import ProgramTestCase

PROFILES = vkharness.BUILD_ID + ".pro"
SAVING = "saveUserData(): Saving."
NEW_MISSION_STARTED = "startMission(): Mission start type 2 (wave 0)."
COMPLETE = re.compile(r"^initPostLoader\(\): Global initialization complete")
ADDRESS = "http://www.tessaly.example/?src=BrenqWelkodemov3.06"
CRASH_REPORT = ("Error: Crash requested.\n Function: tickContents()\n File: ContextMain.cpp\n Line: 72")

# The full-screen window on the 1024 x 768 test display shows the 800 x 480 design screen at
# 1.28 pixels a unit, letterboxed between two bars of 76.8 pixels.
SCALE = min(vkharness.SCREEN_WIDTH / 800.0, vkharness.SCREEN_HEIGHT / 480.0)
TOP_BAR = (vkharness.SCREEN_HEIGHT - 480 * SCALE) / 2.0


def screen_point(x, y):
    """The screen pixel of a world point of a menu screen (origin at the centre, y up)."""
    return int(round((x + 400.0) * SCALE)), int(round(TOP_BAR + (240.0 - y) * SCALE))


def click_at(game, point):
    """Straight from wherever the system pointer is to a world point, then a left click."""
    game.mouse_move(*screen_point(*point))
    time.sleep(0.25)
    game.click(1)
    time.sleep(0.5)


# World positions of the main menu's buttons (left-to-right languages).
START = (0, -50)
HALL_OF_FAME = (0, -100)
WEBSITE = (305, -200)
QUIT = (-305, -200)
OK = (-305, -200)       # the Hall of Fame's OK button
# The mission page's new-mission and continue buttons.
MISSION_NEW = (0, 50)
MISSION_CONTINUE = (0, 0)
ASIDE = (300, -120)     # a point over no widget of either screen, for screenshots
# The buttons of the "Are you sure?" box over the main menu (English).
ANSWER_YES = (-85, -34)
ANSWER_NO = (85, -34)

# Screenshots of the languages: (user configuration index, file name part).
LANGUAGES = [(0, "english"), (2, "german"), (7, "polish"), (5, "japanese"), (6, "korean")]


def is_logo_orange(pixel):
    r, g, b = pixel
    return r > 200 and 90 < g < 215 and b < 110


def count_pixels(shot, box, predicate, step=2):
    left, top, right, bottom = box
    return sum(1 for y in range(top, bottom, step) for x in range(left, right, step)
               if predicate(shot.pixel(x, y)))


# Where the title logo stands: world (0, 160), 384 x 128 units.
LOGO_BOX = (screen_point(-192, 0)[0], screen_point(0, 224)[1], screen_point(192, 0)[0], screen_point(0, 96)[1])


def shows_logo(shot):
    return count_pixels(shot, LOGO_BOX, is_logo_orange) > 500


def is_panel_face(pixel):
    """The flat dark navy body of a panel (the name entry, a question, the players): darker
    and less red than any part of the starry menu background."""
    r, g, b = pixel
    return r <= 10 and g <= 10 and 26 <= b <= 48


def shows_panel(shot):
    """A panel over the middle of the screen (the name entry, a question)."""
    return count_pixels(shot, (400, 250, 624, 350), is_panel_face) > 2000


class MainMenu(ProgramTestCase):

    profiles = None     # the profiles file of the first start, with the player "Ann"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.first = cls.run_first_start()
        except Exception:
            # tearDownClass does not run after a failed setUpClass.
            cls.display.stop()
            raise

    @classmethod
    def run_first_start(cls):
        """The very first start: the name entry comes up over the main menu; a name and Return
        close it. Then Escape asks, NO keeps the menu, Escape again and YES end the program."""
        game = vkharness.Game(cls.display, name="first-start", env={"LANG": "C"})
        result = {"game": game}
        try:
            game.start()
            game.wait_until_running(settle=0.5)
            result["logo"] = game.screenshot("logo")
            game.wait_for_main_menu()
            result["name-entry"] = game.wait_for_screen("name-entry", shows_panel)
            for character in "Ann":
                game.key(character)
            game.key("Return")
            result["menu"] = game.wait_for_screen("menu", lambda shot: shows_logo(shot) and not shows_panel(shot))
            result["profiles-after-name"] = game.becomes(lambda: os.path.exists(game.user_file(PROFILES)))

            # Escape: the question, answered NO. Return left the menus in keys mode, so the
            # pointer snaps to the question's first button and the mouse goes there from it.
            game.key("Escape")
            result["asked"] = game.wait_for_screen("asked", shows_panel)
            click_at(game, ANSWER_NO)
            result["after-no"] = game.wait_for_screen("after-no", lambda shot: not shows_panel(shot))
            result["running-after-no"] = game.running()

            game.key("Escape")
            game.wait_for_screen("asked-again", shows_panel)
            click_at(game, ANSWER_YES)
            result["status"] = game.wait(60)
            result["messages"] = game.log_messages()
            result["lines"] = game.log_lines()
            with open(game.user_file(PROFILES), "rb") as profiles:
                cls.profiles = profiles.read()
            with open(game.audio_file, "rb") as audio:
                result["audio"] = audio.read()
        except Exception:
            game.close()
            raise
        return result

    @classmethod
    def tearDownClass(cls):
        cls.first["game"].close()
        super().tearDownClass()

    def returning_player(self, **options):
        """A game whose per-user folder already holds the profiles of the first start."""
        game = self.new_game(**options)
        os.makedirs(game.user_folder, exist_ok=True)
        with open(game.user_file(PROFILES), "wb") as profiles:
            profiles.write(self.profiles)
        return game

    def returning_player_at_the_menu(self, language):
        """A returning player's game in a language (user configuration index), started and at
        the main menu."""
        game = self.returning_player(env={"LANG": "C"})
        game.write_user_config("[Ixo]\ndefaultLanguage=%d\n" % language)
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu(skip_logo=True)
        return game

    # -- the first start ------------------------------------------------------------------------

    def test_first_start_logo_then_name_entry_over_the_menu(self):
        first = self.first
        self.assertTrue(shows_logo(first["menu"]), "the title logo stands at the top of the menu")
        self.assertFalse(shows_logo(first["logo"]), "the maker's logo comes first")
        self.assertTrue(first["profiles-after-name"])
        messages = first["messages"]
        self.assertIn("onCurrentProfileChanged(): Changing profile to 'Ann'...", messages)

        self.assertTrue(shows_panel(first["name-entry"]), "the name entry over the menu")
        self.assertFalse(shows_panel(first["menu"]), "a name and Return close it")
        self.assertTrue(shows_panel(first["asked"]), "Escape asks")

        # The menu becomes active only when the logo screen (3.5 s) has closed.
        lines = first["lines"]
        complete = next(i for i, (_, m) in enumerate(lines) if COMPLETE.match(m))
        entered = next(i for i, (_, m) in enumerate(lines) if m == SAVING and i > complete)
        waited = sum(ms or 0 for ms, _ in lines[complete + 1:entered + 1])
        self.assertGreaterEqual(waited, 3400, "milliseconds between the end of loading and the menu")

    def test_saves_on_entry_after_the_name_entry_and_after_the_question(self):
        messages = self.first["messages"]
        start = next(i for i, m in enumerate(messages) if COMPLETE.match(m))
        # First entry, back from the name entry, back from the question answered NO.
        self.assertEqual(messages[start:].count(SAVING), 3, messages[start:])
        self.assertEqual(messages[-1], "~Ixo(): Done. Clean exit.")

    def test_escape_asks_no_stays_yes_ends(self):
        first = self.first
        self.assertTrue(first["running-after-no"])
        self.assertTrue(shows_logo(first["after-no"]), "NO leaves the main menu")
        self.assertEqual(first["status"], 0, first["game"].stdout())

    def test_the_menu_music_plays(self):
        audio = self.first["audio"]
        samples = array.array("h")
        samples.frombytes(audio[:len(audio) // 2 * 2])
        # The second half of the run: the main menu (and its question) on screen.
        tail = samples[len(samples) // 2:]
        self.assertGreater(len(tail), 22050, "seconds of sound written")
        loud = sum(1 for s in tail[::7] if abs(s) > 300)
        self.assertGreater(loud, len(tail[::7]) // 10, "the disk audio output is not silent")

    # -- a returning player ---------------------------------------------------------------------

    def test_start_then_hall_of_fame_with_escape_and_ok_each_return_saves_and_quit_ends(self):
        game = self.returning_player(env={"LANG": "C"})
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu(skip_logo=True)
        menu = game.wait_for_screen("menu", shows_logo)
        self.assertTrue(shows_logo(menu), "no name entry: the profile exists")
        not_logo = lambda shot: not shows_logo(shot)

        # The start button opens the mission page over the menu; Escape goes back.
        click_at(game, START)
        mission = game.wait_for_screen("mission", not_logo)
        self.assertFalse(shows_logo(mission), "the mission page covers the menu")
        game.key("Escape")
        self.assertTrue(shows_logo(game.wait_for_screen("after-mission", shows_logo)))

        click_at(game, HALL_OF_FAME)
        hall = game.wait_for_screen("hall-of-fame", not_logo)
        self.assertFalse(shows_logo(hall), "the Hall of Fame covers the menu")
        game.key("Escape")
        self.assertTrue(shows_logo(game.wait_for_screen("after-escape", shows_logo)))

        click_at(game, HALL_OF_FAME)
        self.assertFalse(shows_logo(game.wait_for_screen("hall-of-fame-again", not_logo)))
        click_at(game, OK)
        self.assertTrue(shows_logo(game.wait_for_screen("after-ok", shows_logo)))

        # Quit on the menu: no question, the program ends at once.
        click_at(game, QUIT)
        messages = self.assert_clean_exit(game)
        start = next(i for i, m in enumerate(messages) if COMPLETE.match(m))
        self.assertEqual(messages[start:].count(SAVING), 4, "on entry, after the mission page and after each Hall of Fame")
        self.assertNotIn(NEW_MISSION_STARTED, messages, "Escape starts nothing")
        with open(game.user_file(PROFILES), "rb") as profiles:
            self.assertEqual(len(profiles.read()), len(self.profiles))

    def test_web_site_button_ends_the_program_and_the_browser_gets_the_address(self):
        browsers = tempfile.mkdtemp(prefix="vk-browser-")
        self.addCleanup(shutil.rmtree, browsers, True)
        record = os.path.join(browsers, "record.txt")
        script = os.path.join(browsers, "firefox")
        with open(script, "w") as stand_in:
            stand_in.write('#!/bin/sh\nprintf "%%s\\n" "$#" "$@" > "%s.part"\nmv "%s.part" "%s"\n'
                           % (record, record, record))
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR)
        game = self.returning_player(env={"LANG": "C", "PATH": browsers + os.pathsep + os.environ["PATH"]})
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu(skip_logo=True)
        click_at(game, WEBSITE)
        self.assert_clean_exit(game)
        deadline = time.monotonic() + 30
        while not os.path.exists(record) and time.monotonic() < deadline:
            time.sleep(0.1)
        with open(record) as recorded:
            self.assertEqual(recorded.read(), "1\n%s\n" % ADDRESS, "one argument: the address, unchanged")

    def test_control_alt_x_is_a_fatal_error_with_crash_files(self):
        game = self.returning_player(env={"LANG": "C"})
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu(skip_logo=True)
        game.key("x")
        game.key("ctrl+x")
        game.key("alt+x")
        time.sleep(0.5)
        self.assertTrue(game.running(), "X alone or with one modifier does nothing")
        game.key("ctrl+alt+x")
        self.assertEqual(game.wait(30), 255, game.stdout())
        self.assertIn("*** ERROR *** " + CRASH_REPORT + "\n", game.stdout())
        messages = game.log_messages()
        self.assertIn("error(): " + CRASH_REPORT, messages)
        self.assertEqual(messages[-1], "error(): Forced exit.")
        for name in ("crash.BrenqWelkodemo.log", "crash.BrenqWelkodemo.jpg"):
            self.assertTrue(os.path.exists(game.user_file(name)), name)
            self.assertGreater(os.path.getsize(game.user_file(name)), 0, name)

    def test_mission_page_without_a_saved_game_in_english_and_japanese(self):
        """The start button opens the mission page; the player has no saved run, so continuing
        is disabled and a new mission starts at once, without a question."""
        copy_to = os.environ.get("VK_SCREENS_DIR")
        for index, name in [(0, "english"), (5, "japanese")]:
            with self.subTest(language=name):
                game = self.returning_player_at_the_menu(index)
                game.wait_for_screen("menu-" + name, shows_logo)
                click_at(game, START)
                # The pointer over the disabled continue button shows its hint at the bottom.
                game.mouse_move(*screen_point(*MISSION_CONTINUE))
                time.sleep(1.0)     # the hover fades in
                page = game.wait_for_screen("mission-page-" + name,
                                            lambda shot: not shows_logo(shot) and not shows_panel(shot))
                self.assertFalse(shows_logo(page), "the mission page covers the menu")
                self.assertFalse(shows_panel(page))
                click_at(game, MISSION_NEW)
                after = game.wait_for_screen("after-new-mission-" + name,
                                             lambda shot: not shows_logo(shot) and not shows_panel(shot))
                self.assertFalse(shows_panel(after), "no question: the run starts at the click")
                self.assertFalse(shows_logo(after), "the run covers the menu")
                game.key("alt+q")
                messages = self.assert_clean_exit(game)
                self.assertEqual(messages.count(NEW_MISSION_STARTED), 1)
                if copy_to:
                    os.makedirs(copy_to, exist_ok=True)
                    shutil.copy(page.path, copy_to)

    # -- the look in five languages -------------------------------------------------------------

    def test_menu_and_hall_of_fame_in_five_languages(self):
        copy_to = os.environ.get("VK_SCREENS_DIR")
        for index, name in LANGUAGES:
            with self.subTest(language=name):
                game = self.returning_player_at_the_menu(index)
                game.mouse_move(*screen_point(*ASIDE))
                time.sleep(2.5)     # only for the look of the copies: the subtitle shows by then
                menu = game.wait_for_screen("main-menu-" + name, shows_logo)
                self.assertTrue(shows_logo(menu))
                click_at(game, HALL_OF_FAME)
                game.mouse_move(*screen_point(*ASIDE))
                hall = game.wait_for_screen("hall-of-fame-" + name, lambda shot: not shows_logo(shot))
                self.assertFalse(shows_logo(hall))
                game.key("alt+q")
                self.assert_clean_exit(game)
                self.assertEqual(game.read_user_config()["Ixo"]["defaultLanguage"], str(index))
                if copy_to:
                    os.makedirs(copy_to, exist_ok=True)
                    for shot in (menu, hall):
                        shutil.copy(shot.path, copy_to)


if __name__ == "__main__":
    unittest.main()

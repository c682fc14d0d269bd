"""The start-up loader in the real program: its log lines, the language it chooses (by the stored
index, by detection from LANG, or through the selection screen while it waits) and the progress
bar that shows while loading without delayed loading."""

import re
import time
import unittest

import vkharness
from programtest import ProgramTestCase

LOADING = "Loader(): Loading resources..."
COMPLETE = re.compile(r"^initPostLoader\(\): Global initialization complete at t=\d+\.\d{3} sec\.$")
DECODED_AHEAD = re.compile(r"^endPrefetch\(\): (\d+) of (\d+) files were decoded ahead\.$")
MENU_ENTERED = "saveUserData(): Saving."
DETECT = "autodetectLanguage(): Trying to autodetect system language '%s'..."


class Loader(ProgramTestCase):

    def run_game(self, lang, user_config=None, loads=True):
        """A run that, when it loads, is waited for until the loading has completed (the main
        menu is active by then)."""
        game = self.new_game(env={"LANG": lang})
        if user_config is not None:
            game.write_user_config(user_config)
        game.start()
        game.wait_until_running()
        if loads:
            game.wait_for_main_menu()
        return game

    def end(self, game):
        game.key("alt+q")
        self.assert_clean_exit(game)
        return game.log_messages()

    def loader_lines(self, messages):
        """The lines from the loader's first to the end of the start-up: the main menu's first
        save (the runs wait for the menu) or the shutdown."""
        start = messages.index(LOADING)
        end = next(index for index in range(start, len(messages))
                   if messages[index] in (MENU_ENTERED, "~Ixo(): Initiating shutdown..."))
        return [m for m in messages[start:end]
                if not m.startswith(("createIXO()", "setInputMode()", "onCurrentProfileChanged()"))]

    def test_detects_the_language_from_lang_and_ends_with_the_completion_line(self):
        game = self.run_game("de_DE.UTF-8")
        messages = self.end(game)
        lines = self.loader_lines(messages)
        self.assertEqual(lines[:4], [LOADING, "loadStuff(): Multilanguage mode (-2).", DETECT % "de",
                                     "autodetectLanguage(): Found match."])
        self.assertRegex(lines[-1], COMPLETE)
        self.assertEqual(len([m for m in messages if COMPLETE.match(m)]), 1)
        self.assertEqual(game.read_user_config()["Ixo"]["defaultLanguage"], "2")

    def test_an_unknown_language_gives_the_first(self):
        game = self.run_game("xx_YY.UTF-8")
        lines = self.loader_lines(self.end(game))
        self.assertEqual(lines[1:4], ["loadStuff(): Multilanguage mode (-2).", DETECT % "xx",
                                      "autodetectLanguage(): Not found."])
        self.assertRegex(lines[-1], COMPLETE)
        self.assertEqual(game.read_user_config()["Ixo"]["defaultLanguage"], "0")

    def test_a_stored_language_is_kept_without_detection(self):
        game = self.run_game("de_DE.UTF-8", "[Ixo]\ndefaultLanguage=7\n")
        lines = self.loader_lines(self.end(game))
        self.assertEqual(lines[:2], [LOADING, "loadStuff(): Multilanguage mode (7)."])
        self.assertFalse([m for m in lines if m.startswith("autodetectLanguage()")])
        self.assertRegex(lines[-1], COMPLETE)
        self.assertEqual(game.read_user_config()["Ixo"]["defaultLanguage"], "7")

    def test_the_loader_waits_under_the_language_selection(self):
        # Nobody picks: the loading never completes, however long the screen stays up.
        game = self.run_game("de_DE.UTF-8", "[Ixo]\ndefaultLanguage=-1\n", loads=False)
        self.assertTrue(game.stays_running(2.0))
        messages = self.end(game)
        self.assertIn("loadStuff(): Multilanguage mode (-1).", messages)
        self.assertFalse([m for m in messages if COMPLETE.match(m)])
        self.assertFalse([m for m in messages if m.startswith("autodetectLanguage()")])

        # A pick closes the selection; the loader finishes with the picked language: the flag in
        # the middle of the screen is the fifth of eight, Spanish. The click is repeated until the
        # loading goes on (the maker's logo follows it): a click before the flags are up is not a pick.
        game = self.run_game("de_DE.UTF-8", "[Ixo]\ndefaultLanguage=-1\n", loads=False)
        game.mouse_move(512, 384)
        deadline = time.monotonic() + 90
        while True:
            game.click(1)
            logo = game.wait_for_screen("after-pick", self.shows_logo, 3)
            if self.shows_logo(logo) or time.monotonic() > deadline:
                break
        game.wait_for_main_menu()
        messages = self.end(game)
        self.assertEqual(len([m for m in messages if COMPLETE.match(m)]), 1)
        self.assertEqual(game.read_user_config()["Ixo"]["defaultLanguage"], "4")

    def test_progress_bar_shows_without_delayed_loading(self):
        game = self.new_game(env={"LANG": "en_GB.UTF-8"})
        game.write_user_config("[Ixo]\nbEnableDelayedLoad=No\n")
        game.start()
        game.wait_for_window()
        # Loading without delayed loading reads every file, yet it may be over in half a second:
        # the screen is read as often as it can be until the bar or the logo after it shows.
        shown = False
        deadline = time.monotonic() + 60
        while not shown and time.monotonic() < deadline:
            screen = game.screen_image("loading")
            shown = self.shows_bar(screen)
            if shown:
                vkharness.write_png(screen.path, screen.width, screen.height, screen.rgb)
            elif self.shows_logo(screen):
                break
        # The bar shows while loading; the game ends once the loading has completed.
        game.wait_for_main_menu()
        messages = self.end(game)
        self.assertTrue(shown, "the progress bar in a screenshot while loading")
        self.assertEqual(len([m for m in messages if COMPLETE.match(m)]), 1)
        # The pictures and sounds of the steps, then each font's sheets, were decoded on other
        # threads ahead of the steps (how many in time depends on the machine's load).
        ahead = [DECODED_AHEAD.match(m) for m in messages if DECODED_AHEAD.match(m)]
        self.assertEqual(len(ahead), 5, messages)
        for match in ahead:
            self.assertLessEqual(int(match.group(1)), int(match.group(2)))
        self.assertGreater(int(ahead[0].group(2)), 100)

    @staticmethod
    def shows_logo(image):
        """The middle of the screen, where the maker's logo stands, is not black."""
        values = [sum(image.pixel(x, y)) for y in range(284, 484, 4) for x in range(412, 612, 4)]
        return sum(values) / (3.0 * len(values)) > 5

    @staticmethod
    def shows_bar(image):
        """A long horizontal run of the bar's blue across the middle band of a screen whose top
        rows are black."""
        if any(max(image.pixel(x, 10)) > 16 for x in range(0, image.width, 8)):
            return False
        for y in range(image.height * 2 // 5, image.height * 3 // 5, 2):
            run = 0
            for x in range(image.width):
                r, g, b = image.pixel(x, y)
                run = run + 1 if b > 60 and b > r + 20 else 0
                if run >= 150:
                    return True
        return False


if __name__ == "__main__":
    unittest.main()

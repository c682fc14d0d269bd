"""The options screens that restart or reshape the program: the advanced video page that takes the
window out of full screen, the language button's restart into the flags and a flag that restarts
in its language, LANG detection on a first start, and a language mask without a language.

Set VK_SCREENS_DIR to a folder to get a copy of the screenshots there."""

import os
import re
import time
import unittest

import vkharness
from optionsmenus import (ADVANCED, BACK, HUB, MAIN_OPTIONS, OptionsTestCase, click_at, field, read_settings,
                         screen_point)


class WindowAndLanguage(OptionsTestCase):

    # -- the window ---------------------------------------------------------------------------

    def test_the_advanced_page_leaves_and_reenters_full_screen(self):
        game = self.start(self.returning_player())
        self.assertEqual(self.geometry(game), (1024, 768))
        click_at(game, MAIN_OPTIONS)
        click_at(game, HUB["graphics"])
        click_at(game, ADVANCED)
        self.shot(game, "advanced-graphics-english")
        click_at(game, (-103, 25))                      # full screen off: nothing changes yet
        self.assertEqual(self.geometry(game), (1024, 768))
        click_at(game, BACK)
        self.assertTrue(self.wait_for_geometry(game, (1004, 602)), self.geometry(game))
        # The new window has no keyboard focus without a window manager: closed as a window.
        game.close_window()
        messages = self.assert_clean_exit(game)
        self.assertIn("changePresentationParameters(): Restarting to apply configuration.", messages)
        self.assertEqual(field(read_settings(game), "bFullScreen"), 0)

    # -- language ---------------------------------------------------------------------------------

    def test_the_language_button_restarts_into_the_flags_and_a_flag_restarts_in_its_language(self):
        game = self.start(self.returning_player(language=0))
        click_at(game, MAIN_OPTIONS)
        click_at(game, HUB["language"], settle=0.2)
        # The program starts again and shows the flags on their dark blue.
        corner = screen_point(-380, -200)
        deadline = time.monotonic() + 60
        flags = None
        while time.monotonic() < deadline:
            flags = game.screenshot("language-flags")
            if flags.pixel(*corner) == (0, 16, 48):
                break
            time.sleep(0.5)
        self.assertEqual(flags.pixel(*corner), (0, 16, 48), "the language selection")
        time.sleep(1.0)
        flags = self.shot(game, "language-flags")
        # Eight flags, three to a row: German is the third of the first row.
        click_at(game, (100, 100))
        game.reach_main_menu()
        menu = self.shot(game, "main-menu-after-choosing-german")
        self.quit(game)
        self.assertEqual(game.read_user_config()["Ixo"]["defaultLanguage"], "2")
        messages = game.log_messages()
        self.assertIn("loadStuff(): Multilanguage mode (-1).", messages, "the log of the restarted program")
        self.assertIsNotNone(flags)
        self.assertIsNotNone(menu)

    def test_lang_picks_the_language_on_a_first_start(self):
        game = self.new_game(env={"LANG": "pl_PL.UTF-8"})
        game.start()
        game.wait_until_running(settle=game.START_SCREENS_SETTLE)
        messages = self.quit(game)
        self.assertIn("autodetectLanguage(): Found match.", messages)
        self.assertIn("autodetectLanguage(): Trying to autodetect system language 'pl'...", messages)
        self.assertEqual(game.read_user_config()["Ixo"]["defaultLanguage"], "7")

    def test_a_language_mask_without_a_language_stops_the_start(self):
        source = os.path.join(vkharness.bin_dir(), vkharness.STATIC_CONFIG_NAME)
        with open(source, encoding="utf-8-sig") as static:
            text = static.read()
        text = re.sub(r"languageMask=.*", "languageMask=00000000", text)
        game = self.new_game(static_config=text, env={"LANG": "C"})
        game.start()
        self.assertEqual(game.wait(60), 255, game.stdout())
        self.assertIn("no language is enabled", game.stdout())


if __name__ == "__main__":
    unittest.main()

"""The two configuration files as a player meets them: the user configuration written on the
first run with every default, read back and kept on the next run, replaced whole at exit; the
static configuration required key by key."""

import os
import re
import unittest

import vkharness
from programtest import ProgramTestCase

FATAL = (r"Error: (?P<error>.*)\n Function: (?P<function>\w+)\(\)\n File: (?P<file>[\w.]+)\n"
         r" Line: (?P<line>\d+)")

ENGINE_DEFAULTS = {
    "warning": "Do NOT modify this file unless you are explicitly instructed to do so!",
    "debugLevel": "0",
    "debugCode": "1",
    "maxFrameDuration": "0.05000000",
    "defaultLanguage": "0",     # the start-up's choice: LANG=C names no language, so the first
    "bTickWhilePaused": "Yes",
    "bEnableDelayedLoad": "Yes",
}

STATIC_KEYS = [("Language", "singleLanguage"), ("Edition", "bHoliday"), ("Graphics", "ditherDepth"),
               ("Graphics", "hq2x"), ("Language", "languageMask"), ("Keys", "highscoreDigestKey"),
               ("Keys", "scoreUploadDigestKey"), ("Keys", "debugAccessCode")]


def config_text(sections):
    lines = []
    for section, keys in sections.items():
        lines.append("[%s]" % section)
        lines.extend("%s=%s" % item for item in keys.items())
        lines.append("")
    return "\n".join(lines) + "\n"


class UserConfiguration(ProgramTestCase):

    def new_game(self, **options):
        # The language the start-up detects is saved; pin it.
        options.setdefault("env", {"LANG": "C"})
        return super().new_game(**options)

    def run_once(self, game):
        game.start()
        game.wait_until_running()
        game.key("alt+q")
        self.assert_clean_exit(game)
        return game.read_user_config()

    def test_first_run_is_read_back_by_the_next(self):
        first = self.run_once(self.new_game())
        self.assertEqual(first["Ixo"], ENGINE_DEFAULTS)

        # The player edits values; the next run reads them, keeps them and adds nothing twice.
        edited = {section: dict(keys) for section, keys in first.items() if keys}
        edited["Ixo"]["maxFrameDuration"] = "0.10000000"
        edited["Ixo"]["defaultLanguage"] = "3"
        edited["Ixo"]["bTickWhilePaused"] = "No"
        edited["IxoInput"]["repeatDelay"] = "0.50000000"
        second_game = self.new_game()
        second_game.write_user_config(config_text(edited))
        second = self.run_once(second_game)
        self.assertEqual(second["Ixo"]["maxFrameDuration"], "0.10000000")
        self.assertEqual(second["Ixo"]["defaultLanguage"], "3")
        self.assertEqual(second["Ixo"]["bTickWhilePaused"], "No")
        self.assertEqual(second["IxoInput"]["repeatDelay"], "0.50000000")
        self.assertEqual(set(second), set(first))
        for section in first:
            self.assertEqual(set(second[section]), set(first[section]), section)

    def test_a_frame_step_cap_of_zero_is_healed_and_the_menus_show(self):
        # With maxFrameDuration 0 no screen's clock moved: the logo never faded in, every screen
        # stayed black for good and the value was written back as it was.
        game = self.new_game()
        game.write_user_config("[Ixo]\nmaxFrameDuration=0\n[FontCache]\ncacheTTLframes=0\n"
                               "[IxoInput]\nrepeatRate=-1\n")
        game.start()
        game.reach_main_menu()
        shot = game.screenshot("main-menu")
        lit = sum(1 for y in range(0, shot.height, 8) for x in range(0, shot.width, 8)
                  if max(shot.pixel(x, y)) > 40)
        self.assertGreater(lit, 100, "the main menu shows")
        game.key("alt+q")
        self.assert_clean_exit(game)
        saved = game.read_user_config()
        self.assertEqual(saved["Ixo"]["maxFrameDuration"], "0.05000000")
        self.assertEqual(saved["FontCache"]["cacheTTLframes"], "2")
        self.assertEqual(saved["IxoInput"]["repeatRate"], "0.10000000")

    def test_saved_file_is_whole_and_alone(self):
        game = self.new_game()
        # An old file with a line the engine does not know: it is kept, the rest is added.
        game.write_user_config("[Ixo]\ndebugLevel=0\n[Old]\nline=kept\n")
        config = self.run_once(game)
        with open(game.user_file(vkharness.BUILD_ID + ".cfg"), "rb") as saved:
            data = saved.read()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf["))
        self.assertNotIn(b"\r", data)
        self.assertTrue(data.endswith(b"\n\n"), "every section ends with an empty line")
        for line in data[3:].decode("utf-8").split("\n"):
            self.assertTrue(line == "" or re.match(r"^\[.*\]$", line) or "=" in line, line)
        self.assertEqual(config["Old"], {"line": "kept"})
        self.assertEqual(config["Ixo"], ENGINE_DEFAULTS)
        # The replacement went through a temporary file that is gone.
        self.assertEqual(sorted(os.listdir(game.user_folder)),
                         ["BrenqWelkodemo.cfg", "BrenqWelkodemo.hst", "BrenqWelkodemo.log",
                          "BrenqWelkodemo.pro"])


class StaticConfiguration(ProgramTestCase):

    def assert_fatal_start(self, static_config, error, where):
        """The program with this static configuration ends at start with the fatal error, raised
        at where (function, file), and writes no user configuration."""
        game = self.new_game(static_config=static_config)
        game.start()
        self.assertEqual(game.wait(60), 255, game.stdout())
        match = re.search(r"\*\*\* ERROR \*\*\* " + FATAL, game.stdout())
        self.assertIsNotNone(match, game.stdout())
        self.assertEqual(match.group("error"), error)
        self.assertEqual((match.group("function"), match.group("file")), where)
        self.assertFalse(os.path.exists(game.user_file(vkharness.BUILD_ID + ".cfg")),
                         "a fatal start writes no user configuration")

    def test_every_key_is_required(self):
        for section, key in STATIC_KEYS:
            with self.subTest(key=key):
                text = re.sub(r"(?m)^%s=.*\n" % key, "", vkharness.DEFAULT_STATIC_CONFIG)
                self.assertNotEqual(text, vkharness.DEFAULT_STATIC_CONFIG)
                self.assert_fatal_start(text, "Key '%s' could not be found in section '%s'." % (key, section),
                                        ("getString", "MemoryIniFile.cpp"))

    def test_keys_in_another_order_and_with_a_byte_order_mark_are_read(self):
        text = "\ufeff[Keys]\r\ndebugAccessCode=%d\r\nscoreUploadDigestKey=%d\r\nhighscoreDigestKey=%d\r\n" \
               "[Graphics]\r\nhq2x=1\r\nditherDepth=16\r\n[Language]\r\nlanguageMask=11111111\r\n" \
               "singleLanguage=-1\r\n[Edition]\r\nbHoliday=No\r\n" \
               % (vkharness.DEBUG_ACCESS_CODE, vkharness.SCORE_UPLOAD_DIGEST_KEY, vkharness.HIGHSCORE_DIGEST_KEY)
        game = self.new_game(static_config=text)
        game.start()
        game.wait_until_running()
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertIn("Ixo(): HQ2X: 1", messages)

    def test_a_secret_that_is_not_wholly_a_decimal_number_in_range_is_fatal(self):
        # Read leniently, each of these would be a key of 0 (or a wrapped one) and change every
        # digest or the debug lock without a word.
        cases = [("highscoreDigestKey", "0x6C3A95E1", "0 to 4294967295"),
                 ("scoreUploadDigestKey", "", "0 to 4294967295"),
                 ("scoreUploadDigestKey", "4294967296", "0 to 4294967295"),
                 ("highscoreDigestKey", "-5", "0 to 4294967295"),
                 ("debugAccessCode", "73019abc", "-2147483648 to 2147483647")]
        for key, value, range_text in cases:
            with self.subTest(key=key, value=value):
                text = re.sub(r"(?m)^%s=.*$" % key, "%s=%s" % (key, value), vkharness.DEFAULT_STATIC_CONFIG)
                self.assertIn("%s=%s\n" % (key, value), text)
                self.assert_fatal_start(text, "Key '%s' in section 'Keys' is not a number from %s." % (key, range_text),
                                        ("readStaticNumber", "Ixo.cpp"))

    def test_a_graphics_or_language_setting_the_program_does_not_support_is_fatal(self):
        # Taken unchecked, hq2x=100000000 overflowed the font cache's sizes (the Release build
        # stopped on an assertion deep in the loader), hq2x=0 divided by zero and a language
        # index past the table read outside it.
        cases = [("Graphics", "hq2x", "100000000", "from 1 to 2"),
                 ("Graphics", "hq2x", "0", "from 1 to 2"),
                 ("Graphics", "ditherDepth", "100000000", "from 0 to 32"),
                 ("Language", "singleLanguage", "8", "of at most 7"),
                 ("Language", "singleLanguage", "English", "of at most 7")]
        for section, key, value, range_text in cases:
            with self.subTest(key=key, value=value):
                text = re.sub(r"(?m)^%s=.*$" % key, "%s=%s" % (key, value), vkharness.DEFAULT_STATIC_CONFIG)
                self.assertIn("%s=%s\n" % (key, value), text)
                self.assert_fatal_start(text, "Key '%s' in section '%s' is '%s', not a number %s."
                                        % (key, section, value, range_text), ("readStaticSetting", "Ixo.cpp"))


if __name__ == "__main__":
    unittest.main()

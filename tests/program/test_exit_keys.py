"""Alt or Meta with Q or F4, and closing the window, end the program cleanly; the same keys
alone or with Ctrl or Shift do not."""

import unittest

from programtest import ProgramTestCase

ENDING_KEYS = ["alt+q", "alt+F4", "meta+q", "meta+F4"]
NON_ENDING_KEYS = ["q", "F4", "ctrl+q", "shift+q", "ctrl+F4", "shift+F4", "ctrl+shift+q",
                   "ctrl+shift+F4", "super+q"]


class ExitKeys(ProgramTestCase):

    def test_alt_or_meta_with_q_or_f4_ends_the_program(self):
        for keys in ENDING_KEYS:
            with self.subTest(keys=keys):
                game = self.start_game()
                game.key(keys)
                self.assert_clean_exit(game)

    def test_closing_the_window_ends_the_program(self):
        game = self.start_game()
        game.close_window()
        self.assert_clean_exit(game)

    def test_other_combinations_do_not_end_it(self):
        game = self.start_game()
        for keys in NON_ENDING_KEYS:
            game.key(keys)
        self.assertTrue(game.stays_running(1.5), "the program ended on one of %s" % NON_ENDING_KEYS)
        game.key("alt+q")
        self.assert_clean_exit(game)


if __name__ == "__main__":
    unittest.main()

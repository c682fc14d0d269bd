"""Alt or Meta with Q or F4, closing the window, and a termination or hang-up signal end the
program cleanly; the same keys alone or with Ctrl or Shift do not."""

import os
import signal
import unittest

import vkharness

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

    def test_a_termination_or_hangup_signal_ends_the_program_with_the_files_saved(self):
        # A hang-up (the terminal or the session closing) ended the program at once, unsaved.
        config = vkharness.BUILD_ID + ".cfg"
        for number in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number.name):
                # The program, like any, keeps a signal its starter ignores ignored: give it none.
                inherited = signal.signal(number, signal.SIG_DFL)
                try:
                    game = self.new_game()
                    game.start()
                finally:
                    signal.signal(number, inherited)
                game.wait_for_main_menu()
                # Entering the main menu saved the user configuration; only the exit's save can
                # bring it back now.
                game.wait_for(lambda: os.path.exists(game.user_file(config)), what="the main menu's save")
                os.remove(game.user_file(config))
                game.process.send_signal(number)
                self.assert_clean_exit(game)
                self.assertIn(config, os.listdir(game.user_folder))
                self.assertIn("Ixo", game.read_user_config())

    def test_other_combinations_do_not_end_it(self):
        game = self.start_game()
        for keys in NON_ENDING_KEYS:
            game.key(keys)
        self.assertTrue(game.stays_running(1.5), "the program ended on one of %s" % NON_ENDING_KEYS)
        game.key("alt+q")
        self.assert_clean_exit(game)


if __name__ == "__main__":
    unittest.main()

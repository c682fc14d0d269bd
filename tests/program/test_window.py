"""The window as the player sees it: its caption and class, and the frame cleared black (red
only when the debug features are unlocked)."""

import unittest

from programtest import ProgramTestCase

DEBUG_ACCESS_CODE = 73019


class Window(ProgramTestCase):

    def test_caption_and_class(self):
        game = self.start_game()
        window = game.window_ids()[0]
        self.assertIn("Vantorra KLD", self.display.run_x("xdotool", "getwindowname", str(window)))
        wm_class = self.display.run_x("xprop", "-id", str(window), "WM_CLASS")
        self.assertIn('"qz"', wm_class)
        game.key("alt+q")
        self.assert_clean_exit(game)

    def test_frame_is_cleared_black(self):
        game = self.new_game()
        game.start()
        game.wait_until_running(settle=game.START_SCREENS_SETTLE)
        shot = game.screenshot("release")
        for point in ((0, 0), (512, 384), (1023, 767)):
            self.assertEqual(shot.pixel(*point), (0, 0, 0), "pixel %s of %s" % (point, shot.path))
        game.key("alt+q")
        self.assert_clean_exit(game)

    def test_debug_access_code_clears_in_red(self):
        game = self.new_game()
        game.write_user_config("[Ixo]\ndebugCode=%d\n" % DEBUG_ACCESS_CODE)
        game.start()
        game.wait_until_running(settle=game.START_SCREENS_SETTLE)
        shot = game.screenshot("debug")
        self.assertEqual(shot.pixel(512, 384), (255, 0, 0), shot.path)
        game.key("alt+q")
        self.assert_clean_exit(game)


if __name__ == "__main__":
    unittest.main()

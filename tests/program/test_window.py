"""The window as the player sees it: its caption and class, and the frame cleared black (red
only when the debug features are unlocked).

The menus cover the whole 800 x 480 design screen, so the clear colour is seen where no screen
draws: in the letterbox bars that the full-screen window on the 1024 x 768 test display keeps
above and below the design screen (1.28 pixels a unit, bars of 76.8 pixels)."""

import unittest

import vkharness
from programtest import ProgramTestCase

SCALE = min(vkharness.SCREEN_WIDTH / 800.0, vkharness.SCREEN_HEIGHT / 480.0)
TOP_BAR = int((vkharness.SCREEN_HEIGHT - 480 * SCALE) / 2.0)     # whole pixels of the top bar
BOTTOM_BAR = vkharness.SCREEN_HEIGHT - TOP_BAR                    # first row of the bottom bar (+1)

# Corners, edges and middles of both bars.
BAR_POINTS = ((0, 0), (512, 0), (1023, 0), (512, TOP_BAR - 1), (0, TOP_BAR - 1),
              (0, BOTTOM_BAR), (512, BOTTOM_BAR), (1023, BOTTOM_BAR), (512, 767), (1023, 767))


def design_area_colours(shot):
    """The distinct colours of a coarse grid over the design screen between the bars."""
    return {shot.pixel(x, y) for y in range(TOP_BAR + 8, BOTTOM_BAR - 8, 16) for x in range(8, 1024, 16)}


class Window(ProgramTestCase):

    def test_caption_and_class(self):
        game = self.start_game()
        window = game.window_ids()[0]
        self.assertIn("Vantorra KLD", self.display.run_x("xdotool", "getwindowname", str(window)))
        wm_class = self.display.run_x("xprop", "-id", str(window), "WM_CLASS")
        self.assertIn('"qz"', wm_class)
        game.key("alt+q")
        self.assert_clean_exit(game)

    def assert_cleared(self, game, name, colour):
        # On this first start the name entry stands over the main menu; neither reaches the bars.
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu()
        shot = game.wait_for_screen(name, lambda shot: len(design_area_colours(shot) - {colour}) > 20)
        for point in BAR_POINTS:
            self.assertEqual(shot.pixel(*point), colour, "pixel %s of %s" % (point, shot.path))
        # The bars are the clear colour showing, not a screen painted in it: the menu draws
        # between them.
        self.assertGreater(len(design_area_colours(shot) - {colour}), 20, shot.path)
        game.key("alt+q")
        self.assert_clean_exit(game)

    def test_frame_is_cleared_black(self):
        self.assert_cleared(self.new_game(), "release", (0, 0, 0))

    def test_debug_access_code_clears_in_red(self):
        game = self.new_game()
        game.write_user_config("[Ixo]\ndebugCode=%d\n" % vkharness.DEBUG_ACCESS_CODE)
        self.assert_cleared(game, "debug", (255, 0, 0))

    def test_the_access_code_is_the_static_configurations(self):
        # A build with another code: that code unlocks, the usual one no longer does.
        static = vkharness.DEFAULT_STATIC_CONFIG.replace(
            "debugAccessCode=%d\n" % vkharness.DEBUG_ACCESS_CODE, "debugAccessCode=4242\n")
        self.assertNotEqual(static, vkharness.DEFAULT_STATIC_CONFIG)
        for code, name, colour in [(4242, "other-code-debug", (255, 0, 0)),
                                   (vkharness.DEBUG_ACCESS_CODE, "other-code-release", (0, 0, 0))]:
            with self.subTest(code=code):
                game = self.new_game(static_config=static)
                game.write_user_config("[Ixo]\ndebugCode=%d\n" % code)
                self.assert_cleared(game, name, colour)


if __name__ == "__main__":
    unittest.main()

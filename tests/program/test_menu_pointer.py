"""The mouse after keyboard navigation, on the full screen where the program hides the system
cursor and grabs the input: keys move the pointer by warping the system mouse, and a mouse that
then goes straight to a button (an absolute move, as xdotool makes it and as tablets, touch
screens and virtual pointers do) must find the pointer there and click it. Here the keys leave
the main menu in keys mode, Escape opens its question, whose buttons the pointer snaps to, and
the mouse answers it without any move beforehand."""

import time
import unittest

import vkharness
from programtest import ProgramTestCase
from test_main_menu import ANSWER_NO, ANSWER_YES, click_at, screen_point, shows_panel

KEYS_MODE = "setMenuNavigationMode(): Setting menu navigation mode to 2"
POINTER_MODE = "setMenuNavigationMode(): Setting menu navigation mode to 1"

# How far (screen pixels) the system pointer may stand from a button's centre and still be on
# the button: the buttons of the question are some 200 x 56 pixels.
ON_BUTTON = (80, 20)


class MenuPointer(ProgramTestCase):

    def mouse_location(self, game):
        values = dict(item.split(":", 1) for item in game.display.run_x("xdotool", "getmouselocation").split())
        return int(values["x"]), int(values["y"])

    def is_on(self, game, point):
        x, y = self.mouse_location(game)
        cx, cy = screen_point(*point)
        return abs(x - cx) <= ON_BUTTON[0] and abs(y - cy) <= ON_BUTTON[1]

    def assert_on(self, game, point, what):
        self.assertTrue(self.is_on(game, point), "the system pointer at %r is on %s at %r"
                        % (self.mouse_location(game), what, screen_point(*point)))

    def test_keys_then_the_question_answered_with_the_mouse(self):
        game = self.new_game(env={"LANG": "C"})
        game.start()
        game.wait_until_running()
        game.wait_for_main_menu()

        # The first start's name entry; its Return leaves the menus in keys mode.
        game.wait_for_screen("name-entry", shows_panel)
        for character in "Ann":
            game.key(character)
        game.key("Return")
        game.wait_for_screen("menu", lambda shot: not shows_panel(shot))

        # Escape asks; in keys mode the pointer, and with it the system mouse, lands on YES.
        game.key("Escape")
        self.assertTrue(shows_panel(game.wait_for_screen("asked", shows_panel)), "Escape asks")
        game.becomes(lambda: self.is_on(game, ANSWER_YES), 10)
        self.assert_on(game, ANSWER_YES, "YES")

        # The mouse goes straight to NO: the question closes and the menu stays.
        click_at(game, ANSWER_NO)
        after = game.wait_for_screen("after-no", lambda shot: not shows_panel(shot))
        self.assertTrue(game.running(), "NO keeps the menu")
        self.assertFalse(shows_panel(after), "NO closes the question")

        # Keys again (Down on the menu), Escape, and the mouse straight to YES ends the program.
        game.key("Down")
        time.sleep(0.3)
        game.key("Escape")
        self.assertTrue(shows_panel(game.wait_for_screen("asked-again", shows_panel)), "Escape asks again")
        click_at(game, ANSWER_YES)
        self.assert_clean_exit(game, timeout=60)

        # Both questions were opened in keys mode and answered in pointer mode.
        modes = [message for message in game.log_messages() if message in (KEYS_MODE, POINTER_MODE)]
        self.assertEqual(modes, [KEYS_MODE, POINTER_MODE, KEYS_MODE, POINTER_MODE])


if __name__ == "__main__":
    unittest.main()

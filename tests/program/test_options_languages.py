"""Screenshots of every options page and of the credits in English, German, Polish, Japanese and
Korean, taken the way a player reaches them with the mouse.

Set VK_SCREENS_DIR to a folder to get a copy of the screenshots there."""

import time
import unittest

from optionsmenus import (ADVANCED, BACK, CONTROLS, HUB, JOYSTICK, KEYBOARD, LANGUAGES, MAIN_CREDITS, MAIN_OPTIONS,
                         OptionsTestCase, click_at)


class FiveLanguages(OptionsTestCase):

    # -- every page in five languages -------------------------------------------------------------

    def test_every_page_in_five_languages(self):
        pages = [
            ("options", []),
            ("gameplay", [HUB["gameplay"]]),
            ("sound", [HUB["sound"]]),
            ("graphics", [HUB["graphics"]]),
            ("advanced", [HUB["graphics"], ADVANCED]),
            ("help", [HUB["help"]]),
            ("controls", [HUB["controls"]]),
            ("keyboard", [HUB["controls"], CONTROLS["keyboard"]]),
            ("keys-player2", [HUB["controls"], CONTROLS["keyboard"], KEYBOARD["player2"]]),
            ("mouse", [HUB["controls"], CONTROLS["mouse"]]),
            ("joystick", [HUB["controls"], CONTROLS["joystick"]]),
            ("joystick-player1", [HUB["controls"], CONTROLS["joystick"], JOYSTICK["player1"]]),
        ]
        for index, name in LANGUAGES:
            with self.subTest(language=name):
                game = self.start(self.returning_player(language=index))
                click_at(game, MAIN_OPTIONS)
                for page, path in pages:
                    steps = [p for p in path if isinstance(p, tuple)]
                    for point in steps:
                        click_at(game, point)
                    self.shot(game, "%s-%s" % (page, name))
                    for _ in steps:
                        game.key("Escape")
                        time.sleep(0.4)
                click_at(game, BACK)
                click_at(game, MAIN_CREDITS)
                time.sleep(6.0)
                self.shot(game, "credits-%s" % name)
                self.quit(game)


if __name__ == "__main__":
    unittest.main()

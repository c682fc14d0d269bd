"""Screenshots of every options page and of the credits in English, German and Polish, taken the way a player reaches
them with the mouse (the other languages of the review: test_options_languages_cjk.py).

Set VK_SCREENS_DIR to a folder to get a copy of the screenshots there."""

import unittest

from optionsmenus import OptionsTestCase


class LatinScriptLanguages(OptionsTestCase):

    def test_every_page_in_english(self):
        self.shoot_every_page(0, "english")

    def test_every_page_in_german(self):
        self.shoot_every_page(2, "german")

    def test_every_page_in_polish(self):
        self.shoot_every_page(7, "polish")


if __name__ == "__main__":
    unittest.main()

"""Screenshots of every options page and of the credits in Japanese and Korean, taken the way a player reaches
them with the mouse (the other languages of the review: test_options_languages.py).

Set VK_SCREENS_DIR to a folder to get a copy of the screenshots there."""

import unittest

from optionsmenus import OptionsTestCase


class EastAsianLanguages(OptionsTestCase):

    def test_every_page_in_japanese(self):
        self.shoot_every_page(5, "japanese")

    def test_every_page_in_korean(self):
        self.shoot_every_page(6, "korean")


if __name__ == "__main__":
    unittest.main()

"""The name entry, main menu, players screen, Hall of Fame and quit question in English,
French, German and Italian:
every caption reads at 4.5:1 against the art behind it (the two half-cover red texts at their
own lower minimum), and no button shrinks its caption
(see menulegibility.py for how it is measured)."""

import unittest

from menulegibility import LegibilityChecks
from programtest import ProgramTestCase


class MenuLegibility(LegibilityChecks, ProgramTestCase):
    languages = (0, 1, 2, 3)


if __name__ == "__main__":
    unittest.main()

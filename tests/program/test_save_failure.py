"""A save that cannot be written, as a player meets it: the profiles file of the per-user folder
cannot be replaced (a folder stands in its place, which stops root as well as a user), a profile
is added on the first start's name entry, and the menu's save says so on standard error at once
and in the log, naming the file and the system's reason, while the game runs on and ends
cleanly."""

import os
import unittest

import vkharness
from programtest import ProgramTestCase
from test_main_menu import shows_panel

PROFILES = vkharness.BUILD_ID + ".pro"



def put_folder_in_place(path):
    """A folder with a file in it takes the place of the file at path: no rename replaces it, for
    root as for a user."""
    os.remove(path)
    os.mkdir(path)
    with open(os.path.join(path, "kept"), "w") as kept:
        kept.write("inside")


class SaveFailureCase(ProgramTestCase):

    def name_player_and_expect_failed_save(self, game):
        """Names the player Ann in the first start's name entry, whose save of the profiles file
        fails; the failed save's line, which standard error shows at once."""
        self.assertTrue(shows_panel(game.wait_for_screen("name-entry", shows_panel)), "the name entry")
        for character in "Ann":
            game.key(character)
        game.key("Return")
        line = ("saveData(): '%s' could not be saved (replacing the file: Is a directory); "
                "the previous file is kept." % game.user_file(PROFILES))
        self.assertTrue(game.becomes(lambda: line in game.stdout(), timeout=30),
                        "standard error names the file at once; output:\n" + game.stdout())
        self.assertTrue(game.stays_running(1.0), "the game runs on")
        return line


class SaveFailure(SaveFailureCase):

    def test_a_profiles_file_that_cannot_be_replaced_is_reported_and_the_game_runs_on(self):
        game = self.new_game(env={"LANG": "C"})
        game.start()
        game.wait_until_running(settle=0.5)
        game.wait_for_main_menu()
        # The menu's first save wrote the profiles file; a folder now takes its place.
        self.assertTrue(game.becomes(lambda: os.path.isfile(game.user_file(PROFILES))))
        put_folder_in_place(game.user_file(PROFILES))
        line = self.name_player_and_expect_failed_save(game)
        menu = game.wait_for_screen("menu", lambda shot: not shows_panel(shot))
        self.assertFalse(shows_panel(menu), "the menu, with the name entry closed")

        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertIn("onCurrentProfileChanged(): Changing profile to 'Ann'...", messages)
        # Once when the menu came back, once more when the program ended: each failed save says so.
        self.assertEqual(messages.count(line), game.stdout().count(line))
        self.assertGreaterEqual(messages.count(line), 2, messages)
        with open(os.path.join(game.user_file(PROFILES), "kept")) as kept:
            self.assertEqual(kept.read(), "inside")
        self.assertTrue(os.path.isfile(game.user_file(vkharness.BUILD_ID + ".hst")), "the other files save")


if __name__ == "__main__":
    unittest.main()

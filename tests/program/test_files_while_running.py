"""User files that change under the running game. A profiles file that was not there when the game
started (its link led into a folder not there yet: a drive not mounted, a synced folder not
filled in) and that turns up while the game runs is kept aside whole by the next save, which says
so, rather than replaced unseen; so for the whole run, even when it replaces the game's own file
there after the game has saved it. A save cut off by a kill between writing its temporary file
and the rename leaves that temporary behind; the next start removes it, and the files stay whole."""

import os
import shutil
import signal
import tempfile
import unittest

import vkharness
from programtest import ProgramTestCase
from test_main_menu import shows_panel

BUILD_ID = vkharness.BUILD_ID
PROFILES = BUILD_ID + ".pro"
CHANGING_PROFILE = "onCurrentProfileChanged(): Changing profile to '%s'..."
KEPT_ASIDE = "saveData(): '%s' appeared after the game started without it; kept as '%s'."


def temporaries(folder):
    return sorted(name for name in os.listdir(folder) if name.endswith(".tmp"))


class FilesWhileRunning(ProgramTestCase):

    def game_in(self, home=None, **options):
        """A game whose HOME holds a copy of home's files (links stay links), or a fresh one."""
        game = self.new_game(env={"LANG": "C"}, **options)
        if home:
            shutil.copytree(home, game.home, dirs_exist_ok=True, symlinks=True)
        return game

    def name_the_player(self, game, name):
        """On the first start's name entry, names the player."""
        self.assertTrue(shows_panel(game.wait_for_screen("name-entry", shows_panel)), "a first start's name entry")
        for character in name:
            game.key(character)
        game.key("Return")

    def first_start(self, game, name):
        """Starts the game as on a first start, names the player and ends it cleanly; the log's
        messages."""
        game.start()
        game.wait_until_running(settle=0.5)
        game.wait_for_main_menu()
        self.name_the_player(game, name)
        game.wait_for_screen("menu", lambda shot: not shows_panel(shot))
        game.key("alt+q")
        return self.assert_clean_exit(game)

    def the_players_own_profiles(self):
        """The bytes of a profiles file of the player Zoe, written by the game on an earlier start
        in another HOME."""
        earlier = self.game_in()
        self.first_start(earlier, "Zoe")
        with open(earlier.user_file(PROFILES), "rb") as written:
            return written.read()

    def linked_into(self, folder):
        """A fresh game whose profiles file is a link to folder/PROFILES (folder on a drive of
        the test's own); the link's end."""
        drive = tempfile.mkdtemp(prefix="vk-drive-")
        self.addCleanup(shutil.rmtree, drive, True)
        target = os.path.join(drive, folder, PROFILES)
        game = self.game_in()
        os.makedirs(game.user_folder)
        os.symlink(target, game.user_file(PROFILES))
        return game, target

    def assert_kept_aside(self, game, target, theirs, messages):
        """The exit's save kept the player's file at target aside whole, said so once, and left
        its own file behind the link, which the next start reads (Bob)."""
        folder = os.path.dirname(target)
        with open(target, "rb") as there:
            replaced = there.read() != theirs
        found = "the game's file replaced it" if replaced else "the player's file is still at its name"
        saves = [message for message in messages if message.startswith(("saveData(", "saveUserData("))]
        self.assertEqual(sorted(os.listdir(folder)), [PROFILES, PROFILES + ".unread"],
                         "the player's file is kept aside as .unread by the exit's save (%s); the log's "
                         "saves:\n%s" % (found, "\n".join(saves)))
        with open(target + ".unread", "rb") as aside:
            self.assertEqual(aside.read(), theirs, "the player's file, byte for byte")
        kept = KEPT_ASIDE % (game.user_file(PROFILES), target + ".unread")
        self.assertEqual(messages.count(kept), 1, "\n".join(messages))
        self.assertIn(kept, game.stdout())
        self.assertEqual(os.readlink(game.user_file(PROFILES)), target, "still the same link")

        # The file at the link's end is the game's own now: the next start reads Bob from it.
        again = self.game_in(game.home)
        self.assertIn(CHANGING_PROFILE % "Bob", self.start_and_quit(again))
        self.assertEqual(sorted(os.listdir(folder)), [PROFILES, PROFILES + ".unread"],
                         "a file the game read is replaced as always")

    def start_and_quit(self, game):
        """Starts the game with its profiles, which it reads (no name entry), and ends it cleanly;
        the log's messages."""
        game.start()
        game.reach_main_menu(skip_logo=True)
        self.assertFalse(shows_panel(game.screenshot("menu")), "no name entry: the profiles were read")
        game.key("alt+q")
        return self.assert_clean_exit(game)

    def test_a_profiles_file_that_turns_up_behind_its_link_while_the_game_runs_is_kept_aside(self):
        theirs = self.the_players_own_profiles()
        game, target = self.linked_into("mounted")
        game.start()
        game.wait_until_running(settle=0.5)
        game.wait_for_main_menu()
        self.name_the_player(game, "Bob")
        failed = ("saveData(): '%s' could not be saved (creating the temporary file: No such file or "
                  "directory); the previous file is kept." % game.user_file(PROFILES))
        self.assertTrue(game.becomes(lambda: failed in game.stdout()), "the save fails; output:\n" + game.stdout())

        # The drive is mounted now, with the player's profiles on it; the exit's save comes next.
        os.makedirs(os.path.dirname(target))
        with open(target, "wb") as mounted:
            mounted.write(theirs)
        game.key("alt+q")
        self.assert_kept_aside(game, target, theirs, self.assert_clean_exit(game))

    def test_a_profiles_file_that_a_sync_renames_over_the_games_own_while_it_runs_is_kept_aside(self):
        theirs = self.the_players_own_profiles()
        # The synced folder is there but not filled in yet: the game starts as on a first start.
        game, target = self.linked_into("synced")
        os.makedirs(os.path.dirname(target))
        game.start()
        game.wait_until_running(settle=0.5)
        game.wait_for_main_menu()
        settings = game.user_file(vkharness.SETTINGS_NAME)
        named = os.stat(settings)
        self.name_the_player(game, "Bob")

        def saved_since_named():
            # The main menu, back over the name entry, saves the profiles file (and waits for
            # that save) before it saves the settings file.
            try:
                now = os.stat(settings)
            except FileNotFoundError:
                return False
            return (now.st_mtime_ns, now.st_ino) != (named.st_mtime_ns, named.st_ino)
        game.wait_for(saved_since_named, 30, "the main menu's save after the name entry")
        self.assertEqual(os.listdir(os.path.dirname(target)), [PROFILES], "the game's own file, saved there")
        self.assertTrue(os.path.isfile(target))

        # The sync client fills the folder in now: the player's file goes to a temporary name
        # and is renamed over the game's own; the exit's save comes next.
        incoming = os.path.join(os.path.dirname(target), ".sync-" + PROFILES + ".part")
        with open(incoming, "wb") as synced:
            synced.write(theirs)
        os.rename(incoming, target)
        game.key("alt+q")
        self.assert_kept_aside(game, target, theirs, self.assert_clean_exit(game))

    def test_a_save_cut_off_by_a_kill_leaves_no_temporary_file_after_the_next_start(self):
        first = self.game_in()
        self.first_start(first, "Ann")

        # This run is killed as its first save (the main menu's, of the profiles file) renames its
        # temporary into place: the new bytes are written and synced, only the rename is missing.
        # The tracer delivers the kill at the call.
        renames = "rename,renameat,renameat2"
        killed = self.game_in(first.home, launcher=[
            "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + renames,
            "-e", "inject=%s:signal=SIGKILL:when=1" % renames])
        killed.start()
        killed.wait_until_running(settle=0.0)

        def skipped_until_killed():
            # The main menu's first save comes once the logo and the intro are skipped.
            if killed.running():
                killed.press_skip_key()
            return not killed.running()
        killed.wait_for(skipped_until_killed, 90, "the kill at the first save")
        self.assertEqual(killed.wait(10), -signal.SIGKILL, killed.stdout())
        left = temporaries(killed.user_folder)
        self.assertEqual(len(left), 1, os.listdir(killed.user_folder))

        again = self.game_in(killed.home)
        messages = self.start_and_quit(again)
        self.assertIn("'%s' was left by a save that was cut off; removed." % again.user_file(left[0]),
                      [message.split("(): ", 1)[-1] for message in messages])
        self.assertIn(CHANGING_PROFILE % "Ann", messages)
        self.assertEqual(temporaries(again.user_folder), [])


if __name__ == "__main__":
    unittest.main()

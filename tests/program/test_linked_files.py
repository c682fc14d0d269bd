"""User files the player has linked elsewhere. The settings, profiles and configuration files may
be symbolic links into another folder (a synced or backed-up one): every save goes through the
link into the file at its end, created there if it is not there yet, and the link stays a link; a
target that cannot be replaced is a failed save with the target kept. The log and the crash
copies may be links to a character device (/dev/null, a terminal): they are written there."""

import os
import select
import shutil
import stat
import tempfile
import threading
import tty
import unittest

import vkharness
from programtest import ProgramTestCase
from test_main_menu import shows_panel
from test_save_failure import SaveFailureCase, put_folder_in_place

BUILD_ID = vkharness.BUILD_ID
PROFILES = BUILD_ID + ".pro"
SETTINGS = BUILD_ID + ".hst"
CONFIG = BUILD_ID + ".cfg"
LOG = BUILD_ID + ".log"
CRASH_LOG = "crash.%s.log" % BUILD_ID
CRASH_SHOT = "crash.%s.jpg" % BUILD_ID



def link_text(path):
    """The link's own text, or None when path is no symbolic link (a plain file in its place)."""
    return os.readlink(path) if os.path.islink(path) else None


def file_state(path):
    status = os.stat(path)
    return (status.st_mtime_ns, status.st_size, status.st_ino)


class Terminal:
    """A pseudo-terminal in raw mode whose far end is read on a thread while the game runs, so
    that its buffer never fills and holds the writer."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.received = bytearray()
        self.closed = False
        self._stop = threading.Event()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while True:
            ready, _, _ = select.select([self.master], [], [], 0.1)
            if ready:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    return
                self.received += chunk
            elif self._stop.is_set():
                return

    def close(self):
        """Stops reading once nothing more comes and returns every byte received."""
        if not self.closed:
            self.closed = True
            self._stop.set()
            self._reader.join(10)
            os.close(self.slave)
            os.close(self.master)
        return bytes(self.received)


class SavesThroughLinks(SaveFailureCase):

    def synced_folder(self):
        folder = tempfile.mkdtemp(prefix="vk-synced-")
        self.addCleanup(shutil.rmtree, folder, True)
        return folder

    def start_as_on_a_first_start(self, game):
        """Starts the game, which asks for a name as on a first start, names the player Ann and
        ends it cleanly; the log's messages."""
        game.start()
        game.wait_until_running(settle=0.5)
        game.wait_for_main_menu()
        self.assertTrue(shows_panel(game.wait_for_screen("name-entry", shows_panel)), "a first start's name entry")
        for character in "Ann":
            game.key(character)
        game.key("Return")
        game.wait_for_screen("menu", lambda shot: not shows_panel(shot))
        game.key("alt+q")
        return self.assert_clean_exit(game)

    def test_linked_user_files_receive_every_save_and_stay_links(self):
        synced = self.synced_folder()
        os.makedirs(os.path.join(synced, "links"))
        game = self.new_game(env={"LANG": "C"})
        os.makedirs(game.user_folder)
        # None of the targets exists yet: the first start makes each at the end of its links.
        # An absolute link, a relative one that climbs out of the home, and a chain whose second
        # step is relative to its own folder.
        targets = {PROFILES: os.path.join(synced, PROFILES), SETTINGS: os.path.join(synced, SETTINGS),
                   CONFIG: os.path.join(synced, CONFIG)}
        links = {PROFILES: targets[PROFILES],
                 SETTINGS: os.path.relpath(targets[SETTINGS], game.user_folder),
                 CONFIG: os.path.join(synced, "links", CONFIG)}
        for name, text in links.items():
            os.symlink(text, game.user_file(name))
        os.symlink(os.path.join("..", CONFIG), os.path.join(synced, "links", CONFIG))

        self.start_as_on_a_first_start(game)

        def assert_links_and_targets():
            for name, text in links.items():
                with self.subTest(file=name):
                    self.assertEqual(link_text(game.user_file(name)), text, "still the same link")
                    self.assertTrue(stat.S_ISREG(os.lstat(targets[name]).st_mode), "the target is a file")
            self.assertEqual(link_text(os.path.join(synced, "links", CONFIG)), os.path.join("..", CONFIG))
            self.assertEqual([name for name in os.listdir(synced) if name.endswith(".tmp")], [])

        assert_links_and_targets()
        self.assertIn("[Ixo]", open(targets[CONFIG], encoding="utf-8-sig").read(), "the configuration")
        before = {name: file_state(path) for name, path in targets.items()}

        # A second start reads the profile through the links and saves over the targets again.
        again = self.new_game(env={"LANG": "C"})
        shutil.copytree(game.home, again.home, dirs_exist_ok=True, symlinks=True)
        game = again
        game.start()
        game.reach_main_menu(skip_logo=True)
        self.assertFalse(shows_panel(game.screenshot("menu-again")), "no name entry: the profile was read")
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertIn("onCurrentProfileChanged(): Changing profile to 'Ann'...", messages)
        assert_links_and_targets()
        for name, path in targets.items():
            with self.subTest(file=name):
                self.assertNotEqual(file_state(path)[:2], before[name][:2], "the target was written again")
                self.assertNotEqual(file_state(path)[2], before[name][2], "replaced, not written into")

    def test_a_damaged_linked_profiles_file_is_kept_aside_beside_its_target(self):
        synced = self.synced_folder()
        target = os.path.join(synced, PROFILES)
        with open(target, "wb") as damaged:
            damaged.write(b"not a profiles file")
        game = self.new_game(env={"LANG": "C"})
        os.makedirs(game.user_folder)
        os.symlink(target, game.user_file(PROFILES))
        messages = self.start_as_on_a_first_start(game)
        self.assertTrue(any(line.startswith("load(): '%s' could not be read (" % PROFILES) and
                            line.endswith("; kept as '%s.damaged'." % target) for line in messages),
                        "\n".join(messages))
        self.assertEqual(link_text(game.user_file(PROFILES)), target, "still the same link")
        with open(target + ".damaged", "rb") as kept:
            self.assertEqual(kept.read(), b"not a profiles file")
        self.assertTrue(stat.S_ISREG(os.lstat(target).st_mode), "a fresh file at the link's end")
        self.assertNotIn(PROFILES + ".damaged", os.listdir(game.user_folder), "nothing kept beside the link")

    def test_a_linked_profiles_file_whose_target_cannot_be_replaced_is_reported(self):
        synced = self.synced_folder()
        target = os.path.join(synced, PROFILES)
        game = self.new_game(env={"LANG": "C"})
        os.makedirs(game.user_folder)
        os.symlink(target, game.user_file(PROFILES))
        game.start()
        game.wait_until_running(settle=0.5)
        game.wait_for_main_menu()
        # The menu's first save made the target through the link; a folder now takes its place,
        # which stops root as well as a user.
        self.assertTrue(game.becomes(lambda: os.path.isfile(target)), "the target made through the link")
        self.assertEqual(link_text(game.user_file(PROFILES)), target)
        put_folder_in_place(target)
        line = self.name_player_and_expect_failed_save(game)
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertGreaterEqual(messages.count(line), 2, messages)
        self.assertEqual(link_text(game.user_file(PROFILES)), target, "still the same link")
        with open(os.path.join(target, "kept")) as kept:
            self.assertEqual(kept.read(), "inside")
        self.assertEqual(sorted(os.listdir(synced)), [PROFILES], "no temporary left beside the target")


class LinksToDevices(ProgramTestCase):

    def link_to(self, device, path):
        """Links path to /dev/null or to a fresh terminal (returned, to be closed)."""
        terminal = Terminal() if device == "terminal" else None
        if terminal:
            self.addCleanup(terminal.close)
        os.symlink(terminal.path if terminal else device, path)
        return terminal

    def test_a_log_linked_to_a_device_is_written_there(self):
        for device in ("/dev/null", "terminal"):
            with self.subTest(device=device):
                game = self.new_game(env={"LANG": "C"})
                os.makedirs(game.user_folder)
                terminal = self.link_to(device, game.user_file(LOG))
                text = os.readlink(game.user_file(LOG))
                game.start()
                game.reach_main_menu(skip_logo=True)
                game.key("alt+q")
                self.assertEqual(game.wait(30), 0, game.stdout())
                self.assertNotIn("not a regular file", game.stdout())
                self.assertEqual(os.readlink(game.user_file(LOG)), text, "still the same link")
                self.assertTrue(stat.S_ISCHR(os.stat(game.user_file(LOG)).st_mode), "still the device")
                if terminal:
                    received = terminal.close().decode("utf-8", errors="replace")
                    self.assertTrue(received.startswith("\ufeff"), received[:200])
                    self.assertIn("\tLog file: %s\n" % game.user_file(LOG), received)
                    self.assertTrue(received.endswith("\t~Ixo(): Done. Clean exit.\n"), received[-200:])

    def test_crash_copies_linked_to_a_device_are_written_there(self):
        # The disk audio driver cannot create its file, so opening the audio device fails after the
        # window is up, and the fatal end has a screen to copy.
        for device in ("/dev/null", "terminal"):
            with self.subTest(device=device):
                game = self.new_game(env={"SDL_DISKAUDIOFILE": "/nonexistent-folder/audio.raw"})
                os.makedirs(game.user_folder)
                terminals = {name: self.link_to(device, game.user_file(name)) for name in (CRASH_LOG, CRASH_SHOT)}
                texts = {name: os.readlink(game.user_file(name)) for name in terminals}
                game.start()
                self.assertEqual(game.wait(60), 255, game.stdout())
                self.assertIn("*** ERROR *** Error: Assertion failed.", game.stdout())
                self.assertEqual(game.log_messages()[-1], "error(): Forced exit.")
                for name, text in texts.items():
                    self.assertEqual(os.readlink(game.user_file(name)), text, "%s still the same link" % name)
                    self.assertTrue(stat.S_ISCHR(os.stat(game.user_file(name)).st_mode), name)
                if device == "terminal":
                    self.assertEqual(terminals[CRASH_LOG].close(), game.log_bytes(), "a copy of the log")
                    picture = terminals[CRASH_SHOT].close()
                    self.assertTrue(picture.startswith(b"\xff\xd8\xff") and picture.endswith(b"\xff\xd9"),
                                    "a whole JPEG picture, %d bytes" % len(picture))


if __name__ == "__main__":
    unittest.main()

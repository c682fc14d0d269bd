"""Odd things where the program reads a file: a folder, a FIFO or a huge sparse file. In the
per-user folder each is kept aside like any damaged user file and the game starts with its
defaults; beside the program each ends the start with a fatal report that names the file. A FIFO
where the program writes its log or crash copies is left alone. Every run is bounded in time: a
program that waits for a FIFO's other end is killed by the harness."""

import os
import re
import stat
import unittest

import vkharness
from programtest import ProgramTestCase

BUILD_ID = vkharness.BUILD_ID
FATAL = (r"Error: (?P<error>.*)\n Function: (?P<function>\w+)\(\)\n File: (?P<file>[\w.]+)\n"
         r" Line: (?P<line>\d+)")
HUGE = 3 << 30  # bytes of a sparse file: no disk is used


def make_folder(path):
    os.mkdir(path)


def make_fifo(path):
    os.mkfifo(path)


def make_sparse(path):
    with open(path, "wb") as sparse:
        sparse.truncate(HUGE)


def kind_of(path):
    mode = os.lstat(path).st_mode
    return "folder" if stat.S_ISDIR(mode) else "FIFO" if stat.S_ISFIFO(mode) else \
        "file of %d bytes" % os.lstat(path).st_size if stat.S_ISREG(mode) else "other"


class OddUserFiles(ProgramTestCase):

    def test_odd_user_files_are_kept_aside_and_the_game_starts(self):
        game = self.new_game(env={"LANG": "C"})
        os.makedirs(game.user_folder)
        odd = [(BUILD_ID + ".cfg", make_folder, "folder", "a folder, not a regular file"),
               (BUILD_ID + ".pro", make_fifo, "FIFO", "a FIFO, not a regular file"),
               (BUILD_ID + ".hst", make_sparse, "file of %d bytes" % HUGE,
                "%d bytes are more than a payload of" % HUGE)]
        for name, make, _, _ in odd:
            make(game.user_file(name))
        game.start()
        # Before the mend the program waited for the FIFO's writer, or took gigabytes by the
        # folder's length, and never showed a window.
        game.wait_for_main_menu(timeout=120)
        shot = game.kept_screenshot("main-menu")
        lit = sum(1 for y in range(0, shot.height, 8) for x in range(0, shot.width, 8)
                  if max(shot.pixel(x, y)) > 40)
        self.assertGreater(lit, 100, "the main menu shows")
        game.key("alt+q")
        self.assert_clean_exit(game, timeout=60)

        log = "\n".join(game.log_messages())
        for name, _, kind, why in odd:
            with self.subTest(file=name):
                kept = game.user_file(name + ".damaged")
                self.assertTrue(os.path.lexists(kept), "%s kept aside" % name)
                self.assertEqual(kind_of(kept), kind)
                self.assertTrue(stat.S_ISREG(os.lstat(game.user_file(name)).st_mode),
                                "%s written anew" % name)
                self.assertRegex(log, r"'%s' could not be read \([^)]*%s[^)]*\); kept as '%s'\." % (
                    re.escape(name), re.escape(why), re.escape(name + ".damaged")))
        self.assertEqual(game.read_user_config()["Ixo"]["maxFrameDuration"], "0.05000000",
                         "the engine's defaults were written")


class OddFilesWhereTheProgramWrites(ProgramTestCase):

    def test_fifos_in_place_of_the_log_and_the_crash_copies_hold_nothing(self):
        # Opening a FIFO that nobody reads waits for a reader: before the mend the log's open
        # held the start, and the crash copies' the fatal end. The audio device fails to open
        # once the window is up, so the end has a screen to copy.
        game = self.new_game(env={"SDL_DISKAUDIOFILE": "/nonexistent-folder/audio.raw"})
        os.makedirs(game.user_folder)
        names = [BUILD_ID + ".log", "crash.%s.log" % BUILD_ID, "crash.%s.jpg" % BUILD_ID]
        for name in names:
            make_fifo(game.user_file(name))
        game.start()
        self.assertEqual(game.wait(60), 255, game.stdout())
        self.assertRegex(game.stdout(), r"\*\*\* ERROR \*\*\* Error: Assertion failed\.")
        for name in names:
            self.assertEqual(kind_of(game.user_file(name)), "FIFO", "%s left as it was" % name)


class OddFilesBesideTheProgram(ProgramTestCase):

    def test_odd_files_beside_the_program_end_the_start_with_a_named_report(self):
        static = vkharness.STATIC_CONFIG_NAME
        cases = [
            (static, make_fifo, "File {path} verification failed (a FIFO, not a regular file, cwd {cwd})",
             "verifyFileDisk"),
            (static, make_folder, "File {path} verification failed (a folder, not a regular file, cwd {cwd})",
             "verifyFileDisk"),
            (static, make_sparse, "The static configuration '{path}' cannot be read: %d bytes, more than "
             "4194304." % HUGE, "readStaticConfiguration"),
            (BUILD_ID + ".dat", make_fifo,
             "Failed to open file '{path}' (a FIFO, not a regular file, cwd {cwd})", "openDisk"),
            (vkharness.ICON_NAME, make_folder,
             "The window icon '{path}' cannot be read: a folder, not a regular file.", "loadIcon"),
            (vkharness.ICON_NAME, make_sparse,
             "The window icon '{path}' cannot be read: %d bytes, more than 4194304." % HUGE, "loadIcon"),
        ]
        for name, make, error, function in cases:
            with self.subTest(file=name, kind=make.__name__):
                game = self.new_game(static_config=None if name == static else
                                     vkharness.DEFAULT_STATIC_CONFIG)
                path = os.path.join(game.app_folder, name)
                if os.path.lexists(path):
                    os.remove(path)
                make(path)
                game.start()
                self.assertEqual(game.wait(60), 255, game.stdout())
                match = re.search(r"\*\*\* ERROR \*\*\* " + FATAL, game.stdout())
                self.assertIsNotNone(match, game.stdout())
                self.assertEqual(match.group("error"), error.format(path=path, cwd=game.cwd))
                self.assertEqual(match.group("function"), function)


if __name__ == "__main__":
    unittest.main()

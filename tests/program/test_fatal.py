"""Fatal errors and failed assertions end the program with exit status 255, print their fixed
format, and leave a crash copy of the log in the per-user folder."""

import os
import re
import unittest

import vkharness
from programtest import ProgramTestCase

FATAL = (r"Error: (?P<error>.*)\n Function: (?P<function>\w+)\(\)\n File: (?P<file>[\w.]+)\n"
         r" Line: (?P<line>\d+)")
ASSERTION = (r"Error: (?P<error>.*)\n Statement: (?P<statement>.*)\n Function: (?P<function>\w+)\(\)\n"
             r" File: (?P<file>[\w.]+)\n Line: (?P<line>\d+)")


class FatalErrors(ProgramTestCase):

    def run_to_fatal_end(self, game, report):
        """Runs the game until it ends, checks the fixed ending of a fatal error and returns the
        report's fields."""
        game.start()
        status = game.wait(60)
        self.assertEqual(status, 255, game.stdout())
        output = game.stdout()
        match = re.search(r"\*\*\* ERROR \*\*\* " + report + r"\n", output)
        self.assertIsNotNone(match, output)

        messages = game.log_messages()
        self.assertEqual(messages[-1], "error(): Forced exit.")
        errors = [message for message in messages if message.startswith("error(): Error: ")]
        self.assertEqual(errors, ["error(): " + match.group(0)[len("*** ERROR *** "):-1]])
        crash_copy = game.log_bytes("crash.BrenqWelkodemo.log")
        self.assertEqual(crash_copy, game.log_bytes(), "the crash log is a copy of the log")
        self.assertNotIn("~Ixo(): Initiating shutdown...", messages, "no destructor runs")
        return match

    def test_missing_static_configuration(self):
        game = self.new_game(static_config=None)
        match = self.run_to_fatal_end(game, FATAL)
        path = os.path.join(game.app_folder, vkharness.STATIC_CONFIG_NAME)
        self.assertEqual(match.group("error"),
                         "File %s verification failed (errno 2:No such file or directory, cwd %s)"
                         % (path, game.cwd))
        self.assertEqual((match.group("function"), match.group("file")),
                         ("verifyFileDisk", "FileManager.cpp"))
        self.assertNotIn("IxoGraphics(): Starting...", game.log_messages())

    def test_missing_static_key(self):
        config = vkharness.DEFAULT_STATIC_CONFIG.replace("hq2x=1\n", "")
        match = self.run_to_fatal_end(self.new_game(static_config=config), FATAL)
        self.assertEqual(match.group("error"), "Key 'hq2x' could not be found in section 'Graphics'.")
        self.assertEqual((match.group("function"), match.group("file")), ("getString", "MemoryIniFile.cpp"))

    def test_failed_assertion_with_the_window_open(self):
        # The disk audio driver cannot create its file, so opening the audio device fails after
        # the full-screen window is up; the report leaves the window on the desktop.
        game = self.new_game(env={"SDL_DISKAUDIOFILE": "/nonexistent-folder/audio.raw"})
        match = self.run_to_fatal_end(game, ASSERTION)
        self.assertEqual(match.groupdict(), {
            "error": "Assertion failed.", "statement": "SDL_OpenAudio(&desired,&obtained)==0",
            "function": "IxoAudio", "file": "IxoAudio.cpp", "line": match.group("line")})
        self.assertIn("IxoGraphics(): Started.", game.log_messages())

    def test_video_start_failure_reports_sdl_error(self):
        # A display that does not exist; the X11 driver is named, or SDL would fall back on a
        # terminal driver.
        game = self.new_game(env={"DISPLAY": ":32765", "SDL_VIDEODRIVER": "x11"})
        match = self.run_to_fatal_end(game, ASSERTION)
        self.assertEqual((match.group("statement"), match.group("function"), match.group("file")),
                         ("SDL_Init(SDL_INIT_VIDEO)==0", "Ixo", "Ixo.cpp"))
        self.assertNotEqual(match.group("error"), "Assertion failed.", "SDL's own error text")


if __name__ == "__main__":
    unittest.main()

"""Shared pieces of the program tests: one private display per test module and the checks that
every cleanly ended run must pass."""

import re
import unittest

import vkharness

SHUTDOWN_STEPS = ["~Ixo(): %d..." % step for step in range(1, 15)]
CLEAN_EXIT = "~Ixo(): Done. Clean exit."


class ProgramTestCase(unittest.TestCase):
    """Starts one Xvfb display for the test class; each test makes its own Game on it."""

    display = None

    @classmethod
    def setUpClass(cls):
        cls.display = vkharness.Display().start()

    @classmethod
    def tearDownClass(cls):
        if cls.display:
            cls.display.stop()

    def new_game(self, **options):
        game = vkharness.Game(self.display, name=self.id().split(".")[-1], **options)
        self.addCleanup(game.close)
        return game

    def start_game(self, **options):
        game = self.new_game(**options)
        game.start()
        game.wait_until_running()
        return game

    def assert_log_well_formed(self, game):
        """Byte-order mark, UTF-8, LF only, every line "+<ms>\\t" with ms > 0 or "\\t", the first
        line without a time."""
        data = game.log_bytes()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"), "the log starts with a byte-order mark")
        self.assertNotIn(b"\r", data)
        self.assertTrue(data.endswith(b"\n"))
        lines = data[3:].decode("utf-8").split("\n")[:-1]
        self.assertTrue(lines[0].startswith("\t"), "the first line carries no time")
        for line in lines:
            match = re.match(r"^(?:\+(\d+))?\t", line)
            self.assertIsNotNone(match, "log line %r" % line)
            if match.group(1) is not None:
                self.assertGreater(int(match.group(1)), 0, "a '+' line counts at least 1 ms")

    def assert_clean_exit(self, game, timeout=30):
        status = game.wait(timeout)
        self.assertEqual(status, 0, "exit status; output:\n" + game.stdout())
        messages = game.log_messages()
        steps = [message for message in messages if message in SHUTDOWN_STEPS]
        self.assertEqual(steps, SHUTDOWN_STEPS, "the fourteen shutdown steps, in order")
        self.assertEqual(messages[-1], CLEAN_EXIT)
        self.assert_log_well_formed(game)
        return messages

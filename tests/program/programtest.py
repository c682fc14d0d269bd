"""Shared pieces of the program tests: one private display per test module and the checks that
every cleanly ended run must pass.

Run as a program, it runs the test module it is given (CTest runs every module so): the exit
status is 0 when every test passed, 1 when one failed and SKIPPED_STATUS when none failed but
one or more skipped, so that CTest counts the module as skipped rather than passed."""

import importlib.util
import os
import re
import sys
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


SKIPPED_STATUS = 77


def run_module(path):
    name = os.path.splitext(os.path.basename(path))[0]
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    sys.modules[name] = module
    spec.loader.exec_module(module)
    suite = unittest.defaultTestLoader.loadTestsFromModule(module)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    return SKIPPED_STATUS if result.skipped else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: programtest.py TEST_MODULE.py")
    sys.exit(run_module(sys.argv[1]))

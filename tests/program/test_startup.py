"""A first run: the per-user folder, the log with its header and start-up lines, and the user
configuration written at exit."""

import os
import re
import stat
import struct
import unittest

import vkharness
from programtest import ProgramTestCase

ARGUMENTS = ["plain", "two words", "", "100%s%d", "Grüße €", "\U0001F680"]


class FirstRun(ProgramTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.game = vkharness.Game(cls.display, args=ARGUMENTS, name="first-run", env={"LANG": "C"})
        cls.game.start()
        cls.game.wait_until_running()
        cls.game.key("alt+q")
        cls.status = cls.game.wait(30)
        cls.messages = cls.game.log_messages()

    @classmethod
    def tearDownClass(cls):
        cls.game.close()
        super().tearDownClass()

    def test_ends_cleanly(self):
        self.assertEqual(self.status, 0, self.game.stdout())
        self.assert_clean_exit(self.game)

    def test_per_user_folder_levels_have_mode_0755(self):
        path = self.game.home
        for level in vkharness.USER_FOLDER_LEVELS:
            path = os.path.join(path, level)
            self.assertTrue(os.path.isdir(path), path)
            self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o755, path)
        self.assertEqual(sorted(os.listdir(path)), ["BrenqWelkodemo.cfg", "BrenqWelkodemo.hst",
                                                    "BrenqWelkodemo.log", "BrenqWelkodemo.pro"])

    def test_log_is_well_formed(self):
        self.assert_log_well_formed(self.game)

    def test_log_header(self):
        word_size = struct.calcsize("P") * 8
        expected = ["Application: BrenqWelkodemo v3.06.c %dbit " % word_size,
                    "Current directory: " + self.game.cwd]
        expected += ["Command-line parameter: [%s]" % argument for argument in ARGUMENTS]
        expected += ["Log file: " + self.game.user_file("BrenqWelkodemo.log")]
        self.assertEqual(self.messages[:len(expected)], expected)
        self.assertRegex(self.messages[len(expected)],
                         r"^Log date: \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d UTC$")

    def test_engine_parts_log_their_start_in_construction_order(self):
        # Every part that exists logs its start, in the order the engine builds them (later
        # parts may add lines of their own in between).
        starts = [message for message in self.messages
                  if re.match(r"^\w+\(\): Starting", message)]
        self.assert_subsequence(starts, [
            "Ixo(): Starting SDL...",
            "ErrorManager(): Starting...",
            "TimeKeeper(): Starting...",
            "FileManager(): Starting...",
            "ResourceManager(): Starting...",
            "IxoInput(): Starting...",
            "IxoGraphics(): Starting...",
            "IxoAudio(): Starting...",
            "Console(): Starting console...",
            "IxoNetwork(): Starting...",
        ])
        order = ["Ixo(): Started.", "createIXO(): Entering game loop.", "~Ixo(): Initiating shutdown..."]
        positions = [self.messages.index(message) for message in order]
        self.assertEqual(positions, sorted(positions))
        self.assertIn("Ixo(): HQ2X: 1", self.messages)

    def assert_subsequence(self, actual, expected):
        remaining = iter(actual)
        for item in expected:
            self.assertTrue(any(item == candidate for candidate in remaining),
                            "%r missing or out of order in %r" % (item, actual))

    def test_frames_were_counted(self):
        rendered = [message for message in self.messages if message.startswith("~Ixo(): Rendered ")]
        self.assertEqual(len(rendered), 1)
        self.assertRegex(rendered[0], r"^~Ixo\(\): Rendered [1-9]\d* frames, avg=\d+\.\dms\.$")

    def test_user_configuration_holds_every_default(self):
        config = self.game.read_user_config()
        self.assertEqual(config["Ixo"], {
            "warning": "Do NOT modify this file unless you are explicitly instructed to do so!",
            "debugLevel": "0",
            "debugCode": "1",
            "maxFrameDuration": "0.05000000",
            "defaultLanguage": "0",     # chosen at start-up: LANG=C names no language
            "bTickWhilePaused": "Yes",
            "bEnableDelayedLoad": "Yes",
        })
        self.assertEqual(config["IxoInput"], {
            "bTrackKeyboard": "Yes", "bTrackJoystick": "Yes", "joystickDeadZone": "0.20000000",
            "repeatRate": "0.10000000", "repeatDelay": "0.25000000",
        })
        self.assertEqual(config["IxoAudio"], {
            "bNoAudio": "No", "frequency": "22050", "mixBufferDuration": "0.10000000",
        })
        self.assertEqual(config["IxoNetwork"], {"bEmulateLocalhost": "Yes"})
        graphics = config["IxoGraphics"]
        # The saved mode is the one in use, the desktop's, no longer -1.
        self.assertEqual((graphics["videoModeWidth"], graphics["videoModeHeight"]),
                         (str(vkharness.SCREEN_WIDTH), str(vkharness.SCREEN_HEIGHT)))
        self.assertEqual(graphics["bFullScreen"], "Yes")
        with open(self.game.user_file("BrenqWelkodemo.cfg"), "rb") as saved:
            self.assertTrue(saved.read().startswith(b"\xef\xbb\xbf[") )

    def test_audio_device_played(self):
        self.assertGreater(os.path.getsize(self.game.audio_file), 0)


class LaterRun(ProgramTestCase):

    def test_stored_settings_are_kept_and_missing_keys_added(self):
        game = self.new_game()
        game.write_user_config("[IxoAudio]\nfrequency=44100\n[Extra]\nkept=as it was\n")
        game.start()
        game.wait_until_running()
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertIn("dumpInfo(): \tfreq: 44100", messages)
        self.assertIn("dumpInfo(): \tsamples 4352", messages)
        config = game.read_user_config()
        # The device opened at the stored rate; the settings file's sound quality (22050 Hz by
        # default) then decides the rate written for the next start.
        self.assertEqual(config["IxoAudio"]["frequency"], "22050")
        self.assertEqual(config["IxoAudio"]["bNoAudio"], "No")
        self.assertEqual(config["Extra"], {"kept": "as it was"})
        self.assertIn("debugCode", config["Ixo"])

    def test_muted_audio_opens_no_device(self):
        game = self.new_game()
        game.write_user_config("[IxoAudio]\nbNoAudio=Yes\n")
        game.start()
        game.wait_until_running()
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        audio = [message for message in messages if message.startswith(("IxoAudio()", "dumpInfo()"))]
        self.assertEqual(audio, ["IxoAudio(): Starting...", "IxoAudio(): Sound has been muted.",
                                 "IxoAudio(): Started."])


if __name__ == "__main__":
    unittest.main()

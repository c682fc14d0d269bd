"""The audio device of the real program through SDL's disk driver: the mixer starts between the
obtained spec and "Started.", plays silence while nothing sounds, and settings outside a working
range are brought into it and saved so."""

import os
import unittest

import vkharness
from programtest import ProgramTestCase


class AudioDevice(ProgramTestCase):

    def run_game(self, user_config=None):
        game = self.new_game()
        if user_config is not None:
            game.write_user_config(user_config)
        game.start()
        game.wait_until_running()
        game.key("alt+q")
        return game, self.assert_clean_exit(game)

    def test_mixer_starts_on_the_obtained_spec_and_plays_the_menu_music(self):
        game, messages = self.run_game()
        audio = [m for m in messages if m.startswith(("IxoAudio()", "Mixer()"))]
        self.assertEqual(audio, ["IxoAudio(): Starting...", "IxoAudio(): Desired audio spec:",
                                 "IxoAudio(): Obtained audio spec:",
                                 "Mixer(): Allocating mix buffer: 4096 samples",
                                 "IxoAudio(): Started."])
        start = messages.index("IxoAudio(): Obtained audio spec:")
        self.assertEqual(messages[start + 1:start + 8], [
            "dumpInfo(): \tfreq: 22050", "dumpInfo(): \tformat: AUDIO_S16LSB",
            "dumpInfo(): \tchannels 2", "dumpInfo(): \tsilence 0", "dumpInfo(): \tsamples 2048",
            "dumpInfo(): \tpadding 0", "dumpInfo(): \tsize 8192"])
        with open(game.audio_file, "rb") as recording:
            data = recording.read()
        self.assertGreater(len(data), 0)
        self.assertEqual(len(data) % 8192, 0, "whole device buffers")
        self.assertLess(data.count(0), len(data), "the menu music plays")

    def test_settings_outside_a_working_range_are_pulled_to_its_nearest_limit(self):
        game, messages = self.run_game("[IxoAudio]\nfrequency=250000\nmixBufferDuration=0.0005\n")
        # Both are beyond their ranges and so work at the limit they passed: the highest rate, the
        # shortest buffer (both fell back to 22050 Hz and a tenth of a second).
        start = messages.index("IxoAudio(): Desired audio spec:")
        self.assertEqual(messages[start + 1], "dumpInfo(): \tfreq: 192000")
        self.assertIn("dumpInfo(): \tsamples 256", messages)
        self.assertIn("Mixer(): Allocating mix buffer: 512 samples", messages)
        config = game.read_user_config()
        # The settings file's sound quality (22050 Hz by default) decides the rate saved.
        self.assertEqual(config["IxoAudio"]["frequency"], "22050")
        self.assertEqual(config["IxoAudio"]["mixBufferDuration"], "0.00100000")

    def test_a_buffer_too_short_for_the_rate_gets_the_shortest_working_length(self):
        game, messages = self.run_game("[IxoAudio]\nmixBufferDuration=0.001\n")
        self.assertIn("dumpInfo(): \tsamples 256", messages)
        self.assertIn("Mixer(): Allocating mix buffer: 512 samples", messages)


if __name__ == "__main__":
    unittest.main()

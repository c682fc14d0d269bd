"""Window focus drives the engine mode: losing it while running makes the engine inactive (and,
full screen, goes on to presentation lost), gaining it brings the engine back to running. Xvfb
has no window manager, so the probe posts the SDL focus events itself (SIGUSR1 loses, SIGUSR2
gains); they travel through the entry module's handling like real ones."""

import time
import unittest

import inputprobe
from inputprobe import InputProbeTestCase


class Focus(InputProbeTestCase):

    def mode_changes(self, probe):
        return [(line["old"], line["new"]) for line in probe.lines() if "ixomode" in line]

    def wait_for_modes(self, probe, expected):
        probe.wait_for(lambda: self.mode_changes(probe) == expected, 20, "mode changes %s" % expected)

    def test_a_window_loses_focus_to_inactive_and_keeps_ticking(self):
        probe = self.start_probe()
        probe.move_to_design(150, 150)
        probe.mouse_down(1)
        probe.settle()
        self.assertEqual(probe.frames()[-1]["touches"], 1)
        probe.lose_focus()
        self.wait_for_modes(probe, [(3, 2)])
        probe.settle(10)
        probe.mouse_up(1)
        probe.gain_focus()
        self.wait_for_modes(probe, [(3, 2), (2, 3)])
        probe.settle()
        self.quit_cleanly(probe)

        frames = probe.frames()
        inactive = [frame for frame in frames if frame["mode"] == 2]
        self.assertGreaterEqual(len(inactive), 10, "an inactive window ticks by default")
        self.assertEqual(inactive[0]["touches"], 0, "losing the focus drops the touch records")
        self.assertEqual(frames[-1]["mode"], 3)
        numbers = [frame["frame"] for frame in frames]
        self.assertEqual(numbers, list(range(1, len(numbers) + 1)))
        messages = probe.log_messages()
        for message in ("windowFocusLost(): Window focus lost.", "windowFocusGained(): Window focus gained.",
                        "changeIXOmode(): Changing mode from 3 to 2.", "changeIXOmode(): Changing mode from 2 to 3."):
            self.assertIn(message, messages)

    def test_without_ticking_while_paused_an_inactive_window_only_renders(self):
        probe = self.start_probe(inputprobe.WINDOWED + "[Ixo]\nbTickWhilePaused=No\n")
        probe.lose_focus()
        self.wait_for_modes(probe, [(3, 2)])
        before = probe.frame_number()
        time.sleep(1.5)
        self.assertEqual(probe.frame_number(), before, "no tick while inactive")
        probe.gain_focus()
        self.wait_for_modes(probe, [(3, 2), (2, 3)])
        probe.settle()
        self.quit_cleanly(probe)
        self.assertNotIn(2, [frame["mode"] for frame in probe.frames()])

    def test_full_screen_goes_on_to_presentation_lost_and_comes_back(self):
        probe = self.start_probe(user_config=None)     # full screen at the desktop's size
        probe.lose_focus()
        self.wait_for_modes(probe, [(3, 2), (2, 1)])
        before = probe.frame_number()
        time.sleep(0.5)
        self.assertEqual(probe.frame_number(), before, "nothing ticks while the presentation is lost")
        probe.gain_focus()
        self.wait_for_modes(probe, [(3, 2), (2, 1), (1, 2), (2, 3)])
        probe.settle()
        self.quit_cleanly(probe)
        self.assertEqual(probe.frames()[-1]["mode"], 3)


if __name__ == "__main__":
    unittest.main()

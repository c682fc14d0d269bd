"""The pointer under real X mouse input: it follows the mouse in design coordinates, each
context sees it in its own world, and the pointer router turns it into hover, focus, click, drag
and pointer events for the probe's targets (a; b above part of a; c disabled)."""

import unittest

from inputprobe import InputProbeTestCase


class PointerRouting(InputProbeTestCase):

    def test_the_pointer_follows_the_mouse_into_the_contexts_world(self):
        probe = self.start_probe()
        origin = probe.window_origin()
        points = [(150, 150), (250, 250), (600, 200), (0, 1), (799, 479)]
        for x, y in points:
            probe.move_to_design(x, y, origin)
            probe.settle()
        self.quit_cleanly(probe)

        frames = probe.frames()
        for x, y in points:
            with self.subTest(point=(x, y)):
                matching = [frame for frame in frames
                            if abs(frame["pointer"][0] - x) < 1.01 and abs(frame["pointer"][1] - y) < 1.01]
                self.assertTrue(matching, "a frame with the pointer at %s" % ((x, y),))
                world = matching[-1]["world"]
                pointer = matching[-1]["pointer"]
                self.assertAlmostEqual(world[0], pointer[0] - 400, delta=0.01)
                self.assertAlmostEqual(world[1], pointer[1] - 240, delta=0.01)
        for frame in frames:
            self.assertTrue(0 <= frame["pointer"][0] <= 800 and 0 <= frame["pointer"][1] <= 480)

    @staticmethod
    def hovered_once_settled(probe, expected):
        """The hovered widget a few frames on, or as soon as it is the expected one: the X
        events reach the probe late on a busy machine."""
        probe.settle()
        probe.becomes(lambda: probe.frames()[-1]["hovered"] == expected)
        return probe.frames()[-1]["hovered"]

    def test_hover_focus_click_and_tab(self):
        probe = self.start_probe()
        origin = probe.window_origin()
        probe.move_to_design(150, 150, origin)      # a alone
        hovered_a = self.hovered_once_settled(probe, "a")
        probe.move_to_design(250, 250, origin)      # a and b: b is on top
        hovered_b = self.hovered_once_settled(probe, "b")
        probe.key_down("Tab")
        hovered_tab = self.hovered_once_settled(probe, "a")
        probe.key_up("Tab")
        probe.settle()
        mark = probe.frame_number()
        probe.click(1)
        probe.settle()
        probe.move_to_design(600, 200, origin)      # over c, which is disabled
        hovered_c = self.hovered_once_settled(probe, "-")
        probe.click(1)
        probe.settle()
        self.quit_cleanly(probe)

        self.assertEqual([hovered_a, hovered_b, hovered_tab, hovered_c], ["a", "b", "a", "-"])
        events = [(event["event"], event["target"], event["other"]) for event in probe.events()
                  if event["frame"] > mark and event["event"] != "PointerMoved" and event["event"] != "Key"]
        self.assertEqual(events, [("FocusGained", "b", "-"), ("Click", "b", "-"),
                                  ("FocusLost", "b", "-"), ("Click", "router", "-")],
                         "the click focuses b and clicks it; a press over the disabled c takes the "
                         "focus away and clicks nothing")
        gained = probe.events("FocusGained")[-1]["frame"]
        click = [event for event in probe.events("Click") if event["target"] == "b"][0]["frame"]
        # xdotool sends the press and the release as two events, and a busy machine can let a
        # frame or two pass between them: the click belongs to the frame the release is seen in,
        # whichever that is, and the touch state of those two frames says which frames they were.
        self.assertGreater(click, gained, "the click comes after the focus")
        touch = [frame["t0"] for frame in probe.frames() if frame["frame"] in (gained, click)]
        self.assertEqual(touch, ["1:PD", "3:RT"], "touch 0: pressed with the focus, released and tapped "
                         "with the click")

    def test_a_drag_moves_without_clicking(self):
        probe = self.start_probe()
        origin = probe.window_origin()
        probe.move_to_design(120, 120, origin)
        probe.settle()
        mark = probe.frame_number()
        probe.mouse_down(1)
        probe.settle()
        for step in range(1, 6):
            probe.move_to_design(120 + 8 * step, 120, origin)
            probe.settle(2)
        probe.mouse_up(1)
        probe.settle()
        self.quit_cleanly(probe)

        events = [event for event in probe.events() if event["frame"] > mark]
        kinds = [event["event"] for event in events]
        self.assertEqual(kinds[0], "FocusGained")
        self.assertEqual(events[0]["target"], "a")
        self.assertGreaterEqual(kinds.count("Drag"), 5)
        self.assertEqual(kinds.count("Drag"), kinds.count("PointerMoved"))
        self.assertNotIn("Click", kinds)
        self.assertTrue(all(event["target"] == "a" for event in events))
        states = [frame["t0"] for frame in probe.frames() if frame["frame"] > mark and frame["t0"] != "-"]
        self.assertEqual(states[0], "1:PD")
        self.assertIn("2:DG", states, "dragging once 20 window pixels are passed")
        self.assertEqual(states[-1], "3:RG", "released without a tap")

    def test_the_context_clock_runs_by_the_capped_frame_step(self):
        probe = self.start_probe()
        probe.settle(30)
        self.quit_cleanly(probe)
        frames = probe.frames()
        total = 0.0
        for frame in frames:
            self.assertAlmostEqual(frame["step"], min(frame["fd"], 0.05), delta=0.0001)
            total += frame["step"]
            self.assertAlmostEqual(frame["time"], total, delta=0.001 + 0.0001 * len(frames))


if __name__ == "__main__":
    unittest.main()

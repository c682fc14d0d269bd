"""A context draws its subtree through its camera, after clearing to its own colour, and sees the
pointer in the same world: moving the camera moves what is drawn and what the pointer is over
alike. Checked on the input probe's screen (an 800 x 480 window)."""

import unittest

from inputprobe import InputProbeTestCase

BLUE = (0, 0, 160)      # the probe context's clear colour
RED = (255, 0, 0)       # target a
GREEN = (0, 255, 0)     # target b, drawn after a
GREY = (128, 128, 128)  # target c


class ContextCamera(InputProbeTestCase):

    def pixel_at_design(self, shot, origin, x, y):
        return shot.pixel(origin[0] + x, origin[1] + 479 - y)

    def test_the_default_camera_shows_the_world_plane_as_the_design_screen(self):
        probe = self.start_probe()
        origin = probe.window_origin()
        shot = probe.screenshot("default-camera")
        expected = [((150, 120), RED), ((250, 250), GREEN), ((350, 350), GREEN), ((600, 200), GREY),
                    ((50, 50), BLUE), ((750, 450), BLUE), ((50, 100), BLUE), ((99, 150), BLUE)]
        for (x, y), colour in expected:
            self.assertEqual(self.pixel_at_design(shot, origin, x, y), colour, "design %s in %s" % ((x, y), shot.path))
        self.quit_cleanly(probe)

    def test_a_moved_camera_moves_the_picture_and_the_pointer_world_together(self):
        probe = self.start_probe(env={"VK_PROBE_CAMERA": "100,50"})
        origin = probe.window_origin()
        shot = probe.screenshot("moved-camera")
        # Design point (x, y) now shows world (x - 300, y - 190).
        expected = [((50, 100), RED), ((150, 250), GREEN), ((500, 150), GREY), ((250, 100), BLUE),
                    ((750, 450), BLUE)]
        for (x, y), colour in expected:
            self.assertEqual(self.pixel_at_design(shot, origin, x, y), colour, "design %s in %s" % ((x, y), shot.path))
        probe.move_to_design(50, 100, origin)
        probe.settle()
        last = probe.frames()[-1]
        self.assertEqual(last["hovered"], "a")
        self.assertAlmostEqual(last["world"][0], -250.0, delta=0.01)
        self.assertAlmostEqual(last["world"][1], -90.0, delta=0.01)
        probe.move_to_design(250, 100, origin)
        probe.settle()
        self.assertEqual(probe.frames()[-1]["hovered"], "-")
        self.quit_cleanly(probe)


if __name__ == "__main__":
    unittest.main()

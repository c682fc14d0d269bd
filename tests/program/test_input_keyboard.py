"""Real X keys and mouse buttons reach the engine as the program's entry module passes them on:
keys in DirectInput numbering, published once per frame ("pressed" means down in this frame and
not in the previous one), typed characters, modifiers, key repeat, the mouse buttons (right is
index 1, middle 2) and the wheel in steps of 120. Driven with xdotool on the input probe."""

import unittest

import inputprobe
from inputprobe import InputProbeTestCase

# xdotool key name -> input code
KEYS = [("a", 30), ("z", 44), ("1", 2), ("0", 11), ("F1", 59), ("F12", 88), ("Up", 200),
        ("Left", 203), ("Next", 209), ("Return", 28), ("space", 57), ("Escape", 1), ("Tab", 15),
        ("BackSpace", 14), ("Delete", 211), ("Shift_L", 42), ("Control_L", 29), ("Alt_L", 56),
        ("KP_Enter", 156), ("KP_Add", 78), ("minus", 12), ("bracketleft", 26), ("grave", 41)]


class Keyboard(InputProbeTestCase):

    def test_start_up_logs_and_writes_the_input_settings(self):
        probe = self.start_probe()
        self.quit_cleanly(probe)
        messages = [message for message in probe.log_messages() if message.startswith("IxoInput(): ")]
        self.assertEqual(messages, ["IxoInput(): Starting...", "IxoInput(): Grabbing keyboard.",
                                    "IxoInput(): Grabbing joystick.", "IxoInput(): System has 0 joysticks.",
                                    "IxoInput(): Started."])
        self.assertEqual(probe.read_user_config()["IxoInput"],
                         {"bTrackKeyboard": "Yes", "bTrackJoystick": "Yes", "joystickDeadZone": "0.20000000",
                          "repeatRate": "0.10000000", "repeatDelay": "0.25000000"})

    def test_keys_arrive_in_directinput_numbering_and_are_new_once(self):
        probe = self.start_probe()
        for name, code in KEYS:
            probe.key_down(name)
            probe.wait_for_code(code)
            probe.settle(4)
            probe.key_up(name)
            probe.wait_for_code(code, down=False)
            probe.settle(2)
        self.quit_cleanly(probe)

        frames = probe.frames()
        for name, code in KEYS:
            with self.subTest(key=name):
                held = [frame for frame in frames if code in frame["down"]]
                self.assertGreaterEqual(len(held), 3, "held over several frames")
                numbers = [frame["frame"] for frame in held]
                self.assertEqual(numbers, list(range(numbers[0], numbers[0] + len(numbers))),
                                 "one unbroken hold")
                self.assertEqual([frame["new"] for frame in held], [code] + [0] * (len(held) - 1),
                                 "newly pressed in its first frame only")

        seen = set(code for frame in frames for code in frame["down"])
        self.assertEqual(seen, set(code for _, code in KEYS), "no other code was ever down")

    def test_typed_characters_and_modifiers(self):
        probe = self.start_probe()
        probe.type_text("Hi!")
        probe.settle()
        probe.key("BackSpace")
        probe.settle()
        combinations = [("shift+b", 1), ("ctrl+b", 2), ("alt+b", 3), ("ctrl+alt+b", 4),
                        ("ctrl+alt+shift+b", 4), ("ctrl+shift+b", 5), ("alt+shift+b", 6),
                        ("Control_R+Alt_R+b", 4), ("Shift_R+b", 1)]
        for keys, _ in combinations:
            probe.key_down(keys)
            probe.settle(3)
            probe.key_up(keys)
            probe.settle(3)
        self.quit_cleanly(probe)

        frames = probe.frames()
        typed = [frame["typed"] for frame in frames if frame["typed"] != 0]
        self.assertEqual(typed[:5], [ord("H"), ord("i"), ord("!"), 8, ord("B")],
                         "characters, backspace as 8, shift+b as a capital")

        # The modifiers of the first frame of each hold of B (48): the modifier keys went down
        # first (xdotool releases them first too).
        holds = []
        previous = None
        for frame in frames:
            if 48 in frame["down"] and (previous is None or 48 not in previous["down"]):
                holds.append(frame["mods"])
            previous = frame
        self.assertEqual(holds, [mods for _, mods in combinations])

    def test_a_held_key_repeats_after_the_delay_then_at_the_rate(self):
        # Delay and rate chosen off the 1/60 s frame grid, so no repeat falls on a boundary.
        probe = self.start_probe(inputprobe.WINDOWED + "[IxoInput]\nrepeatDelay=0.26\nrepeatRate=0.11\n")
        probe.key_down("Right")
        probe.settle(70)
        probe.key_up("Right")
        probe.settle()
        self.quit_cleanly(probe)

        frames = probe.frames()
        held = [frame for frame in frames if 205 in frame["down"]]
        first = held[0]["frame"]
        reported = [frame["frame"] for frame in frames if frame["repeat"] == 205]

        # The repeat clock, run over the recorded frame steps.
        expected = [first]
        timer = 0.26
        for frame in held[1:]:
            if timer <= 0:
                timer = 0.11
            timer -= frame["fd"]
            if timer <= 0:
                expected.append(frame["frame"])
        self.assertEqual(reported, expected)
        self.assertGreaterEqual(len(reported), 6)
        # In frames, when every frame kept its 1/60 s (a loaded machine lengthens the pacer's
        # period, and the clock above follows it).
        if all(abs(frame["fd"] - 1 / 60.0) < 1e-4 for frame in held):
            self.assertEqual(reported[1] - first, 16, "0.26 s of 1/60 s frames, rounded up")
            self.assertTrue(all(later - earlier == 7 for earlier, later in zip(reported[1:], reported[2:])),
                            "every 0.11 s, rounded up: %s" % reported)

        # The router sends Key on exactly those frames (nothing has the focus: to itself).
        keys = [event["frame"] for event in probe.events("Key")]
        self.assertEqual(keys, reported)


class Mouse(InputProbeTestCase):

    def test_buttons_are_left_right_middle_and_the_wheel_counts_120(self):
        probe = self.start_probe()
        probe.move_to_design(700, 400)
        probe.settle()
        for button in (1, 3, 2, 4, 4, 5):
            probe.click(button)
            probe.settle()
        self.quit_cleanly(probe)

        frames = probe.frames()
        pressed = [frame["pressed"] for frame in frames if frame["pressed"] != "0000"]
        self.assertEqual(pressed, ["1000", "0100", "0010"], "left, right (1), middle (2), once each")
        for index in range(3):
            down = [frame for frame in frames if frame["mouse"][index] == "1"]
            released = [frame for frame in frames if frame["released"][index] == "1"]
            self.assertGreaterEqual(len(down), 1)
            self.assertEqual(len(released), 1)
            self.assertEqual(released[0]["frame"], down[-1]["frame"] + 1)

        wheel = []
        for frame in frames:
            if not wheel or wheel[-1] != frame["wheel"]:
                wheel.append(frame["wheel"])
            self.assertEqual(frame["pointer"][2], frame["wheel"], "the pointer's z is the wheel")
        self.assertEqual(wheel, [0, 120, 240, 120])

    def test_a_quick_tap_between_two_frames_is_seen_once(self):
        # Four frames a second: xdotool's press and release of one key arrive between two frames.
        probe = self.start_probe(env={"VK_PROBE_FPS": "4"})
        taps = [("Escape", 1), ("Return", 28), ("space", 57), ("Escape", 1)]
        for name, _ in taps:
            probe.display.run_x("xdotool", "key", "--delay", "0", name)
            probe.settle(3)
        self.quit_cleanly(probe)

        frames = probe.frames()
        pressed = [frame["new"] for frame in frames if frame["new"] != 0]
        self.assertEqual(pressed, [code for _, code in taps], "every tap pressed once, in order")
        for frame in frames:
            if frame["new"] != 0:
                self.assertEqual(frame["down"], [frame["new"]], "down in its frame")
        held = [frame for frame in frames if frame["down"]]
        self.assertEqual(len(held), len(taps), "each tap is down for exactly one frame")

    def test_characters_struck_within_one_frame_reach_the_text_one_per_frame_in_order(self):
        probe = self.start_probe(env={"VK_PROBE_FPS": "4"})
        probe.display.run_x("xdotool", "type", "--delay", "0", "ab")
        probe.settle(4)
        probe.display.run_x("xdotool", "type", "--delay", "0", "xyz")
        probe.settle(5)
        self.quit_cleanly(probe)

        frames = probe.frames()
        typed = [(frame["frame"], frame["typed"]) for frame in frames if frame["typed"] != 0]
        self.assertEqual([character for _, character in typed], [ord(c) for c in "abxyz"])
        numbers = [number for number, _ in typed]
        self.assertEqual(len(set(numbers)), len(numbers), "one character per frame")

    def test_injected_characters_queue_like_typed_ones(self):
        # The entry module's injectTypedCharacter, called for four characters before frame 10.
        probe = self.start_probe(env={"VK_PROBE_INJECT": "Ok\u00e9!"})
        probe.settle(8)
        self.quit_cleanly(probe)

        typed = [(frame["frame"], frame["typed"]) for frame in probe.frames() if frame["typed"] != 0]
        self.assertEqual(typed, [(10, ord("O")), (11, ord("k")), (12, 0xE9), (13, ord("!"))])


if __name__ == "__main__":
    unittest.main()

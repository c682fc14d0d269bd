"""The options screens as a player meets them: settings changed with the mouse that are saved and
read back after a restart, a key binding taken from the other player, the keyboard alone on its
way to a page and a setting, the music volume heard in the disk audio output, and the credits
with the version.

Set VK_SCREENS_DIR to a folder to get a copy of the screenshots there."""

import array
import os
import time
import unittest

from optionsmenus import (BACK, CONTROLS, FIRE, HUB, KEYBOARD, LEFT, MAIN_CREDITS, MAIN_OPTIONS, OptionsTestCase,
                         SAVING, SCALE, TOP_BAR, click_at, field, key_binding,
                         read_settings, rms, screen_point)


class OptionsMenus(OptionsTestCase):

    # -- settings with the mouse, kept across a restart -----------------------------------------

    def test_mouse_changes_settings_that_are_saved_and_read_back_after_a_restart(self):
        game = self.start(self.returning_player())
        click_at(game, MAIN_OPTIONS)
        click_at(game, HUB["sound"])
        for _ in range(4):
            click_at(game, (-40, 50), settle=0.2)       # sound volume: the left arrow
        for _ in range(2):
            click_at(game, (168, 0), settle=0.2)        # music volume: the right arrow
        click_at(game, BACK)
        click_at(game, HUB["gameplay"])
        click_at(game, (-39, -50))                      # allow cheats
        click_at(game, (168, 50))                       # difficulty: veteran
        click_at(game, BACK)
        click_at(game, HUB["controls"])
        click_at(game, CONTROLS["mouse"])
        click_at(game, (72, 50))                        # fire: right-click; missile swaps to left
        click_at(game, BACK)
        click_at(game, BACK)
        click_at(game, BACK)                            # the main menu saves as it becomes active
        messages = self.quit(game)
        self.assertGreaterEqual(messages.count(SAVING), 2)

        expected = {"soundVolume": 20, "musicVolume": 17, "bAllowCheats": 1, "difficulty": 1,
                    "mouseFire": 1, "mouseMissile": 0}
        record = read_settings(game)
        self.assertEqual({name: field(record, name) for name in expected}, expected)

        # The next start reads them and keeps them.
        game.start()
        game.wait_until_running(settle=game.START_SCREENS_SETTLE)
        self.quit(game)
        record = read_settings(game)
        self.assertEqual({name: field(record, name) for name in expected}, expected)

    def test_a_key_bound_for_player_one_is_taken_from_player_two(self):
        game = self.start(self.returning_player())
        click_at(game, MAIN_OPTIONS)
        click_at(game, HUB["controls"])
        click_at(game, CONTROLS["keyboard"])
        click_at(game, KEYBOARD["player1"])
        click_at(game, (0, -50))                        # the fire row: the capture box opens
        self.shot(game, "capture-box-english")
        game.key("a")                                   # player 2's left
        time.sleep(0.5)
        click_at(game, (0, 100))                        # the down row
        game.key("Escape")                              # closes the box, keeps the binding
        time.sleep(0.5)
        self.shot(game, "keys-player1-after-binding")
        for _ in range(4):
            game.key("Escape")
            time.sleep(0.4)
        self.quit(game)
        record = read_settings(game)
        self.assertEqual(key_binding(record, FIRE, 0), 30)
        self.assertEqual(key_binding(record, LEFT, 1), 0, "player 2's left is left unbound")
        self.assertEqual(key_binding(record, 3, 0), 208, "Escape kept the old binding")

    # -- keyboard alone --------------------------------------------------------------------------

    def mouse_location(self, game):
        values = dict(item.split(":", 1) for item in game.display.run_x("xdotool", "getmouselocation").split())
        return int(values["x"]), int(values["y"])

    def key_to(self, game, point, what):
        """Arrow keys until the menu navigation has put the pointer on a widget's focus point."""
        cx, cy = screen_point(*point)
        for key in ["Down"] * 10 + ["Up"] * 12:
            x, y = self.mouse_location(game)
            if abs(x - cx) <= 60 and abs(y - cy) <= 24:
                return
            game.key(key)
            time.sleep(0.3)
        self.fail("the keys never reached %s at %r; the pointer is at %r" % (what, (cx, cy), self.mouse_location(game)))

    def test_keyboard_alone_reaches_the_gameplay_page_and_changes_a_setting(self):
        game = self.start(self.returning_player())
        self.key_to(game, MAIN_OPTIONS, "Options")
        game.key("Return")
        time.sleep(0.6)
        self.key_to(game, HUB["gameplay"], "Gameplay")
        game.key("Return")
        time.sleep(0.6)
        self.key_to(game, (-39, -50), "Allow cheats")
        game.key("Return")
        time.sleep(0.5)
        self.shot(game, "gameplay-by-keys")
        game.key("Escape")
        time.sleep(0.5)
        game.key("Escape")
        time.sleep(0.5)
        self.quit(game)
        self.assertEqual(field(read_settings(game), "bAllowCheats"), 1)

    # -- the sound -------------------------------------------------------------------------------

    def test_the_music_volume_changes_the_level_in_the_audio_output(self):
        game = self.start(self.returning_player())
        click_at(game, MAIN_OPTIONS)
        click_at(game, HUB["sound"])
        time.sleep(1.0)
        before_start = os.path.getsize(game.audio_file)
        time.sleep(2.0)
        before_end = os.path.getsize(game.audio_file)
        for _ in range(12):
            click_at(game, (-40, 0), settle=0.1)        # music volume: the left arrow, 15 -> 3
        time.sleep(1.0)
        after_start = os.path.getsize(game.audio_file)
        time.sleep(2.0)
        after_end = os.path.getsize(game.audio_file)
        self.quit(game)
        with open(game.audio_file, "rb") as audio:
            data = audio.read()

        def window(start, end):
            samples = array.array("h")
            samples.frombytes(data[start // 2 * 2:end // 2 * 2])
            return samples

        loud = rms(window(before_start, before_end))
        quiet = rms(window(after_start, after_end))
        self.assertGreater(loud, 200, "the menu music is heard")
        self.assertLess(quiet, loud * 0.5, (loud, quiet))
        self.assertEqual(field(read_settings(game), "musicVolume"), 3)

    # -- credits ----------------------------------------------------------------------------------

    def test_credits_show_the_version_and_close_on_a_click(self):
        game = self.start(self.returning_player())
        click_at(game, MAIN_CREDITS)
        time.sleep(4.0)
        credits = self.shot(game, "credits-english")
        # The version text in the bottom right corner: white pixels there.
        corner = sum(1 for y in range(int(TOP_BAR + 460 * SCALE), int(TOP_BAR + 480 * SCALE))
                     for x in range(700, 1020) if min(credits.pixel(x, y)) > 200)
        self.assertGreater(corner, 30, "the version text")
        click_at(game, (0, 0))
        self.quit(game)


if __name__ == "__main__":
    unittest.main()

"""The options screens as a player meets them: each page reached from the main menu with the mouse
and with the keyboard, settings that change, apply and are still set after a restart (read back
from the settings file), a key binding taken from the other player, the mouse buttons that swap,
the window that really leaves and re-enters full screen, the music volume heard in the disk audio
output, the language button's restart into the flags and LANG detection on a first start, the
credits with the version, and screenshots of every page in five languages.

Set VK_SCREENS_DIR to a folder to get a copy of the screenshots there."""

import array
import os
import re
import shutil
import struct
import time
import unittest
import zlib

import vkharness
from programtest import ProgramTestCase

PROFILES = vkharness.BUILD_ID + ".pro"
SETTINGS = vkharness.BUILD_ID + ".hst"
SAVING = "saveUserData(): Saving."

SCALE = min(vkharness.SCREEN_WIDTH / 800.0, vkharness.SCREEN_HEIGHT / 480.0)
TOP_BAR = (vkharness.SCREEN_HEIGHT - 480 * SCALE) / 2.0

# World positions (left-to-right languages) of the buttons on the way to each page.
MAIN_OPTIONS = (0, -150)
MAIN_CREDITS = (0, -200)
BACK = (-305, -200)
HUB = {"gameplay": (0, 100), "controls": (0, 50), "graphics": (0, 0), "sound": (0, -50),
       "network": (0, -100), "language": (0, -150), "help": (0, -200)}
CONTROLS = {"keyboard": (0, 100), "mouse": (0, 50), "joystick": (0, 0)}
KEYBOARD = {"player1": (0, 0), "player2": (0, -50)}
JOYSTICK = {"player1": (0, 0), "player2": (0, -50)}
ADVANCED = (257, -200)
ASIDE = (300, -120)

# Offsets of the settings record (the payload of the settings file).
FIELDS = {"detail": 3048, "bFullScreen": 3056, "bShowFps": 3060, "soundVolume": 3068, "musicVolume": 3072,
          "bAllowCheats": 3092, "bSharedLives": 3093, "difficulty": 3096, "joystickDeadZone": 3148,
          "mouseFire": 3236, "mouseMissile": 3240}
KEYS = 3152     # keys[action][player], actions left, right, up, down, fire, missile
LEFT, FIRE = 0, 4

LANGUAGES = [(0, "english"), (2, "german"), (7, "polish"), (5, "japanese"), (6, "korean")]


def screen_point(x, y):
    return int(round((x + 400.0) * SCALE)), int(round(TOP_BAR + (240.0 - y) * SCALE))


def click_at(game, point, settle=0.5):
    game.mouse_move(*screen_point(*point))
    time.sleep(0.25)
    game.click(1)
    time.sleep(settle)


def read_settings(game):
    """The settings record of the settings file: container header, length, zlib payload."""
    with open(game.user_file(SETTINGS), "rb") as stored:
        data = stored.read()
    (length,) = struct.unpack_from("<I", data, 64)
    payload = zlib.decompress(data[68:])
    assert len(payload) == length == 3280, (len(payload), length)
    return payload


def field(record, name):
    offset = FIELDS[name]
    if name.startswith("b"):
        return record[offset]
    return struct.unpack_from("<i", record, offset)[0]


def key_binding(record, action, player):
    return struct.unpack_from("<i", record, KEYS + (action * 2 + player) * 4)[0]


def rms(samples):
    if not samples:
        return 0.0
    return (sum(s * s for s in samples[::3]) / len(samples[::3])) ** 0.5


class OptionsMenus(ProgramTestCase):

    profiles = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            game = vkharness.Game(cls.display, name="first-start", env={"LANG": "C"})
            try:
                game.start()
                game.wait_until_running(settle=game.START_SCREENS_SETTLE)
                for character in "Ann":
                    game.key(character)
                game.key("Return")
                time.sleep(1.0)
                game.key("alt+q")
                game.wait(30)
                with open(game.user_file(PROFILES), "rb") as profiles:
                    cls.profiles = profiles.read()
            finally:
                game.close()
        except Exception:
            cls.display.stop()
            raise

    def returning_player(self, language=None, **options):
        options.setdefault("env", {"LANG": "C"})
        game = self.new_game(**options)
        os.makedirs(game.user_folder, exist_ok=True)
        with open(game.user_file(PROFILES), "wb") as profiles:
            profiles.write(self.profiles)
        if language is not None:
            game.write_user_config("[Ixo]\ndefaultLanguage=%d\n" % language)
        return game

    def start(self, game):
        game.start()
        game.wait_until_running(settle=game.START_SCREENS_SETTLE)
        return game

    def shot(self, game, name):
        game.mouse_move(*screen_point(*ASIDE))
        time.sleep(0.4)
        shot = game.screenshot(name)
        copy_to = os.environ.get("VK_SCREENS_DIR")
        if copy_to:
            os.makedirs(copy_to, exist_ok=True)
            shutil.copy(shot.path, copy_to)
        return shot

    def quit(self, game):
        game.key("alt+q")
        return self.assert_clean_exit(game)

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

    # -- the window and the sound ----------------------------------------------------------------

    def geometry(self, game):
        output = self.display.run_x("xdotool", "getwindowgeometry", str(game.window_ids()[0]))
        match = re.search(r"Geometry: (\d+)x(\d+)", output)
        return int(match.group(1)), int(match.group(2))

    def wait_for_geometry(self, game, size, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.geometry(game) == size:
                return True
            time.sleep(0.2)
        return False

    def test_the_advanced_page_leaves_and_reenters_full_screen(self):
        game = self.start(self.returning_player())
        self.assertEqual(self.geometry(game), (1024, 768))
        click_at(game, MAIN_OPTIONS)
        click_at(game, HUB["graphics"])
        click_at(game, ADVANCED)
        self.shot(game, "advanced-graphics-english")
        click_at(game, (-103, 25))                      # full screen off: nothing changes yet
        self.assertEqual(self.geometry(game), (1024, 768))
        click_at(game, BACK)
        self.assertTrue(self.wait_for_geometry(game, (1004, 602)), self.geometry(game))
        # The new window has no keyboard focus without a window manager: closed as a window.
        game.close_window()
        messages = self.assert_clean_exit(game)
        self.assertIn("changePresentationParameters(): Restarting to apply configuration.", messages)
        self.assertEqual(field(read_settings(game), "bFullScreen"), 0)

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

    # -- language ---------------------------------------------------------------------------------

    def test_the_language_button_restarts_into_the_flags_and_a_flag_restarts_in_its_language(self):
        game = self.start(self.returning_player(language=0))
        click_at(game, MAIN_OPTIONS)
        click_at(game, HUB["language"], settle=0.2)
        # The program starts again and shows the flags on their dark blue.
        corner = screen_point(-380, -200)
        deadline = time.monotonic() + 60
        flags = None
        while time.monotonic() < deadline:
            flags = game.screenshot("language-flags")
            if flags.pixel(*corner) == (0, 16, 48):
                break
            time.sleep(0.5)
        self.assertEqual(flags.pixel(*corner), (0, 16, 48), "the language selection")
        time.sleep(1.0)
        flags = self.shot(game, "language-flags")
        # Eight flags, three to a row: German is the third of the first row.
        click_at(game, (100, 100))
        game.wait_until_running(settle=game.START_SCREENS_SETTLE)
        menu = self.shot(game, "main-menu-after-choosing-german")
        self.quit(game)
        self.assertEqual(game.read_user_config()["Ixo"]["defaultLanguage"], "2")
        messages = game.log_messages()
        self.assertIn("loadStuff(): Multilanguage mode (-1).", messages, "the log of the restarted program")
        self.assertIsNotNone(flags)
        self.assertIsNotNone(menu)

    def test_lang_picks_the_language_on_a_first_start(self):
        game = self.new_game(env={"LANG": "pl_PL.UTF-8"})
        game.start()
        game.wait_until_running(settle=game.START_SCREENS_SETTLE)
        messages = self.quit(game)
        self.assertIn("autodetectLanguage(): Found match.", messages)
        self.assertIn("autodetectLanguage(): Trying to autodetect system language 'pl'...", messages)
        self.assertEqual(game.read_user_config()["Ixo"]["defaultLanguage"], "7")

    def test_a_language_mask_without_a_language_stops_the_start(self):
        source = os.path.join(vkharness.bin_dir(), vkharness.STATIC_CONFIG_NAME)
        with open(source, encoding="utf-8-sig") as static:
            text = static.read()
        text = re.sub(r"languageMask=.*", "languageMask=00000000", text)
        game = self.new_game(static_config=text, env={"LANG": "C"})
        game.start()
        self.assertEqual(game.wait(60), 255, game.stdout())
        self.assertIn("no language is enabled", game.stdout())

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

    # -- every page in five languages -------------------------------------------------------------

    def test_every_page_in_five_languages(self):
        pages = [
            ("options", []),
            ("gameplay", [HUB["gameplay"]]),
            ("sound", [HUB["sound"]]),
            ("graphics", [HUB["graphics"]]),
            ("advanced", [HUB["graphics"], ADVANCED]),
            ("help", [HUB["help"]]),
            ("controls", [HUB["controls"]]),
            ("keyboard", [HUB["controls"], CONTROLS["keyboard"]]),
            ("keys-player2", [HUB["controls"], CONTROLS["keyboard"], KEYBOARD["player2"]]),
            ("mouse", [HUB["controls"], CONTROLS["mouse"]]),
            ("joystick", [HUB["controls"], CONTROLS["joystick"]]),
            ("joystick-player1", [HUB["controls"], CONTROLS["joystick"], JOYSTICK["player1"]]),
        ]
        for index, name in LANGUAGES:
            with self.subTest(language=name):
                game = self.start(self.returning_player(language=index))
                click_at(game, MAIN_OPTIONS)
                for page, path in pages:
                    steps = [p for p in path if isinstance(p, tuple)]
                    for point in steps:
                        click_at(game, point)
                    self.shot(game, "%s-%s" % (page, name))
                    for _ in steps:
                        game.key("Escape")
                        time.sleep(0.4)
                click_at(game, BACK)
                click_at(game, MAIN_CREDITS)
                time.sleep(6.0)
                self.shot(game, "credits-%s" % name)
                self.quit(game)


if __name__ == "__main__":
    unittest.main()

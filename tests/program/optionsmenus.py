"""What the program tests of the options screens share: the world positions of the buttons on
the way to each page (left-to-right layout on the 1024 x 768 full-screen display), the reader of
the settings file, and a test case whose class set-up makes the profile of a first start so that
each test starts as a returning player."""

import os
import re
import struct
import time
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

# Every options page by the buttons that lead to it from the options hub.
PAGES = [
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


class OptionsTestCase(ProgramTestCase):

    profiles = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            game = vkharness.Game(cls.display, name="first-start", env={"LANG": "C"})
            try:
                game.start()
                game.reach_main_menu(skip_logo=True)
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
        game.reach_main_menu(skip_logo=True)
        return game

    def shot(self, game, name):
        return game.screenshot_aside(*screen_point(*ASIDE), name, settle=0.4)

    def quit(self, game):
        game.key("alt+q")
        return self.assert_clean_exit(game)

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

    def shoot_every_page(self, index, name):
        """Screenshots of every options page and of the credits in a language (its index), the
        pages reached with the mouse and left with Escape."""
        game = self.start(self.returning_player(language=index))
        click_at(game, MAIN_OPTIONS)
        # PAGES lists a page before those below it: the walk goes back only as far as the next
        # page's way shares with the current one, and every page is shot as a click opens it.
        current = []
        for page, path in PAGES:
            while current != path[:len(current)]:
                game.key("Escape")
                time.sleep(0.4)
                current.pop()
            for point in path[len(current):]:
                click_at(game, point)
            current = list(path)
            self.shot(game, "%s-%s" % (page, name))
        for _ in current:
            game.key("Escape")
            time.sleep(0.4)
        click_at(game, BACK)
        click_at(game, MAIN_CREDITS)
        time.sleep(6.0)
        self.shot(game, "credits-%s" % name)
        self.quit(game)

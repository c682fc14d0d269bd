"""Harness for testing the real program as a player meets it: a window on a private X display,
keys and mouse in; log, per-user files, screenshots and sound out. Standard library only.

Typical use:

    with vkharness.Display() as display:
        with vkharness.Game(display, args=["one"]) as game:
            game.start()
            game.wait_until_running()
            game.key("alt+q")
            self.assertEqual(game.wait(), 0)
            log = game.log_lines()

The program folder. The program reads its static configuration, its archives and its window
icon from the folder it runs from. Each Game therefore gets a private program folder in its
temporary folder: a hard link (or copy) of the built program, symbolic links to every other file
beside it in the build's bin folder, and a static configuration. The static configuration is the
one in bin when the build made one; without the data builder the harness writes
DEFAULT_STATIC_CONFIG itself, and a window icon of its own (make_bmp). A test can also pass its
own text, or None to run without one. Nothing in the build's bin folder is ever changed.

The per-user folder. HOME is a fresh folder inside the temporary folder, so every run starts as a
first run unless the test writes files into Game.user_folder before start().

Environment: VK_BIN_DIR names the build's bin folder (CTest sets it); VK_KEEP_TEMP=1 keeps the
temporary folders for inspection; VK_SCREENS_DIR names a folder that gets a copy of every
Game.kept_screenshot.
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

BUILD_ID = "BrenqWelkodemo"
USER_FOLDER_LEVELS = (".QZdata", "Tessaly", BUILD_ID, "3.06")
STATIC_CONFIG_NAME = BUILD_ID + ".cfg.static"

# The build's secrets, the [Keys] section of the static configuration (the data builder writes the
# same values): the keys of the Hall-of-Fame entry and score-upload digests, and the debugCode that
# unlocks the debug features.
HIGHSCORE_DIGEST_KEY = 0x6C3A95E1
SCORE_UPLOAD_DIGEST_KEY = 0x5C0E7A11
DEBUG_ACCESS_CODE = 73019
KEYS_SECTION = (
    "[Keys]\n"
    "highscoreDigestKey=%d\n"
    "scoreUploadDigestKey=%d\n"
    "debugAccessCode=%d\n"
) % (HIGHSCORE_DIGEST_KEY, SCORE_UPLOAD_DIGEST_KEY, DEBUG_ACCESS_CODE)

# Every key the engine requires, with the values of a multi-language build.
DEFAULT_STATIC_CONFIG = (
    "\ufeff[Language]\n"
    "singleLanguage=-1\n"
    "languageMask=11111111\n"
    "[Edition]\n"
    "bHoliday=No\n"
    "[Graphics]\n"
    "ditherDepth=16\n"
    "hq2x=1\n"
) + KEYS_SECTION

ICON_NAME = BUILD_ID + ".icon"
SETTINGS_NAME = BUILD_ID + ".hst"

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768

# One log line: "+<ms>\t<text>" or "\t<text>"; a message may continue over further lines that
# carry no prefix (fatal error reports span five lines).
LOG_LINE = re.compile(r"^(?:\+(\d+))?\t(.*)$")


def bin_dir():
    path = os.environ.get("VK_BIN_DIR")
    if not path:
        here = os.path.dirname(os.path.abspath(__file__))
        path = os.path.join(here, "..", "..", "build", "bin")
    return os.path.abspath(path)


def test_program_path(name):
    """A test-only program of the build (beside bin/, in tests/)."""
    return os.path.abspath(os.path.join(bin_dir(), "..", "tests", name))


def place_program(source, folder, name):
    """Puts a built program into a test's private program folder: a hard link where the file
    system allows one, a copy elsewhere (the program finds its data beside its own path)."""
    if not os.path.exists(source):
        raise HarnessError("the program is not built: " + source)
    target = os.path.join(folder, name)
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def program_path():
    return os.path.join(bin_dir(), BUILD_ID)


class HarnessError(Exception):
    pass


def make_bmp(width, height, colour):
    """An uncompressed 24-bit BMP (BITMAPINFOHEADER, bottom-up rows padded to 4 bytes);
    colour(x, y) gives (r, g, b) with y counted from the top."""
    row_size = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = colour(x, y)
            row += bytes((b, g, r))
        pixels += row + bytes(row_size - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


class Display:
    """A private Xvfb display. Xvfb picks a free display number itself (-displayfd), so any
    number of tests can run at once."""

    def __init__(self, width=SCREEN_WIDTH, height=SCREEN_HEIGHT, depth=24):
        self.size = (width, height)
        self.depth = depth
        self.process = None
        self.name = None
        self.reader = None

    def start(self, timeout=30, detached=False):
        """Starts the server. Detached, it runs in a session of its own with no inherited input
        or output, so that it can outlive this process (tests/support/shareddisplay.py)."""
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx%d" % (self.size[0], self.size[1], self.depth), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            stdin=subprocess.DEVNULL if detached else None, start_new_session=detached)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + timeout
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                if time.monotonic() > deadline or self.process.poll() is not None:
                    self.stop()
                    raise HarnessError("Xvfb did not start")
                chunk = pipe.read(1)
                if not chunk:
                    self.stop()
                    raise HarnessError("Xvfb ended before naming its display")
                number += chunk
        self.name = ":" + number.decode().strip()
        return self

    def read_screen(self):
        """The whole screen as (width, height, rgb)."""
        if self.reader is None:
            self.reader = ScreenReader(self.name)
        return self.reader.read(*self.size)

    def stop(self):
        if self.reader:
            self.reader.close()
            self.reader = None
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def env(self):
        return {"DISPLAY": self.name}

    def run_x(self, *command, check=True, timeout=20):
        """Runs an X client (xdotool, import, ...) on this display; returns its stdout."""
        env = dict(os.environ, DISPLAY=self.name)
        result = subprocess.run(list(command), env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout)
        if check and result.returncode != 0:
            raise HarnessError("%s failed: %s" % (" ".join(command), result.stderr.decode(errors="replace")))
        return result.stdout.decode(errors="replace")

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


class Image:
    """A screenshot: 8-bit RGB pixels, top row first."""

    def __init__(self, path, width, height, rgb):
        self.path = path
        self.width = width
        self.height = height
        self.rgb = rgb

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.rgb[offset:offset + 3])


def _read_ppm(data):
    # Binary PPM (P6): magic, width, height and maximum value as whitespace-separated fields
    # (comments start with '#'), one whitespace byte, then the pixels.
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise HarnessError("unexpected screenshot format")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position + 1:position + 1 + width * height * 3]
    return width, height, pixels


class _XImage(ctypes.Structure):
    # The head of Xlib's XImage, up to the colour masks.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def _xlib():
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.POINTER(_XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    return xlib


class ScreenReader:
    """Reads the whole screen of an X display through Xlib in this process: the tests poll with
    screenshots, and an image tool's start-up takes many times the processor time of the read."""

    def __init__(self, display_name):
        self.xlib = _xlib()
        self.connection = self.xlib.XOpenDisplay(display_name.encode())
        if not self.connection:
            raise HarnessError("cannot open display " + display_name)

    def read(self, width, height):
        """(width, height, rgb) of the screen's top left width x height pixels, 8 bits a
        channel, top row first."""
        root = self.xlib.XDefaultRootWindow(self.connection)
        pointer = self.xlib.XGetImage(self.connection, root, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not pointer:
            raise HarnessError("the screen could not be read")
        try:
            image = pointer.contents
            if image.bits_per_pixel != 32:
                raise HarnessError("unexpected screen format: %d bits a pixel" % image.bits_per_pixel)
            stride = image.bytes_per_line
            pixels = ctypes.string_at(image.data, stride * height)
            if stride != width * 4:
                pixels = b"".join(pixels[row * stride:row * stride + width * 4] for row in range(height))
            rgb = bytearray(width * height * 3)
            for channel, mask in enumerate((image.red_mask, image.green_mask, image.blue_mask)):
                byte = (mask.bit_length() - 8) // 8
                rgb[channel::3] = pixels[(byte if image.byte_order == 0 else 3 - byte)::4]
            return width, height, bytes(rgb)
        finally:
            self.xlib.XDestroyImage(pointer)

    def close(self):
        if self.connection:
            self.xlib.XCloseDisplay(self.connection)
            self.connection = None


def write_png(path, width, height, rgb):
    """An 8-bit RGB PNG of the pixels. It is compressed only when someone will look at it (with
    VK_KEEP_TEMP or VK_SCREENS_DIR set): the tests poll with screenshots, and compressing a
    screen takes longer than reading it."""
    level = 6 if os.environ.get("VK_KEEP_TEMP") or os.environ.get("VK_SCREENS_DIR") else 0
    stride = width * 3
    rows = b"".join(b"\0" + rgb[row * stride:(row + 1) * stride] for row in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n"
                  + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows, level)) + chunk(b"IEND", b""))


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_window_close(display_name, window_ids):
    """Asks windows to close as a window manager's close button does: a WM_DELETE_WINDOW
    client message through Xlib (ctypes), since the test display runs no window manager."""
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display_name.encode())
    if not connection:
        raise HarnessError("cannot open display " + display_name)
    try:
        protocols = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        delete = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        for window in window_ids:
            event = _XEvent()
            event.xclient.type = 33             # ClientMessage
            event.xclient.window = window
            event.xclient.message_type = protocols
            event.xclient.format = 32
            event.xclient.data[0] = delete
            event.xclient.data[1] = 0           # CurrentTime
            xlib.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
        xlib.XFlush(connection)
    finally:
        xlib.XCloseDisplay(connection)


# The key the harness skips the intro with: player 2's default fire key, which does nothing on
# the menus (player 1's, Space, presses the focused button).
SKIP_INTRO_KEY = "shift"


def shows_intro_title(shot, window=None):
    """The intro's title picture: the Earth's blue horizon across the bottom of the game screen.
    window is the game window's (left, top, width, height) on the shot, the whole shot by
    default. The 640 x 480 game screen fills the 800 x 480 design space, which the window shows
    as large as it fits, centred between bars (on the full-screen 1024 x 768 test display, rows
    77 to 691; an 800 x 480 window shows it edge to edge)."""
    left, top, width, height = window or (0, 0, shot.width, shot.height)
    scale = min(width / 800.0, height / 480.0)
    if scale <= 0:
        return False
    design_left = left + (width - 800 * scale) / 2.0
    design_top = top + (height - 480 * scale) / 2.0
    x_from, x_to = int(design_left + 240 * scale), int(design_left + 560 * scale)
    y_from, y_to = int(design_top + 430 * scale), int(design_top + 470 * scale)
    x_from, y_from = max(x_from, 0), max(y_from, 0)
    x_to, y_to = min(x_to, shot.width), min(y_to, shot.height)
    blue = total = 0
    for y in range(y_from, y_to, 4):
        for x in range(x_from, x_to, 4):
            r, g, b = shot.pixel(x, y)
            total += 1
            if b > 110 and b > r + 50:
                blue += 1
    return total > 0 and blue > total // 2


class Game:
    """One run of the program on a Display, with a fresh HOME and a private program folder."""

    def __init__(self, display, args=(), static_config=DEFAULT_STATIC_CONFIG, audio="disk",
                 env=None, name="game", launcher=()):
        self.display = display
        self.args = list(args)
        # A command that runs the program (a tracer, say), with its options; empty: none.
        self.launcher = list(launcher)
        self.static_config = static_config
        self.audio = audio
        self.extra_env = dict(env or {})
        self.temp = tempfile.mkdtemp(prefix="vk-%s-" % name)
        self.app_folder = os.path.join(self.temp, "app")
        self.home = os.path.join(self.temp, "home")
        self.cwd = os.path.join(self.temp, "cwd")
        self.shots = os.path.join(self.temp, "screenshots")
        self.audio_file = os.path.join(self.temp, "audio.raw")
        for folder in (self.app_folder, self.home, self.cwd, self.shots):
            os.makedirs(folder)
        self.process = None
        self._settings_at_start = None
        self.stdout_path = os.path.join(self.temp, "stdout.txt")
        self.returncode = None
        self.timed_out = False
        self._prepare_app_folder()

    # -- set-up -------------------------------------------------------------------------------

    def _prepare_app_folder(self):
        source = bin_dir()
        place_program(os.path.join(source, BUILD_ID), self.app_folder, BUILD_ID)
        for entry in os.listdir(source):
            if entry in (BUILD_ID, STATIC_CONFIG_NAME):
                continue
            os.symlink(os.path.join(source, entry), os.path.join(self.app_folder, entry))
        # The window icon is made by the data builder; a build without it gets the harness's.
        icon_path = os.path.join(self.app_folder, ICON_NAME)
        if not os.path.exists(icon_path):
            with open(icon_path, "wb") as icon:
                icon.write(make_bmp(32, 32, lambda x, y: (40, 120 + 4 * y, 200 - 4 * x)))
        config_path = os.path.join(self.app_folder, STATIC_CONFIG_NAME)
        built_config = os.path.join(source, STATIC_CONFIG_NAME)
        if self.static_config is DEFAULT_STATIC_CONFIG and os.path.exists(built_config):
            shutil.copy2(built_config, config_path)
        elif self.static_config is not None:
            with open(config_path, "w", encoding="utf-8", newline="\n") as config:
                config.write(self.static_config)

    @property
    def program(self):
        return os.path.join(self.app_folder, BUILD_ID)

    @property
    def user_folder(self):
        return os.path.join(self.home, *USER_FOLDER_LEVELS) + "/"

    def user_file(self, name):
        return os.path.join(self.user_folder, name)

    def write_user_config(self, text):
        """Writes the user configuration (BrenqWelkodemo.cfg) before the run; a byte-order mark
        is added."""
        os.makedirs(self.user_folder, exist_ok=True)
        with open(self.user_file(BUILD_ID + ".cfg"), "w", encoding="utf-8-sig", newline="\n") as config:
            config.write(text)

    # -- running ------------------------------------------------------------------------------

    def start(self):
        env = dict(os.environ)
        for variable in ("SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"):
            env.pop(variable, None)
        env.update(self.display.env())
        env["HOME"] = self.home
        # One thread of the software renderer (Mesa's llvmpipe) rather than one a core: the tests
        # run side by side, and threads for every core in every program only contend.
        env.setdefault("LP_NUM_THREADS", "1")
        if self.audio == "disk":
            env["SDL_AUDIODRIVER"] = "disk"
            env["SDL_DISKAUDIOFILE"] = self.audio_file
        elif self.audio:
            env["SDL_AUDIODRIVER"] = self.audio
        env.update(self.extra_env)
        self._settings_at_start = self._file_state(SETTINGS_NAME)
        with open(self.stdout_path, "wb") as stdout:
            self.process = subprocess.Popen(self.launcher + [self.program] + self.args, cwd=self.cwd,
                                            env=env, stdout=stdout, stderr=subprocess.STDOUT,
                                            start_new_session=True)
        return self

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait(self, timeout=60):
        """Waits for the program to end and returns its exit status (255 for a fatal error).
        After the timeout the program is killed and HarnessError raised."""
        try:
            self.returncode = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.timed_out = True
            self.kill()
            raise HarnessError("the program did not end within %s s" % timeout)
        return self.returncode

    def kill(self):
        if self.running():
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()

    def stays_running(self, seconds):
        """True when the program is still running after the given time."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if not self.running():
                return False
            time.sleep(0.05)
        return self.running()

    # -- waiting for things -------------------------------------------------------------------

    def wait_for(self, condition, timeout=30, what="condition"):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            result = condition()
            if result:
                return result
            if not self.running():
                result = condition()
                if result:
                    return result
                raise HarnessError("the program ended (status %s) while waiting for %s; output:\n%s"
                                   % (self.process.returncode, what, self.stdout()))
            time.sleep(0.05)
        raise HarnessError("timed out waiting for " + what)

    def becomes(self, condition, timeout=30):
        """True as soon as condition() holds, False when it still does not after the timeout
        (for a test that asserts on it itself)."""
        try:
            return bool(self.wait_for(condition, timeout, "condition"))
        except HarnessError:
            return bool(condition())

    def wait_for_screen(self, name, predicate, timeout=30):
        """Takes screenshots (screenshots/<name>.png) until one satisfies predicate and returns
        it; after the timeout it returns the last one, for the test's own assertion to judge."""
        deadline = time.monotonic() + timeout
        while True:
            # Only the shot returned is saved: a long wait polls hundreds of times, and writing
            # each poll out costs as much as reading it.
            shot = self.screen_image(name)
            if predicate(shot) or time.monotonic() > deadline or not self.running():
                write_png(shot.path, shot.width, shot.height, shot.rgb)
                return shot
            time.sleep(0.1)

    def wait_for_main_menu(self, timeout=90, skip_intro=True, skip_logo=False):
        """Waits until the main menu has become active: it writes the settings file then (after
        the loading, the logo screen and the intro, which take seconds more on a busy machine).
        A settings file that was there at start() counts once it has been written again.

        The intro runs for about two minutes; with skip_intro the harness skips it as a player
        does, with a fire key as soon as its title picture shows (a key pressed earlier would
        close the logo screen instead). With skip_logo as well, for a test that checks nothing
        of the screens before the menu, the key goes on from the start: it closes the
        3.5-second logo screen too, and no screenshot has to find the intro."""
        if skip_intro and skip_logo:
            self._press_until_the_menu(self._settings_at_start, timeout)
            return
        deadline = time.monotonic() + timeout

        def menu_or_intro():
            return self._settings_written_since(self._settings_at_start) or (
                skip_intro and self.shows_intro("waiting-for-the-main-menu"))
        self.wait_for(menu_or_intro, timeout, "the main menu (the settings file written)")
        self._press_until_the_menu(self._settings_at_start, max(deadline - time.monotonic(), 10))

    def skip_intro(self, timeout=90, skip_logo=False):
        """Waits for the intro's title picture and skips the intro with a fire key, as a player
        does (a key pressed earlier would close the logo screen instead); returns once the main
        menu has become active (it writes the settings file then). With skip_logo the key goes
        on from now, through the logo screen (see wait_for_main_menu)."""
        if not skip_logo:
            self.wait_for(lambda: self.shows_intro("intro"), timeout, "the intro's title picture")
        self._press_until_the_menu(self._file_state(SETTINGS_NAME), timeout)

    def _press_until_the_menu(self, settings_before, timeout):
        # The key goes on until the menu is up: a press shorter than a frame of a slow machine
        # is not seen, and by the next look the title picture may have given way to the rest of
        # the intro (the key does nothing on the menu).
        def entered():
            if self._settings_written_since(settings_before):
                return True
            self.press_skip_key()
            return False
        self.wait_for(entered, timeout, "the main menu after the intro (the settings file written)")

    def _settings_written_since(self, state):
        return self._file_state(SETTINGS_NAME) not in (None, state)

    def shows_intro(self, name):
        """True when a screenshot (screenshots/<name>.png) shows the intro's title picture in
        the game window, whatever the window's size and place."""
        shot = self.screenshot(name)
        return shows_intro_title(shot, self.window_geometry(shot))

    def window_geometry(self, shot=None):
        """The visible game window's (left, top, width, height) on the screen; the whole screen
        (the given shot's size) while no window is mapped."""
        output = self.display.run_x("xdotool", "search", "--onlyvisible", "--classname", "qz", check=False)
        for window in output.split():
            values = dict(line.split("=", 1) for line in
                          self.display.run_x("xdotool", "getwindowgeometry", "--shell", window,
                                             check=False).split() if "=" in line)
            try:
                return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))
            except (KeyError, ValueError):
                continue
        if shot is not None:
            return (0, 0, shot.width, shot.height)
        return (0, 0) + self.display.size

    def press_skip_key(self):
        """The skip key, held long enough for a frame of a busy machine to see it."""
        self.key_down(SKIP_INTRO_KEY)
        time.sleep(0.4)
        self.key_up(SKIP_INTRO_KEY)

    def reach_main_menu(self, settle=1.0, skip_logo=False):
        """wait_until_running and wait_for_main_menu (the intro skipped, and with skip_logo the
        logo screen too), then settle seconds for what the menu opens over itself at once (the
        first start's name entry)."""
        # Skipping, the key goes on until the menu is up: no moment of the start-up needs to
        # have passed before it.
        self.wait_until_running(settle=0.0 if skip_logo else 1.0)
        self.wait_for_main_menu(skip_logo=skip_logo)
        time.sleep(settle)

    def _file_state(self, name):
        try:
            status = os.stat(self.user_file(name))
        except FileNotFoundError:
            return None
        return (status.st_mtime_ns, status.st_size, status.st_ino)

    def wait_for_log(self, text, timeout=30):
        """Waits until a log message equals text (or matches it, for a compiled pattern). The
        program writes its log out only at exit (or on a fatal error), so this is for a run
        that is ending."""
        def found():
            for message in self.log_messages():
                if (text.search(message) if hasattr(text, "search") else message == text):
                    return message
            return None
        return self.wait_for(found, timeout, "log message %r" % (text,))

    def window_ids(self):
        output = self.display.run_x("xdotool", "search", "--classname", "qz", check=False)
        return [int(line) for line in output.split()]

    def wait_for_window(self, timeout=30):
        return self.wait_for(self.window_ids, timeout, "the window")

    # Seconds after the window appears until the start-up screens before the intro (the loader
    # and the 3.5-second logo, both cleared black) have closed and the frame shows what lies under
    # them.
    START_SCREENS_SETTLE = 5.0

    def wait_until_running(self, timeout=30, settle=1.0):
        """Waits for the window, then lets the program settle into its main loop: the point from
        which input is read. (The log cannot tell: it is written out only at exit.)"""
        self.wait_for(lambda: self.display.run_x("xdotool", "search", "--onlyvisible", "--classname",
                                                 "qz", check=False).split(),
                      timeout, "the visible window")
        time.sleep(settle)
        if not self.running():
            raise HarnessError("the program ended (status %s) during start-up; output:\n%s"
                               % (self.process.returncode, self.stdout()))

    # -- input --------------------------------------------------------------------------------

    # Seconds a key is held by key(): the program reads its keys once a frame (30 per second
    # with the stored settings), so a press must outlast a frame to be seen.
    KEY_HOLD = 0.1

    def key(self, *keys, delay_ms=50):
        """Presses, holds and releases keys in xdotool's names, e.g. key("alt+q") or key("F4")."""
        for index, key in enumerate(keys):
            if index:
                time.sleep(delay_ms / 1000.0)
            self.display.run_x("xdotool", "keydown", key)
            time.sleep(self.KEY_HOLD)
            self.display.run_x("xdotool", "keyup", key)

    def key_down(self, key):
        self.display.run_x("xdotool", "keydown", key)

    def key_up(self, key):
        self.display.run_x("xdotool", "keyup", key)

    def mouse_move(self, x, y):
        self.display.run_x("xdotool", "mousemove", str(x), str(y))

    def click(self, button=1):
        """Button 1 left, 2 middle, 3 right, 4 and 5 the wheel."""
        self.display.run_x("xdotool", "click", str(button))

    def close_window(self):
        send_window_close(self.display.name, self.window_ids())

    # -- output -------------------------------------------------------------------------------

    def screenshot(self, name):
        """Saves the whole screen as screenshots/<name>.png and returns it as an Image. The
        screen is read in this process (ScreenReader)."""
        shot = self.screen_image(name)
        write_png(shot.path, shot.width, shot.height, shot.rgb)
        return shot

    def screen_image(self, name):
        """The whole screen as an Image whose path is screenshots/<name>.png, not yet written."""
        width, height, rgb = self.display.read_screen()
        return Image(os.path.join(self.shots, name + ".png"), width, height, rgb)

    def kept_screenshot(self, name):
        """screenshot(name), with a copy in the folder VK_SCREENS_DIR names (when set), where the
        screens of a run can be looked at after its temporary folder is gone."""
        shot = self.screenshot(name)
        copy_to = os.environ.get("VK_SCREENS_DIR")
        if copy_to:
            os.makedirs(copy_to, exist_ok=True)
            shutil.copy(shot.path, copy_to)
        return shot

    def screenshot_aside(self, x, y, name, settle):
        """kept_screenshot(name) with the pointer first moved to the screen pixel (x, y), a spot
        over no widget, and settle seconds for the hover highlight it left to fade."""
        self.mouse_move(x, y)
        time.sleep(settle)
        return self.kept_screenshot(name)

    def stdout(self):
        """What the program printed (standard output and error)."""
        with open(self.stdout_path, "rb") as output:
            return output.read().decode("utf-8", errors="replace")

    def log_bytes(self, name=BUILD_ID + ".log"):
        try:
            with open(self.user_file(name), "rb") as log:
                return log.read()
        except FileNotFoundError:
            return b""

    def log_lines(self, name=BUILD_ID + ".log"):
        """The log's lines as (milliseconds or None, text) pairs; continuation lines of a
        multi-line message are joined to it with "\\n". The byte-order mark is removed."""
        text = self.log_bytes(name).decode("utf-8", errors="replace")
        if text.startswith("\ufeff"):
            text = text[1:]
        lines = []
        for raw in text.split("\n"):
            match = LOG_LINE.match(raw)
            if match:
                lines.append((int(match.group(1)) if match.group(1) else None, match.group(2)))
            elif lines and raw:
                milliseconds, message = lines[-1]
                lines[-1] = (milliseconds, message + "\n" + raw)
        return lines

    def log_messages(self, name=BUILD_ID + ".log"):
        return [message for _, message in self.log_lines(name)]

    def read_user_config(self):
        """The user configuration after the run as {section: {key: value}}."""
        path = self.user_file(BUILD_ID + ".cfg")
        sections = {}
        current = sections.setdefault("", {})
        with open(path, encoding="utf-8-sig") as config:
            for line in config.read().split("\n"):
                line = line.strip(" \t\r\n")
                if not line:
                    continue
                if "=" not in line:
                    current = sections.setdefault(line[1:-1], {})
                else:
                    key, value = line.split("=", 1)
                    current.setdefault(key, value)
        return sections

    def user_files(self):
        """Every file below HOME, as paths relative to it."""
        found = []
        for folder, _, files in os.walk(self.home):
            for name in files:
                found.append(os.path.relpath(os.path.join(folder, name), self.home))
        return sorted(found)

    # -- clean-up -----------------------------------------------------------------------------

    def close(self):
        self.kill()
        if not os.environ.get("VK_KEEP_TEMP"):
            shutil.rmtree(self.temp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

"""The soak: the real program, built with AddressSanitizer and UndefinedBehaviorSanitizer, played
for a long time with random input on a private Xvfb display, with its resident memory sampled.

    python3 tests/soak/soak.py --program build/sanitize/bin/BrenqWelkodemo --seed 7 --duration 1800

The program runs from a private folder as in the program tests (tests/program/vkharness.py): the
data comes from the normal build's bin folder (VK_BIN_DIR, by default build/bin), the program
itself from --program. HOME is a fresh folder, audio goes to SDL's disk driver.

What the random input does, all of it drawn from one generator seeded with --seed (the program's
own timing still varies from run to run, so a seed repeats the input, not the game):
- at the main menu it picks a run (New or Continue on the mission page), a visit to an options
  page, a language change (the options' language button restarts the engine into the flags; a
  random flag restarts it in that language), the Hall of Fame, or Escape's question answered by
  Escape;
- in a run it holds and releases the keys of both players, moves the pointer, presses its
  buttons, opens the pause menu (Escape or Pause) and resumes it (Escape, or the Resume button,
  sometimes after toggling Mute), takes the keyboard focus away from the window and gives it
  back, and after a random time quits the run through the pause menu;
- a run that ends by itself (game over) lands at the main menu and the next choice follows.
The input never presses Alt (Alt+Q and Alt+F4 end the program, Ctrl+Alt+X crashes it on purpose)
and never clicks where a main-menu button could end the program (Quit, the web site), even in a
language that mirrors the screen: buttons off the centre line are left by Escape instead.

Game time is the time the window had the keyboard focus (the game clock leaves out the time the
window spends inactive); the soak plays until --duration seconds of it have passed, then ends the
program with Alt+Q and lets LeakSanitizer check it at exit.

It fails (exit status 1) on any report of AddressSanitizer or UndefinedBehaviorSanitizer (both
stop the program at the first one), a fatal error (the program's "*** ERROR ***" report and exit
status 255), any other end of the program that it did not ask for, a non-zero exit status at the
end, a log without the clean exit, a screen it cannot get back to the main menu from (stuck), or a
leak of the program's own in LeakSanitizer's report at exit (judge_leaks says which are the
program's). On failure it prints the seed, the game time, the last inputs and the program's output.

Memory. VmRSS is read from /proc/<pid>/status every --sample seconds. After the warm-up (--warmup
seconds of game time; by default a quarter of the duration, at least 120 s) the samples are cut
into four windows of equal game time and each window's peak is taken. Memory is flat when no later
window's peak exceeds the first window's peak by more than the tolerance, max(10 MB, 3% of that
peak). The rule is applied to each stretch between language changes on its own (of at least 16
samples): a language change starts the engine again with that language's fonts and texts, whose
resident size differs by some MB from language to language (Japanese above English). Peaks, not single samples, are compared because the resident size of a heap breathes with
what a screen holds (a run's explosions, a restart's loading); a leak, a cache that never stops
growing or memory kept per run or per wave raises every later peak, which this catches. ASan's
quarantine of freed blocks is held at --quarantine-mb so that it fills within the warm-up. The
least-squares slope of the samples after the warm-up and the resident size each time a run ends
back at the main menu are printed too. A soak shorter than the warm-up plus four samples a window
judges no memory. --strict-memory makes memory that is not flat a failure.
"""

import argparse
import collections
import ctypes
import ctypes.util
import os
import random
import re
import shutil
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "program"))

import vkharness  # noqa: E402
from optionsmenus import ADVANCED, HUB, MAIN_OPTIONS, PAGES  # noqa: E402
from test_game_run import PAUSE_QUIT, is_pause_panel, is_paused, shows_score_plate  # noqa: E402
from test_main_menu import (HALL_OF_FAME, LOGO_BOX, MISSION_CONTINUE, MISSION_NEW, START,  # noqa: E402
                            count_pixels, is_logo_orange, screen_point, shows_logo, shows_panel)

# Both players' keys with the stored settings (X key names): steering, fire, missile.
PLAYER_KEYS = ["Left", "Right", "Up", "Down", "space", "Return",
               "a", "d", "w", "x", "Shift_L", "Control_L"]
# The pause menu's Resume button (a row above Quit game) and its Mute box (two rows below).
PAUSE_RESUME = (0, 50)
PAUSE_MUTE_ROW = -100
# The Yes of the quit question, where a left-to-right language puts it, and mirrored.
CONFIRM_BUTTONS = [(-85, -34), (85, -34)]
# The options pages the soak visits: every one but the advanced video page, whose button lies near
# the main menu's web-site button (a click that missed its page would end the program).
BROWSED_PAGES = [(name, path) for name, path in PAGES if ADVANCED not in path]
# The language selection: its dark blue, and the eight flags, three to a row.
FLAGS_BLUE = (0, 16, 48)
FLAGS_CORNER = (-380, -200)
FLAG_SPOTS = [(x, y) for y in (100, 0, -100) for x in (-100, 0, 100)][:8]

# A report of a memory error or of undefined behaviour, at any time. Leaks are judged apart.
SANITIZER_REPORT = re.compile(r"ERROR: AddressSanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer|"
                              r"WARNING: AddressSanitizer")
# LeakSanitizer's report at exit: records of "Direct leak of N byte(s) in M object(s) allocated
# from:" or "Indirect leak ...", each followed by its stack, one "#k 0x... in function file" or
# "#k 0x... (module+offset)" line a frame.
LEAK_RECORD = re.compile(r"^(Direct|Indirect) leak of (\d+) byte\(s\) in (\d+) object\(s\)", re.M)
STACK_FRAME = re.compile(r"^\s+#(\d+) 0x[0-9a-f]+ (.*)$")
# Frames of the libraries the program does not own: the X client libraries, OpenGL and Mesa's
# driver. The driver's loader has unloaded the driver by the time the report is written, so its
# frames show as an unknown module or, past the end of the sanitizer runtime's mapping, as an
# offset in that runtime (which allocates nothing through malloc itself). The program's own code
# is linked into its executable and SDL is a library of its own: neither is matched here.
OUTSIDE_FRAME = re.compile(r"/lib[^ ]*/(?:libX|libxcb|libGL|libglapi|libgallium|libLLVM|libdrm|dri/|"
                           r"libubsan|libasan)|<unknown module>")
FATAL_REPORT = "*** ERROR ***"
CLEAN_EXIT = "~Ixo(): Done. Clean exit."
WAVE = re.compile(r"^onStateChange\(\): Wave (\d+) ")


class SoakFailure(Exception):
    pass


class Stopped(Exception):
    """The game time is up: the driver unwinds to the end of the soak."""


class SoakGame(vkharness.Game):
    """The harness's game with the sanitizer build of the program in place of the normal one."""

    def __init__(self, display, program, **options):
        self.sanitized_program = program
        super().__init__(display, name="soak", **options)

    def _prepare_app_folder(self):
        super()._prepare_app_folder()
        os.remove(self.program)
        vkharness.place_program(self.sanitized_program, self.app_folder, vkharness.BUILD_ID)


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as the soak reads them.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XClient:
    """One lasting connection to the display for input (XTest) and screenshots (XGetImage).
    xdotool and import open a connection per call, which costs a second or two on a busy machine;
    the soak sends thousands of inputs."""

    def __init__(self, display_name):
        x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_ulong]
        self.x11, self.xtst = x11, xtst
        self.connection = x11.XOpenDisplay(display_name.encode())
        if not self.connection:
            raise vkharness.HarnessError("cannot open display " + display_name)
        self.root = x11.XDefaultRootWindow(self.connection)

    def close(self):
        if self.connection:
            self.x11.XCloseDisplay(self.connection)
            self.connection = None

    def keycode(self, name):
        code = self.x11.XKeysymToKeycode(self.connection, self.x11.XStringToKeysym(name.encode()))
        if not code:
            raise vkharness.HarnessError("no key for " + name)
        return code

    def key_event(self, name, down):
        self.xtst.XTestFakeKeyEvent(self.connection, self.keycode(name), 1 if down else 0, 0)
        self.x11.XSync(self.connection, 0)

    def button_event(self, button, down):
        self.xtst.XTestFakeButtonEvent(self.connection, button, 1 if down else 0, 0)
        self.x11.XSync(self.connection, 0)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.connection, -1, x, y, 0)
        self.x11.XSync(self.connection, 0)

    def focus(self, window):
        """Gives the keyboard focus to a window (the root window for 0), as a window manager
        would when the player switches to another program; the display has no window manager."""
        self.x11.XSetInputFocus(self.connection, window or self.root, 2, 0)    # RevertToParent
        self.x11.XSync(self.connection, 0)

    def screenshot(self, path=None):
        """The whole screen as a harness Image (not written to a file)."""
        width, height = vkharness.SCREEN_WIDTH, vkharness.SCREEN_HEIGHT
        image = self.x11.XGetImage(self.connection, self.root, 0, 0, width, height, 0xFFFFFFFF, 2)
        if not image:
            raise vkharness.HarnessError("XGetImage failed")
        try:
            if image.contents.bits_per_pixel != 32:
                raise vkharness.HarnessError("unexpected screen depth")
            stride = image.contents.bytes_per_line
            data = ctypes.string_at(image.contents.data, stride * height)
        finally:
            self.x11.XDestroyImage(image)
        rgb = bytearray(width * height * 3)
        for y in range(height):
            row = data[y * stride:y * stride + width * 4]
            line = y * width * 3
            rgb[line:line + width * 3:3] = row[2::4]        # blue, green, red, pad in memory
            rgb[line + 1:line + width * 3:3] = row[1::4]
            rgb[line + 2:line + width * 3:3] = row[0::4]
        return vkharness.Image(path, width, height, bytes(rgb))


def resident_kb(pid):
    """VmRSS of a process in kB, None once it is gone."""
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return None


class MemorySampler(threading.Thread):
    """Samples the program's resident size every interval seconds, with the game time and what
    the driver was doing."""

    def __init__(self, pid, interval, clock):
        super().__init__(daemon=True)
        self.pid = pid
        self.interval = interval
        self.clock = clock
        self.phase = "start-up"
        self.samples = []           # (game seconds, wall seconds, kB, phase)
        self.stop_event = threading.Event()

    def sample(self):
        kb = resident_kb(self.pid)
        if kb is not None:
            self.samples.append((self.clock.game_time(), self.clock.wall_time(), kb, self.phase))
        return kb

    def run(self):
        while not self.stop_event.is_set():
            self.sample()
            self.stop_event.wait(self.interval)


class GameClock:
    """Wall time since the start, and game time: the part of it the window had the focus."""

    def __init__(self):
        self.start = time.monotonic()
        self.unfocused = 0.0
        self.unfocused_since = None

    def wall_time(self):
        return time.monotonic() - self.start

    def game_time(self):
        away = self.unfocused
        if self.unfocused_since is not None:
            away += time.monotonic() - self.unfocused_since
        return self.wall_time() - away

    def focus_lost(self):
        self.unfocused_since = time.monotonic()

    def focus_gained(self):
        if self.unfocused_since is not None:
            self.unfocused += time.monotonic() - self.unfocused_since
            self.unfocused_since = None


def is_language_selection(shot):
    return shot.pixel(*screen_point(*FLAGS_CORNER)) == FLAGS_BLUE


# A strip of the pause menu's panel left of its buttons: the navy of the panel there tells the
# pause menu from a menu page whose buttons (navy too) stand where the pause menu's do.
PAUSE_PANEL_STRIP = screen_point(-145, 60) + screen_point(-115, -60)


# Orange pixels (of about 2,000 counted) that only the whole title logo shows: a formation of
# chickens high on the game screen reaches 500 to 650, and the menu's nebula at the top left looks
# like the HUD's score plate, so the logo is asked first and asked for more.
WHOLE_LOGO = 1200


def classify(shot):
    if is_language_selection(shot):
        return "flags"
    if count_pixels(shot, LOGO_BOX, is_logo_orange) > WHOLE_LOGO:
        return "question" if shows_panel(shot) else "menu"
    if shows_score_plate(shot):
        return "run"
    if is_paused(shot) and count_pixels(shot, PAUSE_PANEL_STRIP, is_pause_panel) > 900:
        return "paused"
    return "other"


class Driver:
    """The random player."""

    def __init__(self, game, x, rng, duration, sampler, clock, shots_dir):
        self.game = game
        self.x = x
        self.rng = rng
        self.duration = duration
        self.sampler = sampler
        self.clock = clock
        self.shots_dir = shots_dir
        self.held = set()
        self.actions = collections.deque(maxlen=40)
        self.counts = collections.Counter()
        self.menu_after_run = []        # (game seconds, kB) each time a run ended at the menu
        self.next_kept_shot = 0.0

    # -- bookkeeping ------------------------------------------------------------------------

    def note(self, what):
        self.actions.append("%8.1f s  %s" % (self.clock.game_time(), what))

    def check_alive(self):
        if not self.game.running():
            raise SoakFailure("the program ended by itself (status %s)" % self.game.process.returncode)
        output = self.game.stdout()
        if SANITIZER_REPORT.search(output):
            raise SoakFailure("sanitizer report")
        if self.clock.game_time() >= self.duration:
            raise Stopped()

    def shot(self):
        self.check_alive()
        shot = self.x.screenshot()
        if self.shots_dir and self.clock.game_time() >= self.next_kept_shot:
            self.next_kept_shot = self.clock.game_time() + 300.0
            keep_screenshot(shot, os.path.join(self.shots_dir, "soak-%05d.png" % int(self.clock.game_time())))
        return shot

    def wait_screen(self, predicate, timeout):
        """Screenshots until predicate(state) holds; the state seen last."""
        deadline = time.monotonic() + timeout
        while True:
            state = classify(self.shot())
            if predicate(state) or time.monotonic() > deadline:
                return state
            time.sleep(0.3)

    def pause(self, low, high):
        end = time.monotonic() + self.rng.uniform(low, high)
        while time.monotonic() < end:
            self.check_alive()
            time.sleep(min(0.25, max(0.0, end - time.monotonic())))

    # -- input ------------------------------------------------------------------------------

    def click(self, point, button=1):
        self.note("click %d at %s" % (button, point))
        self.x.move(*screen_point(*point))
        time.sleep(0.25)
        self.press_button(button, 0.1)
        time.sleep(0.4)

    def press_button(self, button, seconds):
        self.x.button_event(button, True)
        time.sleep(seconds)
        self.x.button_event(button, False)

    def key(self, name):
        """A key pressed for longer than a frame, as a player presses it."""
        self.note("key " + name)
        self.x.key_event(name, True)
        time.sleep(vkharness.Game.KEY_HOLD)
        self.x.key_event(name, False)

    def release_all(self):
        for name in sorted(self.held):
            self.x.key_event(name, False)
        self.held.clear()

    def lose_focus(self):
        self.note("focus to the root window")
        self.x.focus(0)
        self.clock.focus_lost()
        self.counts["focus changes"] += 1

    def gain_focus(self):
        self.note("focus back to the game")
        for window in self.game.window_ids():
            self.x.focus(window)
        self.clock.focus_gained()

    # -- getting back to the main menu ------------------------------------------------------

    def to_menu(self):
        """Back to the main menu from wherever the program is, by Escape, the pause menu's Quit
        game or a flag; raises SoakFailure when nothing gets there."""
        self.release_all()
        for attempt in range(12):
            state = self.wait_screen(lambda s: s == "menu", 3.0 if attempt else 1.0)
            if state == "menu":
                return
            if state in ("run", "other"):
                self.key("Escape")
            elif state == "question":
                self.key("Escape")
            elif state == "paused":
                self.quit_run_from_pause()
            elif state == "flags":
                self.click(self.rng.choice(FLAG_SPOTS))
                self.wait_screen(lambda s: s == "menu", 180)
            if attempt >= 6:
                time.sleep(5.0)     # a slow screen (loading, a restart) gets its time
        raise SoakFailure("stuck: no way back to the main menu (last screen: %s)" % state)

    def quit_run_from_pause(self):
        self.click(PAUSE_QUIT)
        for yes in CONFIRM_BUTTONS:
            self.click(yes)
            if self.wait_screen(lambda s: s == "menu", 8.0) == "menu":
                self.counts["runs quit"] += 1
                return True
        return False

    # -- the main menu's choices ------------------------------------------------------------

    def soak(self):
        while True:
            self.to_menu()
            self.sampler.phase = "menu"
            self.pause(1.0, 2.0)
            choice = self.rng.choices(["run", "options", "language", "hall", "question"],
                                      weights=[60, 12, 12, 8, 8])[0]
            self.note("main menu: " + choice)
            kb = self.sampler.sample() or 0
            print("%7.0f s  RSS %6.1f MB  main menu -> %s" % (self.clock.game_time(), kb / 1024.0, choice),
                  flush=True)
            getattr(self, "menu_" + choice)()

    def leave_menu(self, button):
        """Clicks a main-menu button until the menu has gone (a menu fading in takes no clicks
        yet); False when it stays."""
        for _ in range(3):
            self.click(button)
            if self.wait_screen(lambda s: s != "menu", 5.0) != "menu":
                return True
        self.note("the main menu stayed")
        return False

    def menu_question(self):
        self.key("Escape")
        self.pause(0.5, 2.0)
        self.key("Escape")

    def menu_hall(self):
        if not self.leave_menu(HALL_OF_FAME):
            return
        self.pause(1.0, 5.0)
        self.key("Escape")

    def menu_options(self):
        self.sampler.phase = "options"
        if not self.leave_menu(MAIN_OPTIONS):
            return
        name, path = self.rng.choice(BROWSED_PAGES)
        self.note("options page " + name)
        for point in path:
            self.click(point)
        self.pause(1.0, 4.0)
        for _ in range(len(path) + 1):
            self.key("Escape")
            time.sleep(0.4)
        self.counts["options pages"] += 1

    def menu_language(self):
        self.sampler.phase = "language"
        if not self.leave_menu(MAIN_OPTIONS):
            return
        self.click(HUB["language"])
        if self.wait_screen(lambda s: s == "flags", 180) != "flags":
            return
        time.sleep(1.0)
        self.click(self.rng.choice(FLAG_SPOTS))
        self.counts["language changes"] += 1
        self.wait_screen(lambda s: s == "menu", 180)

    def menu_run(self):
        if not self.leave_menu(START):
            return
        continuing = self.rng.random() < 0.5
        self.click(MISSION_CONTINUE if continuing else MISSION_NEW)
        # A scene before the waves (the start scene, a system's cutscene) closes on fire; in the
        # start scene each player's fire joins that player.
        # Continue without a saved run leaves the mission page up: New follows after a while (in a
        # scene the click is only a shot).
        started = time.monotonic()
        clicked_new = not continuing
        while True:
            state = self.wait_screen(lambda s: s in ("run", "menu"), 3.0)
            if state in ("run", "menu") or time.monotonic() > started + 90.0:
                break
            if not clicked_new and time.monotonic() > started + 6.0:
                self.click(MISSION_NEW)
                clicked_new, continuing = True, False
                continue
            self.key(self.rng.choice(("space", "space", "Shift_L")))
        if state != "run":
            self.note("no run began")
            return
        self.counts["runs continued" if continuing else "runs started"] += 1
        self.sampler.phase = "run"
        self.play(self.rng.uniform(30.0, 180.0))
        self.release_all()

    # -- in a run ---------------------------------------------------------------------------

    def play(self, seconds):
        """Random input for a while. The screen is looked at twice a second: the run may end
        (game over) at any time, and player keys at the main menu would move through its buttons
        and press one, Quit among them."""
        end = self.clock.game_time() + seconds
        next_look = 0.0
        away_since = None
        state = "run"
        while self.clock.game_time() < end:
            self.check_alive()
            if time.monotonic() >= next_look:
                next_look = time.monotonic() + 0.5
                state = classify(self.shot())
                if state in ("menu", "question"):
                    self.release_all()
                    self.note("the run ended (game over)")
                    self.counts["runs ended by the game"] += 1
                    self.menu_after_run.append((self.clock.game_time(), self.sampler.sample()))
                    return
                if state == "paused":
                    self.release_all()
                    self.key("Escape")
                    continue
                if state != "other":
                    away_since = None
                elif away_since is None:
                    away_since = time.monotonic()
                elif time.monotonic() - away_since > 90.0:
                    # A scene that waits for fire (a cutscene, the fly-by, the results) has had
                    # fire among the random keys; one that waits for Escape (the Hall of Fame)
                    # gets it now.
                    self.release_all()
                    self.key("Escape")
                    away_since = None
                    continue
            self.random_input(state)
        self.release_all()
        self.note("quitting the run")
        self.to_menu()
        self.menu_after_run.append((self.clock.game_time(), self.sampler.sample()))

    def random_input(self, state):
        """One random input; the pause menu and focus changes only while the run is on screen."""
        roll = self.rng.random()
        if roll < 0.50:
            name = self.rng.choice(PLAYER_KEYS)
            if name in self.held:
                self.x.key_event(name, False)
                self.held.discard(name)
            else:
                self.x.key_event(name, True)
                self.held.add(name)
            self.counts["key changes"] += 1
        elif roll < 0.72:
            self.x.move(self.rng.randrange(vkharness.SCREEN_WIDTH), self.rng.randrange(vkharness.SCREEN_HEIGHT))
            self.counts["pointer moves"] += 1
        elif roll < 0.82:
            self.press_button(self.rng.choice((1, 3)), self.rng.uniform(0.05, 0.5))
            self.counts["button presses"] += 1
        elif roll < 0.84 and state == "run":
            self.pause_and_resume()
        elif roll < 0.85 and state == "run":
            self.release_all()
            self.lose_focus()
            time.sleep(self.rng.uniform(0.5, 5.0))
            self.gain_focus()
            self.resume_if_paused()
        time.sleep(self.rng.uniform(0.02, 0.25))

    def pause_and_resume(self):
        self.release_all()
        self.key(self.rng.choice(("Escape", "Escape", "Pause")))
        self.counts["pauses"] += 1
        self.pause(0.5, 3.0)
        if self.rng.random() < 0.3:
            self.click((self.rng.choice((-60, 60)), PAUSE_MUTE_ROW))
        self.resume_if_paused()

    def resume_if_paused(self):
        state = self.wait_screen(lambda s: s == "paused", 3.0)
        if state != "paused":
            return
        if self.rng.random() < 0.5:
            self.key("Escape")
        else:
            self.click(PAUSE_RESUME)
        self.wait_screen(lambda s: s != "paused", 5.0)


# -- memory ---------------------------------------------------------------------------------

def judge_memory(samples, warmup):
    """(verdict text, flat or None when too short to judge) after the rule in the header, applied
    to each stretch between language changes."""
    stretches, current, restarting = [], [], False
    for t, _, kb, phase in sorted(samples):
        if phase == "language":
            restarting = True
            continue
        if restarting and current:
            stretches.append(current)
            current = []
        restarting = False
        if t >= warmup:
            current.append((t, kb))
    stretches.append(current)
    texts, verdicts = [], []
    for stretch in stretches:
        text, flat = judge_stretch(stretch)
        if flat is not None:
            texts.append(text)
            verdicts.append(flat)
    if not verdicts:
        return "memory not judged: too few samples after the warm-up of %.0f s" % warmup, None
    flat = all(verdicts)
    return ("memory after the warm-up of %.0f s, between language changes:\n  %s\n  %s"
            % (warmup, "\n  ".join(texts), "FLAT" if flat else "GROWING")), flat


def judge_stretch(after):
    """The window rule over one stretch of (game seconds, kB) samples of one engine start."""
    if len(after) < 16:
        return None, None
    first, last = after[0][0], after[-1][0]
    span = (last - first) / 4.0
    windows = [[], [], [], []]
    for t, kb in after:
        windows[min(3, int((t - first) / span))].append(kb)
    peaks = [max(window) if window else 0 for window in windows]
    tolerance = max(10 * 1024, 0.03 * peaks[0])
    flat = all(peak <= peaks[0] + tolerance for peak in peaks[1:])
    n = len(after)
    mean_t = sum(t for t, _ in after) / n
    mean_kb = sum(kb for _, kb in after) / n
    variance = sum((t - mean_t) ** 2 for t, _ in after)
    slope = sum((t - mean_t) * (kb - mean_kb) for t, kb in after) / variance if variance else 0.0
    text = ("%.0f-%.0f s: window peaks %s MB, tolerance %.1f MB, slope %+.2f MB per 10 min: %s" % (
        first, last, " / ".join("%.1f" % (peak / 1024.0) for peak in peaks), tolerance / 1024.0,
        slope * 600.0 / 1024.0, "flat" if flat else "growing"))
    return text, flat


def print_samples(samples):
    print("RSS samples (game s, wall s, MB, what the soak was doing):")
    for t, wall, kb, phase in samples:
        print("  %7.1f %7.1f %8.1f  %s" % (t, wall, kb / 1024.0, phase))


# -- the soak -------------------------------------------------------------------------------

def judge_leaks(output):
    """LeakSanitizer's records split into (ours, outside). A leak is ours when a frame of its
    stack, below the allocator, lies outside the X, OpenGL and Mesa libraries: in the program or
    in SDL, whose objects only the program creates and frees. The other libraries keep a few
    blocks for good at each start of the video system (visual lists, locale names); they are
    listed, not failed. The stacks are short (the fast unwinder stops in a library built without
    frame pointers), so a leak through SDL counts as the program's."""
    ours, outside = [], []
    lines = output.splitlines()
    for index, line in enumerate(lines):
        match = LEAK_RECORD.match(line)
        if not match:
            continue
        frames = []
        for following in lines[index + 1:]:
            frame = STACK_FRAME.match(following)
            if not frame:
                if frames:
                    break
                continue
            frames.append(frame.group(2))
        record = "%s leak of %s bytes in %s objects: %s" % (
            match.group(1), match.group(2), match.group(3), " <- ".join(frames[1:4]) or "(no stack)")
        library_only = frames[1:] and all(OUTSIDE_FRAME.search(frame) for frame in frames[1:])
        (outside if library_only else ours).append(record)
    return ours, outside


def keep_screenshot(shot, path):
    """Writes a screenshot as PNG (through ImageMagick, from a PPM)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    ppm = b"P6\n%d %d\n255\n" % (shot.width, shot.height) + shot.rgb
    subprocess.run(["convert", "ppm:-", path], input=ppm, check=False)


def first_start(game, x, timeout):
    """The first start: the name entry answered, the main menu on top."""
    game.wait_until_running(timeout=timeout)
    deadline = time.monotonic() + timeout
    while True:
        shot = x.screenshot()
        if shows_panel(shot):
            break
        if time.monotonic() > deadline or not game.running():
            raise SoakFailure("no name entry at the first start")
        if not shows_logo(shot):
            # The intro, which fire skips.
            x.key_event("space", True)
            time.sleep(0.1)
            x.key_event("space", False)
        time.sleep(0.5)
    for character in "Soak":
        x.key_event(character, True)
        time.sleep(0.1)
        x.key_event(character, False)
        time.sleep(0.05)
    x.key_event("Return", True)
    time.sleep(0.1)
    x.key_event("Return", False)


def sanitizer_environment(args):
    # intercept_tls_get_addr=0 as in scripts/test.sh, which says why.
    asan = ["detect_leaks=1", "abort_on_error=1", "intercept_tls_get_addr=0",
            "quarantine_size_mb=%d" % args.quarantine_mb, "malloc_context_size=20"]
    # A leak report does not change the exit status; the soak reads it (judge_leaks).
    lsan = ["exitcode=0"]
    suppressions = os.path.join(HERE, "lsan.supp")
    if os.path.exists(suppressions):
        lsan.append("suppressions=" + suppressions)
    ubsan = ["print_stacktrace=1", "halt_on_error=1"]
    # Options already in the environment come last and win (e.g. fast_unwind_on_malloc=0 for
    # whole stacks in leak reports, at a cost in speed).
    environment = {"LANG": "C"}
    for name, ours in (("ASAN_OPTIONS", asan), ("LSAN_OPTIONS", lsan), ("UBSAN_OPTIONS", ubsan)):
        environment[name] = ":".join(ours + [option for option in os.environ.get(name, "").split(":") if option])
    return environment


def report_failure(why, args, clock, driver, game):
    print("\nSOAK FAILED: %s" % why)
    print("seed %d, duration %d s, game time %.1f s, wall time %.1f s"
          % (args.seed, args.duration, clock.game_time(), clock.wall_time()))
    if driver:
        print("last inputs:")
        for line in driver.actions:
            print("  " + line)
    output = game.stdout()
    if output:
        print("program output (last 150 lines):")
        for line in output.splitlines()[-150:]:
            print("  " + line)


def summarise_log(game):
    messages = game.log_messages()
    waves = [int(WAVE.match(m).group(1)) for m in messages if WAVE.match(m)]
    print("log (since the last engine start): %d waves begun, highest wave %s; %d runs started, %d pauses"
          % (len(waves), max(waves) if waves else "-",
             sum(1 for m in messages if m.startswith("startMission(): Mission start type")),
             sum(1 for m in messages if m.startswith("openPause(): Pause requested"))))
    return messages


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the sanitizer build of the program")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--duration", type=float, default=1800.0, help="seconds of game time")
    parser.add_argument("--warmup", type=float, default=None,
                        help="seconds of game time before memory is judged (default: a quarter, at least 120)")
    parser.add_argument("--sample", type=float, default=5.0, help="seconds between RSS samples")
    parser.add_argument("--quarantine-mb", type=int, default=64)
    parser.add_argument("--strict-memory", action="store_true", help="fail when memory is not flat")
    parser.add_argument("--out", default=None, help="folder for the RSS samples, the log, the output and screenshots")
    args = parser.parse_args()
    warmup = args.warmup if args.warmup is not None else max(120.0, args.duration / 4.0)
    rng = random.Random(args.seed)
    if args.out:
        os.makedirs(args.out, exist_ok=True)

    print("soak: seed %d, %d s of game time, program %s, data %s"
          % (args.seed, args.duration, args.program, vkharness.bin_dir()), flush=True)
    display = vkharness.Display().start()
    game = SoakGame(display, os.path.abspath(args.program), env=sanitizer_environment(args))
    x = XClient(display.name)
    clock = GameClock()
    driver = None
    failure = None
    sampler = None
    try:
        game.start()
        sampler = MemorySampler(game.process.pid, args.sample, clock)
        sampler.start()
        first_start(game, x, timeout=600)
        driver = Driver(game, x, rng, args.duration, sampler, clock,
                        os.path.join(args.out, "screenshots") if args.out else None)
        try:
            driver.soak()
        except Stopped:
            pass
        driver.release_all()
        sampler.phase = "exit"
        print("game time is up after %.0f s (wall %.0f s); ending the program with Alt+Q"
              % (clock.game_time(), clock.wall_time()), flush=True)
        game.key("alt+q")
        status = game.wait(timeout=900)     # LeakSanitizer walks the heap at exit
        if status != 0:
            raise SoakFailure("exit status %d at the end" % status)
        messages = game.log_messages()
        if not messages or messages[-1] != CLEAN_EXIT:
            raise SoakFailure("the log does not end with the clean exit")
    except (SoakFailure, vkharness.HarnessError) as error:
        failure = str(error)
    finally:
        if sampler:
            sampler.stop_event.set()
        if game.running():
            game.kill()
        x.close()
        display.stop()

    output = game.stdout()
    if failure is None and SANITIZER_REPORT.search(output):
        failure = "sanitizer report"
    if failure is None and FATAL_REPORT in output:
        failure = "fatal error"
    ours, outside = judge_leaks(output)
    if outside:
        print("leaks at exit inside the X, OpenGL and Mesa libraries (not failed):")
        for record in outside:
            print("  " + record)
    if ours:
        print("leaks at exit of the program's own:")
        for record in ours:
            print("  " + record)
        if failure is None:
            failure = "%d leaks at exit" % len(ours)
    if failure and game.returncode is None and game.process:
        game.returncode = game.process.poll()
    if failure and game.process and game.process.returncode is not None and game.process.returncode < 0:
        failure += " (killed by signal %d)" % -game.process.returncode

    samples = sampler.samples if sampler else []
    print_samples(samples)
    if driver:
        print("RSS when a run had ended at the main menu (game s, MB):")
        print("  " + ", ".join("%.0f: %.1f" % (t, (kb or 0) / 1024.0) for t, kb in driver.menu_after_run))
        print("input: " + ", ".join("%s %d" % item for item in sorted(driver.counts.items())))
    summarise_log(game)
    memory_text, flat = judge_memory(samples, warmup)
    print(memory_text)
    if samples:
        print("peak RSS %.1f MB" % (max(kb for _, _, kb, _ in samples) / 1024.0))
    if failure is None and flat is False and args.strict_memory:
        failure = "memory grows after the warm-up"

    if args.out:
        with open(os.path.join(args.out, "rss.csv"), "w") as csv:
            csv.write("game_s,wall_s,rss_kb,phase\n")
            for t, wall, kb, phase in samples:
                csv.write("%.1f,%.1f,%d,%s\n" % (t, wall, kb, phase))
        for source, name in ((game.stdout_path, "output.txt"),
                             (game.user_file(vkharness.BUILD_ID + ".log"), "program.log")):
            if os.path.exists(source):
                shutil.copy(source, os.path.join(args.out, name))
    if failure:
        report_failure(failure, args, clock, driver, game)
        game.close()
        return 1
    game.close()
    print("SOAK PASSED: seed %d, %.0f s of game time, no sanitizer report, no fatal error, clean exit"
          % (args.seed, clock.game_time()))
    return 0


if __name__ == "__main__":
    sys.exit(main())

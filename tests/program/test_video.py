"""The video device as the player meets it on a 1024 x 768 display: the full-screen default at
the desktop size with its letterboxed viewport, windowed choices, a full-screen request that no
mode fits, the mode list, the icon read from beside the program, and the log lines of each."""

import os
import re
import unittest

import vkharness
from programtest import ProgramTestCase

GRAPHICS_KEYS = ["videoModeWidth", "videoModeHeight", "bFullScreen", "bBilinearFilter", "bUseHardwareTL",
                 "bUseVSync", "bEnableFontCache", "bSimulate256x256TextureHW", "bAllowLetterbox"]


def choice_lines(messages):
    """The messages of every mode choice, one list per choice."""
    choices = []
    for message in messages:
        if message.startswith("calcClosestMatchParameters(): Requested mode"):
            choices.append([])
        if message.startswith("calcClosestMatchParameters(): "):
            choices[-1].append(message[len("calcClosestMatchParameters(): "):])
    return choices


class VideoTestCase(ProgramTestCase):

    def run_game(self, config=None, prepare=None):
        """Starts the game (with a user configuration when given), returns it running."""
        game = self.new_game()
        if config is not None:
            game.write_user_config(config)
        if prepare:
            prepare(game)
        game.start()
        game.wait_until_running()
        return game

    def geometry(self, game):
        output = self.display.run_x("xdotool", "getwindowgeometry", str(game.window_ids()[0]))
        match = re.search(r"Geometry: (\d+)x(\d+)", output)
        return int(match.group(1)), int(match.group(2))

    def quit(self, game):
        game.key("alt+q")
        return self.assert_clean_exit(game)


class FirstRun(VideoTestCase):

    def test_full_screen_at_desktop_size_with_letterbox(self):
        game = self.run_game()
        self.assertEqual(self.geometry(game), (1024, 768))
        messages = self.quit(game)

        modes_at = messages.index("IxoGraphics(): Available fullscreen resolutions:")
        self.assertEqual(messages[modes_at + 1:modes_at + 4],
                         ["IxoGraphics(): \tFound: 1024x768", "IxoGraphics(): Sorted adapter modes:",
                          "IxoGraphics():  1024x768 (4:3)"])
        self.assertEqual(choice_lines(messages)[0], [
            "Requested mode 1024x768 fullscreen.",
            "Best mode found 1024x768 (window 1024x768) fullscreen.",
            "Window aspect ratio = 1.333333, fov aspect ratio = 1.666667",
            "bCloseEnough=0",
            "Letterboxing.",
            "Viewport 1024x614 (0,77)-(1024,691)",
        ])
        notify_at = messages.index("calcClosestMatchParameters(): Viewport 1024x614 (0,77)-(1024,691)") + 1
        self.assertRegex(messages[notify_at], r"^restorePresentation\(\): Notifying \d+ objects\.$")

    def test_start_up_log_order(self):
        game = self.run_game()
        messages = self.quit(game)
        start = messages.index("IxoGraphics(): Starting...")
        end = messages.index("IxoGraphics(): Started.")
        part = messages[start:end + 1]
        order = ["IxoGraphics(): Desktop SDL_GetVideoInfo():", "\tinfo->hw_available: 0",
                 "\tinfo->current_w: 1024", "\tinfo->current_h: 768",
                 "IxoGraphics(): Available fullscreen resolutions:", "IxoGraphics(): Sorted adapter modes:",
                 "calcClosestMatchParameters(): Requested mode 1024x768 fullscreen.",
                 "IxoGraphics(): Created SDL_GetVideoInfo():"]
        positions = [part.index(line) for line in order]
        self.assertEqual(positions, sorted(positions), part)
        self.assertEqual(sum(1 for line in part if line.startswith("\tinfo->")), 2 * 29)
        tail = [line[:line.index(":", len("IxoGraphics(): "))] for line in part[-5:-1]]
        self.assertEqual(tail, ["IxoGraphics(): OpenGL GL_VENDOR", "IxoGraphics(): OpenGL GL_RENDERER",
                                "IxoGraphics(): OpenGL GL_VERSION", "IxoGraphics(): OpenGL GL_EXTENSIONS"])
        self.assertIn("llvmpipe", part[-4])

    def test_settings_written_with_the_mode_in_use(self):
        game = self.run_game()
        self.quit(game)
        section = game.read_user_config()["IxoGraphics"]
        self.assertEqual(sorted(section), sorted(GRAPHICS_KEYS))
        # bUseVSync is applied from the settings and highscores file, where it is on by default.
        self.assertEqual(section, {
            "videoModeWidth": "1024", "videoModeHeight": "768", "bFullScreen": "Yes", "bBilinearFilter": "Yes",
            "bUseHardwareTL": "Yes", "bUseVSync": "Yes", "bEnableFontCache": "Yes",
            "bSimulate256x256TextureHW": "Yes", "bAllowLetterbox": "Yes"})

    def test_shutdown_leaves_full_screen_in_a_window(self):
        game = self.run_game()
        messages = self.quit(game)
        after = messages[messages.index("~Ixo(): 6..."):messages.index("~Ixo(): 7...")]
        self.assertEqual(choice_lines(after)[0][:3], [
            "Requested mode 1024x768 windowed.",
            "Limiting resolution to 1004x728, available space (1024,768).",
            "Best mode found 1024x768 (window 1004x602) windowed."])


class Choices(VideoTestCase):

    def test_windowed_mode_keeps_the_design_shape(self):
        game = self.run_game("[IxoGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=600\n")
        self.assertEqual(self.geometry(game), (800, 480))
        messages = self.quit(game)
        self.assertEqual(choice_lines(messages)[0], [
            "Requested mode 800x600 windowed.",
            "Limiting resolution to 1004x728, available space (1024,768).",
            "Best mode found 800x600 (window 800x480) windowed.",
            "Window aspect ratio = 1.666667, fov aspect ratio = 1.666667",
            "bCloseEnough=1",
            "Viewport 800x480 (0,0)-(800,480)",
        ])
        self.assertEqual(len(choice_lines(messages)), 1, "a window is not touched at shutdown")
        section = game.read_user_config()["IxoGraphics"]
        self.assertEqual((section["videoModeWidth"], section["videoModeHeight"], section["bFullScreen"]),
                         ("800", "600", "No"))
        self.assertEqual(sorted(section), sorted(GRAPHICS_KEYS), "the missing keys were added")

    def test_window_wider_than_the_desktop_is_fitted(self):
        game = self.run_game("[IxoGraphics]\nbFullScreen=No\nvideoModeWidth=1920\nvideoModeHeight=1080\n")
        self.assertEqual(self.geometry(game), (1004, 602))
        messages = self.quit(game)
        self.assertIn("calcClosestMatchParameters(): Best mode found 1920x1080 (window 1004x602) windowed.",
                      messages)

    def test_full_screen_request_below_every_mode_takes_the_nearest(self):
        game = self.run_game("[IxoGraphics]\nbFullScreen=Yes\nvideoModeWidth=320\nvideoModeHeight=200\n")
        self.assertEqual(self.geometry(game), (1024, 768))
        messages = self.quit(game)
        self.assertEqual(choice_lines(messages)[0][:2], [
            "Requested mode 320x200 fullscreen.",
            "Best mode found 1024x768 (window 1024x768) fullscreen."])
        section = game.read_user_config()["IxoGraphics"]
        self.assertEqual((section["videoModeWidth"], section["videoModeHeight"]), ("1024", "768"))

    def test_letterbox_turned_off_stretches_the_design_space(self):
        game = self.run_game("[IxoGraphics]\nbAllowLetterbox=No\n")
        messages = self.quit(game)
        choice = choice_lines(messages)[0]
        self.assertNotIn("Letterboxing.", choice)
        self.assertEqual(choice[-1], "Viewport 1024x768 (0,0)-(1024,768)")

    def test_debug_features_add_two_small_modes(self):
        game = self.run_game("[Ixo]\ndebugCode=%d\n" % vkharness.DEBUG_ACCESS_CODE)
        messages = self.quit(game)
        start = messages.index("IxoGraphics(): Sorted adapter modes:")
        self.assertEqual(messages[start + 1:start + 4],
                         ["IxoGraphics():  320x240 (4:3)", "IxoGraphics():  480x360 (4:3)",
                          "IxoGraphics():  1024x768 (4:3)"])


class Icon(VideoTestCase):

    def wm_hints(self, game):
        return self.display.run_x("xprop", "-id", str(game.window_ids()[0]), "WM_HINTS")

    def replace_icon(self, data):
        def prepare(game):
            path = os.path.join(game.app_folder, vkharness.ICON_NAME)
            if os.path.lexists(path):
                os.remove(path)
            if data is not None:
                with open(path, "wb") as icon:
                    icon.write(data)
        return prepare

    def test_icon_beside_the_program_is_set(self):
        game = self.run_game(prepare=self.replace_icon(
            vkharness.make_bmp(16, 16, lambda x, y: (255, 16 * x, 16 * y))))
        self.assertIn("bitmap id # to use for icon", self.wm_hints(game))
        self.quit(game)

    def test_undecodable_icon_leaves_the_window_without_one(self):
        game = self.run_game(prepare=self.replace_icon(b"not a bitmap at all"))
        self.assertNotIn("bitmap id # to use for icon", self.wm_hints(game))
        self.quit(game)

    def test_missing_icon_is_fatal(self):
        game = self.new_game()
        self.replace_icon(None)(game)
        game.start()
        self.assertEqual(game.wait(30), 255)
        self.assertIn(vkharness.ICON_NAME, game.stdout())
        self.assertEqual(game.log_messages()[-1], "error(): Forced exit.")


if __name__ == "__main__":
    unittest.main()

"""How legible the menus are, measured in screenshots: the name entry of a first start, the main
menu (at rest and with a button under the pointer), the players screen with two players, the
Hall of Fame and the question that Escape asks on the main menu, in one language per run.

A caption is measured against the art right behind it. Menu faces are gradients from top to
bottom and flat across, so the background of each pixel row of a caption's box is that row's
most common colour; ink is every pixel that stands out from it, and the caption's contrast is
what the cores of its strokes reach (the 90th percentile of the ink's contrast, so that the
soft edges of thin glyphs do not decide and a stray pixel does not either). Contrast is the
ratio of relative luminances, (L1 + 0.05) / (L2 + 0.05).

Two texts are red at half cover, a colour the program fixes: the players hint below the greeting
and the titles of the panels (the name entry's and the players screen's). Blended half and half
with whatever lies behind, such a red reads better the darker the art, up to 1.92:1 over black
(a face light enough to turn it up again would lose the white and pink texts beside it). So
these two have a minimum of their own, what they reach over the menus' darkest art in every
language, a little under the lowest measured so that a snowflake passing by does not fail a
run: the titles 1.75:1 over the panels' body (measured 1.82 in Korean to 1.88), the hint 1.55:1
over the star field's ground (measured 1.65 in Japanese and Korean, whose thin strokes in the
small font never cover a pixel fully, to 1.87). Only their red ink is measured, so that a star
or the greeting's pink in their box is not taken for them. Every other caption keeps
MINIMUM_CONTRAST.

Set VK_SCREENS_DIR to a folder to get a copy of the screenshots there."""

import collections
import os
import shutil
import time

import test_main_menu as menu

MINIMUM_CONTRAST = 4.5
RED_TITLE_MINIMUM = 1.75
RED_HINT_MINIMUM = 1.55
# A pixel stands out from the art as ink at this contrast; the half-cover red texts, whose
# cores reach less than 2:1, count their ink from a lower one.
INK_CONTRAST = 1.5
HALF_RED_INK_CONTRAST = 1.15

# The languages by the user configuration's index.
LANGUAGES = ["english", "french", "german", "italian", "spanish", "japanese", "korean", "polish"]

BUTTON_HEIGHT = 46   # the face of "gui-game-button", design units
TEXT_HALF_HEIGHT = 14


class Caption:
    """A text on a screen: its centre in world units, the width it may take and its font's
    half height; `fit_width` is the width a button leaves its caption before shrinking it."""

    def __init__(self, name, centre, width, half_height=TEXT_HALF_HEIGHT, fit_width=None, half_red_minimum=None):
        self.name = name
        self.centre = centre
        self.width = width
        self.half_height = half_height
        self.fit_width = fit_width
        # Set for the texts in half-cover red: their own minimum, measured on red ink only.
        self.half_red_minimum = half_red_minimum

    def minimum(self):
        return self.half_red_minimum or MINIMUM_CONTRAST

    def box(self):
        x, y = self.centre
        left, top = menu.screen_point(x - self.width / 2.0, y + self.half_height)
        right, bottom = menu.screen_point(x + self.width / 2.0, y - self.half_height)
        return left, top, right, bottom


def button(name, centre, width):
    """The caption of a button `width` units wide: it may take the face between the frame's
    end caps, frame width minus frame height, before the button shrinks it."""
    fit = width - BUTTON_HEIGHT
    return Caption(name, centre, fit + 10, fit_width=fit)


# Where each screen's captions stand (left-to-right layout).
NAME_ENTRY = [Caption("title", (0, 98), 600, half_red_minimum=RED_TITLE_MINIMUM), Caption("name", (0, 50), 300, half_height=22),
              button("OK", (0, -80), 160)]
MAIN_MENU = [Caption("greeting", (0, 23), 500), Caption("players hint", (0, -1), 600, half_height=9, half_red_minimum=RED_HINT_MINIMUM),
             button("start", (0, -50), 256), button("Hall of Fame", (0, -100), 256),
             button("options", (0, -150), 256), button("credits", (0, -200), 256),
             button("quit", (-305, -200), 160), button("web site", (305, -200), 160)]
HOVERED = [Caption("start, hovered", (0, -50), 220)]   # white: checked for contrast only
PLAYERS = [Caption("title", (0, 162), 600, half_red_minimum=RED_TITLE_MINIMUM), Caption("current player", (-60, 128), 190),
           button("add", (-170, -128), 160), button("delete", (0, -128), 160), button("done", (170, -128), 160)]
HALL_OF_FAME = [Caption("title", (0, 200), 600, half_height=22), button("OK", (-305, -200), 160),
                button("more options", (257, -200), 256)]
QUESTION = [Caption("question", (0, 42), 400), button("yes", (-85, -34), 160), button("no", (85, -34), 160)]

PLAYER_BUTTON = (0, 20)   # the greeting hangs below its point
ADD = (-170, -128)
DONE = (170, -128)


def luminance(pixel):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in pixel)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def is_reddish(pixel):
    """Button captions at rest are pink; snowflakes and faces are blue to white, so only
    caption ink passes this."""
    return pixel[0] > pixel[2] + 25


def is_half_red(pixel):
    """Red at half cover over the dark art: red well above the other two, unlike the pink
    captions, the stars and the faces."""
    return pixel[0] > 2 * pixel[1] + 40 and pixel[0] > pixel[2] + 40


class Measure:
    """What one caption's box shows: its contrast, and how wide its red ink (a button's
    caption at rest) is, in world units."""

    def __init__(self, shot, caption):
        left, top, right, bottom = caption.box()
        ink = []
        ink_left, ink_right = None, None
        threshold = HALF_RED_INK_CONTRAST if caption.half_red_minimum else INK_CONTRAST
        for y in range(top, bottom):
            row = [shot.pixel(x, y) for x in range(left, right)]
            background = collections.Counter(row).most_common(1)[0][0]
            for x, pixel in enumerate(row, left):
                ratio = contrast(pixel, background)
                if caption.half_red_minimum and not is_half_red(pixel):
                    continue
                if ratio >= threshold:
                    ink.append(ratio)
                if ratio >= threshold and is_reddish(pixel):
                    ink_left = x if ink_left is None else min(ink_left, x)
                    ink_right = x if ink_right is None else max(ink_right, x)
        ink.sort()
        self.pixels = len(ink)
        self.contrast = ink[len(ink) * 9 // 10] if ink else 0.0
        self.width = (ink_right - ink_left + 1) / menu.SCALE if ink_left is not None else 0.0


class LegibilityChecks:
    """Mixed into a program test case: runs each language of `languages` once through the five screens and checks every
    caption: readable at its minimum (4.5:1 but for the two half-cover red texts) and, on a button, not shrunk to fit."""

    languages = ()

    def run_language(self, index):
        game = self.new_game(env={"LANG": "C"})
        game.write_user_config("[Ixo]\ndefaultLanguage=%d\n" % index)
        game.start()
        game.reach_main_menu(skip_logo=True)
        name = LANGUAGES[index]
        shots = {}
        aside = menu.screen_point(*menu.ASIDE)

        for character in "Ann":
            game.key(character)
        time.sleep(0.3)
        shots["name-entry"] = game.screenshot("name-entry-" + name)
        game.key("Return")
        time.sleep(1.0)
        game.mouse_move(*aside)
        time.sleep(0.6)
        shots["main-menu"] = game.screenshot("main-menu-" + name)
        game.mouse_move(*menu.screen_point(*menu.START))
        time.sleep(0.8)
        shots["hovered"] = game.screenshot("main-menu-hovered-" + name)

        # A second player, so that Delete is active too.
        menu.click_at(game, PLAYER_BUTTON)
        menu.click_at(game, ADD)
        for character in "Bo":
            game.key(character)
        game.key("Return")
        time.sleep(1.0)
        game.mouse_move(*aside)
        time.sleep(0.6)
        shots["players"] = game.screenshot("players-" + name)
        menu.click_at(game, DONE)

        menu.click_at(game, menu.HALL_OF_FAME)
        game.mouse_move(*aside)
        time.sleep(0.6)
        shots["hall-of-fame"] = game.screenshot("hall-of-fame-" + name)
        game.key("Escape")
        time.sleep(0.8)

        game.key("Escape")
        time.sleep(0.8)
        game.mouse_move(*aside)
        time.sleep(0.6)
        shots["question"] = game.screenshot("question-" + name)
        game.key("alt+q")
        self.assert_clean_exit(game)

        copy_to = os.environ.get("VK_SCREENS_DIR")
        if copy_to:
            os.makedirs(copy_to, exist_ok=True)
            for shot in shots.values():
                shutil.copy(shot.path, copy_to)
        return shots

    def check_screen(self, shot, captions):
        for caption in captions:
            with self.subTest(caption=caption.name):
                measured = Measure(shot, caption)
                self.assertGreater(measured.pixels, 20, "no caption found in its place")
                self.assertGreaterEqual(measured.contrast, caption.minimum(), "contrast against the art behind it")
                if caption.fit_width:
                    self.assertGreater(measured.width, 0, "no caption found in its place")
                    # A shrunk caption fills the width it may take exactly.
                    self.assertLess(measured.width, caption.fit_width - 3, "shrunk to fit its button")

    def test_every_caption_reads_at_full_size(self):
        for index in self.languages:
            with self.subTest(language=LANGUAGES[index]):
                shots = self.run_language(index)
                for screen, captions in (("name-entry", NAME_ENTRY), ("main-menu", MAIN_MENU),
                                         ("hovered", HOVERED), ("players", PLAYERS),
                                         ("hall-of-fame", HALL_OF_FAME), ("question", QUESTION)):
                    with self.subTest(screen=screen):
                        self.check_screen(shots[screen], captions)

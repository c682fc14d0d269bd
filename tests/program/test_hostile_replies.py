"""The error report (brought up by an earlier run's crash files) and then the score upload,
against a services host on 127.0.0.1 that answers as a hostile server would: a 1 MB body on one
line, a body holding the text-markup marker 0x1E, random binary after four printable bytes, a
trickle of one byte a second that would last longer than the request may, and a body shorter
than its Content-Length. Through each reply the program keeps drawing and following the pointer,
shows how the request ended, keeps its memory bounded, and quits on Alt+Q with a clean exit,
also while a request still runs."""

import os
import random
import threading
import time
import unittest

import test_online
import vkharness
from programtest import ProgramTestCase
from test_main_menu import click_at, screen_point

BUILD_ID = vkharness.BUILD_ID
OK = b"HTTP/1.0 200 OK\r\n\r\n"
MEMORY_BOUND_KB = 600 * 1024    # generous: the program needs a fraction of it
LOG_BOUND_BYTES = 512 * 1024    # the log of a whole run, a megabyte reply shown in it
TRICKLE_SECONDS = 40            # twice the request's deadline

CANCEL = test_online.CANCEL
NEXT = test_online.NEXT
ASIDE = test_online.ASIDE


class Trickle:
    """A 200 head at once, then one byte a second for up to TRICKLE_SECONDS; sent counts the
    bytes after the head that the host tried to send before the client closed."""

    def __init__(self):
        self.started = threading.Event()
        self.sent = 0
        self._head_sent = False

    def __iter__(self):
        return self

    def __next__(self):
        if not self._head_sent:
            self._head_sent = True
            self.started.set()
            return OK
        if self.sent >= TRICKLE_SECONDS:
            raise StopIteration
        time.sleep(1.0)
        self.sent += 1
        return b"x"


def memory_kb(game):
    """VmHWM (the peak) and VmRSS of the running program, in KiB."""
    values = {}
    with open("/proc/%d/status" % game.process.pid) as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in ("VmHWM", "VmRSS"):
                values[name] = int(value.split()[0])
    return values


def around(shot, point, half_width=70, half_height=14):
    """Every other pixel of the box around a world point."""
    x0, y0 = screen_point(*point)
    return [shot.pixel(x, y) for y in range(y0 - half_height, y0 + half_height, 2)
            for x in range(x0 - half_width, x0 + half_width, 2)]


class HostileReplies(ProgramTestCase):

    def services(self):
        host = test_online.ServicesHost()
        self.addCleanup(host.stop)
        return host

    def start_with_crash_files(self, host):
        """A run whose error report opens at start; the network wizard run from it and the
        network configured, so that the report's Next sends."""
        game = self.new_game(env={"LANG": "C", "http_proxy": host.proxy})
        os.makedirs(game.user_folder, exist_ok=True)
        for extension in ("log", "jpg"):
            with open(game.user_file("crash.%s.%s" % (BUILD_ID, extension)), "wb") as fixture:
                fixture.write(b"Earlier run\n")
        game.start()
        game.wait_until_running(settle=1.5)
        click_at(game, test_online.MIDDLE)
        test_online.Online.run_network_wizard(self, game, host, OK, 1, configure=True)
        return game

    def assert_responsive(self, game, name):
        """The program still draws and follows the pointer: Cancel lights up under it. Its
        memory stays bounded."""
        game.mouse_move(*screen_point(*ASIDE))
        time.sleep(0.6)
        aside = game.screenshot(name + "-aside")
        game.mouse_move(*screen_point(*CANCEL))
        time.sleep(0.6)
        over = game.kept_screenshot(name)
        self.assertTrue(around(aside, CANCEL) != around(over, CANCEL),
                        "%s: the screen follows the pointer (see %s)" % (name, over.path))
        memory = memory_kb(game)
        self.assertLess(memory["VmHWM"], MEMORY_BOUND_KB, "%s: peak memory %s" % (name, memory))

    def open_hall_options(self, game):
        """From the main menu: the Hall of Fame's options page, where Cancel of an upload returns."""
        click_at(game, test_online.MENU_HALL_OF_FAME)
        click_at(game, test_online.HALL_OPTIONS)

    def upload_scores(self, game, host, answer):
        """From the Hall of Fame's options page: the score upload, Next with the given answer."""
        click_at(game, test_online.UPLOAD)
        host.replies.append(answer)
        click_at(game, NEXT)

    def quit(self, game, timeout=15):
        game.key("alt+q")
        messages = self.assert_clean_exit(game, timeout)
        return [m[len("addMessage(): > "):] for m in messages if m.startswith("addMessage(): > ")]

    def test_long_lines_and_control_bytes_are_shown_as_bounded_plain_text(self):
        host = self.services()
        game = self.start_with_crash_files(host)
        binary = b"Abcd" + random.Random(0).randbytes(256)     # two 0x1E and a line feed among them
        host.replies.append(OK + b"A" * 1000000)
        click_at(game, NEXT)
        host.wait_for_requests(2, game)
        time.sleep(1.0)
        self.assert_responsive(game, "long-line")
        click_at(game, CANCEL)
        test_online.Online.enter_name(self, game)
        self.open_hall_options(game)

        for count, (name, body) in enumerate((("record-separator", b"Hello\x1eworld"),
                                              ("binary", binary)), start=3):
            self.upload_scores(game, host, OK + body)
            host.wait_for_requests(count, game)
            time.sleep(1.0)
            self.assert_responsive(game, name)
            click_at(game, CANCEL)

        shown = self.quit(game)
        self.assertEqual(shown.count("Connected."), 3)
        self.assertEqual(shown[-1], "Done.", "the last reply shown to its end")
        self.assertTrue(any(line.startswith("Hello") for line in shown), shown)
        self.assertLess(len(game.log_bytes()), LOG_BOUND_BYTES, "the megabyte line is not logged whole")

    def test_a_trickle_times_out_a_short_body_fails_and_quitting_does_not_wait_for_a_request(self):
        host = self.services()
        game = self.start_with_crash_files(host)
        trickle = Trickle()
        host.replies.append(trickle)
        click_at(game, NEXT)
        self.assertTrue(trickle.started.wait(10), "the report was sent")
        time.sleep(2.0)
        self.assert_responsive(game, "trickle")
        host.wait_for_requests(2, game, timeout=TRICKLE_SECONDS)
        self.assertLess(trickle.sent, TRICKLE_SECONDS - 10,
                        "the request gave up at its deadline while bytes still came")
        time.sleep(0.8)
        game.screenshot_aside(*screen_point(*ASIDE), "trickle-timed-out", settle=0.6)
        click_at(game, CANCEL)
        self.assertFalse(os.path.exists(game.user_file("crash.%s.log" % BUILD_ID)),
                         "with the network configured, closing the report deletes the crash files")
        test_online.Online.enter_name(self, game)
        self.open_hall_options(game)

        self.upload_scores(game, host, b"HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\nonly part of it")
        host.wait_for_requests(3, game)
        time.sleep(1.0)
        self.assert_responsive(game, "short-body")
        click_at(game, CANCEL)

        # A request that would run for another 20 s does not hold up quitting.
        running = Trickle()
        self.upload_scores(game, host, running)
        self.assertTrue(running.started.wait(10), "the scores were sent")
        time.sleep(0.5)
        shown = self.quit(game, timeout=10)
        self.assertIn("Request failed (error 110:Connection timed out)", shown)
        self.assertIn("Request failed (error 71:reply ended after 15 of 1000 bytes)", shown)
        self.assertNotIn("Connected.", shown)


if __name__ == "__main__":
    unittest.main()

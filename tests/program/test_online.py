"""The online services as a player meets them, against a local HTTP server on 127.0.0.1 that
stands in for the services host (reached through http_proxy): the error report that an earlier
run's crash files bring up at start-up, the network wizard with its test and the framed replies
it reads, the country choice stored in the settings file, and the score upload with a digest
that the server checks; every kind of reply the uploads can meet. Screenshots of each page in
English and Japanese.

Set VK_SCREENS_DIR to a folder to get a copy of the screenshots there."""

import hashlib
import os
import socket
import struct
import threading
import time
import unittest
import zlib

import vkharness
from programtest import ProgramTestCase
from test_main_menu import click_at, screen_point, shows_logo, shows_panel

BUILD_ID = vkharness.BUILD_ID
SETTINGS = BUILD_ID + ".hst"
BOUNDARY = b"---------------------------7d33992b80330"

# World points of the wizards' widgets (left-to-right languages).
CANCEL = (-305, -200)
NEXT = (305, -200)
MIDDLE = (0, -200)          # the error report's network-wizard button, the wizard's Help
DESKTOP_BOX = (305, -150)   # "test in a window"
COUNTRY = (128, -50)
MENU_HALL_OF_FAME = (0, -100)
HALL_OPTIONS = (257, -200)
UPLOAD = (0, 50)
ASIDE = (-250, -130)        # over no widget or text

COUNTRY_CODES = ("--, AF, AL, DZ, AS, AD, AO, AI, AQ, AG, AR, AM, AW, AU, AT, AZ, BS, BH, BD, BB, BY, BE, BZ, BJ, "
                 "BM, BT, BO, BA, BW, BV, BR, IO, BN, BG, BF, BI, KH, CM, CA, CV, KY, CF, TD, CL, CN, CX, CC, CO, KM, "
                 "CG, CD, CK, CR, CI, HR, CU, CY, CZ, DK, DJ, DM, DO, TP, EC, EG, SV, GQ, ER, EE, ET, FK, FO, FJ, FI, "
                 "FR, FX, GF, PF, TF, GA, GM, GE, DE, GH, GI, GR, GL, GD, GP, GU, GT, GN, GW, GY, HT, HM, VA, HN, HK, "
                 "HU, IS, IN, ID, IR, IQ, IE, IL, IT, JM, JP, JO, KZ, KE, KI, KP, KR, KW, KG, LA, LV, LB, LS, LR, LY, "
                 "LI, LT, LU, MO, MK, MG, MW, MY, MV, ML, MT, MH, MQ, MR, MU, YT, MX, FM, MD, MC, MN, MS, MA, MZ, MM, "
                 "NA, NR, NP, NL, AN, NC, NZ, NI, NE, NG, NU, NF, MP, NO, OM, PK, PW, PA, PG, PY, PE, PH, PN, PL, PT, "
                 "PR, QA, RE, RO, RU, RW, KN, LC, VC, WS, SM, ST, SA, SN, SC, SL, SG, SK, SI, SB, SO, ZA, GS, ES, LK, "
                 "SH, PM, SD, SR, SJ, SZ, SE, CH, SY, TW, TJ, TZ, TH, TG, TK, TO, TT, TN, TR, TM, TC, TV, UG, UA, AE, "
                 "GB, US, UM, UY, UZ, VU, VE, VN, VG, VI, WF, EH, YE, RS, ME, ZM, ZW").split(", ")
COUNTRY_ORDER = ["--"] + sorted(COUNTRY_CODES[1:])


def frame(payload):
    return struct.pack("<II", 0x01020304, len(payload)) + hashlib.md5(payload).digest() + payload


def part(name, value, filename=None):
    disposition = b'Content-Disposition: form-data; name="' + name + b'"'
    if filename is not None:
        disposition += b'; filename="' + filename + b'"\r\nContent-Type: application/octet-stream'
    return b"\r\n--" + BOUNDARY + b"\r\n" + disposition + b"\r\n\r\n" + value


STANDARD_FIELDS = (part(b"platform", b"LINUX") + part(b"gameName", BUILD_ID.encode()) +
                   part(b"gameVersion", b"3.06") + part(b"gamePatch", b"c"))
CLOSING = b"\r\n--" + BOUNDARY + b"--\r\n"


def expected_head(method, path, body_length=None):
    lines = ["%s http://www.tessaly.example%s HTTP/1.0" % (method, path), "Host: www.tessaly.example"]
    if method == "POST":
        lines.append("Content-Length: %d" % body_length)
        lines.append("Content-Type: multipart/form-data; boundary=" + BOUNDARY.decode())
    lines.append("User-Agent: hget/1.2")
    lines += ["Pragma: no-cache", "Accept: */*", "", ""]
    return "\r\n".join(lines).encode()


class ServicesHost:
    """A small HTTP/1.0 server on 127.0.0.1: it records every request (head and body, byte for
    byte) and answers with what reply(request) gives: bytes to send, None to close without a
    word, "silent" to hold the connection until the client gives up, or an iterator of byte
    pieces, each sent as it comes, until it ends or the client has closed the connection."""

    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(8)
        self.listener.settimeout(0.2)
        self.port = self.listener.getsockname()[1]
        self.requests = []
        self.replies = []           # queue of answers, one per request
        self.stopping = False
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    @property
    def proxy(self):
        return "http://127.0.0.1:%d/" % self.port

    def _serve(self):
        while not self.stopping:
            try:
                connection, _ = self.listener.accept()
            except socket.timeout:
                continue
            threading.Thread(target=self._answer, args=(connection,), daemon=True).start()

    def _answer(self, connection):
        connection.settimeout(10)
        data = b""
        try:
            while b"\r\n\r\n" not in data:
                chunk = connection.recv(65536)
                if not chunk:
                    break
                data += chunk
            head, _, body = data.partition(b"\r\n\r\n")
            length = 0
            for line in head.split(b"\r\n"):
                if line.lower().startswith(b"content-length:"):
                    length = int(line.split(b":", 1)[1])
            while len(body) < length:
                chunk = connection.recv(65536)
                if not chunk:
                    break
                body += chunk
            request = {"head": head + b"\r\n\r\n", "body": body,
                       "target": head.split(b"\r\n")[0].split(b" ")[1].decode(errors="replace")}
            with self.lock:
                answer = self.replies.pop(0) if self.replies else b"HTTP/1.0 200 OK\r\n\r\n"
            if callable(answer):
                answer = answer(request)
            if answer == "silent":
                deadline = time.monotonic() + 40
                while not self.stopping and time.monotonic() < deadline:
                    time.sleep(0.1)
            elif hasattr(answer, "__next__"):
                try:
                    for piece in answer:
                        if self.stopping:
                            break
                        connection.sendall(piece)
                except OSError:
                    pass        # the client gave up
            elif answer is not None:
                connection.sendall(answer)
            with self.lock:
                self.requests.append(request)
        finally:
            connection.close()

    def wait_for_requests(self, count, game, timeout=40):
        return game.wait_for(lambda: len(self.requests) >= count, timeout, "%d requests" % count)

    def stop(self):
        self.stopping = True
        self.thread.join()
        self.listener.close()


def read_settings(game):
    """The settings record (the payload of the settings file's container)."""
    with open(game.user_file(SETTINGS), "rb") as settings:
        data = settings.read()
    return zlib.decompress(data[68:])


def check_score_record(request):
    """The score upload's answer: 200 when the record's digest is right, 403 otherwise."""
    body = request["body"]
    marker = b'name="HSTfile"; filename="' + BUILD_ID.encode() + b'.hst"\r\nContent-Type: application/octet-stream\r\n\r\n'
    start = body.find(marker)
    if start < 0 or not body.endswith(CLOSING):
        return b"HTTP/1.0 400 Bad Request\r\n\r\n"
    record = body[start + len(marker):-len(CLOSING)]
    if len(record) != 3072:
        return b"HTTP/1.0 400 Bad Request\r\n\r\n"
    digest = hashlib.md5(struct.pack("<I", vkharness.SCORE_UPLOAD_DIGEST_KEY) + bytes(16) + record[16:]).digest()
    if digest != record[:16]:
        return b"HTTP/1.0 403 Forbidden\r\n\r\n"
    return b"HTTP/1.0 200 OK\r\n\r\nScores received: 10\nThank you, pilot"


class Online(ProgramTestCase):

    def services(self):
        host = ServicesHost()
        self.addCleanup(host.stop)
        return host

    def online_game(self, host, language=None):
        game = self.new_game(env={"LANG": "C", "http_proxy": host.proxy})
        if language is not None:
            game.write_user_config("[Ixo]\ndefaultLanguage=%d\n" % language)
        return game

    def look(self, game, name):
        return game.screenshot_aside(*screen_point(*ASIDE), name, settle=0.6)

    def run_network_wizard(self, game, host, answer, count, configure, shots=None):
        """From a screen that opens the wizard: untick "test in a window", Next, the test with
        the given answer, Next; then on the configuration page Next (configure) or Cancel."""
        if shots:
            self.look(game, "network-wizard-" + shots)
        click_at(game, DESKTOP_BOX)
        host.replies.append(answer)
        click_at(game, NEXT)
        host.wait_for_requests(count, game)
        time.sleep(0.8)
        if shots:
            self.look(game, "network-test-done-" + shots)
        click_at(game, NEXT)
        if configure:
            # Two g's from "not specified": the first two codes that begin with G.
            game.mouse_move(*screen_point(*COUNTRY))
            time.sleep(0.3)
            game.key("g")
            time.sleep(0.2)
            game.key("g")
            time.sleep(0.3)
            if shots:
                game.mouse_move(*screen_point(*COUNTRY))
                time.sleep(0.5)
                game.kept_screenshot("country-" + shots)
            click_at(game, NEXT)
        else:
            click_at(game, CANCEL)

    def enter_name(self, game):
        """The first start's name entry over the main menu, once the intro is skipped."""
        game.skip_intro(skip_logo=True)
        game.wait_for_screen("name-entry", shows_panel)
        for character in "Ann":
            game.key(character)
        game.key("Return")
        game.wait_for_screen("menu", lambda shot: shows_logo(shot) and not shows_panel(shot))

    # -- the crash report at start-up -------------------------------------------------------------

    def test_crash_files_of_an_earlier_run_are_offered_and_sent_after_the_network_wizard(self):
        for language, tag in ((0, "en"), (5, "ja")):
            with self.subTest(language=tag):
                self.crash_report_flow(language, tag)

    def crash_report_flow(self, language, tag):
        host = self.services()
        game = self.online_game(host, language)
        os.makedirs(game.user_folder, exist_ok=True)
        crash_log = ("Earlier run's log\nError: Crash requested.\n" * 40).encode()
        crash_shot = bytes(range(256)) * 9 + b"\xff\xd9"
        with open(game.user_file("crash.%s.log" % BUILD_ID), "wb") as fixture:
            fixture.write(crash_log)
        with open(game.user_file("crash.%s.jpg" % BUILD_ID), "wb") as fixture:
            fixture.write(crash_shot)

        game.start()
        game.wait_until_running(settle=1.5)
        self.look(game, "error-report-" + tag)
        click_at(game, NEXT)        # disabled: the network is not configured yet
        click_at(game, MIDDLE)      # the network wizard
        welcome = frame(b"masterServer=192.0.2.7:23005\nmessage=Welcome, pilot\n")
        self.run_network_wizard(game, host, b"HTTP/1.0 200 OK\r\n\r\n" + welcome, 1, True, shots=tag)
        self.assertEqual(len(host.requests), 1, "Next stayed disabled before the wizard")

        self.look(game, "error-report-ready-" + tag)
        host.replies.append(b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nReport received\nThank you")
        click_at(game, NEXT)
        host.wait_for_requests(2, game)
        time.sleep(0.8)
        self.look(game, "error-report-sent-" + tag)
        click_at(game, NEXT)        # Finish
        self.enter_name(game)

        # The score upload page, for its look.
        click_at(game, MENU_HALL_OF_FAME)
        click_at(game, HALL_OPTIONS)
        click_at(game, UPLOAD)
        self.look(game, "upload-scores-" + tag)
        click_at(game, CANCEL)
        game.key("alt+q")
        messages = self.assert_clean_exit(game)

        test, report = host.requests[0], host.requests[1]
        test_body = STANDARD_FIELDS + CLOSING
        self.assertEqual(test["head"] + test["body"],
                         expected_head("POST", "/vok/nettest.php", len(test_body)) + test_body)
        body = (STANDARD_FIELDS +
                part(b"crashLog", crash_log, ("crash.%s.log" % BUILD_ID).encode()) +
                part(b"crashScreenshot", crash_shot, ("crash.%s.jpg" % BUILD_ID).encode()) + CLOSING)
        self.assertEqual(report["head"], expected_head("POST", "/vok/crashreport.php", len(body)))
        self.assertEqual(report["body"], body, "the crash files, byte for byte, under their bare names")
        self.assertNotIn(game.home.encode(), report["body"])
        for extension in ("log", "jpg"):
            self.assertFalse(os.path.exists(game.user_file("crash.%s.%s" % (BUILD_ID, extension))),
                             "sent crash files are deleted")

        settings = read_settings(game)
        self.assertEqual(settings[84:88], b"GB\0\0", "the second country beginning with G")
        self.assertEqual(struct.unpack_from("<i", settings, 3132)[0], COUNTRY_ORDER.index("GB"),
                         "the country position is a position in the sorted list")
        self.assertEqual(settings[3100], 1, "the network is configured")
        self.assertEqual(settings[3104:3112], struct.pack("<H", 2) + struct.pack(">H", 23005) + bytes([192, 0, 2, 7]))
        globe = struct.unpack_from("<3f", settings, 3136)
        self.assertAlmostEqual(sum(c * c for c in globe), 1.0, places=4)
        self.assertLess(globe[2], 0.0)

        if tag == "en":
            shown = [m[len("addMessage(): > "):] for m in messages if m.startswith("addMessage(): > ")]
            for line in ("Welcome, pilot", "The network test was successful.", "Report received", "Thank you",
                         "Uploading error data (%s bytes)." % "{:,}".format(len(crash_log) + len(crash_shot))):
                self.assertIn(line, shown)
            self.assertLess(shown.index("The network test was successful."), shown.index("Welcome, pilot"))
            self.assertLess(shown.index("Welcome, pilot"), shown.index("Done."))

    def test_crash_files_go_after_a_failed_upload_once_the_network_is_configured(self):
        host = self.services()
        game = self.online_game(host)
        os.makedirs(game.user_folder, exist_ok=True)
        with open(game.user_file("crash.%s.log" % BUILD_ID), "wb") as fixture:
            fixture.write(b"log")
        game.start()
        game.wait_until_running(settle=1.5)
        click_at(game, MIDDLE)
        self.run_network_wizard(game, host, b"HTTP/1.0 200 OK\r\n\r\n", 1, True)
        host.replies.append(b"HTTP/1.0 500 Internal Server Error\r\n\r\n")
        click_at(game, NEXT)
        host.wait_for_requests(2, game)
        time.sleep(0.8)
        click_at(game, CANCEL)
        self.enter_name(game)
        game.key("alt+q")
        messages = self.assert_clean_exit(game)
        self.assertIn("addMessage(): > Failed with HTTP status code 500 (Internal Server Error)", messages)
        self.assertFalse(os.path.exists(game.user_file("crash.%s.log" % BUILD_ID)),
                         "a report that cannot be delivered does not come back at every start")

    # -- the network test's replies and the score upload -------------------------------------------

    def test_network_test_replies_then_score_upload_with_every_kind_of_reply(self):
        host = self.services()
        game = self.online_game(host)
        game.start()
        game.wait_until_running(settle=1.0)
        self.enter_name(game)
        click_at(game, MENU_HALL_OF_FAME)
        click_at(game, HALL_OPTIONS)

        ok = b"HTTP/1.0 200 OK\r\n\r\n"
        valid = frame(b"masterServer=192.0.2.9:23005\nmessage=Hello from the test\n")
        off_by_one = bytearray(valid)
        struct.pack_into("<I", off_by_one, 4, len(valid) - 24 - 1)
        bad_digest = bytearray(valid)
        bad_digest[8] ^= 0xFF
        cases = [
            ("length off by one", ok + bytes(off_by_one)),
            ("bad digest", ok + bytes(bad_digest)),
            ("host name", ok + frame(b"masterServer=master.tessaly.example:23005\nmessage=Named host\n")),
            ("plain text", ok + b"First plain line\nSecond plain line\n"),
            ("unprintable", ok + b"\x01\x02binary"),
        ]
        # Upload without a configured network opens the wizard; Cancel on the configuration
        # page leaves it unconfigured, so the next Upload opens the wizard again.
        for count, (_, answer) in enumerate(cases, start=1):
            click_at(game, UPLOAD)
            self.run_network_wizard(game, host, answer, count, False)
        click_at(game, UPLOAD)
        self.run_network_wizard(game, host, ok + valid, len(cases) + 1, True)

        uploads = [
            check_score_record,
            b"HTTP/1.0 200 OK\r\n\r\n",
            b"HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<html>missing</html>",
            None,
            "silent",
        ]
        first_upload = len(host.requests)
        for number, answer in enumerate(uploads, start=1):
            click_at(game, UPLOAD)
            host.replies.append(answer)
            click_at(game, NEXT)
            host.wait_for_requests(first_upload + number, game, timeout=60)
            time.sleep(0.8)
            click_at(game, CANCEL)
        game.key("alt+q")
        messages = self.assert_clean_exit(game)

        shown = [m[len("addMessage(): > "):] for m in messages if m.startswith("addMessage(): > ")]
        decode_failures = [m for m in messages if m == "tickContents(): Could not decode reply!"]
        self.assertEqual(len(decode_failures), 2, "length off by one and bad digest")
        self.assertEqual(messages.count("tickContents(): Received unprintable reply!"), 1)
        self.assertIn("Named host", shown, "a host name is ignored, the message is shown")
        self.assertIn("First plain line", shown)
        self.assertIn("Second plain line", shown)
        self.assertNotIn("binary", " ".join(shown))
        self.assertEqual(shown.count("The network test was successful."), 6)

        settings = read_settings(game)
        self.assertEqual(settings[3104:3112], struct.pack("<H", 2) + struct.pack(">H", 23005) + bytes([192, 0, 2, 9]))

        upload = host.requests[first_upload]
        self.assertTrue(upload["body"].startswith(STANDARD_FIELDS))
        self.assertEqual(check_score_record(upload)[:15], b"HTTP/1.0 200 OK", "the server verified the digest")
        record = upload["body"][-len(CLOSING) - 3072:-len(CLOSING)]
        self.assertEqual(record[16:104], settings[0:88], "the settings' head")
        self.assertEqual(record[104:3064], settings[88:3048], "the ten entries as held")
        self.assertEqual(record[3064:], bytes(8))
        for line in ("Scores received: 10", "Thank you, pilot",
                     "Failed with HTTP status code 404 (Not Found)",
                     "Failed with HTTP status code  ()",
                     "Request failed (error 110:Connection timed out)"):
            self.assertIn(line, shown)
        self.assertEqual(shown.count("Connected."), 2, "the two successes")
        self.assertEqual(shown.count("Failed."), 3)


if __name__ == "__main__":
    unittest.main()

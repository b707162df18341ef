"""The desk's console as the shipped Apache blocks deploy it, seen over
plain HTTP (console_server.py): who gets in (401 without or with wrong
credentials, 403 from the console itself when the web server hands it no
authenticated user), the headers of every answer, the download, what the
console takes (GET and HEAD only), and that the console's and the upload's
paths reach nothing of each other: the upload stays anonymous.

Run: /usr/bin/python3 tests/server/console/console_http_test.py"""

import gzip
import html.parser
import pathlib
import re
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from console_server import ConsoleServer  # noqa: E402

CONTENT_SECURITY_POLICY = ("default-src 'none'; style-src 'self'; img-src 'self'; form-action 'self'; "
                           "frame-ancestors 'none'; base-uri 'none'")
PAGES = ["/orvex-desk/", "/orvex-desk/?q=zebracrossing&page=2", "/orvex-desk/log?id=1", "/orvex-desk/summary",
         "/orvex-desk/download?id=1", "/orvex-desk/console.css"]
BOUNDARY = "-------------------ba323bdb35f09a8c8b03ab727ad6f4be"


def upload_form(log_text):
    member = gzip.compress(log_text.encode("cp1252"))
    body = (f"--{BOUNDARY}\r\ncontent-disposition: form-data; name=\"log\"; filename=\"log.gz\"\r\n"
            "content-type: application/octet-stream\r\ncontent-transfer-encoding: binary\r\n\r\n").encode()
    return body + member + f"\r\n--{BOUNDARY}--\r\n".encode(), {
        "Content-Type": f"multipart/form-data, boundary={BOUNDARY}"}


class ScriptAndStyleFinder(html.parser.HTMLParser):
    """What in a page the Content-Security-Policy would have to block: script
    and style elements, style attributes and event handlers."""

    def __init__(self):
        super().__init__()
        self.found = []

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self.found.append(tag)
        self.found += [f"{tag} {name}" for name, _ in attrs if name == "style" or name.startswith("on")]


class ConsoleOverHttp(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = ConsoleServer()
        cls.addClassCleanup(cls.server.stop)
        cls.desk = cls.server.authorization()

    def stored(self):
        return sorted(path.name for path in self.server.storage.glob("*.log.gz"))

    def test_who_gets_in(self):
        wrong = self.server.authorization(password="not-the-password")
        stranger = self.server.authorization(user="nobody")
        for page in PAGES:
            for name, authorization, status in [("no credentials", None, 401), ("wrong password", wrong, 401),
                                                ("unknown user", stranger, 401), ("the desk", self.desk, 200)]:
                with self.subTest(page=page, who=name):
                    got, headers, _ = self.server.get(page, authorization)
                    self.assertEqual(got, status)
                    if status == 401:
                        self.assertRegex(headers["WWW-Authenticate"], r'^Basic realm="Orvex support desk"')

    def test_without_the_auth_block_the_console_refuses(self):
        # /open-desk: the shipped block with its Auth lines taken out and
        # "Require all granted". A browser's Authorization header, never
        # checked there, does not count as a login either.
        for page in PAGES:
            for name, authorization in [("no credentials", None), ("unchecked credentials", self.desk)]:
                with self.subTest(page=page, who=name):
                    status, headers, body = self.server.get(page.replace("/orvex-desk/", "/open-desk/"), authorization)
                    self.assertEqual(status, 403)
                    self.assertEqual(headers["Content-Security-Policy"], CONTENT_SECURITY_POLICY)
                    self.assertNotIn(b"alice", body)
        self.assertIn("refused a request without an authenticated user", self.server.error_log())

    def test_every_answer_has_the_security_headers(self):
        for page in PAGES + ["/orvex-desk/log?id=999999", "/orvex-desk/log?id=x"]:
            with self.subTest(page=page):
                _, headers, _ = self.server.get(page, self.desk)
                self.assertEqual(headers["Content-Security-Policy"], CONTENT_SECURITY_POLICY)
                self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
                if not page.endswith(".css"):
                    self.assertEqual(headers["Cache-Control"], "no-store")

    def test_pages_carry_no_inline_script_or_style(self):
        for page in PAGES[:4]:
            with self.subTest(page=page):
                _, headers, body = self.server.get(page, self.desk)
                self.assertEqual(headers["Content-Type"], "text/html; charset=utf-8")
                finder = ScriptAndStyleFinder()
                finder.feed(body.decode())
                self.assertEqual(finder.found, [])

    def test_download_is_the_stored_file(self):
        status, headers, body = self.server.get("/orvex-desk/log?id=1", self.desk)
        name = re.search(r"Download the original \(([^)]+)\)", body.decode()).group(1)
        status, headers, body = self.server.get("/orvex-desk/download?id=1", self.desk)
        self.assertEqual(status, 200)
        self.assertEqual(headers["Content-Disposition"], f'attachment; filename="{name}"')
        self.assertEqual(headers["Content-Type"], "application/gzip")
        self.assertEqual(body, (self.server.storage / name).read_bytes())
        status, headers, body = self.server.get("/orvex-desk/download?id=1", self.desk, method="HEAD")
        self.assertEqual((status, body, headers["Content-Length"]), (200, b"", str((self.server.storage / name).stat().st_size)))
        # Only an index row's own file: names and paths in the request
        # count for nothing.
        for query in ["id=999999", "id=../../etc/passwd", "id=1/../2", "file=" + name, "id=-1", "id=1e3", ""]:
            with self.subTest(query=query):
                status, _, body = self.server.get("/orvex-desk/download?" + query, self.desk)
                self.assertEqual(status, 404)
                self.assertFalse(body.startswith(b"\x1f\x8b"))

    def test_a_long_log_is_shown_in_part(self):
        _, _, listed = self.server.get("/orvex-desk/?user=dora", self.desk)
        page = re.search(rb'href="(log\?id=\d+)"', listed).group(1).decode()
        status, _, body = self.server.get("/orvex-desk/" + page, self.desk)
        self.assertEqual(status, 200)
        self.assertEqual(body.count(b"<li id=\"L"), 20000)
        self.assertIn(b'id="L20000"', body)
        self.assertIn(b'<p class="problem" id="cut">The first 20,000 lines', body)

    def test_nothing_but_get_and_head(self):
        before = self.stored()
        for page in PAGES:
            for method in ["POST", "PUT", "DELETE"]:
                with self.subTest(page=page, method=method):
                    status, headers, _ = self.server.get(page, self.desk, method=method, body=b"id=1")
                    self.assertEqual(status, 405)
                    self.assertEqual(headers["Allow"], "GET, HEAD")
        self.assertEqual(self.stored(), before)

    def test_the_console_is_not_reachable_through_the_uploads_path(self):
        for path in ["/submitlog.php/log?id=1", "/submitlog.php/orvex-desk/", "/submitlog.php?page=list",
                     "/console/index.php", "/receiver/console/index.php", "/desk/LogIndex.php",
                     "/submitlog.php/../console/index.php"]:
            for authorization in [None, self.desk]:
                with self.subTest(path=path, credentials=authorization is not None):
                    status, _, body = self.server.get(path, authorization)
                    self.assertIn(status, (403, 404, 405))
                    self.assertNotIn(b"Orvex support desk", body)
                    self.assertNotIn(b"alice", body)

    def test_nothing_else_is_reachable_below_the_consoles_path(self):
        for path in ["/orvex-desk/index.php", "/orvex-desk/ListPage.php", "/orvex-desk/templates/list.php",
                     "/orvex-desk/console/index.php", "/orvex-desk/log/1", "/orvex-desk/../desk/LogIndex.php",
                     "/orvex-desk/.index.sqlite", "/orvex-desk/summary/x"]:
            with self.subTest(path=path):
                status, _, body = self.server.get(path, self.desk)
                self.assertIn(status, (403, 404))
                self.assertNotIn(b"<?php", body)
                self.assertNotIn(b"SQLite format", body)

    def test_the_upload_is_not_reachable_through_the_consoles_path(self):
        body, headers = upload_form("Options error: through the console\r\n")
        before = self.stored()
        for path in ["/orvex-desk/submitlog.php?name=eve&ip=10.0.0.9", "/orvex-desk/?name=eve&ip=10.0.0.9",
                     "/orvex-desk/log?name=eve&ip=10.0.0.9", "/open-desk/submitlog.php?name=eve&ip=10.0.0.9"]:
            for authorization in [None, self.desk]:
                with self.subTest(path=path, credentials=authorization is not None):
                    status, _, _ = self.server.get(path, authorization, method="POST", body=body, headers=headers)
                    self.assertNotEqual(status, 200)
        self.assertEqual(self.stored(), before)

    def test_the_upload_stays_anonymous_and_reaches_the_console(self):
        body, headers = upload_form("Sun Jan 03 09:00:00 2027 RESOLVE: Cannot resolve host address: nowhere.invalid\r\n")
        status, _, answer = self.server.get("/submitlog.php?name=dana&ip=10.0.0.7", None, "POST", body, headers)
        self.assertEqual((status, answer), (200, b"Stored.\n"))
        # The receiver indexes a log after it has answered.
        listed = self.server.wait_for(lambda: b">Name not resolved</a>" in self.server.get("/orvex-desk/?user=dana", self.desk)[2])
        self.assertTrue(listed, "the uploaded log did not reach the console")
        # The console's credentials give the upload nothing more.
        status, _, _ = self.server.get("/submitlog.php?name=dana&ip=10.0.0.7", self.desk)
        self.assertEqual(status, 405)


if __name__ == "__main__":
    unittest.main(verbosity=2)

"""The desk's console in a real browser: headless Chromium driven by
Selenium, against the receiver and the console deployed by the shipped
Apache blocks (console_server.py), with the logs of fixture-logs.json
indexed. The desk logs in with Basic authentication (the credentials in the
first address, which Chromium then keeps for the site, as after its
password prompt), lists, pages, filters, searches, opens a log and reads
the summary's chart; the hostile log's markup and script show as text and
run nothing.

Run: /usr/bin/python3 tests/server/console/console_browser_test.py
(Debian's python3-selenium, chromium and chromium-driver; tools/setup.sh)."""

import pathlib
import sys
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.common.exceptions import StaleElementReferenceException, WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from console_server import DESK_USER, PATIENCE_SECONDS, ConsoleServer, fixture_logs  # noqa: E402

LOGS = fixture_logs()
HOSTILE = next(log for log in LOGS if "mallory" in log["user"])
TOTAL = sum(log.get("copies", 1) for log in LOGS)
PAGE_SIZE = 50


def start_browser():
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                     "--window-size=1280,1000"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def left_the_document(element):
    """Whether the page that held the element has gone. While the next page
    replaces it, Chromium may answer for the old node with "Node with given
    id does not belong to the document" rather than as a stale element
    (which is all Selenium's staleness_of knows); both say it has left."""
    try:
        element.is_enabled()
        return False
    except StaleElementReferenceException:
        return True
    except WebDriverException as fault:
        if "does not belong to the document" in (fault.msg or ""):
            return True
        raise


class ConsoleInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = ConsoleServer()
        cls.addClassCleanup(cls.server.stop)
        cls.browser = start_browser()
        cls.addClassCleanup(cls.browser.quit)
        cls.wait = WebDriverWait(cls.browser, PATIENCE_SECONDS)
        cls.console = cls.server.origin + "/orvex-desk/"
        # The login: Chromium answers the console's 401 with these and
        # keeps them for every later page of the site.
        cls.browser.get(cls.console.replace("http://", f"http://{DESK_USER}:{cls.server.password}@"))
        cls.wait.until(ready.presence_of_element_located((By.ID, "count")))

    def open(self, page, wait_for):
        self.browser.get(self.console + page)
        return self.wait.until(ready.presence_of_element_located(wait_for))

    def follow(self, element):
        """Clicks a link or button and waits until the page it leads to has
        loaded whole."""
        page = self.browser.find_element(By.TAG_NAME, "html")
        element.click()
        self.wait.until(lambda browser: left_the_document(page))
        self.wait.until(lambda browser: browser.execute_script("return document.readyState") == "complete")

    def listed(self):
        """The rows of the list as shown: received, user, server, verdict."""
        cells = [[cell.text for cell in row.find_elements(By.TAG_NAME, "td")]
                 for row in self.browser.find_elements(By.CSS_SELECTOR, "table.logs tbody tr")]
        return [(cell[0], cell[1], cell[2], cell[3]) for cell in cells]

    def count_text(self):
        return self.browser.find_element(By.ID, "count").text

    def filter_with(self, **fields):
        """Fills the filter form as a desk would, from a cleared form, and
        sends it; waits for the new list."""
        self.open("", (By.ID, "count"))
        form = self.browser.find_element(By.CSS_SELECTOR, "form.filters")
        for name, value in fields.items():
            field = form.find_element(By.NAME, name)
            if field.tag_name == "select":
                Select(field).select_by_value(value)
            elif field.get_attribute("type") == "date":
                # Chromium's date field takes what its locale types.
                self.browser.execute_script("arguments[0].value = arguments[1]", field, value)
            else:
                field.send_keys(value)
        self.follow(form.find_element(By.CSS_SELECTOR, "button[type=submit]"))
        return self.listed()

    def all_rows(self):
        """Every row of the unfiltered list, page after page through the
        "Older" links."""
        self.open("", (By.ID, "count"))
        rows = self.listed()
        while older := self.browser.find_elements(By.CSS_SELECTOR, "a[rel=next]"):
            self.follow(older[0])
            rows += self.listed()
        return rows

    def assert_nothing_ran(self):
        self.assertIsNone(self.browser.execute_script("return window.pwned === undefined ? null : window.pwned"))

    def test_login_names_the_desk_user(self):
        self.open("", (By.ID, "desk-user"))
        self.assertEqual(self.browser.find_element(By.ID, "desk-user").text, f"Signed in as {DESK_USER}")

    def test_list_is_newest_first_and_paged(self):
        self.open("", (By.ID, "count"))
        self.assertEqual(len(self.listed()), PAGE_SIZE)
        self.assertIn(f"{TOTAL} logs, page 1 of {-(-TOTAL // PAGE_SIZE)}", self.count_text())
        rows = self.all_rows()
        self.assertEqual(len(rows), TOTAL)
        times = [row[0] for row in rows]
        self.assertEqual(times, sorted(times, reverse=True))
        self.assertEqual(rows[0][1], HOSTILE["user"])

    def test_filters(self):
        everything = self.all_rows()
        cases = [
            ({"user": "carol"}, lambda row: row[1] == "carol"),
            ({"server": "vpn2.example.org"}, lambda row: row[2] == "vpn2.example.org"),
            ({"verdict": "wrong-credentials"}, lambda row: row[3] == "Wrong credentials"),
            ({"user": "pager", "verdict": "keepalive-lost"}, lambda row: row[1] == "pager" and row[3] == "Keepalive lost"),
        ]
        for fields, keeps in cases:
            with self.subTest(fields=fields):
                wanted = [row for row in everything if keeps(row)]
                self.assertTrue(wanted)
                shown = self.filter_with(**fields)
                self.assertEqual(shown, wanted[:PAGE_SIZE])
                self.assertIn(f"{len(wanted)} log", self.count_text())

    def test_time_range_takes_whole_utc_days(self):
        everything = self.all_rows()
        days = sorted({row[0][:10] for row in everything})
        first, last = days[1], days[-2]
        wanted = [row for row in everything if first <= row[0][:10] <= last]
        self.assertTrue(0 < len(wanted) < len(everything))
        shown = self.filter_with(**{"from": first, "to": last})
        self.assertIn(f"{len(wanted)} logs", self.count_text())
        self.assertEqual(shown, wanted[:PAGE_SIZE])
        # A day the date field would not let through, typed into the
        # address: left out, and said so.
        self.open("?from=2001-02-30", (By.ID, "count"))
        self.assertEqual(self.listed(), everything[:PAGE_SIZE])
        self.assertIn('"2001-02-30" is not a day', self.browser.find_element(By.CSS_SELECTOR, "p.problem").text)

    def test_a_name_in_the_list_filters_by_it(self):
        self.open("", (By.ID, "count"))
        self.follow(self.browser.find_element(By.LINK_TEXT, "carol"))
        self.assertEqual([row[1] for row in self.listed()], ["carol"])
        self.assertEqual(self.browser.find_element(By.NAME, "user").get_attribute("value"), "carol")

    def test_full_text_search(self):
        cases = [
            ("zebracrossing", [HOSTILE["user"]]),
            ("AUTH_FAILED", ["alice"]),
            # Windows-1252 in the file, searched as the desk types it.
            ("Müller", ["alice"]),
            ("TLS handshake failed", ["carol"]),
            # Search syntax is searched as text: no error, no match.
            ('"NEAR( zebra* OR', []),
        ]
        for words, users in cases:
            with self.subTest(words=words):
                shown = self.filter_with(q=words)
                self.assertEqual([row[1] for row in shown], users)
                self.assertEqual(self.browser.find_element(By.NAME, "q").get_attribute("value"), words)

    def test_one_log_shows_verdict_advice_and_marked_lines(self):
        self.filter_with(user="alice")
        self.follow(self.browser.find_element(By.CSS_SELECTOR, "table.logs tbody td a"))
        box = self.browser.find_element(By.ID, "verdict")
        self.assertEqual(box.get_attribute("data-verdict"), "wrong-credentials")
        self.assertTrue(box.find_element(By.CLASS_NAME, "meaning").text.startswith("What it means: "))
        self.assertTrue(box.find_element(By.CLASS_NAME, "advice").text.startswith("Advice: "))
        lines = self.browser.find_elements(By.CSS_SELECTOR, "ol.log > li")
        alice = next(log for log in LOGS if log["user"] == "alice")
        self.assertEqual(len(lines), len(alice["lines"]))
        deciding = next(i for i, line in enumerate(alice["lines"]) if "AUTH_FAILED" in line)
        for i, line in enumerate(lines):
            with self.subTest(line=i + 1):
                self.assertTrue(line.text.endswith(alice["lines"][i]))
                classes = set(line.get_attribute("class").split())
                self.assertEqual("deciding" in classes, i == deciding)
        self.assertIn("error", lines[deciding].get_attribute("class").split())
        # The cache warning is harmless: the rules mark it as nothing.
        self.assertEqual(lines[1].get_attribute("class"), "")
        link = box.find_element(By.CSS_SELECTOR, ".deciding a")
        self.assertEqual(link.get_attribute("hash"), f"#L{deciding + 1}")
        self.assertEqual(lines[-1].text, "Benutzer: José Müller, Café €")
        # The stylesheet reached the page under its Content-Security-Policy.
        self.assertNotEqual(lines[deciding].value_of_css_property("background-color"), "rgba(0, 0, 0, 0)")
        download = self.browser.find_element(By.ID, "download")
        self.assertRegex(download.get_attribute("href"), r"/orvex-desk/download\?id=\d+$")

    def test_warnings_and_errors_are_marked(self):
        self.filter_with(user="carol")
        self.follow(self.browser.find_element(By.CSS_SELECTOR, "table.logs tbody td a"))
        marks = [line.get_attribute("class") for line in self.browser.find_elements(By.CSS_SELECTOR, "ol.log > li")]
        # The time-out decides; the handshake line and the restart after
        # it are its consequences, marked as errors without deciding.
        self.assertEqual(marks, ["", "", "error deciding", "error", "error"])

    def test_summary_chart(self):
        # The day alice's log came in, as the list shows it.
        alice_day = next(row[0][:10] for row in self.all_rows() if row[1] == "alice")
        chart = self.open("summary", (By.ID, "chart"))
        self.assertEqual(chart.tag_name, "svg")
        bands = chart.find_elements(By.CSS_SELECTOR, "rect.band")
        titles = [band.find_element(By.TAG_NAME, "title").get_attribute("textContent") for band in bands]
        self.assertIn(f"{alice_day}: Wrong credentials 1", titles)
        counted = sum(int(title.rsplit(" ", 1)[1]) for title in titles)
        self.assertEqual(counted, TOTAL)
        table = sum(int(cell.text) for cell in self.browser.find_elements(By.CSS_SELECTOR, "#per-day td"))
        self.assertEqual(table, TOTAL)
        # One scale for every band, the bands of a day stacked without gap
        # or overlap on one baseline.
        geometry = [{name: float(band.get_attribute(name)) for name in ("x", "y", "height")} for band in bands]
        counts = [int(title.rsplit(" ", 1)[1]) for title in titles]
        scales = {round(g["height"] / n, 1) for g, n in zip(geometry, counts)}
        self.assertEqual(len(scales), 1, scales)
        bottoms = set()
        for x in {g["x"] for g in geometry}:
            stack = sorted((g for g in geometry if g["x"] == x), key=lambda g: -g["y"])
            bottoms.add(round(stack[0]["y"] + stack[0]["height"], 1))
            for lower, upper in zip(stack, stack[1:]):
                self.assertAlmostEqual(upper["y"] + upper["height"], lower["y"], places=1)
        self.assertEqual(len(bottoms), 1, bottoms)
        # Coloured by the stylesheet's verdict classes.
        fills = {band.get_attribute("class"): band.value_of_css_property("fill") for band in bands}
        self.assertEqual(len(set(fills.values())), len(fills))
        band = next(b for b, t in zip(bands, titles) if t == f"{alice_day}: Wrong credentials 1")
        self.follow(band)
        self.assertIn("verdict=wrong-credentials", self.browser.current_url)
        self.assertEqual([row[1] for row in self.listed()], ["alice"])

    def test_hostile_names_and_lines_show_as_text_and_run_nothing(self):
        self.open("", (By.ID, "count"))
        first = self.browser.find_element(By.CSS_SELECTOR, "table.logs tbody tr")
        self.assertEqual(first.find_element(By.CLASS_NAME, "user").text, HOSTILE["user"])
        self.assertEqual(first.find_element(By.CLASS_NAME, "server").text, HOSTILE["server"])
        self.assertEqual(first.find_elements(By.CSS_SELECTOR, "b, img, script"), [])
        self.assert_nothing_ran()
        self.follow(first.find_element(By.CSS_SELECTOR, "td a"))
        log = self.browser.find_element(By.ID, "log")
        lines = log.find_elements(By.CSS_SELECTOR, ":scope > li")
        self.assertEqual(len(lines), len(HOSTILE["lines"]))
        for shown, written in zip(lines, HOSTILE["lines"]):
            self.assertTrue(shown.text.endswith(written), shown.text)
        self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "main img, main script, main b"), [])
        self.assertIn(HOSTILE["user"], self.browser.find_element(By.CLASS_NAME, "facts").text)
        self.assert_nothing_ran()
        for page in ("summary", "?q=zebracrossing", "?user=" + "%3Cscript%3Ewindow.pwned%3D1%3C%2Fscript%3E"):
            with self.subTest(page=page):
                self.open(page, (By.TAG_NAME, "main"))
                self.assert_nothing_ran()
                self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "main script, main img"), [])

    def test_works_without_javascript(self):
        browser = start_browser()
        self.addCleanup(browser.quit)
        browser.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        browser.get(self.console.replace("http://", f"http://{DESK_USER}:{self.server.password}@") + "?user=bob")
        rows = WebDriverWait(browser, PATIENCE_SECONDS).until(
            ready.presence_of_all_elements_located((By.CSS_SELECTOR, "table.logs tbody tr")))
        self.assertEqual(len(rows), 1)
        rows[0].find_element(By.CSS_SELECTOR, "td a").click()
        box = WebDriverWait(browser, PATIENCE_SECONDS).until(ready.presence_of_element_located((By.ID, "verdict")))
        self.assertEqual(box.get_attribute("data-verdict"), "connected")


if __name__ == "__main__":
    unittest.main(verbosity=2)

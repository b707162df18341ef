"""Makes the README's pictures of the support desk's console: the list, one
log and the summary, from the console as the shipped Apache blocks deploy
it with the logs of the console's tests indexed, in headless Chromium.
  /usr/bin/python3 tools/console-screenshots.py [OUTDIR]   (default docs)
Run it again when a page changes and commit the pictures it changed."""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "server" / "console"))
from console_browser_test import start_browser  # noqa: E402
from console_server import DESK_USER, PATIENCE_SECONDS, ConsoleServer  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support import expected_conditions as ready  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

# Page, what shows that it is drawn, picture, window height.
SHOTS = [
    ("", "count", "console-list.png", 1000),
    ("log?id=1", "log", "console-log.png", 820),
    ("summary", "chart", "console-summary.png", 900),
]


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "docs")
    out.mkdir(parents=True, exist_ok=True)
    server = ConsoleServer()
    try:
        browser = start_browser()
        try:
            console = f"http://{DESK_USER}:{server.password}@127.0.0.1:{server.port}/orvex-desk/"
            for page, element, picture, height in SHOTS:
                browser.set_window_size(1280, height)
                browser.get(console + page)
                WebDriverWait(browser, PATIENCE_SECONDS).until(ready.presence_of_element_located((By.ID, element)))
                browser.save_screenshot(str(out / picture))
                print(f"console-screenshots: {out / picture}")
        finally:
            browser.quit()
    finally:
        server.stop()


if __name__ == "__main__":
    main()

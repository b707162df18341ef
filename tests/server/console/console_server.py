"""The receiver and the desk's console under Apache as a site deploys them
(serve-console.php), for the console's tests: started in a scratch folder
with the logs of fixture-logs.json indexed, a desk user made for the run,
and stopped again."""

import base64
import ctypes
import json
import os
import pathlib
import secrets
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

HERE = pathlib.Path(__file__).resolve().parent
# How long Apache may take to start and seed on a busy machine.
PATIENCE_SECONDS = 120
DESK_USER = "desk"


def fixture_logs():
    with open(HERE / "fixture-logs.json", encoding="utf-8") as f:
        return json.load(f)["logs"]


class ConsoleServer:
    def __init__(self):
        self.password = "pw-" + secrets.token_hex(8)
        self.root = tempfile.mkdtemp(prefix="orvex-console-test-")
        # Apache's worker (www-data when root) walks into the root.
        os.chmod(self.root, 0o755)
        self.process = subprocess.Popen(
            ["php", str(HERE / "serve-console.php"), self.root + "/site", "0", DESK_USER, self.password, "--seed",
             "--open-copy"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, start_new_session=True,
            preexec_fn=stop_with_parent)
        said = []
        for line in self.process.stdout:
            said.append(line)
            if line.startswith("listening on 127.0.0.1:"):
                self.port = int(line.rsplit(":", 1)[1])
                break
        else:
            self.process.wait(PATIENCE_SECONDS)
            self.remove()
            raise RuntimeError("the console did not start:\n" + "".join(said))
        self.origin = f"http://127.0.0.1:{self.port}"
        self.storage = pathlib.Path(self.root, "site", "logs")

    def error_log(self):
        return pathlib.Path(self.root, "site", "error.log").read_text(errors="replace")

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(PATIENCE_SECONDS)
        self.remove()

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def wait_for(self, condition):
        """Whether condition() came true within PATIENCE_SECONDS, asked
        again every tenth of a second as Selenium's waits do."""
        deadline = time.monotonic() + PATIENCE_SECONDS
        while not condition():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.1)
        return True

    def authorization(self, user=DESK_USER, password=None):
        token = f"{user}:{self.password if password is None else password}".encode()
        return "Basic " + base64.b64encode(token).decode()

    def get(self, path, authorization=None, method="GET", body=None, headers=None):
        """The answer to one request as (status, headers, body); redirects
        are not followed."""
        request = urllib.request.Request(self.origin + path, method=method, data=body, headers=headers or {})
        if authorization is not None:
            request.add_header("Authorization", authorization)
        opener = urllib.request.build_opener(NoRedirect)
        try:
            with opener.open(request, timeout=PATIENCE_SECONDS) as answer:
                return answer.status, answer.headers, answer.read()
        except urllib.error.HTTPError as answer:
            return answer.code, answer.headers, answer.read()


def stop_with_parent():
    """In the server's process before it runs: SIGTERM, which stops Apache
    too, when the test that started it ends however it ends (a time-out
    kills it), so that no Apache outlives a test."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None

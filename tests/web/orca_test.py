# SPDX-License-Identifier: MIT
# The page played by ear through a real screen reader: Orca with speech-dispatcher, in a D-Bus
# session of its own (orca.sh starts it) under Xvfb and openbox, opens the page in screen reader
# mode in a browser and plays a short game by keys alone, sent as real X input. The moves are
# chosen from what Orca says the player could play; what Orca said is read from its debug output:
# the squares by their names, the game's words in order, none missing (each count it says agrees
# with the moves it said before it), the closing screen in order. Prints the figures at the end.
#
#   orca_test.py PAGE_DIR chromium|firefox
import functools
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# The player's moves before the game is left; VELT_ORCA_MOVES=64 plays a whole game.
MOVES = int(os.environ.get("VELT_ORCA_MOVES", "3"))
WAIT_S = 60  # the longest any one line may take to be said

SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{")
LIVE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - EVENT MANAGER: object:text-changed:insert"
                  r"(?::system)? for \[section \| \] in \[application \| \w+\] \(0, \d+, (.*)\)$")
CELL = re.compile(r"^[a-h][1-8], (empty|yours|computer's)\.?$")
COUNTS = re.compile(r"^You (\d+), computer (\d+)(?:, move (\d+))?\.$")
MOVE = re.compile(r"^(You|The computer) played ([a-h][1-8]): (\d+) discs? turned\.$")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Session:
    """The desktop the screen reader runs on, and what it said."""

    def __init__(self, work, browser):
        self.work, self.browser, self.processes = work, browser, []
        self.debug = os.path.join(work, "orca-debug.txt")
        self.seen = 0  # how many spoken lines a wait has looked past

    def start(self, *command, **options):
        log = open(os.path.join(self.work, os.path.basename(command[0]) + ".log"), "ab")
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, **options)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def spoken(self):
        """Every sentence Orca said so far, as (seconds of the day, text)."""
        lines = []
        if os.path.exists(self.debug):
            with open(self.debug, encoding="utf-8", errors="replace") as debug:
                for line in debug:
                    m = SPEECH.match(line)
                    if m:
                        # The page says lines that come together as one announcement.
                        for sentence in re.split(r"(?<=\.) (?=[A-Z])", m.group(4)):
                            lines.append((Seconds(m), sentence))
        return lines

    def debug_size(self):
        return os.path.getsize(self.debug) if os.path.exists(self.debug) else 0

    def debug_since(self, offset, text):
        """Whether Orca's debug output has TEXT past OFFSET."""
        with open(self.debug, "rb") as debug:
            debug.seek(offset)
            return text.encode() in debug.read()

    def wait_for(self, pattern, timeout=WAIT_S):
        """The first line said after the last one waited for that matches, or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            lines = self.spoken()
            for i in range(self.seen, len(lines)):
                m = re.search(pattern, lines[i][1])
                if m:
                    self.seen = i + 1
                    return m
            time.sleep(0.05)
        return None

    def need(self, pattern, why):
        m = self.wait_for(pattern)
        if m is None:
            said = [text for _, text in self.spoken()[self.seen:]]
            fail(f"{self.browser}: never said {why} ({pattern}); said since: {said}")
        return m

    def keys(self, *names):
        """Presses the keys; a wait after it looks only at what is said from then on."""
        self.seen = len(self.spoken())
        subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)


def Seconds(m):
    return int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3))


def open_display(session):
    read, write = os.pipe()
    session.start("Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp", pass_fds=(write,))
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            fail("Xvfb gave no display")
        number += chunk
    os.close(read)
    os.environ["DISPLAY"] = ":" + number.decode().strip()


def start_desktop(session, work):
    for name in ("home", "run", "config/speech-dispatcher", "data", "cache", "speechd"):
        os.makedirs(os.path.join(work, name), mode=0o700, exist_ok=True)
    os.environ.update(HOME=os.path.join(work, "home"), XDG_RUNTIME_DIR=os.path.join(work, "run"),
                      XDG_CONFIG_HOME=os.path.join(work, "config"),
                      XDG_DATA_HOME=os.path.join(work, "data"),
                      XDG_CACHE_HOME=os.path.join(work, "cache"), GNOME_ACCESSIBILITY="1")
    speechd = os.path.join(work, "config", "speech-dispatcher")
    with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
        # The dummy voice: what matters is what Orca hands on, which its debug output shows.
        conf.write(f'LogLevel 3\nLogDir "{work}/speechd"\nAudioOutputMethod "libao"\n'
                   'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nTimeout 0\n')
    open_display(session)
    session.start("openbox")
    session.start("/usr/libexec/at-spi-bus-launcher", "--launch-immediately")
    for schema, key in (("org.gnome.desktop.a11y.applications", "screen-reader-enabled"),
                        ("org.gnome.desktop.interface", "toolkit-accessibility")):
        subprocess.run(["gsettings", "set", schema, key, "true"], check=True)
    session.start("speech-dispatcher", "-s", "-t", "0", "-C", speechd)
    # Orca writes its debug output through a buffer; line by line, it can be read as it comes.
    hooks = os.path.join(work, "orca-hooks")
    os.makedirs(hooks)
    with open(os.path.join(hooks, "sitecustomize.py"), "w") as hook:
        hook.write("import builtins\n_open = builtins.open\n"
                   "def _lines(file, mode='r', buffering=-1, *rest, **named):\n"
                   f"    if file == {session.debug!r}:\n"
                   "        buffering = 1\n"
                   "    return _open(file, mode, buffering, *rest, **named)\n"
                   "builtins.open = _lines\n")
    # Started through its interpreter, it is not "orca" to pgrep: Orca refuses to start beside
    # another of the same user's, and other checkouts on this machine may be running theirs.
    orca = shutil.which("orca")
    with open(orca) as script:
        interpreter = script.readline()[2:].split()
    session.start(*interpreter, orca, "--debug-file=" + session.debug,
                  env=dict(os.environ, PYTHONPATH=hooks))
    session.need(r"^Screen reader on\.$", "that it is on")


def open_page(session, work, url):
    if session.browser == "chromium":
        session.start("chromium", "--no-sandbox", "--force-renderer-accessibility",
                      "--user-data-dir=" + os.path.join(work, "chromium"), "--no-first-run",
                      "--window-size=1200,800", url)
    else:
        profile = os.path.join(work, "firefox")
        os.makedirs(profile)
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for name, value in (("browser.shell.checkDefaultBrowser", "false"),
                                ("browser.aboutwelcome.enabled", "false"),
                                ("browser.startup.homepage_override.mstone", '"ignore"'),
                                ("datareporting.policy.dataSubmissionEnabled", "false"),
                                ("toolkit.telemetry.reportingpolicy.firstRun", "false")):
                prefs.write(f"user_pref(\"{name}\", {value});\n")
        session.start("firefox-esr", "--profile", profile, "--no-remote", "--new-instance", url)
    session.need(r"^click or press a key to start$", "the page's first words")


def play(session):
    """Plays MOVES moves from the grid, then leaves; returns the rounds as they were said."""
    # Tab goes to the switch, then into the grid; the browser may still be putting its focus
    # on the page when the first Tab comes, so Tab is pressed until a square is said. Orca
    # reads a page through once it has loaded, and a square reached while it still reads stays
    # in its browse mode, where the arrows move its own caret, not the grid's focus: then the
    # grid is left and entered again, as a player would.
    for _ in range(10):
        before = session.debug_size()
        session.keys("Tab")
        m = session.wait_for(r"^(Screen reader mode toggle|[a-h][1-8], )", timeout=5)
        if m and m.group(1) != "Screen reader mode toggle":
            if not session.debug_since(before, "Not using focus mode because we're in SayAll"):
                break
            session.keys("shift+Tab")
            session.wait_for(r"^Screen reader mode toggle", timeout=5)
    else:
        fail(f"{session.browser}: Tab never reached the grid")
    session.keys("Right")
    session.need(r"^e4, computer's\.$", "e4 by its name")
    session.keys("Return")
    session.need(r"^Heads or tails\? Press H or T\.$", "the coin toss")
    session.keys("h")
    session.need(r"^(You go|The computer goes) first\.$", "who goes first")
    # The player's turn comes with the counts and the move's number.
    session.need(r"^You \d+, computer \d+, move 1\.$", "the counts of the first move")
    over = False
    for _ in range(MOVES):
        session.keys("m")
        moves = session.need(r"^(?:Your moves: ([a-h][1-8])|You have no move)", "your moves")
        if moves.group(1) is None:
            # Stuck: the computer goes again, or neither side can move and the game is over.
            then = session.need(r"^(New game\? Press Y or N\.|You \d+, computer \d+, move \d+\.)$",
                                "what comes after a pass")
            if then.group(1).startswith("New game"):
                over = True
                break
            continue
        square = moves.group(1)
        session.keys(square[0], square[1])
        session.need(rf"^{square}, empty\.$", "the square jumped to")
        session.keys("Return")
        session.need(rf"^You played {square}: ", "your move")
        session.need(r"^You \d+, computer \d+, move \d+\.$", "the counts after the computer's")
    if over:
        if not any(text == "New game? Press Y or N." for _, text in session.spoken()):
            session.need(r"^New game\? Press Y or N\.$", "the new game's question")
        session.keys("n")
    else:
        session.keys("q")
        session.need(r"^Quit the game\? Press Y or N\.$", "the quit question")
        session.keys("y")
    session.need(r"Thank you for playing\.$", "the closing words")
    session.need(r"^Press any key to close Velt$", "the closing screen's last line")
    session.keys("Return")


def check(session):
    """The game's words as Orca said them: in order, none missing. Returns the figures."""
    said = [(at, text) for at, text in session.spoken()]
    words = [text for _, text in said]
    bad = [text for text in words if re.search(r"circle|diamond|What (happens|was said)", text)]
    if bad:
        fail(f"{session.browser}: symbols or a label read out: {bad}")
    game = [t for t in words if MOVE.match(t) or COUNTS.match(t) or t.startswith("No move ")]
    you = computer = 2
    number = None
    out_of_order = dropped = 0
    last_mover = None
    for text in game:
        if text.startswith("No move "):
            last_mover = None  # the side that passed: the other moves twice
            continue
        m = MOVE.match(text)
        if m:
            turned = int(m.group(3))
            if m.group(1) == "You":
                you, computer = you + turned + 1, computer - turned
            else:
                you, computer = you - turned, computer + turned + 1
            if last_mover == m.group(1):
                dropped += 1  # the other side's move between them was never said
            last_mover = m.group(1)
            continue
        m = COUNTS.match(text)
        if m:
            if (int(m.group(1)), int(m.group(2))) != (you, computer):
                out_of_order += 1
                you, computer = int(m.group(1)), int(m.group(2))
            if m.group(3):
                if number is not None and int(m.group(3)) not in (number, number + 1):
                    dropped += 1
                number = int(m.group(3))
    computers = [text for text in game if text.startswith("The computer played")]
    closing = [t for t in words if re.search(r"Thank you for playing|^Press any key to close", t)]
    if len(closing) != 2 or not closing[1].startswith("Press any key"):
        out_of_order += 1
    # How long a computer's move took from the page's live text to being said.
    inserts = []
    with open(session.debug, encoding="utf-8", errors="replace") as debug:
        for line in debug:
            m = LIVE.match(line)
            if m:
                inserts.append((Seconds(m), m.group(4)))
    delays = []
    for at, text in said:
        if text.startswith("The computer played"):
            posted = [when for when, live in inserts if text in live and when <= at]
            if posted:
                delays.append(at - posted[-1])
    return {"spoken": len(game), "computer moves": len(computers), "out of order": out_of_order,
            "dropped": dropped,
            "live text to speech, ms": sorted(round(d * 1000) for d in delays)}


def main():
    page_dir, browser = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix=f"velt-orca-{browser}.")
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Quiet, directory=page_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    session = Session(work, browser)
    ok = False
    try:
        start_desktop(session, work)
        open_page(session, work, f"http://127.0.0.1:{server.server_address[1]}/?a11y=1&speed=4")
        play(session)
        figures = check(session)
        print(f"{browser}: {figures}")
        session.need(r"^The game has ended\.$", "the end")
        if figures["out of order"] or figures["dropped"]:
            fail(f"{browser}: lines out of order or dropped: {figures}")
        ok = True
    finally:
        session.stop()
        server.shutdown()
        if ok:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"what the test made is kept in {work}", file=sys.stderr)


main()

#!/usr/bin/env python3
"""The page in a real browser: Debian's Chromium, headless, driven over the
DevTools protocol on a pipe (no packages beyond Python's own).

    tests/web/page_test.py build/web [--shots DIR]

It serves the built page on a free local port, then plays the shell as a
child would: the splash fades to Home, a mouse click on Play, the ad card's
close, a touch on the bathroom at a phone's width, and the level starts,
pauses by Escape and by the browser's back, and stands still behind another
tab. A reload must find the preferences the first visit saved; the game
must fit a phone held upright and a tablet. With the game built, the page is
compared with the window's renderer. Last, the bot plays the whole game in
the page, fast, and each room's end is looked at. Along the way it checks
the game's log in the console and screenshots of each screen.
"""
import argparse
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CANVAS = (1280, 720)  # the game's reference canvas


def fail(message):
    raise AssertionError(message)


# ---- PNG: enough to look at a screenshot's pixels -------------------------

def decode_png(data):
    """RGB rows of an 8-bit RGB or RGBA PNG, as a list of bytes objects."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        fail('the screenshot is not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    if depth != 8 or colour not in (2, 6):
        fail('unexpected PNG format %d/%d' % (depth, colour))
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        previous = line
        rows.append(bytes(line) if bpp == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
    return width, height, rows


# ---- The browser ----------------------------------------------------------

class Browser:
    """Chromium with the DevTools protocol on file descriptors 3 and 4."""

    def __init__(self, profile):
        exe = shutil.which('chromium') or shutil.which('chromium-browser')
        if not exe:
            fail('no chromium')
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [exe, '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio',
                '--autoplay-policy=no-user-gesture-required',
                '--user-data-dir=' + profile, '--remote-debugging-pipe', 'about:blank']
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')  # Chromium's sandbox refuses root
        script = 'exec 3<&%d 4>&%d; exec "$@"' % (to_browser_r, from_browser_w)
        self._process = subprocess.Popen(['sh', '-c', script, 'sh'] + args, pass_fds=(to_browser_r, from_browser_w),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next = 0
        self._replies = {}
        self._events = []
        self._consoles = {}  # session → its console lines, as (type, text)
        self._lock = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b''
        while True:
            chunk = os.read(self._from_browser, 65536)
            if not chunk:
                break
            pending += chunk
            while b'\0' in pending:
                message, pending = pending.split(b'\0', 1)
                m = json.loads(message)
                with self._lock:
                    if 'id' in m:
                        self._replies[m['id']] = m
                    elif m['method'] == 'Runtime.consoleAPICalled':
                        # A whole game's run says tens of thousands of lines: they
                        # are kept apart from the other events, already as text.
                        text = ' '.join(str(a.get('value', '')) for a in m['params']['args'])
                        self._consoles.setdefault(m.get('sessionId'), []).append((m['params']['type'], text))
                    else:
                        self._events.append(m)
                    self._lock.notify_all()

    def call(self, method, session=None, **params):
        with self._lock:
            self._next += 1
            ident = self._next
        message = {'id': ident, 'method': method, 'params': params}
        if session:
            message['sessionId'] = session
        os.write(self._to_browser, json.dumps(message).encode() + b'\0')
        with self._lock:
            if not self._lock.wait_for(lambda: ident in self._replies, timeout=30):
                fail('the browser did not answer ' + method)
            reply = self._replies.pop(ident)
        if 'error' in reply:
            fail('%s: %s' % (method, reply['error']))
        return reply.get('result', {})

    def events(self):
        with self._lock:
            return list(self._events)

    def console(self, session, start=0):
        """A session's console lines from `start` on, as (type, text)."""
        with self._lock:
            return self._consoles.get(session, [])[start:]

    def close(self):
        try:
            self.call('Browser.close')
        except AssertionError:
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()


class Tab:
    def __init__(self, browser, width, height, touch, fresh=False):
        """`fresh`: a first visit, in a profile of its own (no storage)."""
        self.browser = browser
        where = {}
        self.context = None
        if fresh:
            self.context = browser.call('Target.createBrowserContext')['browserContextId']
            where['browserContextId'] = self.context
        self.target = browser.call('Target.createTarget', url='about:blank', **where)['targetId']
        self.session = browser.call('Target.attachToTarget', targetId=self.target, flatten=True)['sessionId']
        self.size = (width, height)
        self.call('Runtime.enable')
        self.call('Page.enable')
        self.call('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=1,
                  mobile=touch)
        if touch:
            self.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)
        self.seen = 0  # console lines already read

    def call(self, method, **params):
        return self.browser.call(method, self.session, **params)

    def console(self, start=0):
        """The page's console lines from `start` on."""
        return [text for _, text in self.browser.console(self.session, start)]

    def open(self, url):
        self.call('Page.navigate', url=url)

    def wait_for_log(self, text, timeout=30):
        """The first console line after those already read whose text (after
        the game-seconds column) is `text` or starts with it."""
        end = time.time() + timeout
        while time.time() < end:
            lines = self.console(self.seen)
            for i, line in enumerate(lines):
                if line.split('\t', 1)[-1].startswith(text):
                    self.seen += i + 1
                    return line
            self.seen += len(lines)
            time.sleep(0.05)
        fail('no "%s" in the console; it said:\n  %s' % (text, '\n  '.join(self.console()[-30:])))

    def at(self, canvas_point):
        """Where a point of the game's canvas lies on the page. A portrait
        page shows the game turned a quarter clockwise."""
        width, height = self.size
        turned = height > width
        if turned:
            width, height = height, width
        scale = min(width / CANVAS[0], height / CANVAS[1])
        x = (width - CANVAS[0] * scale) / 2 + canvas_point[0] * scale
        y = (height - CANVAS[1] * scale) / 2 + canvas_point[1] * scale
        return (self.size[0] - y, x) if turned else (x, y)

    def close(self):
        self.browser.call('Target.closeTarget', targetId=self.target)
        if self.context:
            self.browser.call('Target.disposeBrowserContext', browserContextId=self.context)

    def click(self, canvas_point):
        x, y = self.at(canvas_point)
        for kind in ('mousePressed', 'mouseReleased'):
            self.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left', clickCount=1)

    def touch(self, canvas_point):
        x, y = self.at(canvas_point)
        self.call('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': x, 'y': y}])
        self.call('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def evaluate(self, expression):
        return self.call('Runtime.evaluate', expression=expression, returnByValue=True)['result'].get('value')

    def screenshot(self, path):
        import base64
        data = base64.b64decode(self.call('Page.captureScreenshot', format='png')['data'])
        with open(path, 'wb') as f:
            f.write(data)
        return decode_png(data)


def check_drawn(shot, name, tab):
    """A drawn screen: many colours inside the game's canvas, and the bars
    colour only outside it."""
    width, height, rows = shot
    colours = set()
    for y in range(0, height, 7):
        row = rows[y]
        for x in range(0, width, 7):
            colours.add(row[x * 3:x * 3 + 3])
    if len(colours) < 40:
        fail('%s looks blank: %d colours' % (name, len(colours)))
    cx, cy = tab.at((CANVAS[0] / 2, CANVAS[1] / 2))
    centre = rows[int(cy)][int(cx) * 3:int(cx) * 3 + 3]
    if centre == bytes((0xDC, 0xE6, 0xEE)):
        fail('%s shows the bars colour in the middle of the game' % name)


BARS = bytes((0xDC, 0xE6, 0xEE))


def check_fit(shot, name, tab):
    """The game's canvas fills the page by its aspect: the bars' colour just
    outside it on the two sides that have bars, the game just inside every
    edge."""
    width, height, rows = shot
    corners = [tab.at(p) for p in ((0, 0), CANVAS)]
    left, right = sorted(c[0] for c in corners)
    top, bottom = sorted(c[1] for c in corners)
    if min(left, top) < -1 or right > width + 1 or bottom > height + 1:
        fail('%s: the game does not fit the page (%r)' % (name, (left, top, right, bottom)))
    if min(left, width - right) > 1 and min(top, height - bottom) > 1:
        fail('%s: bars on all four sides' % name)

    def pixel(x, y):
        return rows[int(y)][int(x) * 3:int(x) * 3 + 3]

    def along(edge_at, start, end):
        return [edge_at(start + (end - start) * i / 20) for i in range(1, 20)]

    edges = {'left': (lambda d: along(lambda y: pixel(left + d, y), top, bottom)),
             'right': (lambda d: along(lambda y: pixel(right - 1 - d, y), top, bottom)),
             'top': (lambda d: along(lambda x: pixel(x, top + d), left, right)),
             'bottom': (lambda d: along(lambda x: pixel(x, bottom - 1 - d), left, right))}
    room = {'left': left, 'right': width - right, 'top': top, 'bottom': height - bottom}
    for edge, samples in edges.items():
        if all(p == BARS for p in samples(3)):
            fail('%s: the game is not drawn to its %s edge' % (name, edge))
        if room[edge] > 4 and any(p != BARS for p in samples(-3)):
            fail('%s: something is drawn in the bar beyond its %s edge' % (name, edge))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# The screens' buttons, in canvas units (assets/scenes/Home.json and Mode.json).
PLAY = (640, 450)
HELP_CLOSE = (970, 170)  # the home screen's help, open on a first visit
AD_CLOSE = (460, 64)
BATHROOM = (290, 400)


def play_the_shell(browser, url, shots):
    # A phone on its side, 844 × 390: the mouse first, then a finger.
    tab = Tab(browser, 844, 390, touch=False)
    browser.last_tab = tab
    tab.open(url)
    tab.wait_for_log('===== MorvelinkSdk Awake')
    time.sleep(0.2)
    first = tab.evaluate('Module.tidy.firstFrame()')
    print('first frame %.0f ms after the page started loading (for information)' % (first or -1))
    check_drawn(tab.screenshot(os.path.join(shots, 'splash.png')), 'the splash', tab)
    tab.wait_for_log('Change the Scene..')
    time.sleep(1.5)  # the help panel grows in
    check_drawn(tab.screenshot(os.path.join(shots, 'home-help.png')), 'the home screen', tab)
    tab.click(HELP_CLOSE)  # with the mouse
    # Closing the help is a navigation point: the ad card comes up, and its
    # close button after a second.
    tab.wait_for_log('show interstitial')
    time.sleep(1.5)
    tab.screenshot(os.path.join(shots, 'ad.png'))
    tab.click(AD_CLOSE)
    time.sleep(0.5)
    home = tab.screenshot(os.path.join(shots, 'home.png'))
    check_drawn(home, 'the home screen', tab)
    check_fit(home, 'the home screen on a phone on its side', tab)
    tab.click(PLAY)
    tab.wait_for_log('0000000')
    time.sleep(0.3)
    check_drawn(tab.screenshot(os.path.join(shots, 'mode.png')), 'the mode screen', tab)

    tab.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)
    tab.touch(BATHROOM)  # with a finger
    line = tab.wait_for_log('ModeIndex : ')
    if not line.endswith('ModeIndex : 1'):
        fail('the bathroom button chose ' + line)
    tab.wait_for_log('............Web1')
    time.sleep(1.0)
    check_drawn(tab.screenshot(os.path.join(shots, 'bathroom.png')), 'the bathroom', tab)
    doubled = [l for l in tab.console() if 'ModeIndex' in l]
    if len(doubled) != 1:
        fail('one touch chose a mode %d times' % len(doubled))

    pause_every_way(browser, tab, shots)

    saved = json.loads(tab.evaluate("localStorage.getItem('tidyup.prefs')") or 'null')
    if not saved or saved['ints'].get('index') != 1:
        fail('the chosen mode was not saved in the browser: %r' % saved)
    tab.close()
    return saved


def game_time_runs(tab):
    """Whether game time moves over a few frames."""
    before = tab.evaluate('Module._tidy_game_seconds()')
    time.sleep(0.4)
    return tab.evaluate('Module._tidy_game_seconds()') > before


def press_escape(tab):
    for kind in ('keyDown', 'keyUp'):
        tab.call('Input.dispatchKeyEvent', type=kind, key='Escape', code='Escape', windowsVirtualKeyCode=27)


def go_back(tab):
    """The browser's own back, as the phone's back gesture gives it."""
    history = tab.call('Page.getNavigationHistory')
    if history['currentIndex'] < 1:
        fail('the page left nothing on the history to go back from')
    tab.call('Page.navigateToHistoryEntry', entryId=history['entries'][history['currentIndex'] - 1]['id'])


def pause_every_way(browser, tab, shots):
    """In the level: Escape and the browser's back open the pause menu and
    close it again; a hidden page stops game time until it is shown."""
    if not game_time_runs(tab):
        fail('game time does not run in the level')
    playing = tab.screenshot(os.path.join(shots, 'level-playing.png'))
    for name, way in (('Escape', press_escape), ('the back gesture', go_back)):
        way(tab)
        time.sleep(0.5)  # the menu comes in
        if game_time_runs(tab):
            fail('%s did not pause the level' % name)
        menu = tab.screenshot(os.path.join(shots, 'paused-%s.png' % name.split()[-1].lower()))
        d = difference(playing, menu)
        if d < 8:
            fail('%s paused the level without showing the pause menu (difference %.1f)' % (name, d))
        if not tab.evaluate("location.pathname === '/' && typeof Module._tidy_game_seconds === 'function'"):
            fail('%s left the page' % name)
        way(tab)
        if not game_time_runs(tab):
            fail('%s a second time did not close the pause menu' % name)
    # Another tab in front hides this one; its game time stands still.
    other = Tab(browser, 200, 200, touch=False)
    browser.call('Target.activateTarget', targetId=other.target)
    if tab.evaluate('document.visibilityState') != 'hidden':
        fail('the browser did not hide the page behind another tab')
    if game_time_runs(tab):
        fail('game time ran while the page was hidden')
    browser.call('Target.activateTarget', targetId=tab.target)
    other.close()
    if not game_time_runs(tab):
        fail('game time did not run again when the page was shown')


def relaunch_upright(browser, url, shots, saved):
    """A second visit on a phone held upright: the game is drawn turned and
    a finger still finds its buttons."""
    tab = Tab(browser, 390, 844, touch=True)
    browser.last_tab = tab
    tab.open(url)
    tab.wait_for_log('Change the Scene..')
    # The launch resets "index" to 0 and saves: the saved file was read, so
    # every other key of the first visit is still there.
    again = json.loads(tab.evaluate("localStorage.getItem('tidyup.prefs')") or 'null')
    if not again or again['ints'].get('index') != 0:
        fail('the relaunch did not store index 0: %r' % again)
    lost = {k: v for k, v in saved['ints'].items() if k != 'index' and again['ints'].get(k) != v}
    if lost:
        fail('a reload lost saved preferences: %r' % lost)
    time.sleep(0.5)
    home = tab.screenshot(os.path.join(shots, 'home-upright.png'))
    check_drawn(home, 'the home screen upright', tab)
    check_fit(home, 'the home screen upright', tab)
    # A finger is one press and one release for the game, whatever mouse
    # events the browser makes up after it.
    # (An export replaces itself with the wasm function on its first call; a
    # call of no kind, which the game ignores, gets that done first.)
    tab.evaluate("""window.tidyPresses = [];
        Module._tidy_pointer(-1, 0, 0);
        const pointer = Module._tidy_pointer;
        Module._tidy_pointer = function (kind, x, y) { if (kind !== 1) tidyPresses.push(kind); pointer(kind, x, y); };""")
    tab.touch(PLAY)  # no help this time: the first visit saw it
    tab.wait_for_log('0000000')
    time.sleep(0.3)
    presses = tab.evaluate('tidyPresses')
    if presses != [0, 2]:
        fail('one touch reached the game as %r (0 a press, 2 a release)' % presses)
    mode = tab.screenshot(os.path.join(shots, 'mode-upright.png'))
    check_drawn(mode, 'the mode screen upright', tab)
    check_fit(mode, 'the mode screen upright', tab)
    tab.close()


def visit_on_a_tablet(browser, url, shots):
    """A tablet held sideways, 1180 × 820: bars above and below, and a
    finger finds Play through the fit."""
    tab = Tab(browser, 1180, 820, touch=True)
    browser.last_tab = tab
    tab.open(url)
    tab.wait_for_log('Change the Scene..')
    time.sleep(0.5)
    home = tab.screenshot(os.path.join(shots, 'home-tablet.png'))
    check_drawn(home, 'the home screen on a tablet', tab)
    check_fit(home, 'the home screen on a tablet', tab)
    tab.touch(PLAY)
    tab.wait_for_log('0000000')
    time.sleep(0.3)
    mode = tab.screenshot(os.path.join(shots, 'mode-tablet.png'))
    check_drawn(mode, 'the mode screen on a tablet', tab)
    check_fit(mode, 'the mode screen on a tablet', tab)
    tab.close()


# Where each room ends the room-complete fanfare plays: the bathroom's and
# the kitchen's panels, the room's last decoration. The page is held there
# (inside that very frame) so the test can look before the bot goes on.
HOLD_AT_ROOM_ENDS = """
(function () {
  window.tidyEnds = [];
  const play = Module.tidy.audio.play;
  Module.tidy.audio.play = function (source, file, volume, loop) {
    play(source, file, volume, loop);
    if (file.endsWith('/room_fanfare.wav')) {
      window.tidyEnds.push(Module._tidy_game_seconds());
      Module._tidy_hold(1);
    }
  };
})();
"""
ROOM_ENDS = ('bathroom', 'kitchen', 'room')
# The room-complete panel's card, either side of its picture (canvas units),
# and its cream there as the window draws it.
PANEL_CARD = (((330, 300), (0xFF, 0xF6, 0xE5)), ((930, 300), (0xFF, 0xF6, 0xE5)),
              ((330, 480), (0xFF, 0xEF, 0xD5)), ((930, 480), (0xFF, 0xEF, 0xD5)))
PANEL_OPENING = 0.3  # game seconds: the panel has grown in, the bot has not pressed yet
SPEED = 32  # the bot's whole game (some 900 s of game time) in well under a minute


def check_panel(shot, name, tab):
    """The room-complete panel is up, its card drawn."""
    rows = shot[2]
    for point, cream in PANEL_CARD:
        x, y = (int(v) for v in tab.at(point))
        seen = tuple(rows[y][x * 3:x * 3 + 3])
        if max(abs(a - b) for a, b in zip(seen, cream)) > 16:
            fail('%s shows no room-complete panel: %s at %r, not its cream %s'
                 % (name, bytes(seen).hex(), point, bytes(cream).hex()))


def check_log_lines(lines):
    """The game's log in the console: '<seconds>\t<text>' lines with game
    time never going back; the bot's report is the one other line."""
    last = 0.0
    for line in lines:
        if line.startswith('autoplay: '):
            continue
        seconds, tab, _ = line.partition('\t')
        whole, dot, millis = seconds.partition('.')
        if not (tab and dot and whole.isdigit() and millis.isdigit() and len(millis) == 3):
            fail('a console line is not "<seconds>\\t<text>": %r' % line)
        if float(seconds) < last:
            fail('game time went back in the log: %r after %.3f' % (line, last))
        last = float(seconds)


def autoplay_all(browser, url, shots):
    """The bot plays the whole game in the page, on a phone held upright with
    touch: splash, Home, every room to its end, and Home again."""
    tab = Tab(browser, 390, 844, touch=True, fresh=True)
    browser.last_tab = tab
    tab.open(url + '?autoplay=all&speed=%d' % SPEED)
    tab.wait_for_log('===== MorvelinkSdk Awake')
    tab.evaluate(HOLD_AT_ROOM_ENDS)
    for i, room in enumerate(ROOM_ENDS):
        end = time.time() + 120
        while (tab.evaluate('window.tidyEnds.length') or 0) <= i:
            if time.time() > end:
                fail('the bot did not finish the %s; the console said:\n  %s' % (room, '\n  '.join(tab.console()[-30:])))
            time.sleep(0.05)
        modes = [l for l in tab.console() if 'ModeIndex : ' in l]
        if not modes or not modes[-1].endswith('ModeIndex : %d' % (i + 1)):
            fail('the %s ended with the mode chosen last being %r' % (room, modes[-1:]))
        tab.evaluate('Module._tidy_advance(%g)' % PANEL_OPENING)
        shot = tab.screenshot(os.path.join(shots, 'end-%s.png' % room))
        check_drawn(shot, 'the end of the ' + room, tab)
        if room != 'room':  # the room ends on its own picture, then goes home
            check_panel(shot, 'the end of the ' + room, tab)
        tab.evaluate('Module._tidy_hold(0)')
    report = tab.wait_for_log('autoplay: ', timeout=120)
    if not report.startswith('autoplay: reached the home screen after the room'):
        fail('the bot did not get home: ' + report)
    time.sleep(1.0)  # the game goes on at real speed: Home's buttons come in
    check_drawn(tab.screenshot(os.path.join(shots, 'home-after-the-game.png')), 'home after the game', tab)
    console = browser.console(tab.session)
    check_log_lines([text for kind, text in console if kind == 'log'])
    complaints = [text for kind, text in console if kind in ('warning', 'error', 'assert')]
    if complaints:
        fail('the page complained during the whole game:\n  ' + '\n  '.join(complaints[:20]))
    for needed in ('Change the Scene..', 'ModeIndex : 1', 'ModeIndex : 2', 'ModeIndex : 3',
                   '..................Cleaned Room'):
        if not any(l.split('\t', 1)[-1].startswith(needed) for l in tab.console()):
            fail('the whole game\'s log has no "%s"' % needed)
    tab.close()


def window_screenshot(path, scene):
    """The window's own picture of a scene at the reference size, when this
    checkout has the game built and a virtual display to open it on."""
    binary = os.path.join(ROOT, 'build', 'release', 'app', 'tidyup')
    if not (os.access(binary, os.X_OK) and shutil.which('xvfb-run')):
        return None
    data = tempfile.mkdtemp(prefix='tidyup-window-')
    try:
        subprocess.run(['xvfb-run', '-a', binary, '--scene', scene, '--max-seconds', '1', '--data-dir', data,
                        '--screenshot', path], check=True, timeout=120, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=dict(os.environ, SDL_AUDIODRIVER='dummy'))
    finally:
        shutil.rmtree(data, ignore_errors=True)
    with open(path, 'rb') as f:
        return decode_png(f.read())


def difference(a, b):
    """Mean difference of two same-sized pictures, 0 to 255 per channel."""
    if a[:2] != b[:2]:
        fail('the pictures differ in size: %r and %r' % (a[:2], b[:2]))
    total = count = 0
    for y in range(0, a[1], 3):
        ra, rb = a[2][y], b[2][y]
        for i in range(0, len(ra), 9):
            total += abs(ra[i] - rb[i])
            count += 1
    return total / count


def same_as_the_window(browser, url, shots):
    """The mode screen at the reference size looks as the window draws it."""
    window = window_screenshot(os.path.join(shots, 'window-mode.png'), 'Mode')
    if window is None:
        print('no window build here: the page is not compared with the window')
        return
    tab = Tab(browser, CANVAS[0], CANVAS[1], touch=False)
    browser.last_tab = tab
    tab.open(url)
    tab.wait_for_log('Change the Scene..')
    time.sleep(0.5)
    tab.click(PLAY)
    tab.wait_for_log('0000000')
    time.sleep(1.0)
    page = tab.screenshot(os.path.join(shots, 'page-mode.png'))
    tab.close()
    d = difference(window, page)
    print('page and window differ by %.1f of 255 on the mode screen' % d)
    if d > 12:
        fail('the page does not look like the window (difference %.1f)' % d)


PAGE_FILES = ('index.html', 'tidyup.js', 'tidyup.wasm', 'tidyup.data')
LARGEST_DOWNLOAD = 5 * 1000 * 1000  # bytes, gzip-compressed as a web server sends them


def check_download(folder):
    """What a visitor downloads, compressed: the page, the code, the wasm and
    the packed assets."""
    sizes = {}
    for name in PAGE_FILES:
        with open(os.path.join(folder, name), 'rb') as f:
            sizes[name] = len(zlib.compress(f.read(), 6))
    total = sum(sizes.values())
    print('download, gzip-compressed: %.2f MB (%s)'
          % (total / 1e6, ', '.join('%s %.2f MB' % (n, b / 1e6) for n, b in sizes.items())))
    if total > LARGEST_DOWNLOAD:
        fail('the page is a %.2f MB download compressed, more than %.0f MB' % (total / 1e6, LARGEST_DOWNLOAD / 1e6))


HOME_STEP = 6.0  # game seconds: Home with its help panel grown in, on a first visit


def headless_screenshot(path, seconds):
    """The window's renderer's picture of a first visit at a game time, from
    a headless run (fixed 60ths of a second), when this checkout has the game
    built."""
    binary = os.path.join(ROOT, 'build', 'release', 'app', 'tidyup')
    if not os.access(binary, os.X_OK):
        return None
    data = tempfile.mkdtemp(prefix='tidyup-headless-')
    try:
        subprocess.run([binary, '--headless', '--max-seconds', '%g' % seconds, '--data-dir', data, '--screenshot', path],
                       check=True, timeout=120, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    with open(path, 'rb') as f:
        return decode_png(f.read())


def same_step_as_the_window(browser, url, shots):
    """Home at the same game time, stepped in the same 60ths of a second from
    the splash on: the page's picture and the window renderer's differ only
    in how each draws (antialiasing, text)."""
    window = headless_screenshot(os.path.join(shots, 'window-home.png'), HOME_STEP)
    if window is None:
        print('no build of the game here: the page is not compared with the window at the same step')
        return
    tab = Tab(browser, CANVAS[0], CANVAS[1], touch=False, fresh=True)
    browser.last_tab = tab
    tab.open(url)
    tab.wait_for_log('===== MorvelinkSdk Awake')
    tab.evaluate('Module._tidy_hold(1)')
    started = tab.evaluate('Module._tidy_game_seconds()')
    if not started < 1:
        fail('the page was held only at %.3f s of game time' % started)
    tab.evaluate('Module._tidy_advance(%r)' % (HOME_STEP - started))
    end = time.time() + 20
    while tab.evaluate('Module.tidy.picturesLoading()'):
        if time.time() > end:
            fail('the page\'s pictures are still being read')
        time.sleep(0.05)
    tab.evaluate('Module._tidy_advance(0)')  # drawn again, every picture read
    if abs(tab.evaluate('Module._tidy_game_seconds()') - HOME_STEP) > 0.01:
        fail('the page did not step to %g s' % HOME_STEP)
    page = tab.screenshot(os.path.join(shots, 'page-home.png'))
    tab.close()
    d = difference(window, page)
    print('page and window differ by %.1f of 255 on the home screen at %g s' % (d, HOME_STEP))
    if d > 12:
        fail('the page does not look like the window on the home screen (difference %.1f)' % d)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('page', help='the built page (build/web)')
    parser.add_argument('--shots', default=os.path.join(ROOT, 'build', 'web-test'), help='where screenshots go')
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    server = serve(os.path.abspath(args.page))
    profile = tempfile.mkdtemp(prefix='tidyup-chromium-')
    browser = Browser(profile)
    try:
        url = 'http://127.0.0.1:%d/' % server.server_address[1]
        check_download(args.page)
        saved = play_the_shell(browser, url, args.shots)
        relaunch_upright(browser, url, args.shots, saved)
        visit_on_a_tablet(browser, url, args.shots)
        same_as_the_window(browser, url, args.shots)
        same_step_as_the_window(browser, url, args.shots)
        started = time.time()
        autoplay_all(browser, url, args.shots)
        print('the bot played the whole game in the page in %.0f s' % (time.time() - started))
    except AssertionError as e:
        if getattr(browser, 'last_tab', None):
            try:
                browser.last_tab.screenshot(os.path.join(args.shots, 'failure.png'))
            except AssertionError:
                pass  # the tab is gone
        print('web page test FAILED: %s (screenshots in %s)' % (e, args.shots))
        return 1
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print('web page test passed (screenshots in %s)' % args.shots)
    return 0


if __name__ == '__main__':
    sys.exit(main())

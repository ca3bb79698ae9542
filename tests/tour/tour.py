#!/usr/bin/python3
"""The acceptance tour: runs the shared cases (cases.py) against one real window, the Qt one
(`--column qt`) or Tintlore.exe under Wine (`--column win32`), by real X input only, and reads back
only what a person sees or gets. Prints a row per case and writes the column's results; the markdown
table "case | Qt | Win32" is rewritten from every column's results found beside it.

  tour.py --column qt --app build/default/Tintlore --out build/tour
  tour.py --column win32 --app build/windows/ui/win32/Tintlore.exe --logger .../tour_launch_logger.exe
          --wine wine64 --wineserver wineserver --out build/tour
  (-k PATTERN runs only the cases whose id contains it)
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cases as tour_cases  # noqa: E402
import xdesk  # noqa: E402
from xdesk import wait_until  # noqa: E402

TITLE = "Orvane"
PANEL_BG = (0xD5, 0xE4, 0xF2)
# A spot of the top bar with no control and no hint: the mouse rests there between actions.
NEUTRAL = (150, 20)
CLIENT_WIDTH, CLIENT_HEIGHT = 697, 461
LICENCE = "Tintlore End User License Agreement.txt"
PICKER_ADDRESS = "https://annystudio.com/software/colorpicker/"
PICKER_TWICE = object()


class CaseFailed(Exception):
    pass


def norm(text):
    """Line ends as a person reads them: CR LF, CR and LF are one line break."""
    return None if text is None else text.replace("\r\n", "\n").replace("\r", "\n")


class Window:
    """The program's window and the person in front of it."""

    def __init__(self, column, desk, app, rundir, logger=None, wine=None, wineserver=None, prefix=None):
        self.column = column
        self.desk = desk
        self.rundir = rundir
        self.proc = None
        self.client = None
        self.launch_log = os.path.join(rundir, "launched.log")
        self.appdir = os.path.join(rundir, "app")
        os.makedirs(self.appdir, exist_ok=True)
        exe = "Tintlore.exe" if column == "win32" else "Tintlore"
        self.exe = os.path.join(self.appdir, exe)
        shutil.copy2(app, self.exe)
        self.env = dict(desk.env)
        if column == "qt":
            # The fake browser (Qt opens web addresses with xdg-open) and the fake Notepad, first on
            # PATH; each logs what it was started with.
            fakebin = os.path.join(rundir, "fakebin")
            os.makedirs(fakebin, exist_ok=True)
            for name in ("xdg-open", "Notepad.exe"):
                path = os.path.join(fakebin, name)
                with open(path, "w") as f:
                    f.write('#!/bin/sh\n{ printf "%s" "$(basename "$0")"; for a in "$@"; do printf "\\037%s" "$a"; '
                            'done; printf "\\n"; } >> "$TOUR_LAUNCH_LOG"\n')
                os.chmod(path, 0o755)
            self.env.update(QT_QPA_PLATFORM="xcb", PATH=fakebin + ":" + self.env.get("PATH", ""),
                            TOUR_LAUNCH_LOG=self.launch_log, HOME=os.path.join(rundir, "home"),
                            XDG_CONFIG_HOME=os.path.join(rundir, "home", ".config"), QT_SCALE_FACTOR="1")
            for k in ("QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"):
                self.env.pop(k, None)
            os.makedirs(self.env["XDG_CONFIG_HOME"], exist_ok=True)
            self.command = [self.exe]
        else:
            self.wine, self.wineserver, self.prefix = wine, wineserver, prefix
            self.env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=;notepad.exe=n",
                            TOUR_LAUNCH_LOG="Z:" + self.launch_log.replace("/", "\\"))
            self.prepare_prefix(logger)
            self.command = [wine, self.exe]

    # ---- Wine prefix with the fake Edge and Notepad ----
    def prepare_prefix(self, logger):
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            subprocess.run([self.wine, "wineboot", "--init"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=300)
            subprocess.run([self.wineserver, "-w"], env=self.env, timeout=300)
        drive = os.path.join(self.prefix, "drive_c")
        edge = os.path.join(drive, "Program Files (x86)", "Microsoft", "Edge", "Application")
        os.makedirs(edge, exist_ok=True)
        shutil.copy2(logger, os.path.join(edge, "msedge.exe"))
        # Notepad where the system finds it; the native copy wins over Wine's own (see the overrides).
        for folder in ("windows/system32", "windows"):
            shutil.copy2(logger, os.path.join(drive, folder, "notepad.exe"))

    # ---- start and stop ----
    def start(self):
        if os.environ.get("TOUR_TRACE"):
            print("   (start)", flush=True)
        self.stop()
        for w in self.desk.top_windows():
            pass
        self.proc = subprocess.Popen(self.command, env=self.env, cwd=self.appdir,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.client = wait_until(lambda: self.desk.find_client(TITLE), 60)
        if not self.client:
            raise RuntimeError("the window did not show")
        self.inset = (0, 0)
        ext = self.client.get_full_property(self.desk.d.intern_atom("_NET_FRAME_EXTENTS"), 0)
        if not ext or not any(ext.value):
            # Wine draws the frame itself inside its X window (the window manager adds none): the
            # client area sits in it with equal borders left, right and below.
            wait_until(lambda: self.client.get_geometry().width > CLIENT_WIDTH, 10)
            g = self.client.get_geometry()
            side = (g.width - CLIENT_WIDTH) // 2
            self.inset = (side, g.height - CLIENT_HEIGHT - side)
        # Wait for the first paint: the panel colour at the top bar.
        wait_until(lambda: self.near(self.at(*NEUTRAL), PANEL_BG, 6), 20)
        wait_until(lambda: self.desk._viewable(self.client) and self.focused_window_ready(), 5)
        time.sleep(0.3)
        self.base_windows = set(self.desk.top_windows())
        self.start_height = self.outer()[3]
        self.baseline = self.measure_baseline()

    def focused_window_ready(self):
        return True

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.proc = None
        if self.column == "win32":
            # Leftover boxes of a killed program go with its Wine session.
            wait_until(lambda: not self.desk.find_client(TITLE), 5)

    def shutdown(self):
        self.stop()
        if self.column == "win32":
            subprocess.run([self.wineserver, "-k"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

    # ---- where things are ----
    def origin(self):
        x, y = self.desk.client_origin(self.client)
        return x + self.inset[0], y + self.inset[1]

    def outer(self):
        return self.desk.outer_geometry(self.client)

    def rect(self, name):
        return tour_cases.CONTROLS[name]

    def centre(self, name):
        x, y, w, h = self.rect(name)
        ox, oy = self.origin()
        return ox + x + w // 2, oy + y + h // 2

    def at(self, x, y):
        ox, oy = self.origin()
        return self.desk.pixel(ox + x, oy + y)

    def grab(self, name, inset=0):
        x, y, w, h = self.rect(name)
        ox, oy = self.origin()
        return self.desk.pixels(ox + x + inset, oy + y + inset, w - 2 * inset, h - 2 * inset)

    @staticmethod
    def near(a, b, tol):
        return all(abs(p - q) <= tol for p, q in zip(a, b))

    def ink(self, name):
        """Pixels of a label that are not the panel's pale blue."""
        return sum(1 for row in self.grab(name) for p in row if not self.near(p, PANEL_BG, 40))

    def dark(self, name):
        return sum(1 for row in self.grab(name) for p in row if sum(p) < 200)

    def diff(self, a, b):
        return sum(1 for ra, rb in zip(a, b) for p, q in zip(ra, rb) if not self.near(p, q, 24))

    def measure_baseline(self):
        self.rest()
        base = {}
        for n in range(1, 5):
            base[f"IDlabel{n}"] = self.ink(f"IDlabel{n}")
            base[f"CopyDownBtn{n}"] = self.grab(f"CopyDownBtn{n}")
        base["CheckSquare"] = self.grab("CheckSquare", inset=3)
        return base

    def rest(self):
        ox, oy = self.origin()
        self.desk.move(ox + NEUTRAL[0], oy + NEUTRAL[1])

    # ---- what is open ----
    def new_windows(self):
        return [w for w in self.desk.top_windows() if w not in self.base_windows]

    def blocking_windows(self):
        """New windows other than a hint (a line or two of text high)."""
        return [w for w in self.new_windows() if self.desk.geometry_of(w)[3] >= 40]

    def main_frame(self):
        return None


class Tour:
    def __init__(self, win, shots):
        self.win = win
        self.desk = win.desk
        self.shots = shots
        self.seen = []

    # ---- steps ----
    def run_case(self, case, faults):
        """Runs the steps. A step that fails by one of the case's known faults (`faults`: name ->
        the step kinds it breaks, None for any) is noted and the case goes on, so the rest of it is
        still checked; any other failure ends the case. Returns the known failures seen."""
        self.seen = []
        self.menu_broken = None
        known = []
        if case.get("fresh"):
            self.win.start()
        else:
            self.reset()
        self.desk.set_clipboard("<tour sentinel>")
        if os.path.exists(self.win.launch_log):
            os.unlink(self.win.launch_log)
        for step in case["steps"]:
            t0 = time.monotonic()
            try:
                getattr(self, "do_" + step[0])(*step[1:])
            except CaseFailed as e:
                # A fault that names the step's kind before one that may break any step.
                fault = next((f for f, kinds in faults.items() if kinds and step[0] in kinds), None) or \
                    next((f for f, kinds in faults.items() if kinds is None), None)
                if not fault and self.menu_broken and step[0] == "dialog" and "menu" in faults:
                    fault = "menu"  # the message a menu item would have shown
                if not fault:
                    if known:
                        raise CaseFailed(f"{e} (after the known: {'; '.join(k for k in known)})") from None
                    raise
                known.append(f"{fault}: {e}")
                self.win.rest()
                for _ in range(3):
                    if not self.win.new_windows():
                        break
                    self.desk.key("Escape")
                    time.sleep(0.2)
            if os.environ.get("TOUR_TRACE"):
                print(f"   {time.monotonic() - t0:5.2f}s {step}", flush=True)
        return known

    def fail(self, what):
        raise CaseFailed(what)

    def reset(self):
        w = self.win
        w.rest()
        if w.proc is None or w.proc.poll() is not None or wait_until(lambda: not w.blocking_windows(), 1) is False:
            w.start()
            return
        if w.outer()[3] != w.start_height:
            self.do_click("ExpandWindow")
            wait_until(lambda: w.outer()[3] == w.start_height, 3)
        if w.outer()[3] != w.start_height:
            w.start()
            return
        self.do_click("ClearInputsBtn")
        self.do_click("Edit1")
        self.desk.key("ctrl+a", "BackSpace")
        if self.alpha_ticked():
            self.do_click("UseAlphaCb")
        w.rest()
        if w.blocking_windows():
            w.start()

    def do_restart(self):
        self.win.start()

    def do_click(self, name, button=1, repeat=1):
        x, y = self.win.centre(name)
        if name == "UseAlphaCb":
            x = self.win.origin()[0] + self.win.rect(name)[0] + 7
        self.desk.click(x, y, button, repeat)
        if button == 1 and not name.startswith("ComboBox") and name != "Edit1":
            # Away from the control before its hint comes up over what is read next.
            self.win.rest()

    def do_click_at(self, x, y, button=1):
        ox, oy = self.win.origin()
        self.desk.click(ox + x, oy + y, button)

    def do_rest(self):
        self.win.rest()

    def do_key(self, *keys):
        self.desk.key(*keys)

    def do_type(self, text):
        self.desk.type(text)

    def do_typein(self, name, text):
        """Click into a box, select all it holds and type over it."""
        self.do_click(name)
        self.desk.key("ctrl+a")
        if text:
            self.desk.type(text)
        else:
            self.desk.key("BackSpace")

    def do_paste(self, name, text):
        self.desk.set_clipboard(text)
        self.do_click(name)
        self.desk.key("ctrl+a", "ctrl+v")

    def do_go(self):
        self.do_click("GoBtn")

    def do_wait(self, seconds):
        time.sleep(seconds)

    def do_shot(self, name):
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            self.desk.screenshot(os.path.join(self.shots, f"{self.win.column}-{name}.png"))

    def do_steady_shot(self, name):
        """A screenshot to compare between builds; taken only with --shots."""
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            self.win.rest()
            time.sleep(0.3)
            frames = self.desk.steady_screenshot(os.path.join(self.shots, f"{self.win.column}-{name}.png"))
            self.saw(f"shot {name} ({frames} frames)")

    # ---- reading back ----
    def saw(self, text):
        self.seen.append(text)

    def wait_window(self, timeout=5.0):
        new = wait_until(self.win.new_windows, timeout)
        return new[-1] if new else None

    def dialog_copy(self):
        """Ctrl+C in the window that is up, and what it put on the clipboard."""
        self.desk.set_clipboard("<tour sentinel>")
        self.desk.key("ctrl+c")
        return wait_until(lambda: (lambda c: c if c != "<tour sentinel>" else None)(self.desk.clipboard()), 3)

    def close_window(self, keys=("Return",)):
        """The keys close the window that came up last."""
        target = self.win.new_windows()[-1]
        gone = lambda: target not in self.win.new_windows()  # noqa: E731
        self.desk.key(*keys)
        if wait_until(gone, 3):
            return
        # Seen under Wine now and then: a box that comes up right after the message dialog closes
        # does not get the keyboard. A person clicks into it and presses the key again.
        try:
            x, y, w, h = self.desk.geometry_of(target)
        except Exception:  # noqa: BLE001 - closed meanwhile
            return
        self.desk.click(x + w // 2, y + 8)
        self.desk.key(*keys)
        if not wait_until(gone, 3):
            self.fail(f"{keys} did not close the box, even after a click into it")
        self.saw(f"NOTE: {keys} closed the box only after a click into it")
        print(f"   note: {keys} closed the box only after a click into it", flush=True)

    def do_dialog(self, title, text, close=("Return",)):
        """A message dialog must be up: its caption and its text (Ctrl+C) as expected; closed with Enter."""
        wid = self.wait_window()
        if not wid:
            self.fail(f'no dialog "{title}" appeared')
        got_title = wait_until(lambda: self.desk.name_of_tree(wid), 2)
        got = self.dialog_copy()
        self.saw(f"dialog {got_title!r}: {got!r}")
        if close:
            self.close_window(close)
        if got_title != title or norm(got) != norm(text):
            self.fail(f"dialog title {got_title!r} text {got!r}; wanted {title!r} / {text!r}")

    def do_box(self, caption, text, buttons="OK", close=("Return",)):
        """A system message box: Ctrl+C gives caption, text and buttons between dashed lines."""
        wid = self.wait_window()
        if not wid:
            self.fail(f'no box "{caption}" appeared')
        time.sleep(0.2)
        got = self.dialog_copy()
        want = tour_cases.box_copy(caption, text, buttons)
        self.saw(f"box: {got!r}")
        if got is None and self.win.column == "win32":
            # Wine's MessageBox puts nothing on the clipboard for Ctrl+C (Windows' own does): the
            # caption in its title bar is all that can be read back here.
            shown = self.desk.name_of_tree(wid)
            self.saw(f"box caption {shown!r} (text not readable under Wine)")
            if close:
                self.close_window(close)
            if shown != caption:
                self.fail(f"box caption {shown!r}; wanted {caption!r}")
            return
        if close:
            self.close_window(close)
        lines = lambda t: [ln.rstrip() for ln in norm(t).strip().split("\n")]  # noqa: E731
        if got is None or lines(got) != lines(want):
            self.fail(f"box copied {got!r}; wanted {want!r}")

    def do_nodialog(self):
        time.sleep(0.5)
        if self.win.new_windows():
            wid = self.win.new_windows()[-1]
            got = self.dialog_copy()
            self.close_window()
            self.fail(f"a window came up: {self.desk.name_of_tree(wid)!r} {got!r}")

    def open_menu_window(self):
        """The popup menu on screen, if one is: not the line's hint, three items high."""
        for wid in self.win.new_windows():
            g = self.desk.geometry_of(wid)
            if g[3] >= 45 and g[2] >= 100:
                return wid
        return None

    def open_menu(self):
        if self.menu_broken:
            self.fail(self.menu_broken)
        x, y = self.win.centre("RealColorLbl")
        self.desk.click(x, y, 3)
        found = wait_until(self.open_menu_window, 1.2)
        if not found:
            self.menu_broken = "right-click on the result line opened no menu"
            self.win.rest()
            self.fail(self.menu_broken)
        return found

    def do_menu(self, item, want):
        """Right-click the result line, choose item 1-3 with the mouse; the clipboard must hold `want`
        (None: unchanged)."""
        # On a loaded machine a click that comes while the menu is still being mapped can be lost; a
        # user would simply click again, so a second try is allowed (a broken copy fails both).
        for attempt in range(2):
            self.desk.set_clipboard("<tour sentinel>")
            menu = self.open_menu()
            time.sleep(0.15)
            x, y, w, h = self.desk.geometry_of(menu)
            # Three items of equal height fill the menu between its frames.
            self.desk.click(x + w // 2, y + 3 + (2 * item - 1) * (h - 6) // 6)
            self.win.rest()
            if want is None:
                time.sleep(0.4)
            got = wait_until(lambda: (lambda c: c if c != "<tour sentinel>" else None)(self.desk.clipboard()),
                             0.4 if want is None else 3) or "<tour sentinel>"
            if want is None or got != "<tour sentinel>":
                break
            self.saw(f"copy {item}: nothing on the clipboard, once more")
            if self.open_menu_window():
                self.desk.key("Escape")  # closes the menu only; Try This never sees it
                self.win.rest()
        self.saw(f"copy {item}: {got!r}")
        if want is None and got != "<tour sentinel>":
            self.fail(f"menu item {item} put {got!r} on the clipboard")
        if want is not None and got != want:
            self.fail(f"menu item {item} gave {got!r}; wanted {want!r}")

    def do_copies(self, name, number, hexa):
        for item, want in ((1, name), (2, number), (3, hexa)):
            self.do_menu(item, want)

    def do_menu_shot(self, name):
        menu = self.open_menu()
        time.sleep(0.3)
        self.do_shot(name)
        if self.shots:
            x, y, w, h = self.win.outer()
            mx, my, mw, mh = self.desk.geometry_of(menu)
            src = os.path.join(self.shots, f"{self.win.column}-{name}.png")
            right = max(x + w, mx + mw)
            bottom = max(y + h, my + mh)
            subprocess.run(["convert", src, "-crop", f"{right - x}x{bottom - y}+{x}+{y}", "+repage", src],
                           check=False)
        self.close_window(("Escape",))

    def do_panel(self, rgb):
        ox, oy = self.win.origin()
        want = tour_cases.rgb(rgb)
        spot = (ox + 40, oy + tour_cases.CONTROLS["ColourPanel"][1] + 20)
        got = wait_until(lambda: (lambda p: p if self.win.near(p, want, 3) else None)(self.desk.pixel(*spot)), 3)
        got = got or self.desk.pixel(*spot)
        self.saw("panel #%02X%02X%02X" % got)
        if not self.win.near(got, want, 3):
            self.fail("panel is #%02X%02X%02X; wanted %s" % (got + (rgb,)))

    def alpha_ticked(self):
        # Inside the square only: a focused box draws its frame in another colour.
        return self.win.diff(self.win.grab("CheckSquare", inset=3), self.win.baseline["CheckSquare"]) > 4

    def do_alpha(self, ticked):
        self.win.rest()
        got = wait_until(lambda: self.alpha_ticked() == ticked, 2) and ticked
        got = self.alpha_ticked()
        self.saw(f"Use Alpha {'ticked' if got else 'unticked'}")
        if got != ticked:
            self.fail(f"Use Alpha is {'ticked' if got else 'unticked'}")

    def source_seen(self):
        """Which source label is bold, whether the indicator shows, which copy-down button is down."""
        base = self.win.baseline
        bold = [n for n in range(1, 5) if self.win.ink(f"IDlabel{n}") > base[f"IDlabel{n}"] * 1.15 + 2]
        indicator = self.win.ink("CurrentSourceIDlbl") > 10
        down = [n for n in range(1, 5)
                if self.win.diff(self.win.grab(f"CopyDownBtn{n}"), base[f"CopyDownBtn{n}"]) > 20]
        if self.win.column == "win32":
            # Under Wine the flat buttons keep their hover face after the pointer has jumped away
            # (XTEST moves it without passing over anything), so the face tells hover from down
            # only for the source button; the bold label and the indicator say the rest.
            down = [n for n in down if n in bold] if bold else []
        return bold, indicator, down

    def do_source(self, n):
        self.win.rest()
        want = ([n], True, [n]) if n else ([], False, [])
        got = wait_until(lambda: (lambda s: s if s == want else None)(self.source_seen()), 2) or self.source_seen()
        self.saw(f"bold {got[0]} indicator {'shown' if got[1] else 'hidden'} down {got[2]}")
        if got != want:
            self.fail(f"source: bold labels {got[0]}, indicator {'shown' if got[1] else 'hidden'}, "
                      f"buttons down {got[2]}; wanted source {n}")

    def read_box(self, name):
        self.do_click(name)
        self.desk.key("End", "shift+Home")
        got = self.dialog_copy()
        if got is None:
            # Seen once in a while under Wine on a loaded machine: the click lands while the window
            # is still taking the focus back, and the box never sees the keys. A person would click
            # into it again and copy again; a box that really holds nothing still reads None.
            self.win.rest()
            time.sleep(0.5)
            self.do_click(name)
            self.desk.key("End", "shift+Home")
            got = self.dialog_copy()
            if got is not None:
                self.saw(f"NOTE: {name} was read only at the second try")
        return got

    def do_boxtext(self, name, want):
        got = self.read_box(name)
        self.saw(f"{name} {got!r}")
        if got is None and want == "":
            return
        if got != want:
            self.fail(f"{name} holds {got!r}; wanted {want!r}")

    def do_launched(self, program, args):
        def read():
            if not os.path.exists(self.win.launch_log):
                return None
            with open(self.win.launch_log, encoding="utf-8", errors="replace") as f:
                lines = [ln.rstrip("\n") for ln in f if ln.strip()]
            return lines or None
        count = 0 if args is None else 2 if args is PICKER_TWICE else 1
        # Started programs take a moment (a second or two under Wine) to log.
        lines = wait_until(lambda: (lambda ls: ls if ls and len(ls) >= count else None)(read()), 10) \
            if count else (time.sleep(1.5) or read())
        if count and lines and len(lines) == count:
            time.sleep(0.5)
            lines = read()
        if os.path.exists(self.win.launch_log):
            os.unlink(self.win.launch_log)
        got = [self.parse_launch(ln) for ln in (lines or [])]
        self.saw(f"launched {got}")
        if args is PICKER_TWICE:
            want = [(program, PICKER_ADDRESS)] * 2
        else:
            want = [] if args is None else [(program, args)]
        if got != want:
            self.fail(f"launched {got}; wanted {want}")

    def parse_launch(self, line):
        if self.win.column == "qt":
            parts = line.split("\x1f")
            name = {"xdg-open": "browser", "Notepad.exe": "notepad"}.get(parts[0], parts[0])
            return name, " ".join(parts[1:])
        # The logger writes its command line: the program (quoted or not), a blank, the parameters.
        if line.startswith('"'):
            prog, _, rest = line[1:].partition('"')
            rest = rest[1:] if rest.startswith(" ") else rest
        else:
            prog, _, rest = line.partition(" ")
        base = prog.replace("/", "\\").split("\\")[-1].lower()
        name = {"msedge.exe": "browser", "notepad.exe": "notepad"}.get(base, base)
        return name, rest

    def do_height(self, height, top=None):
        if isinstance(top, str):
            # Centred on the monitor under that button (the mouse was there when it was clicked).
            cx = self.win.centre(top)[0]
            mx, my, mw, mh = next(m for m in xdesk.MONITORS if m[0] <= cx < m[0] + m[2])
            top = my + (mh - height) // 2

        def ok():
            g = self.win.outer()
            return g if g[3] == height and (top is None or g[1] == top) else None
        got = wait_until(ok, 3) or self.win.outer()
        # The window manager may answer the move a moment after the resize: later steps click at
        # places taken from the window's origin, so wait until it has stopped moving.
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            time.sleep(0.25)
            now = self.win.outer()
            if now == got:
                break
            got = now
        self.saw(f"outer {got[2]}x{got[3]}+{got[0]}+{got[1]}")
        if got[3] != height or (top is not None and got[1] != top):
            self.fail(f"outer height {got[3]} top {got[1]}; wanted height {height}" +
                      (f" top {top}" if top is not None else ""))

    def do_keep_left(self):
        self.left = self.win.outer()[0]

    def do_left_kept(self):
        got = self.win.outer()[0]
        if got != self.left:
            self.fail(f"left edge moved from {self.left} to {got}")

    def do_mouse_on_monitor(self, index):
        x, y, w, h = xdesk.MONITORS[index]
        self.desk.move(x + w - 60, y + h - 60)

    def do_click_on_monitor(self, name, index):
        """Click the control with the mouse, then leave the mouse over monitor `index`: the command reads
        the cursor when it runs, which xdotool gives only after the click; so the pointer crosses to
        the monitor by keyboard-free means first: the button is pressed, the pointer moves, the button
        is released back over the control."""
        x, y = self.win.centre(name)
        mx, my, mw, mh = xdesk.MONITORS[index]
        self.desk.xdo("mousemove", "--sync", x, y, "mousedown", 1, "mousemove", "--sync", mx + mw // 2,
                      my + mh // 2, "mousemove", "--sync", x, y, "mouseup", 1)

    def do_list(self, rows):
        """The search list: None closed, else the number of rows it shows (its height by 20)."""
        def popup():
            for wid in self.win.new_windows():
                g = self.desk.geometry_of(wid)
                if g[3] > 10:
                    return g
            return None
        def rows_shown():
            g = popup()
            if not g:
                return None, None
            # Rows that show something: 20-pixel bands with pixels other than the list's white.
            x, y, w, h = g
            pix = self.desk.pixels(x + 3, y + 1, w - 30, h - 2)
            return g, sum(1 for b in range(0, len(pix) - 10, 20)
                          if any(not self.win.near(p, (255, 255, 255), 40) for row in pix[b + 2:b + 18] for p in row))

        def matches(seen):
            g, n = seen
            if rows is None:
                return g is None
            if rows == "many":
                return n is not None and n >= 10  # the filter cleared: the list full
            return g is not None and (rows == "some" or n == rows)
        if rows is None:
            time.sleep(0.4)
        seen = wait_until(lambda: (lambda r: r if matches(r) else None)(rows_shown()), 3)
        got, n = seen or rows_shown()
        rows_ok = matches((got, n))
        self.saw(f"list {'closed' if not got else f'{n} rows'}")
        if rows is None and got:
            self.fail(f"a list is open ({n} rows)")
        if rows is not None and (not got or not rows_ok):
            self.fail(f"list {'closed' if not got else f'{n} rows'}; wanted {rows} rows")

    def do_clipboard_is(self, want):
        got = wait_until(lambda: (lambda c: c if c == want else None)(self.desk.clipboard()), 3) or \
            self.desk.clipboard()
        self.saw(f"clipboard {got!r}")
        if got != want:
            self.fail(f"clipboard holds {got!r}; wanted {want!r}")

    def do_any_box(self):
        """Some dialog or box must come up (its text is recorded); Enter closes it."""
        wid = self.wait_window()
        if not wid:
            self.fail("no message came up")
        time.sleep(0.2)
        got = self.dialog_copy()
        self.saw(f"{self.desk.name_of_tree(wid)!r}: {(got or '')[:120]!r}")
        self.close_window()

    def colour_dialog(self):
        wid = self.wait_window()
        if not wid:
            self.fail("no colour dialog came up")
        time.sleep(0.5)
        return wid

    def do_colour_dialog_ok(self):
        self.colour_dialog()
        self.desk.key("Return")

    def do_colour_dialog_pick_red(self):
        self.colour_dialog()
        if self.win.column == "qt":
            # The dialog's HTML field takes #RRGGBB.
            self.desk.key("alt+h", "ctrl+a")
            self.desk.type("#ff0000")
        else:
            # The system dialog's Red field, then Green and Blue after it in the tab order (Tab selects
            # a field's whole text).
            self.desk.key("alt+r", "End", "shift+Home")
            self.desk.type("255")
            for _ in range(2):
                self.desk.key("Tab")
                self.desk.type("0")
        time.sleep(0.2)
        self.desk.key("Return")
        wait_until(lambda: len(self.win.new_windows()) == 1 and "confirm" in
                   self.desk.name_of_tree(self.win.new_windows()[0]), 3)

    def app_folder(self):
        if self.win.column == "qt":
            return self.win.appdir + "/"
        return "Z:" + self.win.appdir.replace("/", "\\") + "\\"

    def do_picker_notice(self):
        text = ("jcpicker.exe was not found in current folder.\n(" + self.app_folder() + ")\n\n"
                "You can find the  Just Color Picker download at \nannystudio.com/software/colorpicker")
        self.do_dialog("Third party file needed!", text, close=None)
        # The link: the blue ink of the dialog; pressing it twice starts the browser twice.
        wid = self.win.new_windows()[-1]
        x, y, w, h = self.desk.geometry_of(wid)
        blue = [(i, j) for j, row in enumerate(self.desk.pixels(x, y, w, h)) for i, p in enumerate(row)
                if p[2] > 180 and p[0] < 90 and p[1] < 90]
        if not blue:
            self.close_window()
            self.fail("the notice shows no blue link")
        bx = sorted(i for i, _ in blue)[len(blue) // 2]
        by = sorted(j for _, j in blue)[len(blue) // 2]
        self.desk.click(x + bx, y + by)
        time.sleep(1.0)
        self.desk.click(x + bx, y + by)
        self.do_launched("browser", PICKER_TWICE)
        if not self.win.new_windows():
            self.fail("the notice closed when its link was pressed")
        self.close_window()

    def do_licence(self, present):
        path = os.path.join(self.win.appdir, LICENCE)
        shown = path if self.win.column == "qt" else "Z:" + path.replace("/", "\\")
        if present:
            with open(path, "w") as f:
                f.write("licence\n")
        try:
            self.do_click("EULAbtn")
            if present:
                self.do_launched("notepad", shown)
                self.do_nodialog()
            else:
                self.do_box("Warning", shown + "End User License Agreement was not found !\n" + shown)
                self.do_launched("notepad", None)
        finally:
            if os.path.exists(path):
                os.unlink(path)

    def do_ink(self, name, more_than):
        got = self.win.ink(name)
        self.saw(f"{name} ink {got}")
        if got <= more_than:
            self.fail(f"{name} shows {got} inked pixels")


def write_table(out):
    results = {}
    for column in ("qt", "win32"):
        path = os.path.join(out, f"tour-{column}.json")
        if os.path.exists(path):
            with open(path) as f:
                results[column] = {r["id"]: r for r in json.load(f)}
    lines = ["| case | what the user does | Qt | Win32 |", "| --- | --- | --- | --- |"]
    for case in tour_cases.CASES:
        cells = []
        for column in ("qt", "win32"):
            r = results.get(column, {}).get(case["id"])
            if not r:
                cells.append("not run")
            else:
                cell = r["verdict"]
                if r["verdict"] != "pass":
                    cell += ": " + r["detail"]
                cells.append(cell.replace("|", "\\|").replace("\n", " "))
        lines.append(f"| {case['id']} | {case['what']} | {cells[0]} | {cells[1]} |")
    with open(os.path.join(out, "tour.md"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--column", choices=("qt", "win32"), required=True)
    ap.add_argument("--app", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--logger")
    ap.add_argument("--wine")
    ap.add_argument("--wineserver")
    ap.add_argument("--prefix")
    ap.add_argument("--shots")
    ap.add_argument("-k", dest="pattern")
    args = ap.parse_args()

    # Stopped from outside (a test timeout): the X server, the window manager and Wine go too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(2))
    os.makedirs(args.out, exist_ok=True)
    if args.shots and os.path.isdir(args.shots):
        for old in os.listdir(args.shots):
            if old.startswith(args.column + "-"):
                os.unlink(os.path.join(args.shots, old))
    rundir = os.path.join(os.path.abspath(args.out), f"run-{args.column}")
    shutil.rmtree(rundir, ignore_errors=True)
    os.makedirs(rundir)
    started = time.monotonic()
    desk = xdesk.Desktop(rundir)
    win = None
    results = []
    try:
        win = Window(args.column, desk, os.path.abspath(args.app), rundir, args.logger and os.path.abspath(args.logger),
                     args.wine, args.wineserver, args.prefix and os.path.abspath(args.prefix))
        tour = Tour(win, args.shots)
        win.start()
        for case in tour_cases.CASES:
            if args.pattern and args.pattern not in case["id"]:
                continue
            skip = case.get("skip", {}).get(args.column)
            if skip:
                print(f"{case['id']:32} skip           {skip}", flush=True)
                results.append({"id": case["id"], "verdict": "skip", "detail": skip, "seen": []})
                continue
            faults = tour_cases.known_faults(case, args.column)
            reasons = "; ".join(tour_cases.KNOWN[args.column][f][0] for f in faults)
            t0 = time.monotonic()
            try:
                known = tour.run_case(case, faults)
                if known:
                    verdict, detail = "xfail", " / ".join(known)
                elif faults:
                    verdict, detail = "XPASS", f"marked as failing ({reasons}) but passed"
                else:
                    verdict, detail = "pass", ""
            except CaseFailed as e:
                verdict, detail = "FAIL", str(e)
            except Exception as e:  # noqa: BLE001 - a broken step fails its case, not the tour
                verdict, detail = "FAIL", f"{type(e).__name__}: {e}"
            if verdict in ("FAIL", "XPASS"):
                tour.do_shot("fail-" + case["id"])
            print(f"{case['id']:32} {verdict:6} {time.monotonic() - t0:5.1f}s  {detail}", flush=True)
            results.append({"id": case["id"], "verdict": verdict, "detail": detail, "seen": tour.seen})
    finally:
        if win:
            win.shutdown()
        desk.close()
    with open(os.path.join(args.out, f"tour-{args.column}.json"), "w") as f:
        json.dump(results, f, indent=1)
    write_table(args.out)
    bad = [r for r in results if r["verdict"] in ("FAIL", "XPASS")]
    print(f"{args.column}: {len(results)} cases in {time.monotonic() - started:.0f}s; table: "
          f"{os.path.join(args.out, 'tour.md')}")
    print(f"{len(results) - len(bad)} passed, {len(bad)} failed")
    return 1 if bad or not results else 0


if __name__ == "__main__":
    sys.exit(main())

"""A headless X desktop of the tour's own (Xvfb with two monitors side by side, openbox) and the
means to use it as a person does: real input through XTEST (xdotool), and reading back only what a
person sees or gets: pixels, the CLIPBOARD, the windows on screen and their outer geometry."""

import os
import subprocess
import time

from Xlib import X, Xatom, display as xdisplay

# Two monitors of different heights side by side (RandR monitors on one screen), so that a height
# command shows by the window's new top edge which monitor it went by.
MONITORS = [(0, 0, 1280, 1024), (1280, 0, 1024, 768)]
SCREEN = (2304, 1024)


def wait_until(check, timeout=5.0, step=0.03):
    """Polls `check` until it gives something true or the time is up; returns its last value."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value or time.monotonic() >= end:
            return value
        time.sleep(step)


class Desktop:
    def __init__(self, workdir):
        self.workdir = workdir
        self.procs = []
        self.clip_owner = None
        fd_path = os.path.join(workdir, "display")
        screens = ["-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24"]
        # Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients.
        xvfb = subprocess.Popen(
            ["sh", "-c", 'exec Xvfb -displayfd 3 "$@" 3>"$0"', fd_path, *screens, "-dpi", "96",
             "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        number = wait_until(lambda: os.path.exists(fd_path) and open(fd_path).read().strip(), 10)
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.d = xdisplay.Display(self.name)
        self.root = self.d.screen().root
        for i, (x, y, w, h) in enumerate(MONITORS):
            # Millimetres at 96 DPI.
            geometry = f"{w}/{round(w * 25.4 / 96)}x{h}/{round(h * 25.4 / 96)}+{x}+{y}"
            subprocess.run(["xrandr", "--setmonitor", f"Tour{i}", geometry, "screen" if i == 0 else "none"],
                           env=self.env, check=True, stdout=subprocess.DEVNULL)
        ob = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(ob)
        wm_check = self.d.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_until(lambda: self.root.get_full_property(wm_check, X.AnyPropertyType), 10)

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()

    # ---- input: XTEST through xdotool ----
    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def pointer_at(self, x, y):
        p = self.root.query_pointer()
        return (p.root_x, p.root_y) == (x, y)

    def move(self, x, y):
        # --sync waits for the pointer to arrive, for ever when it is there already.
        if not self.pointer_at(x, y):
            self.xdo("mousemove", "--sync", x, y)

    def click(self, x, y, button=1, repeat=1):
        self.move(x, y)
        self.xdo("click", "--repeat", repeat, "--delay", 60, button)

    def key(self, *keys):
        self.xdo("key", "--delay", 30, *keys)

    def type(self, text):
        # Long texts go in pieces: xdotool remaps a spare keycode for characters off the keymap.
        for i in range(0, len(text), 200):
            self.xdo("type", "--delay", 8, "--", text[i:i + 200])

    # ---- the clipboard, as another program (xclip) sees and sets it ----
    def set_clipboard(self, text):
        if self.clip_owner and self.clip_owner.poll() is None:
            self.clip_owner.terminate()
        self.clip_owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                                           stdin=subprocess.PIPE, env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(self.clip_owner)
        self.clip_owner.stdin.write(text.encode("utf-8"))
        self.clip_owner.stdin.close()
        wait_until(lambda: self.clipboard() == text, 3)

    def clipboard(self):
        try:
            r = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"],
                               env=self.env, capture_output=True, timeout=3)
        except subprocess.TimeoutExpired:
            return None
        if r.returncode != 0:
            return None
        return r.stdout.decode("utf-8", "replace")

    # ---- windows on screen ----
    def _viewable(self, w):
        try:
            return w.get_attributes().map_state == X.IsViewable
        except Exception:
            return False

    def top_windows(self):
        """The windows a person sees: viewable children of the root (frames and popups)."""
        out = []
        for w in self.root.query_tree().children:
            try:
                a = w.get_attributes()
                if a.map_state != X.IsViewable or a.win_class != X.InputOutput:
                    continue
                g = w.get_geometry()
            except Exception:
                continue
            if g.width <= 2 or g.height <= 2:
                continue
            out.append(w.id)
        return out

    def geometry_of(self, wid):
        w = self.d.create_resource_object("window", wid)
        g = w.get_geometry()
        p = self.root.translate_coords(w, 0, 0)
        return (p.x, p.y, g.width, g.height)

    def name_of_tree(self, wid):
        """The first WM name found in the window or its descendants (a frame's client)."""
        w = self.d.create_resource_object("window", wid)
        stack = [w]
        while stack:
            cur = stack.pop(0)
            try:
                n = cur.get_full_property(self.d.intern_atom("_NET_WM_NAME"), 0)
                if n and n.value:
                    v = n.value
                    return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
                n = cur.get_wm_name()
                if n:
                    return n if isinstance(n, str) else n.decode("latin-1")
                stack.extend(cur.query_tree().children)
            except Exception:
                pass
        return ""

    def find_client(self, name):
        """The viewable client window called `name` (under its frame, if managed)."""
        found = []

        def walk(w, depth):
            try:
                children = w.query_tree().children
            except Exception:
                return
            for c in children:
                try:
                    n = c.get_wm_name()
                except Exception:
                    n = None
                if n == name and self._viewable(c):
                    found.append(c)
                if depth < 3:
                    walk(c, depth + 1)

        walk(self.root, 0)
        return found[0] if found else None

    def client_origin(self, client):
        p = self.root.translate_coords(client, 0, 0)
        return p.x, p.y

    def outer_geometry(self, client):
        """Left, top, width, height of the window with the frame the window manager gives it."""
        g = client.get_geometry()
        x, y = self.client_origin(client)
        ext = client.get_full_property(self.d.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        l, r, t, b = ext.value if ext else (0, 0, 0, 0)
        return (x - l, y - t, g.width + l + r, g.height + t + b)

    # ---- pixels ----
    def pixels(self, x, y, w, h):
        """Rows of (r, g, b) from the screen, clipped to it."""
        img = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        data = img.data
        rows = []
        for j in range(h):
            row = []
            base = j * w * 4
            for i in range(w):
                b, g, r = data[base + 4 * i], data[base + 4 * i + 1], data[base + 4 * i + 2]
                row.append((r, g, b))
            rows.append(row)
        return rows

    def pixel(self, x, y):
        return self.pixels(x, y, 1, 1)[0][0]

    def steady_screenshot(self, path, seconds=2.5):
        """The whole screen as a PNG that does not hang on a caret's blink: of the frames seen over
        more than one blink, the darkest (the caret shown) is kept, so two runs of the same window
        give the same picture."""
        g = self.root.get_geometry()
        frames = {}
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            data = self.root.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data
            if data not in frames:
                frames[data] = sum(data)
            time.sleep(0.05)
        darkest = min(frames, key=frames.get)
        subprocess.run(["convert", "-size", f"{g.width}x{g.height}", "-depth", "8", "bgra:-", "-alpha", "off",
                        path], input=darkest, env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return len(frames)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

#!/usr/bin/env python3
"""End-to-end tests of the desktop program Test.

Each run starts its own X server (Xvfb, no window manager), starts Test as a
child of this script in a fresh working directory, drives it with xdotool
through its menus and keyboard, and reads back the window title, stderr, the
saved file and screenshots. Everything started here is stopped here.

usage: shell_e2e.py --program Test --screenshot x_screenshot
                    --close-window x_close_window --set-indicator x_set_indicator
                    --image-probe image_probe
                    [--exit-seconds N] [unittest test names...]
"""
import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None
X_SERVER = None
DISPLAY = None

TITLE = re.compile(r"^Tested by (GPU|CPU), blur_level=(\d+), time: (\d+\.\d{6}) \(ms\)$")
TRACE_LINE = "m_bCUDASupported: 0, m_bMapHostMemory: 0"
ABOUT_CAPTION = "About Quorvel Test"
LEVELS = list(range(1, 32, 3))  # the repeat timer's cycle: 1, 4, ..., 31
TGA_HEADER = bytes.fromhex("000002000000000000000000F401F4012028")


# ---- X server ----------------------------------------------------------------

def die_with_this_script():
    """Makes a child process end when this script does, even if killed."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def start_x_server():
    """Starts Xvfb on a free display of its own choosing; returns the process
    and the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-noreset",
                               "-nolisten", "tcp"], pass_fds=[write_end], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, preexec_fn=die_with_this_script)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        ready, _, _ = select.select([announced], [], [], 30)
        number = announced.readline().strip() if ready else ""
    if not number:
        server.kill()
        server.wait()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number


def setUpModule():
    global X_SERVER, DISPLAY
    X_SERVER, DISPLAY = start_x_server()


def tearDownModule():
    X_SERVER.terminate()
    X_SERVER.wait(timeout=10)


def x_env():
    env = dict(os.environ, DISPLAY=DISPLAY)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool"] + [str(a) for a in args], env=x_env(), capture_output=True, text=True,
                            timeout=20)
    if check and result.returncode != 0:
        raise AssertionError("xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr.strip()))
    return result.stdout.strip()


def wait_for(condition, timeout, interval=0.02):
    """Polls until `condition` returns something true; returns it, or None
    when the time is up."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


# ---- Images ------------------------------------------------------------------

def read_tga(path):
    """Width, height and the pixel bytes (B, G, R, A) of a 32-bit TGA."""
    with open(path, "rb") as f:
        data = f.read()
    width, height = struct.unpack("<HH", data[12:16])
    return width, height, data[18:]


def region(tga, x, y, width, height):
    """The colour bytes of a rectangle of a read TGA, alpha dropped."""
    shot_width, _, pixels = tga
    rows = []
    for row in range(y, y + height):
        start = 4 * (row * shot_width + x)
        line = pixels[start:start + 4 * width]
        rows.append(bytes(b for i, b in enumerate(line) if i % 4 != 3))
    return b"".join(rows)


def uniform(colours):
    """Whether every pixel of a region has the same colour: an empty pane."""
    return colours == colours[:3] * (len(colours) // 3)


def status_bar_text(path, indicators):
    """The status bar's text row: the left half of the message pane, or the
    indicator panes at the right (size grip left out)."""
    tga = read_tga(path)
    width, height, _ = tga
    if indicators:
        return region(tga, width - 220, height - 20, 200, 16)
    return region(tga, 4, height - 20, width // 2, 16)


def probe(*args):
    return subprocess.run([ARGS.image_probe] + [str(a) for a in args], capture_output=True, text=True, timeout=60)


def find_image(shot, image):
    """(x, y, w, h) of the largest top-left part of `image` seen in `shot`."""
    result = probe("find", shot, image)
    return tuple(map(int, result.stdout.split())) if result.returncode == 0 else None


def reference(directory, level, source=None):
    path = os.path.join(directory, "reference_%s_%d.tga" % (os.path.basename(source or "rings"), level))
    if not os.path.exists(path):
        result = probe("reference", path, level, *([source] if source else []))
        assert result.returncode == 0, result.stderr
    return path


def write_tga(path, width, height, depth, pixel):
    """A TGA whose pixel (x, y) is pixel(x, y) as (B, G, R, A)."""
    header = bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0]) + struct.pack("<HHBB", width, height, depth, 0x28)
    size = depth // 8
    body = b"".join(bytes(pixel(x, y)[:size]) for y in range(height) for x in range(width))
    with open(path, "wb") as f:
        f.write(header + body)


def dino_pixel(x, y):
    """Something blurring visibly changes: stripes, a gradient, a bright box."""
    inside = 20 <= x < 44 and 16 <= y < 40
    return ((x * 7) & 0xFF, (y * 9) & 0xFF, 255 if inside else ((x ^ y) * 5) & 0xFF, 0xFF)


# ---- The program -------------------------------------------------------------

class Program:
    """Test, started as a child of this script in `work_dir`."""

    def __init__(self, work_dir, program=None):
        self.work_dir = work_dir
        self.stderr_path = os.path.join(work_dir, "stderr.txt")
        self.stderr_file = open(self.stderr_path, "w")
        self.process = subprocess.Popen([program or ARGS.program], cwd=work_dir, env=x_env(),
                                        stdout=subprocess.DEVNULL, stderr=self.stderr_file,
                                        preexec_fn=die_with_this_script)
        self.window = None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr_file.close()

    def windows(self):
        found = xdotool("search", "--onlyvisible", "--pid", self.process.pid, check=False)
        return [int(w) for w in found.split()]

    def main_window(self):
        if self.window is None:
            def frame():
                return next((w for w in self.windows() if self.name(w) != ABOUT_CAPTION), None)
            self.window = wait_for(frame, 20)
            assert self.window, "the main window did not appear"
        return self.window

    def name(self, window):
        return xdotool("getwindowname", window, check=False)

    def title(self):
        return self.name(self.main_window())

    def stderr(self):
        self.stderr_file.flush()
        with open(self.stderr_path) as f:
            return f.read()

    def focus(self, window=None):
        xdotool("windowfocus", "--sync", window or self.main_window())

    def menu(self, popup_key, item_key):
        """Picks a menu item with the keyboard: Alt+mnemonic, then the item's."""
        self.focus()
        xdotool("key", "alt+" + popup_key)
        time.sleep(0.3)
        xdotool("key", item_key)

    def open_about(self):
        """Opens the About box from the Help menu; returns its window."""
        self.menu("h", "a")
        about = wait_for(lambda: next((w for w in self.windows() if self.name(w) == ABOUT_CAPTION), None), 5)
        assert about, "the About box did not open"
        return about

    def screenshot(self, name):
        path = os.path.join(self.work_dir, name + ".tga")
        subprocess.run([ARGS.screenshot, str(self.main_window()), path], env=x_env(), check=True, timeout=20)
        return path

    def wait_title(self, pattern, timeout=5):
        """The first title that matches `pattern`, waited for."""
        def matching():
            title = self.title()
            return title if re.match(pattern, title) else None
        title = wait_for(matching, timeout)
        assert title, "no title matching %r; last one: %r" % (pattern, self.title())
        return title

    def level(self):
        match = TITLE.match(self.title())
        return int(match.group(2)) if match else None


class ProgramTest(unittest.TestCase):
    """Gives each test a working directory and stops its program."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvel-e2e-")
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            program.stop()
        shutil.rmtree(self.dir, ignore_errors=True)

    def start(self, program=None, work_dir=None):
        started = Program(work_dir or self.dir, program)
        self.programs.append(started)
        started.main_window()
        return started

    def assert_ends_with_status_0(self, program, close):
        began = time.monotonic()
        close()
        status = program.process.wait(timeout=ARGS.exit_seconds + 5)
        self.assertEqual(0, status, program.stderr())
        self.assertLess(time.monotonic() - began, ARGS.exit_seconds)


# ---- With the blur library -----------------------------------------------------

class WithLibrary(ProgramTest):

    def test_start_up_runs_on_the_cpu_at_levels_1_4_7_half_a_second_apart(self):
        program = self.start()
        seen = []  # (level, time first seen)
        def third_level():
            match = TITLE.match(program.title())
            if match:
                self.assertEqual("CPU", match.group(1))
                level = int(match.group(2))
                if not seen or seen[-1][0] != level:
                    seen.append((level, time.monotonic()))
            return len(seen) >= 3
        self.assertTrue(wait_for(third_level, 10), seen)
        self.assertEqual([1, 4, 7], [level for level, _ in seen[:3]])
        for (_, earlier), (_, later) in zip(seen, seen[1:3]):
            self.assertGreater(later - earlier, 0.3)
            self.assertLess(later - earlier, 0.8)
        self.assertIn(TRACE_LINE, program.stderr())

    def test_gpu_run_without_a_gpu_reports_zero_time_and_repeats_then_cpu_comes_back(self):
        program = self.start()
        program.wait_title(r"^Tested by CPU")
        program.menu("r", "g")
        first = program.wait_title(r"^Tested by GPU, blur_level=\d+, time: 0\.000000 \(ms\)$")
        # Later ticks keep the GPU label, at new levels.
        later = program.wait_title(r"^Tested by GPU, blur_level=(?!%s,)\d+, time: 0\.000000 \(ms\)$"
                                   % TITLE.match(first).group(2), timeout=3)
        self.assertNotEqual(first, later)

        program.menu("r", "c")
        def positive_cpu_time():
            match = TITLE.match(program.title())
            return match and match.group(1) == "CPU" and float(match.group(3)) > 0
        self.assertTrue(wait_for(positive_cpu_time, 5), program.title())

    def test_save_as_tga_writes_the_buffer_at_the_title_level(self):
        program = self.start()
        program.wait_title(r"^Tested by CPU")
        saved = os.path.join(self.dir, "demo.tga")
        for _ in range(5):
            before = program.level()
            if os.path.exists(saved):
                os.remove(saved)
            program.menu("f", "s")
            self.assertTrue(wait_for(lambda: os.path.exists(saved), 5), "demo.tga was not written")
            if program.level() == before:
                break
        else:
            self.fail("the level kept changing while saving")
        with open(saved, "rb") as f:
            data = f.read()
        self.assertEqual(1000018, len(data))
        self.assertEqual(TGA_HEADER, data[:18])
        _, _, expected = read_tga(reference(self.dir, before))
        self.assertTrue(data[18:] == expected, "demo.tga differs from the rings blurred at level %d" % before)

    def shown_level(self, program, source):
        """The blur level at which the view shows `source` in full, if any."""
        width, height, _ = read_tga(source)
        for attempt in range(3):
            shot = program.screenshot("shot%d" % attempt)
            for level in LEVELS:
                found = find_image(shot, reference(self.dir, level, source))
                if found and found[2:] == (width, height):
                    return level
            time.sleep(0.2)
        return None

    def test_a_32_bit_dino_tga_is_shown_blurred_instead_of_the_rings(self):
        dino = os.path.join(self.dir, "dino.tga")
        write_tga(dino, 64, 56, 32, dino_pixel)
        program = self.start()
        program.wait_title(r"^Tested by CPU, blur_level=(?!1,)")
        self.assertIsNotNone(self.shown_level(program, dino))

    def test_a_24_bit_dino_tga_falls_back_to_the_rings(self):
        write_tga(os.path.join(self.dir, "dino.tga"), 64, 56, 24, dino_pixel)
        program = self.start()
        program.wait_title(r"^Tested by CPU, blur_level=(?!1,)")
        rings = os.path.join(self.dir, "rings.tga")
        self.assertEqual(0, probe("reference", rings, 0).returncode)
        self.assertIsNotNone(self.shown_level(program, rings))

    def test_about_opens_while_runs_go_on_and_closes_with_escape(self):
        program = self.start()
        program.wait_title(r"^Tested by CPU")
        about = program.open_about()
        shown = program.title()
        program.wait_title(r"^(?!%s$)Tested by CPU" % re.escape(shown), timeout=3)

        program.focus(about)
        xdotool("key", "Escape")
        self.assertTrue(wait_for(lambda: about not in program.windows(), 5), "the About box stayed open")
        self.assertIsNone(program.process.poll())

    def test_exit_ends_the_program_with_status_0(self):
        program = self.start()
        program.wait_title(r"^Tested by CPU")
        self.assert_ends_with_status_0(program, lambda: program.menu("f", "x"))


# ---- Without the blur library ------------------------------------------------

class WithoutLibrary(ProgramTest):

    def start_alone(self):
        """Test copied to a directory of its own, without libQuorvel.so beside it."""
        alone = os.path.join(self.dir, "alone")
        os.mkdir(alone)
        program = shutil.copy2(ARGS.program, alone)
        # The stand-in CUDA runtime, when the build made one, goes along.
        program_dir = os.path.dirname(ARGS.program)
        for name in os.listdir(program_dir):
            if name.startswith("libcudart"):
                shutil.copy2(os.path.join(program_dir, name), alone)
        work = os.path.join(self.dir, "work")
        os.mkdir(work)
        return self.start(program, work)

    def test_title_stays_and_the_rings_show_unblurred_on_black(self):
        program = self.start_alone()
        time.sleep(1.5)
        self.assertEqual("Test", program.title())
        # One run and no repeats: one trace line.
        self.assertEqual(1, program.stderr().count(TRACE_LINE), program.stderr())

        shot, found = self.wait_shown(program, reference(self.dir, 0), lambda found: found[2:] == (500, 500))
        self.assert_black_beside(shot, *found)

    def wait_shown(self, program, image, accept):
        """Takes screenshots until `image` is seen where and as `accept`
        wants; returns the shot and (x, y, w, h) of the part seen."""
        for _ in range(25):
            shot = program.screenshot("shown")
            found = find_image(shot, image)
            if found and accept(found):
                return shot, found
            time.sleep(0.2)
        self.fail("not shown as expected; last seen: %s" % (found,))

    def assert_black_beside(self, shot, x, y, w, h):
        """Right of and below the image, up to near the view's edges, is black."""
        shot_width, shot_height, _ = read_tga(shot)
        right = shot_width - 8   # the view's edge
        bottom = shot_height - 60  # the status bar and the edge
        self.assertEqual(0, probe("black", shot, x + w, y, right - x - w, h).returncode, "not black right of the image")
        self.assertEqual(0, probe("black", shot, x, y + h, right - x, bottom - y - h).returncode,
                         "not black below the image")

    def test_resized_window_shows_the_image_anchored_top_left_and_clipped(self):
        program = self.start_alone()
        rings = reference(self.dir, 0)
        window = program.main_window()

        xdotool("windowsize", "--sync", window, 320, 280)
        # Cut off at the view's right and bottom edges, not scaled.
        small, (x, y, w, h) = self.wait_shown(program, rings, lambda found: 320 - 8 <= found[2] < 500)
        shot_width, shot_height, _ = read_tga(small)
        self.assertEqual(320, shot_width)
        self.assertTrue(shot_height - y - 60 <= h < 500, (y, h))

        xdotool("windowsize", "--sync", window, 1100, 900)
        large, found = self.wait_shown(program, rings, lambda found: found[2:] == (500, 500))
        self.assertEqual((x, y), found[:2], "the image moved")
        self.assert_black_beside(large, *found)

    def test_menu_items_show_their_prompts_in_the_message_pane(self):
        program = self.start_alone()
        def pane():
            return status_bar_text(program.screenshot("prompt"), indicators=False)
        ready = wait_for(lambda: (lambda p: p if not uniform(p) else None)(pane()), 5)
        self.assertIsNotNone(ready, "no idle prompt")

        def highlighted(keys, check):
            xdotool("key", *keys)
            shown = wait_for(lambda: (lambda p: p if check(p) else None)(pane()), 3)
            self.assertIsNotNone(shown, "after %s" % (keys,))
            return shown

        program.focus()
        highlighted(["alt+f"], uniform)  # "&SaveAsTga" has no prompt
        exit_prompt = highlighted(["Down"], lambda p: not uniform(p) and p != ready)
        highlighted(["Escape"], lambda p: p == ready)
        highlighted(["alt+r"], uniform)  # nor have the run commands
        highlighted(["Down"], uniform)
        highlighted(["Escape"], lambda p: p == ready)
        highlighted(["alt+h"], lambda p: not uniform(p) and p not in (ready, exit_prompt))
        highlighted(["Escape"], lambda p: p == ready)

    def test_lock_indicators_follow_the_locks_while_the_about_box_has_focus(self):
        program = self.start_alone()
        about = program.open_about()
        program.focus(about)

        def panes():
            return status_bar_text(program.screenshot("locks"), indicators=True)
        def set_indicator(name, state):
            subprocess.run([ARGS.set_indicator, name, state], env=x_env(), check=True)
        all_off = panes()
        locks = [
            ("Caps Lock", lambda: xdotool("key", "Caps_Lock"), lambda: xdotool("key", "Caps_Lock")),
            ("Num Lock", lambda: xdotool("key", "Num_Lock"), lambda: xdotool("key", "Num_Lock")),
            ("Scroll Lock", lambda: set_indicator("Scroll Lock", "on"), lambda: set_indicator("Scroll Lock", "off")),
        ]
        lit = []
        for name, turn_on, turn_off in locks:
            turn_on()
            changed = time.monotonic()
            shots = []  # (when the shot began, what it showed)
            def lit_pane():
                shots.append((time.monotonic(), panes()))
                return shots[-1][1] != all_off
            self.assertTrue(wait_for(lit_pane, 2, interval=0), "%s on shows nothing" % name)
            # The first shot that shows it began within a quarter second.
            began, shown = shots[-1]
            self.assertLess(began - changed, 0.25, name)
            lit.append(shown)
            turn_off()
            self.assertTrue(wait_for(lambda: panes() == all_off, 2), "%s off leaves its pane" % name)
        self.assertEqual(3, len(set(lit)), "the locks share a pane")

    def test_accelerator_keys_change_nothing(self):
        program = self.start_alone()
        before, _ = self.wait_shown(program, reference(self.dir, 0), lambda found: found[2:] == (500, 500))
        with open(before, "rb") as f:
            before = f.read()
        program.focus()
        for key in ("ctrl+c", "ctrl+v", "alt+BackSpace", "shift+Delete", "F6", "shift+F6", "ctrl+Insert",
                    "shift+Insert", "ctrl+x", "ctrl+z"):
            xdotool("key", key)
        time.sleep(0.5)
        self.assertIsNone(program.process.poll())
        self.assertEqual([program.main_window()], program.windows())
        self.assertEqual("Test", program.title())
        with open(program.screenshot("after"), "rb") as f:
            self.assertEqual(before, f.read())
        self.assertFalse(os.path.exists(os.path.join(program.work_dir, "demo.tga")))

    def test_about_closes_with_ok_escape_and_its_close_box(self):
        program = self.start_alone()
        closers = [
            ("OK, the default button", lambda about: xdotool("key", "Return")),
            ("Esc", lambda about: xdotool("key", "Escape")),
            ("the close box", lambda about: subprocess.run([ARGS.close_window, str(about)], env=x_env(), check=True)),
        ]
        for name, close in closers:
            about = program.open_about()
            program.focus(about)
            close(about)
            self.assertTrue(wait_for(lambda: about not in program.windows(), 5), "%s left it open" % name)
            self.assertEqual([program.main_window()], program.windows())
        self.assertIsNone(program.process.poll())

    def test_close_box_ends_the_program_with_status_0(self):
        program = self.start_alone()
        window = program.main_window()
        self.assert_ends_with_status_0(
            program, lambda: subprocess.run([ARGS.close_window, str(window)], env=x_env(), check=True))


# ---- Without a display ---------------------------------------------------------

class WithoutDisplay(unittest.TestCase):

    def test_says_so_in_one_line_and_fails(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        with tempfile.TemporaryDirectory() as work:
            result = subprocess.run([ARGS.program], cwd=work, env=env, capture_output=True, text=True, timeout=30)
        self.assertNotEqual(0, result.returncode)
        lines = [line for line in result.stderr.splitlines() if line.strip()]
        self.assertEqual(1, len(lines), result.stderr)
        self.assertIn("DISPLAY", lines[0])


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshot", required=True)
    parser.add_argument("--close-window", required=True)
    parser.add_argument("--set-indicator", required=True)
    parser.add_argument("--image-probe", required=True)
    parser.add_argument("--exit-seconds", type=float, default=1.0)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], "-v"] + rest)


if __name__ == "__main__":
    main()

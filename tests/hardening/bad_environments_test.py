#!/usr/bin/env python3
"""The view's loading and file handling, run for real in hostile places.

A copy of the headless view driver is put in a fresh directory, beside
whichever blur module a case wants (named as the real one), and run in a
working directory that the case prepares.

Tests run as root, where file modes stop nothing, so the hostile places are
made where modes do not matter: a read-only bind mount and a small tmpfs,
each inside a private user and mount namespace (unshare), so nothing
outlives the test. A file unreadable by permission is read from a user
namespace that does not map the file's owner.

  bad_environments_test.py VIEW_DRIVER FAKE_MODULES_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

DRIVER = ""
MODULES = ""
MODULE_NAME = "libQuorvel.so"
MARKER = "fake-blur-module-loaded"
TRACE_LINE = re.compile(r"m_bCUDASupported: [01], m_bMapHostMemory: [01]")
PATTERN_FILE_SIZE = 18 + 500 * 500 * 4


def tga(width, height, depth=32):
    header = bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                    width & 0xFF, width >> 8, height & 0xFF, height >> 8, depth, 0x28])
    return header + bytes(i * 7 & 0xFF for i in range(width * height * depth // 8))


def can_unshare():
    return subprocess.run(["unshare", "-rm", "true"], capture_output=True).returncode == 0


class Place:
    """A program directory holding the driver (and maybe a module) and an
    empty working directory, both removed afterwards."""

    def __init__(self, test, module=None):
        self.root = tempfile.mkdtemp(prefix="quorvel-bad-env-")
        test.addCleanup(shutil.rmtree, self.root, True)
        os.chmod(self.root, 0o755)
        self.program_dir = os.path.join(self.root, "program")
        self.cwd = os.path.join(self.root, "cwd")
        os.mkdir(self.program_dir)
        os.mkdir(self.cwd)
        self.driver = os.path.join(self.program_dir, "view_driver")
        shutil.copy2(DRIVER, self.driver)
        if module:
            shutil.copy2(os.path.join(MODULES, module + ".so"), os.path.join(self.program_dir, MODULE_NAME))

    def path(self, name):
        return os.path.join(self.cwd, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def run(self, steps, wrapper=(), env=None):
        """Runs the driver through `steps`; returns the per-step lines."""
        result = subprocess.run([*wrapper, self.driver, *steps], cwd=self.cwd, capture_output=True, text=True,
                                timeout=60, env={**os.environ, **(env or {})})
        self.stderr = result.stderr
        if result.returncode != 0:
            raise AssertionError(f"driver exited {result.returncode}: {result.stderr}")
        return dict(line.split(": ", 1) for line in result.stdout.splitlines())


def in_namespace(setup):
    """A wrapper running `setup` (shell, in the working directory) in a
    private user and mount namespace, then the driver there."""
    return ["unshare", "-rm", "sh", "-ec", setup + '\ncd "$PWD"\nexec "$@"', "sh"]


class UnwritableDemo(unittest.TestCase):
    """Saving where "demo.tga" cannot be written: the program goes on, the
    old file stays as it was, and only the trace is printed."""

    OLD = b"an older demo.tga, to be kept" * 100

    def save_in(self, wrapper, old=OLD):
        place = Place(self, "fake_blur_device_host_time")
        place.write("demo.tga", old)
        steps = place.run(["start", "save", "tick", "save", "destroy"], wrapper=wrapper)
        self.assertIn("blur_level=4", steps["tick"])  # still running after the failed save
        self.assertEqual(old, place.read("demo.tga"))
        self.assertEqual({"demo.tga"}, set(os.listdir(place.cwd)) - {MARKER})  # no partial file left
        for line in place.stderr.splitlines():
            self.assertRegex(line, TRACE_LINE)
        return place

    @unittest.skipUnless(can_unshare(), "no user and mount namespaces here")
    def test_read_only_directory(self):
        self.save_in(in_namespace('mount --bind "$PWD" "$PWD"; mount -o remount,bind,ro "$PWD" "$PWD"'))

    @unittest.skipUnless(can_unshare(), "no user and mount namespaces here")
    def test_full_disk(self):
        # Room for the old image and half of a new one.
        old = tga(500, 500)
        setup = ('cp demo.tga ../old.tga; mount -t tmpfs -o size=1500k tmpfs "$PWD"; '
                 'cp ../old.tga "$PWD/demo.tga"')
        self.save_in(in_namespace(setup), old)

    def test_a_partial_name_linked_to_dev_full_is_not_written_through(self):
        place = Place(self, "fake_blur_device_host_time")
        place.write("demo.tga", self.OLD)
        os.symlink("/dev/full", place.path("demo.tga.partial"))
        place.run(["start", "save", "destroy"])
        self.assertEqual(PATTERN_FILE_SIZE, len(place.read("demo.tga")))
        self.assertFalse(os.path.lexists(place.path("demo.tga.partial")))

    def test_control_a_writable_directory_takes_the_save(self):
        place = Place(self, "fake_blur_device_host_time")
        place.write("demo.tga", self.OLD)
        place.run(["start", "save", "destroy"])
        self.assertEqual(PATTERN_FILE_SIZE, len(place.read("demo.tga")))


class BadDino(unittest.TestCase):
    """A "dino.tga" that is no readable image: the rings, without hanging."""

    def start_with(self, make_dino, wrapper=()):
        place = Place(self)
        make_dino(place.path("dino.tga"))
        return place.run(["start", "destroy"], wrapper=wrapper)["start"]

    def test_directory(self):
        self.assertIn("source=rings buffer=unblurred", self.start_with(os.mkdir))

    def test_fifo(self):
        self.assertIn("source=rings buffer=unblurred", self.start_with(os.mkfifo))

    @unittest.skipUnless(can_unshare(), "no user namespaces here")
    def test_unreadable(self):
        def unreadable(path):
            with open(path, "wb") as f:
                f.write(tga(4, 4))
            os.chmod(path, 0)
        # Without -r the namespace maps no owner, so the file's mode applies even to root.
        self.assertIn("source=rings buffer=unblurred", self.start_with(unreadable, ["unshare", "--user"]))

    def test_control_a_32_bit_image_is_used(self):
        self.assertIn("source=dino", self.start_with(lambda path: open(path, "wb").write(tga(4, 4))))


class ModuleLoading(unittest.TestCase):
    """Only the module beside the program is ever loaded, and only the exports
    it has are called."""

    def test_a_module_planted_in_the_working_directory_is_never_loaded(self):
        place = Place(self)
        shutil.copy2(os.path.join(MODULES, "fake_blur_device_host_time.so"), place.path(MODULE_NAME))
        steps = place.run(["start", "tick", "destroy"], env={"LD_LIBRARY_PATH": place.cwd})
        self.assertFalse(os.path.exists(place.path(MARKER)))
        self.assertIn("exports=none source=rings buffer=unblurred", steps["start"])
        self.assertIn('title=""', steps["tick"])

    def test_control_the_same_module_beside_the_program_is_loaded(self):
        place = Place(self, "fake_blur_device_host_time")
        steps = place.run(["start", "destroy"])
        self.assertTrue(os.path.exists(place.path(MARKER)))
        self.assertIn("exports=device,host,time", steps["start"])

    def test_a_module_lacking_exports_is_used_for_those_it_has(self):
        cases = [
            # module, exports seen, buffer after a CPU run, title after it, level after a tick
            ("fake_blur_host_time", "host,time", "changed", "Tested by CPU, blur_level=1, time: 2.500000 (ms)", 4),
            ("fake_blur_device_host", "device,host", "changed", "", 1),
            ("fake_blur_device_time", "device,time", "unblurred", "Tested by CPU, blur_level=1, time: 2.500000 (ms)", 4),
            ("fake_blur_host", "host", "changed", "", 1),
        ]
        for module, exports, buffer, title, level in cases:
            with self.subTest(module=module):
                place = Place(self, module)
                steps = place.run(["start", "tick", "gpu", "destroy"])
                self.assertIn(f"exports={exports} source=rings buffer={buffer} level=1 title=\"{title}\"", steps["start"])
                self.assertIn(f"level={level} ", steps["tick"])
                self.assertIn("buffer=none", steps["gpu"])  # no device here: the GPU run fails cleanly


if __name__ == "__main__":
    DRIVER, MODULES = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)

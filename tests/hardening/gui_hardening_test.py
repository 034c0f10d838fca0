#!/usr/bin/env python3
"""The desktop program in a private X server, watched for memory faults and
growth, driven with the end-to-end tests' own helpers (tests/shell/shell_e2e.py).

CheckedSession: one whole session, start-up, CPU runs, a GPU run, a save,
About and Exit, under a memory checker. The program must end with status 0
and its stderr hold no report of the checker. Without --valgrind the program
is expected to be a sanitized build, whose reports (AddressSanitizer,
LeakSanitizer at exit, UndefinedBehaviorSanitizer) all land on stderr; with
it, the program runs under memcheck, which fails it for any memory error or
definite leak outside the suppressed third-party code.

LongRun: the window left cycling for five minutes keeps its resident set flat.

UnwritableSave: saving into a read-only working directory (a read-only bind
mount in a private user and mount namespace, since tests run as root) keeps
the old demo.tga, shows nothing, and the window goes on cycling.

  gui_hardening_test.py --e2e-dir DIR --program Test [--valgrind SUPPRESSIONS] TEST...
"""
import argparse
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest

E2E = None
OPTIONS = None
REPORTS = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|WARNING: AddressSanitizer|runtime error:|"
                     r"==\d+== (Invalid|Conditional jump|Use of uninitialised|Syscall param|Mismatched)|"
                     r"definitely lost in|ERROR SUMMARY: [1-9]")
VALGRIND_FAILURE = 99
WARM_UP_SECONDS = 30
LONG_RUN_SECONDS = 300
RESIDENT_GROWTH_BOUND_KIB = 1024


def valgrind_wrapper(directory, program, suppressions):
    """A script that starts `program` under memcheck: same process, so the
    window still belongs to the pid that was started."""
    return executable_script(
        os.path.join(directory, "under-valgrind"),
        '#!/bin/sh\nexec valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite '
        '--show-leak-kinds=definite --error-exitcode=%d --suppressions=%s --num-callers=30 --gen-suppressions=all '
        '%s "$@"\n' % (VALGRIND_FAILURE, suppressions, program))


def executable_script(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        return int(next(line.split()[1] for line in f if line.startswith("VmRSS:")))


class InWorkDirectory(unittest.TestCase):

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvel-gui-hardening-")
        self.addCleanup(shutil.rmtree, self.dir, True)


class CheckedSession(InWorkDirectory):

    def test_a_whole_session_ends_cleanly_and_reports_nothing(self):
        slow = 20 if OPTIONS.valgrind else 3  # how much longer everything takes under the checker
        program_path = OPTIONS.program
        if OPTIONS.valgrind:
            program_path = valgrind_wrapper(self.dir, OPTIONS.program, OPTIONS.valgrind)
        program = E2E.Program(self.dir, program_path)
        self.addCleanup(program.stop)
        try:
            self.assertTrue(E2E.wait_for(program.windows, 60 * slow / 3), "no window")
            first = program.wait_title(r"^Tested by CPU", timeout=5 * slow)
            program.wait_title(r"^(?!%s$)Tested by CPU" % re.escape(first), timeout=5 * slow)  # the timer repeats

            program.menu("r", "g")
            program.wait_title(r"^Tested by GPU, blur_level=\d+, time: 0\.000000 \(ms\)$", timeout=5 * slow)
            program.menu("r", "c")
            program.wait_title(r"^Tested by CPU", timeout=5 * slow)

            saved = os.path.join(self.dir, "demo.tga")
            program.menu("f", "s")
            self.assertTrue(E2E.wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) == 1000018,
                                         5 * slow), "demo.tga was not written")

            program.menu("h", "a")
            about = E2E.wait_for(lambda: next((w for w in program.windows() if program.name(w) == E2E.ABOUT_CAPTION),
                                              None), 5 * slow)
            self.assertTrue(about, "the About box did not open")
            program.focus(about)
            E2E.xdotool("key", "Escape")
            self.assertTrue(E2E.wait_for(lambda: about not in program.windows(), 5 * slow), "About stayed open")

            program.menu("f", "x")
            status = program.process.wait(timeout=30 * slow)
        finally:
            # A checker's report explains a failed step better than the step does.
            stderr = program.stderr()
            reports = [line for line in stderr.splitlines() if REPORTS.search(line)]
            self.assertEqual([], reports, stderr[-20000:])
        self.assertEqual(0, status, stderr[-20000:])


class LongRun(InWorkDirectory):

    def test_the_cycling_window_keeps_its_resident_set_flat(self):
        program = E2E.Program(self.dir, OPTIONS.program)
        self.addCleanup(program.stop)
        program.wait_title(r"^Tested by CPU, blur_level=4,", timeout=10)
        started = time.monotonic()
        time.sleep(WARM_UP_SECONDS)
        warm = resident_kib(program.process.pid)
        levels = set()
        while time.monotonic() - started < LONG_RUN_SECONDS:
            time.sleep(1)
            self.assertIsNone(program.process.poll(), program.stderr()[-2000:])
            levels.add(program.level())
        end = resident_kib(program.process.pid)
        print("VmRSS after %d s: %d KiB, after %d s: %d KiB" % (WARM_UP_SECONDS, warm, LONG_RUN_SECONDS, end))
        self.assertEqual(set(E2E.LEVELS), levels - {None}, "the window stopped cycling")
        self.assertLess(end - warm, RESIDENT_GROWTH_BOUND_KIB)


class UnwritableSave(unittest.TestCase):

    OLD = b"an older demo.tga, to be kept" * 100

    def setUp(self):
        if subprocess.run(["unshare", "-rm", "true"], capture_output=True).returncode != 0:
            self.skipTest("no user and mount namespaces here")
        self.root = tempfile.mkdtemp(prefix="quorvel-gui-read-only-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.cwd = os.path.join(self.root, "cwd")
        os.mkdir(self.cwd)

    def test_saving_into_a_read_only_directory_keeps_the_old_file_and_the_window_goes_on(self):
        with open(os.path.join(self.cwd, "demo.tga"), "wb") as f:
            f.write(self.OLD)
        # unshare execs the shell and the shell execs the program: one pid.
        in_read_only_cwd = executable_script(
            os.path.join(self.root, "in-read-only-cwd"),
            '#!/bin/sh\nexec unshare -rm sh -ec \'mount --bind "$PWD" "$PWD"; mount -o remount,bind,ro "$PWD" "$PWD"; '
            'cd "$PWD"; exec "$0"\' %s\n' % OPTIONS.program)
        program = E2E.Program(self.cwd, in_read_only_cwd)
        self.addCleanup(program.stop)
        before = program.wait_title(r"^Tested by CPU", timeout=20)
        program.menu("f", "s")
        program.wait_title(r"^(?!%s$)Tested by CPU" % re.escape(before), timeout=5)
        after_save = program.wait_title(r"^Tested by CPU", timeout=1)
        program.wait_title(r"^(?!%s$)Tested by CPU" % re.escape(after_save), timeout=5)  # still cycling

        with open(os.path.join(self.cwd, "demo.tga"), "rb") as f:
            self.assertEqual(self.OLD, f.read())
        self.assertEqual({"demo.tga"}, set(os.listdir(self.cwd)) - {"stderr.txt"})
        program.menu("f", "x")
        self.assertEqual(0, program.process.wait(timeout=30), program.stderr()[-20000:])
        for line in program.stderr().splitlines():
            self.assertEqual(E2E.TRACE_LINE, line)


def main():
    global E2E, OPTIONS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--e2e-dir", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--valgrind", metavar="SUPPRESSIONS")
    OPTIONS, rest = parser.parse_known_args()
    sys.path.insert(0, OPTIONS.e2e_dir)
    sys.dont_write_bytecode = True  # nothing written into the source tree
    import shell_e2e
    E2E = shell_e2e
    OPTIONS.program = os.path.abspath(OPTIONS.program)
    E2E.ARGS = argparse.Namespace(program=OPTIONS.program)
    E2E.setUpModule()
    try:
        result = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False).result
    finally:
        E2E.tearDownModule()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()

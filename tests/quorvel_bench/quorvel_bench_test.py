#!/usr/bin/env python3
"""Runs the real quorvel-bench on small images and checks what it prints.

usage: quorvel_bench_test.py PATH/TO/quorvel-bench
"""
import csv
import io
import json
import os
import pty
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

BENCH = ""
SMALL = ["--size", "64x48", "--runs", "5", "--warmup", "1"]
FIGURES = ["median_ms", "mean_ms", "stddev_ms", "min_ms", "max_ms"]


def run(*args, cwd=None, program=None):
    return subprocess.run([program or BENCH, *args], cwd=cwd, capture_output=True, text=True, timeout=60)


def tga(width, height, depth=32):
    header = struct.pack("<BBB5xHHHHBB", 0, 0, 2, 0, 0, width, height, depth, 0x28)
    pixel = bytes(range(depth // 8))
    return header + pixel * (width * height)


def close(a, b):
    return abs(a - b) <= 1e-9 * max(abs(a), abs(b)) + 1e-12


class Output(unittest.TestCase):
    def bench(self, *args, **kwargs):
        result = run(*args, **kwargs)
        self.assertEqual(0, result.returncode, result.stderr)
        self.assertEqual("", result.stderr)  # no progress bar and no trace off a terminal
        return result.stdout

    def test_json_lists_every_run_and_its_figures(self):
        doc = json.loads(self.bench(*SMALL, "--levels", "31,4,1,4", "--format", "json"))
        context = doc["context"]
        self.assertEqual(("ring pattern", 64, 48), tuple(context["image"][k] for k in ("name", "width", "height")))
        self.assertEqual((1, 5), (context["warmup_runs"], context["timed_runs"]))
        self.assertEqual(os.path.join(os.path.dirname(os.path.realpath(BENCH)), "libQuorvel.so"), context["library"])

        records = doc["results"]
        self.assertEqual([("cpu", 1), ("cpu", 4), ("cpu", 31), ("gpu", 1), ("gpu", 4), ("gpu", 31)],
                         [(r["processor"], r["level"]) for r in records])
        for r in (r for r in records if r["available"]):
            runs = r["runs_ms"]
            self.assertEqual(5, len(runs))
            expected = [statistics.median(runs), statistics.mean(runs), statistics.stdev(runs), min(runs), max(runs)]
            for name, value in zip(FIGURES, expected):
                self.assertTrue(close(value, r[name]), (r["level"], name, value, r[name]))
            if r["median_ms"] > 0:
                self.assertTrue(close(64 * 48 / (r["median_ms"] * 1000), r["throughput_mps"]))

    def test_gpu_without_device_reports_why_instead_of_figures(self):
        doc = json.loads(self.bench(*SMALL, "--levels", "1,7", "--format", "json"))
        gpu = doc["context"]["gpu"]
        records = {(r["processor"], r["level"]): r for r in doc["results"]}
        cpu = records[("cpu", 7)]
        self.assertTrue(cpu["available"])
        for level in (1, 7):
            record = records[("gpu", level)]
            self.assertEqual(gpu["available"], record["available"])
            if gpu["available"]:
                self.assertTrue(close(cpu["median_ms"] / record["median_ms"], record["speedup_over_cpu"]))
            else:
                self.assertIn("cudaGetDeviceCount", gpu["reason"])
                self.assertEqual(gpu["reason"], record["reason"])
                self.assertFalse(set(FIGURES + ["runs_ms"]) & set(record))

    def test_csv_has_one_row_per_processor_and_level(self):
        rows = list(csv.DictReader(io.StringIO(self.bench(*SMALL, "--levels", "7,1", "--format", "csv"))))
        self.assertEqual([("cpu", "1"), ("cpu", "7"), ("gpu", "1"), ("gpu", "7")],
                         [(r["processor"], r["level"]) for r in rows])
        for r in rows:
            if r["status"] == "ok":
                self.assertEqual("5", r["runs"])
                low, median, mean, high = (float(r[k]) for k in ("min_ms", "median_ms", "mean_ms", "max_ms"))
                self.assertTrue(low <= median <= high and low <= mean <= high, r)
                if median > 0:
                    self.assertTrue(close(64 * 48 / (median * 1000), float(r["throughput_mps"])))
            else:
                self.assertEqual(("gpu", "unavailable", "0"), (r["processor"], r["status"], r["runs"]))
                self.assertEqual("", r["median_ms"])
                self.assertIn("cudaGetDeviceCount", r["reason"])

    def test_table_names_the_image_and_lists_each_level(self):
        table = self.bench(*SMALL, "--levels", "4,10", "--processor", "cpu")
        self.assertIn("Image    ring pattern, 64 x 48\n", table)
        rows = [line.split() for line in table.splitlines() if line.startswith("cpu ")]
        self.assertEqual(["4", "10"], [row[1] for row in rows])

    def test_output_file_and_plot(self):
        with tempfile.TemporaryDirectory() as tmp:
            out, plot = os.path.join(tmp, "r.json"), os.path.join(tmp, "p.svg")
            self.assertEqual("", self.bench(*SMALL, "--levels", "1,4,7", "--format", "json",
                                            "--output", out, "--plot", plot))
            with open(out) as f:
                doc = json.load(f)
            svg = ET.parse(plot).getroot()
        ns = {"s": "http://www.w3.org/2000/svg"}
        ran = [r for r in doc["results"] if r["available"]]
        lines = svg.findall(".//s:polyline", ns)
        self.assertEqual(len({r["processor"] for r in ran}), len(lines))
        self.assertEqual(3, len(lines[0].get("points").split()))
        texts = [t.text for t in svg.iter("{http://www.w3.org/2000/svg}text")]
        self.assertIn("blur level", texts)
        self.assertIn("median time (ms)", texts)

    def test_image_choice(self):
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "photo.tga"), "wb") as f:
                f.write(tga(20, 10))
            with open(os.path.join(tmp, "dino.tga"), "wb") as f:
                f.write(tga(12, 6))
            quick = ["--runs", "1", "--warmup", "0", "--levels", "1", "--processor", "cpu", "--format", "json"]
            cases = [
                (["--image", os.path.join(tmp, "photo.tga")], tmp, ("photo.tga", 20, 10)),
                ([], tmp, ("dino.tga", 12, 6)),
                ([], os.path.dirname(tmp), ("ring pattern", 500, 500)),
            ]
            for args, cwd, expected in cases:
                image = json.loads(self.bench(*args, *quick, cwd=cwd))["context"]["image"]
                self.assertEqual(expected, (image["name"], image["width"], image["height"]), args)

    def test_progress_bar_on_a_terminal(self):
        controller, terminal = pty.openpty()
        try:
            result = subprocess.run([BENCH, *SMALL, "--levels", "1,4", "--processor", "cpu"], stdout=subprocess.PIPE,
                                    stderr=terminal, timeout=60)
            os.close(terminal)
            terminal = None
            shown = b""
            while True:
                try:
                    chunk = os.read(controller, 4096)
                except OSError:  # the terminal's side is closed
                    break
                if not chunk:
                    break
                shown += chunk
        finally:
            os.close(controller)
            if terminal is not None:
                os.close(terminal)
        self.assertEqual(0, result.returncode)
        self.assertIn(b"cpu level  4", shown)
        self.assertIn(b"ETA", shown)
        self.assertIn(b"100%", shown)
        self.assertIn(b"cpu ", result.stdout)


class Errors(unittest.TestCase):
    def expect_failure(self, args, status, mention, **kwargs):
        result = run(*args, **kwargs)
        self.assertEqual(status, result.returncode, (args, result.stderr))
        self.assertEqual("", result.stdout, args)
        self.assertEqual(1, len(result.stderr.splitlines()), (args, result.stderr))
        self.assertIn(mention, result.stderr, args)

    def test_bad_command_lines(self):
        for args, mention in [
            (["--bogus"], "bogus"),
            (["--runs", "abc"], "--runs"),
            (["--runs", "0"], "--runs"),
            (["--warmup", "-1"], "--warmup"),
            (["--levels", "1,5"], "'5'"),
            (["--size", "64"], "--size"),
            (["--size", "0x48"], "--size"),
            (["--format", "xml"], "--format"),
            (["--processor", "tpu"], "--processor"),
            (["--image", "a.tga", "--size", "8x8"], "exclude"),
            (["stray"], "stray"),
        ]:
            self.expect_failure(args, 2, mention)

    def test_images_it_cannot_use(self):
        with tempfile.TemporaryDirectory() as tmp:
            depth24 = os.path.join(tmp, "rgb.tga")
            with open(depth24, "wb") as f:
                f.write(tga(8, 8, depth=24))
            short = os.path.join(tmp, "short.tga")
            with open(short, "wb") as f:
                f.write(tga(8, 8)[:-1])
            for image in (depth24, short, os.path.join(tmp, "missing.tga"), tmp):
                self.expect_failure(["--image", image], 1, image)

    def test_missing_library_names_the_path_looked_at(self):
        with tempfile.TemporaryDirectory() as tmp:
            lonely = shutil.copy(BENCH, tmp)
            self.expect_failure(SMALL, 1, os.path.join(os.path.realpath(tmp), "libQuorvel.so"), program=lonely)

    def test_gpu_alone_without_device_fails(self):
        doc = json.loads(run("--size", "8x8", "--runs", "1", "--warmup", "0", "--levels", "1", "--processor", "cpu",
                             "--format", "json").stdout)
        if doc["context"]["gpu"]["available"]:
            self.skipTest("this machine has a GPU")
        self.expect_failure(SMALL + ["--processor", "gpu"], 1, "cudaGetDeviceCount")

    def test_help_lists_every_option_with_its_default(self):
        result = run("--help")
        self.assertEqual(0, result.returncode)
        for option in ("--processor", "--levels", "--warmup", "--runs", "--image", "--size", "--format",
                       "--output", "--plot", "--help"):
            self.assertIn(option, result.stdout)
        self.assertIn("default: 1,4,7,10,13,16,19,22,25,28,31", " ".join(result.stdout.split()))
        self.assertGreaterEqual(result.stdout.count("default"), 9)


if __name__ == "__main__":
    BENCH = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

#!/usr/bin/env python3
"""Writes the seed images for the TGA reader's fuzzer into a directory:
valid and broken files of the one form the program reads."""
import pathlib
import struct
import sys


def header(width, height, depth=32, descriptor=0x28, id_length=0):
    return struct.pack("<BBBHHBHHHHBB", id_length, 0, 2, 0, 0, 0, 0, 0,
                       width, height, depth, descriptor)


def pixels(count):
    return bytes((i * 37 + 11) & 0xFF for i in range(count))


SEEDS = {
    "top_down_32.tga": header(4, 3) + pixels(4 * 3 * 4),
    "bottom_up_32.tga": header(3, 4, descriptor=0x08) + pixels(3 * 4 * 4),
    "depth_24.tga": header(4, 3, depth=24, descriptor=0x20) + pixels(4 * 3 * 3),
    "zero_width.tga": header(0, 7),
    "truncated_header.tga": header(4, 3)[:11],
    "truncated_pixels.tga": header(4, 3) + pixels(4 * 3 * 4 - 5),
    "id_length_5.tga": header(2, 2, id_length=5) + b"seed!" + pixels(2 * 2 * 4),
    "largest_header.tga": header(65535, 65535) + pixels(64),
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_tga_corpus.py DIRECTORY")
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()

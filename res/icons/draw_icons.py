#!/usr/bin/env python3
"""Draws the program's icons and writes them in the forms each platform reads.

The picture: a target of blue, red and green rings on a black rounded square,
its lower right half in darker shades, as if blurred. Every colour is one of
the 16 standard VGA colours, so the 4-bit, 8-bit and 24-bit images agree.

Usage: draw_icons.py OUTPUT_DIR
Writes app_48.xpm, app_32.xpm, app_16.xpm and frame_small.xpm (compiled into
the program), Test.ico and frame_small.ico (the Windows resource script) and
app_48.png, app_32.png, app_16.png (the desktop's hicolor theme).
"""
import math
import os
import struct
import sys
import zlib

# The VGA palette, in its usual order.
VGA = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, DARK_RED, DARK_GREEN, DARK_BLUE, SILVER = 0, 1, 2, 4, 7
RED, GREEN, BLUE, WHITE = 9, 10, 12, 15

# Ring bands as (inner, outer) radius fractions, sharp colour, blurred colour.
BANDS = [
    (0.78, 0.94, BLUE, DARK_BLUE),
    (0.50, 0.66, RED, DARK_RED),
    (0.24, 0.38, GREEN, DARK_GREEN),
    (0.00, 0.12, WHITE, SILVER),
]


def draw(width, height):
    """Rows of palette indices, None where the icon is transparent."""
    cx, cy = width / 2, height / 2
    half = min(width, height) / 2
    corner = max(2.0, min(width, height) / 6)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            px, py = x + 0.5, y + 0.5
            # Distance outside the rounded corner's circle, if in a corner.
            dx = max(corner - px, px - (width - corner), 0)
            dy = max(corner - py, py - (height - corner), 0)
            if math.hypot(dx, dy) > corner:
                row.append(None)
                continue
            d = math.hypot(px - cx, py - cy) / half
            blurred = px / width + py / height > 1.0
            colour = BLACK
            for inner, outer, sharp, soft in BANDS:
                if inner <= d < outer:
                    colour = soft if blurred else sharp
            row.append(colour)
        rows.append(row)
    return rows


def write_xpm(path, name, rows):
    used = sorted({c for row in rows for c in row if c is not None})
    symbols = {c: "abcdefghijklmnop"[i] for i, c in enumerate(used)}
    lines = ['"%d %d %d 1",' % (len(rows[0]), len(rows), len(used) + 1), '"  c None",']
    lines += ['"%s c #%02X%02X%02X",' % ((symbols[c],) + VGA[c]) for c in used]
    lines += ['"%s",' % "".join(" " if c is None else symbols[c] for c in row) for row in rows]
    with open(path, "w") as f:
        f.write("/* XPM */\nstatic const char* const %s[] = {\n%s\n};\n" % (name, "\n".join(lines)))


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png(path, rows):
    raw = b"".join(b"\0" + b"".join(bytes(VGA[c] + (255,)) if c is not None else b"\0\0\0\0" for c in row)
                   for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(raw, 9)) +
                png_chunk(b"IEND", b""))


def pad4(data):
    return data + b"\0" * (-len(data) % 4)


def ico_image(rows, bits):
    """One icon image: BITMAPINFOHEADER of double height, palette, colour rows
    bottom-up, then the 1-bit transparency mask."""
    width, height = len(rows[0]), len(rows)
    palette = b""
    if bits <= 8:
        colours = VGA + [(0, 0, 0)] * ((1 << bits) - len(VGA))
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    colour_rows, mask_rows = [], []
    for row in reversed(rows):
        index = [0 if c is None else c for c in row]
        if bits == 4:
            index += [0] * (width % 2)
            line = bytes(index[i] << 4 | index[i + 1] for i in range(0, len(index), 2))
        elif bits == 8:
            line = bytes(index)
        else:
            line = b"".join(bytes(reversed(VGA[c])) for c in index)
        colour_rows.append(pad4(line))
        mask = 0
        for x, c in enumerate(row):
            mask |= (c is None) << (width - 1 - x)
        mask_bytes = (width + 7) // 8
        mask_rows.append(pad4((mask << (mask_bytes * 8 - width)).to_bytes(mask_bytes, "big")))
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, bits, 0, 0, 0, 0, 0, 0)
    return header + palette + b"".join(colour_rows) + b"".join(mask_rows)


def write_ico(path, images):
    """`images` is a list of (rows, bits per pixel)."""
    blobs = [ico_image(rows, bits) for rows, bits in images]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for (rows, bits), blob in zip(images, blobs):
        colour_count = 16 if bits == 4 else 0
        directory += struct.pack("<BBBBHHII", len(rows[0]) % 256, len(rows) % 256, colour_count, 0, 1, bits,
                                 len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(directory + b"".join(blobs))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    app = {size: draw(size, size) for size in (48, 32, 16)}
    small = draw(16, 15)
    for size, rows in app.items():
        write_xpm(os.path.join(out, "app_%d.xpm" % size), "app_%d_xpm" % size, rows)
        write_png(os.path.join(out, "app_%d.png" % size), rows)
    write_xpm(os.path.join(out, "frame_small.xpm"), "frame_small_xpm", small)
    # Group 128: 4-bit, then 8-bit, then 24-bit, each 48, 32, 16 pixels.
    write_ico(os.path.join(out, "Test.ico"), [(app[size], bits) for bits in (4, 8, 24) for size in (48, 32, 16)])
    write_ico(os.path.join(out, "frame_small.ico"), [(small, 24)])


if __name__ == "__main__":
    main()

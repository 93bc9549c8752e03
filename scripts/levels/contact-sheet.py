#!/usr/bin/env python3
"""Draws docs/levels.png: every shipped level as `vorn shot` draws it, small and numbered.

usage: scripts/levels/contact-sheet.py [COLUMNS]

Shoots each data/levels/*.json at its start (a few at once), then lays the frames out in list
order, each with its position in the list in the corner. Only the standard library: the PNGs
are read and written by hand.
"""
import concurrent.futures
import glob
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
VORN = os.path.join(ROOT, "build", "app", "vorn")
OUT = os.path.join(ROOT, "docs", "levels.png")
W, H = 108, 192  # one frame; the board fills its middle
CROP_TOP, CROP_BOTTOM = 50, 40  # the coin counter above and most of the bar below
GAP = 4
# A 3 x 5 font for the numbers.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
          "111101111101111", "111101111001111"]


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                sys.exit(path + ": only 8-bit RGB or RGBA PNGs are read")
        elif name == b"IDAT":
            idat += body
        at += 12 + length
    size = 3 if kind == 2 else 4
    raw, rows, previous = zlib.decompress(idat), [], bytearray(width * size)
    stride = width * size + 1
    for y in range(height):
        kind_of_filter, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for i in range(len(line)):
            left = line[i - size] if i >= size else 0
            up = previous[i]
            corner = previous[i - size] if i >= size else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line[j] for j in range(len(line)) if j % size < 3))
        previous = line
    return width, height, rows


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def shoot(job):
    level, png = job
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    done = subprocess.run([VORN, "shot", level, "--out", png, "--size", "%dx%d" % (W, H)],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    if done.returncode != 0:
        sys.exit("vorn shot failed on " + level)
    return png


def main():
    columns = int(sys.argv[1]) if len(sys.argv) > 1 else 15
    levels = sorted(glob.glob(os.path.join(ROOT, "data", "levels", "*.json")))
    with tempfile.TemporaryDirectory() as folder:
        jobs = [(level, os.path.join(folder, "%03d.png" % i)) for i, level in enumerate(levels)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as workers:
            frames = list(workers.map(shoot, jobs))
        cell_h = H - CROP_TOP - CROP_BOTTOM
        rows_count = (len(frames) + columns - 1) // columns
        width, height = columns * (W + GAP) + GAP, rows_count * (cell_h + GAP) + GAP
        sheet = bytearray(b"\x30" * (width * height * 3))
        for i, png in enumerate(frames):
            _, _, rows = read_png(png)
            x0, y0 = GAP + (i % columns) * (W + GAP), GAP + (i // columns) * (cell_h + GAP)
            for y in range(cell_h):
                at = ((y0 + y) * width + x0) * 3
                sheet[at:at + W * 3] = rows[CROP_TOP + y][:W * 3]
            # The position, in white on black, in the top left corner.
            text = str(i)
            for d, digit in enumerate(text):
                for py in range(-1, 6):
                    for px in range(-1, 4):
                        on = 0 <= px < 3 and 0 <= py < 5 and DIGITS[int(digit)][py * 3 + px] == "1"
                        for sy in range(2):
                            for sx in range(2):
                                x, y = x0 + 2 + (d * 4 + px) * 2 + sx, y0 + 2 + py * 2 + sy
                                at = (y * width + x) * 3
                                sheet[at:at + 3] = b"\xff\xff\xff" if on else b"\x00\x00\x00"
    write_png(OUT, width, height, sheet)


if __name__ == "__main__":
    main()

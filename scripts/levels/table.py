#!/usr/bin/env python3
"""Makes the levels README's table and docs/levels-curve.png from the shipped files.

usage: scripts/levels/table.py [CHECK_OUTPUT]

Runs `build/app/vorn check` over data/levels/*.json (or reads a table it printed before),
puts the table between the README's table marks and plots every level's difficulty by its
position: a grey line through all levels, a blue line for the mean of each run of five, small
bars as red points, relief levels (the first of each run) as green ones. Only the standard
library: the PNG is written by hand.
"""
import glob
import os
import struct
import subprocess
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
README = os.path.join(ROOT, "data", "levels", "README.md")
PNG = os.path.join(ROOT, "docs", "levels-curve.png")
BEGIN, END = "<!-- table: scripts/levels/table.py -->", "<!-- end of table -->"
FIRST_GENERATED, RUN = 9, 5
W, H, PAD = 1000, 360, 20


def check_table():
    if len(sys.argv) > 1:
        with open(sys.argv[1]) as f:
            return f.read()
    files = sorted(glob.glob(os.path.join(ROOT, "data", "levels", "*.json")))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    done = subprocess.run([os.path.join(ROOT, "build", "app", "vorn"), "check"] + files,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    if done.returncode != 0:
        sys.exit("vorn check failed:\n" + done.stdout)
    return done.stdout


def rows(table):
    lines = [l for l in table.splitlines() if l.startswith("| ")]
    header = [c.strip() for c in lines[0].strip("|").split("|")]
    return header, [dict(zip(header, (c.strip() for c in l.strip("|").split("|")))) for l in lines[1:]]


class Picture:
    def __init__(self):
        self.pixels = bytearray(b"\xff" * (W * H * 3))

    def dot(self, x, y, colour, size=1):
        for dx in range(-size, size + 1):
            for dy in range(-size, size + 1):
                px, py = int(x) + dx, int(y) + dy
                if 0 <= px < W and 0 <= py < H:
                    i = (py * W + px) * 3
                    self.pixels[i:i + 3] = bytes(colour)

    def line(self, a, b, colour):
        steps = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]), 1))
        for s in range(steps + 1):
            self.dot(a[0] + (b[0] - a[0]) * s / steps, a[1] + (b[1] - a[1]) * s / steps, colour, 0)

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.pixels[y * W * 3:(y + 1) * W * 3]) for y in range(H))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def plot(levels):
    picture = Picture()
    n = len(levels)
    at = lambda i, d: (PAD + i * (W - 2 * PAD) / max(n - 1, 1), H - PAD - d * (H - 2 * PAD) / 100)
    for d in range(0, 101, 10):  # a grid line every 10 points of difficulty
        picture.line(at(0, d), at(n - 1, d), (225, 225, 225))
    picture.line(at(0, 0), at(n - 1, 0), (0, 0, 0))
    picture.line(at(0, 0), at(0, 100), (0, 0, 0))
    difficulty = [float(l["difficulty"]) for l in levels]
    for i in range(1, n):
        picture.line(at(i - 1, difficulty[i - 1]), at(i, difficulty[i]), (150, 150, 150))
    means = []
    for start in range(FIRST_GENERATED, n, RUN):
        run = difficulty[start:start + RUN]
        means.append((start + (len(run) - 1) / 2, sum(run) / len(run)))
    for a, b in zip(means, means[1:]):
        picture.line(at(*a), at(*b), (40, 90, 200))
    for i, level in enumerate(levels):
        colour = (40, 40, 40)
        if "(small)" in level["bar"]:
            colour = (210, 40, 40)
        elif i >= FIRST_GENERATED and (i - FIRST_GENERATED) % RUN == 0:
            colour = (40, 160, 60)
        picture.dot(*at(i, difficulty[i]), colour, 2)
    picture.save(PNG)


def main():
    table = check_table()
    header, levels = rows(table)
    with open(README) as f:
        text = f.read()
    begin, end = text.index(BEGIN) + len(BEGIN), text.index(END)
    lines = [l for l in table.splitlines() if l.startswith("|")]
    text = text[:begin] + "\n" + "\n".join(lines) + "\n" + text[end:]
    with open(README, "w") as f:
        f.write(text)
    plot(levels)


if __name__ == "__main__":
    main()

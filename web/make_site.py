#!/usr/bin/env python3
"""Lays out the site beside the built game: the page, its script (stamped with the download sizes),
the manifest, the service worker (stamped with the build's id) and the app icons, drawn here as
shapes."""
import hashlib
import json
import math
import shutil
import struct
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
BACKGROUND = (0x1D, 0x2A, 0x3A)
BODY = (0xF2, 0xB8, 0x4B)
GLASS = (0x8F, 0xC7, 0xE8)
WHEEL = (0x5A, 0x66, 0x75)


def rounded_box(px, py, cx, cy, half_w, half_h, radius):
    """Signed distance from (px, py) to a rounded rectangle (negative inside)."""
    qx = abs(px - cx) - half_w + radius
    qy = abs(py - cy) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def icon(size):
    """A car seen from above on the game's background; everything inside the maskable safe zone."""
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            u = (x + 0.5) / size
            v = (y + 0.5) / size
            colour = BACKGROUND
            for shape, paint in (
                (min(rounded_box(u, v, 0.31, 0.33, 0.045, 0.08, 0.03),
                     rounded_box(u, v, 0.69, 0.33, 0.045, 0.08, 0.03),
                     rounded_box(u, v, 0.31, 0.67, 0.045, 0.08, 0.03),
                     rounded_box(u, v, 0.69, 0.67, 0.045, 0.08, 0.03)), WHEEL),
                (rounded_box(u, v, 0.5, 0.5, 0.18, 0.3, 0.09), BODY),
                (rounded_box(u, v, 0.5, 0.36, 0.13, 0.06, 0.03), GLASS),
                (rounded_box(u, v, 0.5, 0.66, 0.13, 0.05, 0.03), GLASS),
            ):
                coverage = min(1.0, max(0.0, 0.5 - shape * size))
                colour = tuple(round(c + (p - c) * coverage) for c, p in zip(colour, paint))
            row += bytes(colour)
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    site = Path(sys.argv[1])
    build = hashlib.sha256()
    for name in ("vorn.js", "vorn.wasm", "vorn.data"):
        build.update((site / name).read_bytes())
    sizes = {name: (site / name).stat().st_size for name in ("vorn.wasm", "vorn.data")}
    page = (HERE / "page.js").read_text().replace("@FILE_SIZES@", json.dumps(sizes))
    (site / "page.js").write_text(page)
    build.update(page.encode())
    for name in ("index.html", "manifest.webmanifest"):
        shutil.copyfile(HERE / name, site / name)
        build.update((HERE / name).read_bytes())
    worker = (HERE / "sw.js").read_text().replace("@BUILD_ID@", build.hexdigest()[:16])
    (site / "sw.js").write_text(worker)
    for size in (192, 512):
        target = site / f"icon-{size}.png"
        if not target.exists():
            target.write_bytes(icon(size))


if __name__ == "__main__":
    main()

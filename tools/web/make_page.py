#!/usr/bin/env python3
"""Finishes the page in OUT: the icons (the game's icon, drawn here as PNG at the sizes
an installed page needs, and a tiny one for the browser's tab) and the service worker,
which lists the files the page plays with under a version made from their contents, so a new
build replaces the offline copy whole."""
import hashlib
import math
import pathlib
import struct
import sys
import zlib

PAGE_DIR, OUT = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])


def png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x, y, size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def icon(maskable):
    night_in, night_out = (74, 58, 154), (22, 18, 50)
    disk_in, disk_out = (63, 174, 110), (29, 92, 58)
    gold_hi, gold, gold_lo = (255, 242, 168), (247, 192, 46), (185, 120, 16)

    def sample(u, v):
        # u, v in 0..1 across the icon; a maskable icon fills the square, the other is rounded.
        inset = 0.0 if maskable else 8 / 256
        radius = 0.0 if maskable else 52 / 256
        qx = max(abs(u - 0.5) - (0.5 - inset - radius), 0)
        qy = max(abs(v - 0.5) - (0.5 - inset - radius), 0)
        if math.hypot(qx, qy) > radius + 1e-9 and not maskable:
            return None
        colour = mix(night_in, night_out, math.hypot(u - 0.5, v - 0.4) / 0.7)
        scale = 0.8 if maskable else 1.0  # a maskable icon keeps its picture in the safe circle
        du, dv = (u - 0.5) / scale, (v - 0.53) / scale
        r = math.hypot(du, dv)
        if r < 96 / 256:
            colour = (42, 42, 68)
        if r < 90 / 256:
            colour = mix(disk_in, disk_out, math.hypot(du + 0.03, dv + 0.05) / 0.33)
        # The golden egg: narrower at the top.
        ex, ey = du / 0.16, dv / (0.21 if dv < 0 else 0.18)
        if ex * ex + ey * ey < 1:
            shade = math.hypot(du + 0.06, dv + 0.08) / 0.3
            colour = mix(gold_hi, gold, shade * 2) if shade < 0.5 else mix(gold, gold_lo, shade * 2 - 1)
        return colour

    def pixel(x, y, size):
        acc, hits = [0.0, 0.0, 0.0], 0
        for sy in (0.25, 0.75):
            for sx in (0.25, 0.75):
                c = sample((x + sx) / size, (y + sy) / size)
                if c is not None:
                    hits += 1
                    for i in range(3):
                        acc[i] += c[i]
        if not hits:
            return (0, 0, 0, 0)
        return tuple(int(acc[i] / hits + 0.5) for i in range(3)) + (int(255 * hits / 4 + 0.5),)

    return pixel


for size in (32, 192, 512):
    target = OUT / f"icon-{size}.png"
    if not target.exists():
        png(target, size, icon(False))
maskable = OUT / "icon-maskable-512.png"
if not maskable.exists():
    png(maskable, 512, icon(True))

# What the page needs to play, and the icons its HTML names. The large icons are only for installing
# it, which the browser fetches itself when asked: storing them would double a first visit's wait
# for what a player never sees.
files = ["./", "index.html", "save.js", "manifest.webmanifest", "eggspin.js", "eggspin.wasm", "eggspin-font-more.ttf",
         "icon-32.png", "icon-192.png"]
digest = hashlib.sha256()
for name in files[1:]:
    digest.update(name.encode() + b"\0" + (OUT / name).read_bytes())
worker = (PAGE_DIR / "sw.js").read_text()
worker = worker.replace("__VERSION__", digest.hexdigest()[:16]).replace(
    "__FILES__", ", ".join(f'"{f}"' for f in files))
(OUT / "sw.js").write_text(worker)

#!/usr/bin/env python3
"""Shows a screenshot as a player with deuteranopia or protanopia sees it.

    tools/colour_blind.py IN.png OUTDIR     writes OUTDIR/NAME-deutan.png and NAME-protan.png

Reads and writes 8-bit RGB(A) PNGs with the standard library only. The simulation is
the full-severity matrix model of Machado, Oliveira and Fernandes (2009), applied in
linear light.
"""
import os
import struct
import sys
import zlib

MATRICES = {
    "deutan": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "protan": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
}


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6) and body[12] == 0, "only 8-bit RGB or RGBA, not interlaced"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


TO_LINEAR = [((v / 255) / 12.92 if v <= 10 else ((v / 255 + 0.055) / 1.055) ** 2.4) for v in range(256)]


def to_byte(v):
    v = min(1.0, max(0.0, v))
    v = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return int(v * 255 + 0.5)


def simulate(width, height, channels, rows, m):
    cache, out = {}, []
    for line in rows:
        o = bytearray(width * 3)
        for x in range(width):
            px = tuple(line[x * channels:x * channels + 3])
            got = cache.get(px)
            if got is None:
                r, g, b = (TO_LINEAR[v] for v in px)
                got = tuple(to_byte(row[0] * r + row[1] * g + row[2] * b) for row in m)
                cache[px] = got
            o[x * 3:x * 3 + 3] = bytes(got)
        out.append(o)
    return out


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    source, outdir = sys.argv[1], sys.argv[2]
    width, height, channels, rows = read_png(source)
    name = os.path.splitext(os.path.basename(source))[0]
    for kind, m in MATRICES.items():
        path = os.path.join(outdir, f"{name}-{kind}.png")
        write_png(path, width, height, simulate(width, height, channels, rows, m))
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Draws the local game logos of the catalogue (simple marks of our own, no game art).

Writes frontend/public/game-logos/{lol.png, dota2.jpg, valorant.jpg, overwatch.jpg, tft.jpg,
cs2.jpg, apex.jpg, fortnite.jpg, r6.jpg}: 96 x 96 tiles in an accent colour with a geometric mark.
PNG in pure Python; JPEG through the system's TurboJPEG library (libturbojpeg0)."""
import ctypes, math, os, struct, zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "frontend", "public", "game-logos")
N = 96

def ring(u, v):
    return 0.22 <= math.hypot(u, v) <= 0.34

def diamond(u, v):
    return abs(u) + abs(v) <= 0.36

def triangle(u, v):
    return v <= 0.26 and v >= -0.34 + 2 * abs(u) * 0.95

def hexagon(u, v):
    return max(abs(u) * 0.866 + abs(v) * 0.5, abs(v)) <= 0.32

def cross(u, v):
    return (abs(u) <= 0.07 or abs(v) <= 0.07) and max(abs(u), abs(v)) <= 0.36 or 0.3 <= math.hypot(u, v) <= 0.36

def chevron(u, v):
    return abs(v - (0.28 - abs(u) * 0.9)) <= 0.09 and abs(u) <= 0.34

def star(u, v):
    a = math.atan2(v, u)
    return math.hypot(u, v) <= 0.2 + 0.14 * math.cos(5 * a)

def bars(u, v):
    return abs(v) <= 0.32 and any(abs(u - c) <= 0.06 for c in (-0.22, 0.0, 0.22))

def shield(u, v):
    return abs(u) <= 0.28 and v >= -0.32 and (v <= 0.08 or math.hypot(u, v - 0.08) <= 0.28)

LOGOS = [
    ("lol.png", (200, 155, 60), ring),
    ("dota2.jpg", (190, 30, 45), diamond),
    ("valorant.jpg", (255, 70, 85), triangle),
    ("overwatch.jpg", (249, 158, 26), hexagon),
    ("tft.jpg", (200, 170, 110), star),
    ("cs2.jpg", (222, 155, 53), cross),
    ("apex.jpg", (218, 41, 42), chevron),
    ("fortnite.jpg", (0, 163, 224), bars),
    ("r6.jpg", (70, 76, 90), shield),
]

def draw(colour, mark):
    px = []
    for y in range(N):
        for x in range(N):
            u, v = (x + 0.5) / N - 0.5, (y + 0.5) / N - 0.5
            t = 0.75 + 0.35 * (1 - (x + y) / (2 * N))
            base = tuple(min(255, int(c * t)) for c in colour)
            px.append((245, 245, 245) if mark(u, -v) else base)
    return px

def png(px):
    raw = b"".join(b"\0" + bytes(c for p in px[y * N:(y + 1) * N] for c in p) for y in range(N))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

def jpeg(px):
    tj = ctypes.CDLL("libturbojpeg.so.0")
    tj.tjInitCompress.restype = ctypes.c_void_p
    handle = ctypes.c_void_p(tj.tjInitCompress())
    src = bytes(c for p in px for c in p)
    out = ctypes.POINTER(ctypes.c_ubyte)()
    size = ctypes.c_ulong(0)
    TJPF_RGB, TJSAMP_420 = 0, 2
    if tj.tjCompress2(handle, src, N, N * 3, N, TJPF_RGB, ctypes.byref(out), ctypes.byref(size), TJSAMP_420, 85, 0):
        raise RuntimeError("JPEG encoding failed")
    data = ctypes.string_at(out, size.value)
    tj.tjFree(out)
    tj.tjDestroy(handle)
    return data

os.makedirs(OUT, exist_ok=True)
for name, colour, mark in LOGOS:
    px = draw(colour, mark)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png(px) if name.endswith(".png") else jpeg(px))

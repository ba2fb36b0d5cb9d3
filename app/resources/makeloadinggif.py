#!/usr/bin/env python3
"""Draws the connecting animation: 220 x 19, ten frames of 100 ms, looping for ever.

A block of three bright cells runs along a strip of 22 cells. Run it to rewrite loading.gif:
    python3 makeloadinggif.py loading.gif
"""
import struct
import sys

WIDTH, HEIGHT, FRAMES, CELLS = 220, 19, 10, 22
PALETTE = [(0xFF, 0xFF, 0xFF), (0xC8, 0xD4, 0xE0), (0x2A, 0x6F, 0xB8), (0x80, 0x80, 0x80)]


def frame_pixels(frame):
    cell_width = WIDTH // CELLS
    lit = {(frame * 2 + k) % CELLS for k in range(3)}
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            cell, inner = divmod(x, cell_width)
            if y in (0, HEIGHT - 1) or x in (0, WIDTH - 1):
                row.append(3)
            elif inner == 0 or y < 3 or y > HEIGHT - 4:
                row.append(0)
            else:
                row.append(2 if cell in lit else 1)
        rows.append(row)
    return [p for row in rows for p in row]


def lzw(pixels, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = {(i,): i for i in range(clear)}
    size, next_code = min_size + 1, end + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    word = ()
    for p in pixels:
        candidate = word + (p,)
        if candidate in table:
            word = candidate
            continue
        emit(table[word])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            size, next_code = min_size + 1, end + 1
        word = (p,)
    emit(table[word])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out += bytes([len(chunk)]) + chunk
    return bytes(out + b"\x00")


def main(path):
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF1, 0, 0)  # global table of 4 colours
    for colour in PALETTE:
        out += bytes(colour)
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\x00"
    for frame in range(FRAMES):
        out += b"\x21\xF9\x04\x04" + struct.pack("<H", 10) + b"\x00\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        out += b"\x02" + sub_blocks(lzw(frame_pixels(frame), 2))
    out += b"\x3B"
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "loading.gif")

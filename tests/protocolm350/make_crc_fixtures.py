#!/usr/bin/python3
"""Writes crc8maxim_fixtures.txt: texts and their CRC-8/MAXIM as python3-crcmod computes it.

Each line: the text's bytes in hexadecimal, a tab, the CRC as two upper-case hexadecimal digits.
Run from this folder with Debian's python3 (which has python3-crcmod).
"""
import crcmod.predefined

crc = crcmod.predefined.mkCrcFun("crc-8-maxim")
texts = [
    b"",
    b"123456789",
    b"G00",
    b"G01",
    b"G02",
    b"G03",
    b"G04",
    b"G05",
    b"G06",
    b"G07",
    b"G08842A",
    b"G09",
    b"G0A",
    b"G0B092B",
    b"G0212345678",
    b"12A0",
    b"12A04321",
    b"44350104",
    b"ABCD",
    b"\x02\x01\x00\x12\x44\x10\x49" + b"356938035643809",
    bytes(range(256)),
]
# Single bytes cover every entry of the table.
texts += [bytes([b]) for b in range(256)]

with open("crc8maxim_fixtures.txt", "w") as out:
    for text in texts:
        out.write("%s\t%02X\n" % (text.hex().upper(), crc(text)))

#!/usr/bin/env python3
"""Writes the fuzz targets' seeds: a few well-formed inputs each, so a short run starts past the
framing. Run from this folder; the files are committed."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def fold(total):
    return (total & 0xFF) + (total >> 8)


def check_bytes(payload):
    s1 = s2 = 255
    for block in range(0, len(payload), 21):
        for byte in payload[block:block + 21]:
            s1 += byte
            s2 += s1
        s1, s2 = fold(s1), fold(s2)
    return bytes([(s1 + (s1 >> 8)) & 0xFF, (s2 + (s2 >> 8)) & 0xFF])


def frame(payload):
    return b"\x58" + payload + check_bytes(payload) + b"\x5a"


def reply(kind, data):
    return bytes([kind, 0, len(data) >> 8, len(data) & 0xFF]) + data


def chunks(*parts):
    out = b""
    for part in parts:
        while True:
            out += bytes([min(len(part), 255)]) + part[:255]
            part = part[255:]
            if not part:
                break
    return out


def write(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


ack = reply(0x00, b"\x00")
data_reply = reply(0x04, bytes(range(64)))
write("fuzz_panel_frames", "ack", b"\x00" + frame(ack))
write("fuzz_panel_frames", "data", b"\x07" + frame(data_reply))
write("fuzz_panel_frames", "data-plain", b"\x62" + frame(reply(0x04, bytes(300))))

# Operation byte, then reply chunks framed by the target (0x20).
for operation in range(16):
    for dialect in (0x00, 0x10):
        write("fuzz_panel_replies", "op%02d-%s" % (operation, "m360" if dialect else "v"),
              bytes([operation | dialect | 0x20]) + chunks(ack, data_reply, ack, data_reply))
write("fuzz_panel_replies", "modem-connect", bytes([1]) + chunks(b"ATDT0123456789\r\n", b"CONNECT 1200\r\n"))
write("fuzz_panel_replies", "bootloader", bytes([14]) + chunks(b"Boot loader\r\n", b"Program flash? ", b"Start transfer"))

for operation in range(9):
    write("fuzz_m350_replies", "op%d" % operation,
          bytes([operation | 0x20]) + chunks(b"\x06", b"0123", b"ABCD", b"0101010101010101"))
write("fuzz_m350_replies", "connect", bytes([0]) + chunks(b"ATDT5551234\r\n\r\nCONNECT 300\r\n"))

write("fuzz_xmodem_answers", "acks", b"\x03\x00" + b"\x15" + b"\x06" * 12)
write("fuzz_xmodem_answers", "naks", b"\x01\x00" + b"\x15\x15\x06\x15\x06\x06")

# Layout (0), template (1) and rules (2) files.
with open(os.path.join(ROOT, "tests/database/data/rules/good/T9-1.00.layout"), "rb") as layout:
    write("fuzz_reference_files", "layout", b"\x00" + layout.read())
write("fuzz_reference_files", "layout-location",
      b"\x00panel\tT9\nfirmware\t1.00\nimage_size\t16\noverlap\t1\t2\n"
      b"location\t1\t0\t0\t0\t16\nlocation\t2\t0\t1\t0\t8\nbyte\t4\t'AB'*2\n")
write("fuzz_reference_files", "template",
      b"\x01name\tT\npanel\tT9\nfirmware\t1.00\nbyte\t0\t24\nbyte\t1\t0\nbyte\t2\tA\n")
rules = []
for name in ("catalogue.tsv", "pins.tsv", "versions.tsv"):
    with open(os.path.join(ROOT, "tests/database/data/rules", name), "rb") as part:
        rules.append(part.read())
write("fuzz_reference_files", "rules", b"\x02" + b"\x00".join(rules))

def schema_database(schema_list, fill):
    """The bytes of a fresh database holding the tables of `schema_list`, filled by `fill(db)`."""
    import sqlite3
    import tempfile
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "seed.db")
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size = 512")
    schema = os.path.join(ROOT, "database/schema")
    with open(os.path.join(schema, schema_list)) as names:
        for name in (line.strip() for line in names):
            if name and not name.startswith("#"):
                with open(os.path.join(schema, name + ".sql")) as sql:
                    db.executescript(sql.read())
    fill(db)
    db.commit()
    db.close()
    with open(path, "rb") as made:
        data = made.read()
    os.remove(path)
    os.rmdir(folder)
    return data


# A small client exchange file: the exchange tables of the schema sources, with one account and
# one row in each of its tables.
def exchange_file():
    return schema_database("exchange_file.list", lambda db: db.executescript("""
        insert into MetaData (Version) values ('2.0.0');
        insert into Accounts (Panels_Seq, Code, Name, Firmware) values (1, 'C-1', 'Name', '2.80');
        insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) values (1, 0, '7', 'D');
        insert into EventLog (Accounts_Seq, DateTime, EventType) values (1, '01/02/2026', 'PANEL');
        insert into DorvoLevel (AccountsSeq, Name, DoorSeq) values (1, 'Staff', '00000011');
        insert into DorvoCard (AccountsSeq, CardNo, TagID, DorvoSeq) values (1, 1, 4660, 1);
        insert into DorvoCardName (AccountsSeq, TagID, Name) values (1, 4660, 'Ann');
        insert into DorvoDoor (AccountsSeq, DoorNo, Name) values (1, 1, 'Front');
        insert into SkyraRemote (Accounts_Seq, Hub_No, Remote_Index) values (1, 0, 0);
    """))


write("fuzz_exchange_file", "one-account", exchange_file())


# M355 replies: the chunk-size byte, then what the panel sends (lone ACK and NAK, and the text
# frames around the replies to its commands).
def crc8_maxim(text):
    crc = 0
    for byte in text:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8C if crc & 1 else crc >> 1
    return crc


def text_frame(text):
    return b"\x02" + text + b"%02X" % crc8_maxim(text) + b"\x03"


m355_memory = bytes((b * 37 + 11) & 0xFF for b in range(32))
m355_replies = {
    "ack-nak": b"\x06\x15\x06",
    "login": text_frame(b"N020"),
    "identity": text_frame(b"N03" + b"DARU355-0123456789ABCDEF" + b"1.02"),
    "arm": text_frame(b"N0410"),
    "bypass": text_frame(b"N0610100000"),
    "read": text_frame(b"N080082" + b"".join(b"%02X" % v for v in m355_memory)),
    "session": b"\x06" + text_frame(b"N020") + text_frame(b"N0401") + text_frame(b"N0600000001"),
}
for name, replies in m355_replies.items():
    for chunk in (0, 6, 255):
        write("fuzz_m355_replies", "%s-%d" % (name, chunk + 1), bytes([chunk]) + replies)

# Panel event logs: the dated/counter choice byte, the pick byte, then records (year after 2000,
# month, day, hour, minute, second, code, A, B; or time page, counter high, low, code, A, B).
dated = b"".join(bytes([26, 12, 17, 4, (m * 7) % 60, 0, 1 + m % 90, m % 8, 1]) for m in range(40))
write("fuzz_panel_event_log", "dated", b"\x01\x05" + dated + bytes(9 * 4))
counter = b"".join(bytes([m % 3, 0, (m * 11) % 256, 1 + m % 90, m % 8, 1]) for m in range(40))
write("fuzz_panel_event_log", "counter", b"\x00\x07" + counter)
write("fuzz_panel_event_log", "bad-dates",
      b"\x01\x00" + bytes([99, 13, 32, 25, 61, 61, 65, 2, 3]) + bytes([0, 2, 30, 0, 0, 0, 87, 1, 1]))

# Door logs: eight equal shares of 10-byte access records (second, minute, hour, day, month, code,
# card number high byte first).
def door_log(door):
    return b"".join(bytes([r % 60, (r * 3) % 60, r % 24, 1 + r % 28, 1 + r % 12, 1 + (r + door) % 20])
                    + (0x1234 + 16 * door + r).to_bytes(4, "big") for r in range(12))


write("fuzz_door_logs", "eight-doors", b"".join(door_log(d) for d in range(8)))
write("fuzz_door_logs", "29-february", b"".join(
    bytes([0, 0, 0, 29, 2, 1, 0, 0, 0, 1]) + bytes(10) for _ in range(8)))


# A database offered for a restore: the client database's schema and its version row, no more.
def restore_file():
    def fill(db):
        with open(os.path.join(ROOT, "database/reference/metadata.tsv")) as versions:
            for line in versions:
                if line.strip() and not line.startswith("#"):
                    db.execute("insert into MetaData (Version) values (?)", (line.strip(),))
        db.execute("insert into Accounts (Panels_Seq, Code, Name) values (1, 'C-1', 'Name')")
    return schema_database("client_database.list", fill)


write("fuzz_restore_check", "schema-and-version", restore_file())
write("fuzz_exchange_import", "one-account", exchange_file())

# The converter's input: from and to picked from its versions, the panel model, then the image.
image = bytes(((i % 10) << 4) | ((i // 10 + 3) % 10) for i in range(6621))
for name, head in (("up", b"\x01\x05\x00"), ("down", b"\x0b\x02\x00"), ("v40", b"\x04\x08\x01"),
                   ("m355", b"\x0c\x0d\x02"), ("same", b"\x03\x03\x00"), ("unknown", b"\x00\x04\x03")):
    write("fuzz_converter_input", name, head + image)

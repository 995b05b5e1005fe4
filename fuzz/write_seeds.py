#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into DIR/<target>/.

The image targets read the last byte of an input as its shape (see
fuzz_input.h): 0x00 the content as it is, 0x04 behind a tape header, 0x08 a
memory dump signature in front, 0xE1 repeated to 65,536 bytes.
It also writes DIR/keywords.dict, the GS-Basic keywords as a libFuzzer
dictionary, taken from the keyword table of the sources.
Usage: write_seeds.py DIR
"""
import os
import re
import sys

AS_IS, REPEATED_TO_64K, TAPE_HEADER, MEMORY_DUMP = 0x00, 0xE1, 0x04, 0x08


def record(address, line, body):
    """A line record at address: link to the next record, line, body, 0."""
    link = address + 4 + len(body) + 1
    return bytes([link & 0xFF, link >> 8, line & 0xFF, line >> 8]) + body + b"\0", link


def program(base, lines):
    out, address = b"", base
    for number, body in lines:
        rec, address = record(address, number, body)
        out += rec
    return out + b"\0\0"


GS_LINES = [
    (10, b"\x9e \"HI\""),                 # PRINT "HI"
    (20, b"\xd3(5,7):\x9e\"X\""),          # LOCATE(5,7):PRINT"X"
    (30, b"\xd5 A$:\x8a A$=\"\"\xa9 30"),  # INKEY A$:IF A$="" THEN 30
    (40, b"\x9d\xae 1800"),                # CALL* 1800
    (50, b"\xd0(1,2):\xd1(3,4)"),          # SET(1,2):RESET(3,4)
    (60, b"\x9c 1,\"RUN\""),               # KEY 1,"RUN"
    (70, b"\xd7:\xd8:\x80 \xff\xdd"),      # TRON:TROFF:END, bytes past the map
]
AC1_LINES = [(10, b"\x98 \"HI\""), (20, b"\x80")]

TEXT = (b"10 FORI=1TO10:PRINT\"HELLO TO YOU\";I:NEXTI\r\n"
        b"20 IFA>BANDC<DORE=FTHEN10\r\n"
        b"30 LOCATE(5,7):SET(1,2):RESET(3,4)\n"
        b"40 INKEYA$:IFA$=\"\"THEN40\r"
        b"50 CALL*1800:REM X=2\r\n"
        b"60 print tab(5);\"A\n")


def main():
    root = sys.argv[1]
    gs = program(0x60F7, GS_LINES)
    images = {
        "gs_image": gs + bytes([AS_IS]),
        "gs_tape": gs + bytes([TAPE_HEADER]),
        # A dump is the 247 cells from 0x6000 to 0x60F6, then the program;
        # the signature takes the first 4 of them.
        "gs_dump": bytes(243) + gs + bytes([MEMORY_DUMP]),
        "gs_dump_tape": bytes(243) + gs + bytes([MEMORY_DUMP | TAPE_HEADER]),
        "gs_dump_full": bytes(243) + gs[:-2] + bytes([REPEATED_TO_64K | MEMORY_DUMP]),
        "ac1_image": program(0x6300, AC1_LINES) + bytes([AS_IS]),
        "text": TEXT + bytes([AS_IS]),
        "text_full": TEXT + bytes([REPEATED_TO_64K]),
    }
    for target in ("load_view", "token_converter"):
        os.makedirs(os.path.join(root, target), exist_ok=True)
        for name, data in images.items():
            with open(os.path.join(root, target, name), "wb") as f:
                f.write(data)
    os.makedirs(os.path.join(root, "text_listing"), exist_ok=True)
    texts = {
        "listing": TEXT,
        "cr_only": TEXT.replace(b"\r\n", b"\r").replace(b"\n", b"\r"),
        "lf_only": TEXT.replace(b"\r\n", b"\n").replace(b"\r", b"\n"),
        "long_line": b"10 PRINT\"" + b"A" * 260 + b"\"\r\n20 END\r\n",
    }
    for name, data in texts.items():
        with open(os.path.join(root, "text_listing", name), "wb") as f:
            f.write(data)

    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "keywords", "gs_keyword_table.h")
    with open(table, encoding="latin-1") as f:
        words = re.findall(r'^\s*"([^"\\]+)",', f.read(), re.MULTILINE)
    with open(os.path.join(root, "keywords.dict"), "w", encoding="latin-1") as f:
        for word in words:
            f.write('"%s"\n' % word)
        f.write('"\\x22"\n"\\x0D\\x0A"\n" REM "\n')


if __name__ == "__main__":
    main()

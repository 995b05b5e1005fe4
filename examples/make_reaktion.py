#!/usr/bin/env python3
"""Writes reaktion.z80: a small GS-Basic 3.2 program as the AC1 saves it on
tape, a 32-byte header of type 'B' followed by the tokenised program linked
for 0x60F7. Run it again to get exactly the same bytes:

    python3 examples/make_reaktion.py examples/reaktion.z80

The program is a reaction test: it waits a random time, shows "JETZT!",
counts until a key is pressed, beeps, and prints the count.
"""
import sys

# The GS-Basic tokens the program uses (the interpreter's keyword table).
END, FOR, NEXT, IF, REM = 0x80, 0x81, 0x82, 0x8A, 0x8E
CLS, CALL, PRINT = 0x99, 0x9D, 0x9E
TO, THEN = 0xA6, 0xA9
PLUS, TIMES, EQUAL = 0xAC, 0xAE, 0xB4
INT, RND = 0xB7, 0xBE
SET, LOCATE, SOUND, INKEY, MODE, PAUSE = 0xD0, 0xD3, 0xD4, 0xD5, 0xD6, 0xDB

# Each line: its number, then its body as keyword tokens and plain text, in
# the order the interpreter stores them (blanks as typed, PRINT running into
# its string, CALL directly followed by the * token for a hex address).
PROGRAM = [
    (10, [REM, " REAKTIONSTEST FUER DEN AC1"]),
    (20, [CLS, ":", MODE, " 2"]),
    (30, [LOCATE, "(8,2):", PRINT, '"REAKTIONSTEST"']),
    (40, [FOR, " I", EQUAL, "0 ", TO, " 63:", SET, "(I,20):", NEXT, " I"]),
    (50, [PAUSE, " 50", PLUS, INT, "(", RND, "(1)", TIMES, "100)"]),
    (60, [LOCATE, "(10,12):", PRINT, '"JETZT!":T', EQUAL, "0"]),
    (70, [INKEY, " A$:T", EQUAL, "T", PLUS, "1:", IF, " A$", EQUAL, '"" ', THEN, " 70"]),
    (80, [SOUND, " 20,100"]),
    (90, [LOCATE, "(8,14):", PRINT, '"ZEIT:";T']),
    (100, [CALL, TIMES, "1F00"]),
    (110, [END]),
]

LOAD_ADDRESS = 0x60F7


def body_bytes(pieces):
    out = bytearray()
    for piece in pieces:
        out += bytes([piece]) if isinstance(piece, int) else piece.encode("ascii")
    assert 0 not in out, "a body holds no zero byte"
    return bytes(out)


def tokenised_program():
    image = bytearray()
    for number, pieces in PROGRAM:
        body = body_bytes(pieces)
        link = LOAD_ADDRESS + len(image) + 4 + len(body) + 1  # the next record
        image += link.to_bytes(2, "little") + number.to_bytes(2, "little") + body + b"\0"
    return bytes(image + b"\0\0")  # end marker


def tape_header(program, name):
    header = LOAD_ADDRESS.to_bytes(2, "little")  # start address
    header += (LOAD_ADDRESS + len(program) - 1).to_bytes(2, "little")  # end address
    header += (0).to_bytes(2, "little")  # run address: none for BASIC
    header += b"AC1   "
    header += b"B"  # file type BASIC
    header += b"\xD3\xD3\xD3"
    header += name.encode("ascii").ljust(16, b" ")
    assert len(header) == 32
    return header


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_reaktion.py OUTPUT")
    program = tokenised_program()
    with open(sys.argv[1], "wb") as f:
        f.write(tape_header(program, "REAKTION") + program)


if __name__ == "__main__":
    main()

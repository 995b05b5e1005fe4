// For each GS-Basic token 0x80 to 0xDC, the AC1-BASIC byte that replaces it.
//
// For the GS functions 0xB6 (SGN) to 0xCF (MID$) the value is the second byte
// of an AC1 function token, written behind 0xFF. For every other GS token it
// is a single-byte AC1 token, or one of the special codes below, which are no
// AC1 tokens: they tell a converter to write a replacement instead.
#pragma once

#include <cstdint>
#include <iterator>

namespace korvatex {

inline constexpr std::uint8_t kSpecialTroff = 0xFC;  // TRACE followed by '0'
inline constexpr std::uint8_t kSpecialTron = 0xFD;   // TRACE followed by '1'
inline constexpr std::uint8_t kSpecialInkey = 0xFE;  // assignment of INKEY$

// Entry i is the replacement of GS token 0x80 + i.
inline constexpr std::uint8_t GsToAc1TokenMap[] = {
    0x80,  // 0x80 END -> END
    0x81,  // 0x81 FOR -> FOR
    0x82,  // 0x82 NEXT -> NEXT
    0x83,  // 0x83 DATA -> DATA
    0x86,  // 0x84 INPUT -> INPUT
    0x87,  // 0x85 DIM -> DIM
    0x88,  // 0x86 READ -> READ
    0x89,  // 0x87 LET -> LET
    0x8A,  // 0x88 GOTO -> GOTO
    0xAE,  // 0x89 RUN -> RUN
    0x8C,  // 0x8A IF -> IF
    0x8D,  // 0x8B RESTORE -> RESTORE
    0x8E,  // 0x8C GOSUB -> GOSUB
    0x8F,  // 0x8D RETURN -> RETURN
    0x90,  // 0x8E REM -> REM
    0x91,  // 0x8F STOP -> STOP
    0x92,  // 0x90 OUT -> OUT
    0x93,  // 0x91 ON -> ON
    0x94,  // 0x92 NULL -> KEY
    0x95,  // 0x93 WAIT -> WAIT
    0x96,  // 0x94 DEF -> DEF
    0x97,  // 0x95 POKE -> POKE
    0xC4,  // 0x96 DOKE -> DOKE
    0xB1,  // 0x97 AUTO -> AUTO
    0xA2,  // 0x98 LINES -> LINES
    0xC5,  // 0x99 CLS -> CLS
    0xA5,  // 0x9A WIDTH -> WIDTH
    0xCC,  // 0x9B BYE -> BYE
    0x94,  // 0x9C KEY -> KEY
    0xAA,  // 0x9D CALL -> CALL
    0x98,  // 0x9E PRINT -> PRINT
    0xCD,  // 0x9F CONT -> CONT
    0xB6,  // 0xA0 LIST -> LIST
    0x99,  // 0xA1 CLEAR -> CLEAR
    0xAF,  // 0xA2 CLOAD -> LOAD
    0x9B,  // 0xA3 CSAVE -> SAVE
    0xB0,  // 0xA4 NEW -> NEW
    0xD0,  // 0xA5 TAB( -> TAB(
    0xD1,  // 0xA6 TO -> TO
    0xD2,  // 0xA7 FN -> FN
    0xD3,  // 0xA8 SPC( -> SPC(
    0xD4,  // 0xA9 THEN -> THEN
    0xD5,  // 0xAA NOT -> NOT
    0xD6,  // 0xAB STEP -> STEP
    0xD7,  // 0xAC + -> +
    0xD8,  // 0xAD - -> -
    0xD9,  // 0xAE * -> *
    0xDA,  // 0xAF / -> /
    0xDD,  // 0xB0 ^ -> ^
    0xDE,  // 0xB1 AND -> AND
    0xDF,  // 0xB2 OR -> OR
    0xE1,  // 0xB3 > -> >
    0xE2,  // 0xB4 = -> =
    0xE3,  // 0xB5 < -> <
    0x80,  // 0xB6 SGN -> FF 80 SGN
    0x81,  // 0xB7 INT -> FF 81 INT
    0x83,  // 0xB8 ABS -> FF 83 ABS
    0x84,  // 0xB9 USR -> FF 84 USR
    0x85,  // 0xBA FRE -> FF 85 FRE
    0x86,  // 0xBB INP -> FF 86 INP
    0x87,  // 0xBC POS -> FF 87 POS
    0x8A,  // 0xBD SQR -> FF 8A SQR
    0x8B,  // 0xBE RND -> FF 8B RND
    0x8C,  // 0xBF LN -> FF 8C LOG
    0x8D,  // 0xC0 EXP -> FF 8D EXP
    0x8E,  // 0xC1 COS -> FF 8E COS
    0x8F,  // 0xC2 SIN -> FF 8F SIN
    0x90,  // 0xC3 TAN -> FF 90 TAN
    0x91,  // 0xC4 ATN -> FF 91 ATN
    0x92,  // 0xC5 PEEK -> FF 92 PEEK
    0xA9,  // 0xC6 DEEK -> FF A9 DEEK
    0xA5,  // 0xC7 POINT -> FF A5 POINT
    0x98,  // 0xC8 LEN -> FF 98 LEN
    0x99,  // 0xC9 STR$ -> FF 99 STR$
    0x9A,  // 0xCA VAL -> FF 9A VAL
    0x9B,  // 0xCB ASC -> FF 9B ASC
    0x9D,  // 0xCC CHR$ -> FF 9D CHR$
    0x9E,  // 0xCD LEFT$ -> FF 9E LEFT$
    0x9F,  // 0xCE RIGHT$ -> FF 9F RIGHT$
    0xA0,  // 0xCF MID$ -> FF A0 MID$
    0xC9,  // 0xD0 SET -> SET
    0xCA,  // 0xD1 RESET -> RESET
    0xB8,  // 0xD2 RENUMBER -> RENUMBER
    0xC6,  // 0xD3 LOCATE -> CURSOR
    0xB5,  // 0xD4 SOUND -> SOUND
    0xFE,  // 0xD5 INKEY -> special: INKEY rewrite
    0xB4,  // 0xD6 MODE -> MODE
    0xFD,  // 0xD7 TRON -> special: TRACE 1
    0xFC,  // 0xD8 TROFF -> special: TRACE 0
    0x84,  // 0xD9 COLOR -> COLOR
    0xA7,  // 0xDA WINDOW -> WINDOW
    0xC3,  // 0xDB PAUSE -> PAUSE
    0xC8,  // 0xDC CIRCLE -> CIRCLE
};

static_assert(std::size(GsToAc1TokenMap) == 0xDC - 0x80 + 1);

}  // namespace korvatex

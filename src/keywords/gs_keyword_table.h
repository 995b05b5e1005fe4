// The keywords of GS-Basic 3.2, the source dialect: tokens 0x80 to 0xDC.
#pragma once

#include <string_view>

#include "keywords/keyword_table_checks.h"

namespace korvatex {

// Entry i is the keyword of token 0x80 + i.
inline constexpr std::string_view GsKeywordTable[] = {
    "END",       // 0x80
    "FOR",       // 0x81
    "NEXT",      // 0x82
    "DATA",      // 0x83
    "INPUT",     // 0x84
    "DIM",       // 0x85
    "READ",      // 0x86
    "LET",       // 0x87
    "GOTO",      // 0x88
    "RUN",       // 0x89
    "IF",        // 0x8A
    "RESTORE",   // 0x8B
    "GOSUB",     // 0x8C
    "RETURN",    // 0x8D
    "REM",       // 0x8E
    "STOP",      // 0x8F
    "OUT",       // 0x90
    "ON",        // 0x91
    "NULL",      // 0x92
    "WAIT",      // 0x93
    "DEF",       // 0x94
    "POKE",      // 0x95
    "DOKE",      // 0x96
    "AUTO",      // 0x97
    "LINES",     // 0x98
    "CLS",       // 0x99
    "WIDTH",     // 0x9A
    "BYE",       // 0x9B
    "KEY",       // 0x9C
    "CALL",      // 0x9D
    "PRINT",     // 0x9E
    "CONT",      // 0x9F
    "LIST",      // 0xA0
    "CLEAR",     // 0xA1
    "CLOAD",     // 0xA2
    "CSAVE",     // 0xA3
    "NEW",       // 0xA4
    "TAB(",      // 0xA5
    "TO",        // 0xA6
    "FN",        // 0xA7
    "SPC(",      // 0xA8
    "THEN",      // 0xA9
    "NOT",       // 0xAA
    "STEP",      // 0xAB
    "+",         // 0xAC
    "-",         // 0xAD
    "*",         // 0xAE
    "/",         // 0xAF
    "^",         // 0xB0
    "AND",       // 0xB1
    "OR",        // 0xB2
    ">",         // 0xB3
    "=",         // 0xB4
    "<",         // 0xB5
    "SGN",       // 0xB6
    "INT",       // 0xB7
    "ABS",       // 0xB8
    "USR",       // 0xB9
    "FRE",       // 0xBA
    "INP",       // 0xBB
    "POS",       // 0xBC
    "SQR",       // 0xBD
    "RND",       // 0xBE
    "LN",        // 0xBF
    "EXP",       // 0xC0
    "COS",       // 0xC1
    "SIN",       // 0xC2
    "TAN",       // 0xC3
    "ATN",       // 0xC4
    "PEEK",      // 0xC5
    "DEEK",      // 0xC6
    "POINT",     // 0xC7
    "LEN",       // 0xC8
    "STR$",      // 0xC9
    "VAL",       // 0xCA
    "ASC",       // 0xCB
    "CHR$",      // 0xCC
    "LEFT$",     // 0xCD
    "RIGHT$",    // 0xCE
    "MID$",      // 0xCF
    "SET",       // 0xD0
    "RESET",     // 0xD1
    "RENUMBER",  // 0xD2
    "LOCATE",    // 0xD3
    "SOUND",     // 0xD4
    "INKEY",     // 0xD5
    "MODE",      // 0xD6
    "TRON",      // 0xD7
    "TROFF",     // 0xD8
    "COLOR",     // 0xD9
    "WINDOW",    // 0xDA
    "PAUSE",     // 0xDB
    "CIRCLE",    // 0xDC
};

static_assert(keyword_checks::allTextsValid(GsKeywordTable));
static_assert(keyword_checks::noDuplicateTexts(GsKeywordTable));

}  // namespace korvatex

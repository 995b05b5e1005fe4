// The keywords of AC1-BASIC 6, the target dialect: single-byte tokens 0x80 to
// 0xE3, and the functions, written as 0xFF followed by a second byte 0x80 to
// 0xAA.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "keywords/keyword_table_checks.h"

namespace korvatex {

// Entry i is the keyword of token 0x80 + i.
inline constexpr std::string_view Ac1KeywordTable[] = {
    "END",       // 0x80
    "FOR",       // 0x81
    "NEXT",      // 0x82
    "DATA",      // 0x83
    "COLOR",     // 0x84
    "BLOAD",     // 0x85
    "INPUT",     // 0x86
    "DIM",       // 0x87
    "READ",      // 0x88
    "LET",       // 0x89
    "GOTO",      // 0x8A
    "FNEND",     // 0x8B
    "IF",        // 0x8C
    "RESTORE",   // 0x8D
    "GOSUB",     // 0x8E
    "RETURN",    // 0x8F
    "REM",       // 0x90
    "STOP",      // 0x91
    "OUT",       // 0x92
    "ON",        // 0x93
    "KEY",       // 0x94
    "WAIT",      // 0x95
    "DEF",       // 0x96
    "POKE",      // 0x97
    "PRINT",     // 0x98
    "CLEAR",     // 0x99
    "FNRETURN",  // 0x9A
    "SAVE",      // 0x9B
    "!",         // 0x9C
    "ELSE",      // 0x9D
    "LPRINT",    // 0x9E
    "TRACE",     // 0x9F
    "BSAVE",     // 0xA0
    "RANDOMIZ",  // 0xA1
    "LINES",     // 0xA2
    "LWIDTH",    // 0xA3
    "LNULL",     // 0xA4
    "WIDTH",     // 0xA5
    "LVAR",      // 0xA6
    "WINDOW",    // 0xA7
    "'",         // 0xA8
    "PRECISIO",  // 0xA9
    "CALL",      // 0xAA
    "ERASE",     // 0xAB
    "SWAP",      // 0xAC
    "LINE",      // 0xAD
    "RUN",       // 0xAE
    "LOAD",      // 0xAF
    "NEW",       // 0xB0
    "AUTO",      // 0xB1
    "COPY",      // 0xB2
    "DIR",       // 0xB3
    "MODE",      // 0xB4
    "SOUND",     // 0xB5
    "LIST",      // 0xB6
    "LLIST",     // 0xB7
    "RENUMBER",  // 0xB8
    "DELETE",    // 0xB9
    "EDIT",      // 0xBA
    "DEG",       // 0xBB
    "RAD",       // 0xBC
    "WHILE",     // 0xBD
    "WEND",      // 0xBE
    "REPEAT",    // 0xBF
    "UNTIL",     // 0xC0
    "ERROR",     // 0xC1
    "RESUME",    // 0xC2
    "PAUSE",     // 0xC3
    "DOKE",      // 0xC4
    "CLS",       // 0xC5
    "CURSOR",    // 0xC6
    "DRAW",      // 0xC7
    "CIRCLE",    // 0xC8
    "SET",       // 0xC9
    "RESET",     // 0xCA
    "CD",        // 0xCB
    "BYE",       // 0xCC
    "CONT",      // 0xCD
    "USING",     // 0xCE
    "PI",        // 0xCF
    "TAB(",      // 0xD0
    "TO",        // 0xD1
    "FN",        // 0xD2
    "SPC(",      // 0xD3
    "THEN",      // 0xD4
    "NOT",       // 0xD5
    "STEP",      // 0xD6
    "+",         // 0xD7
    "-",         // 0xD8
    "*",         // 0xD9
    "/",         // 0xDA
    "DIV",       // 0xDB
    "MOD",       // 0xDC
    "^",         // 0xDD
    "AND",       // 0xDE
    "OR",        // 0xDF
    "XOR",       // 0xE0
    ">",         // 0xE1
    "=",         // 0xE2
    "<",         // 0xE3
};

// Entry i is the function of the token pair 0xFF, 0x80 + i.
inline constexpr std::string_view Ac1FunctionTable[] = {
    "SGN",      // 0x80
    "INT",      // 0x81
    "FIX",      // 0x82
    "ABS",      // 0x83
    "USR",      // 0x84
    "FRE",      // 0x85
    "INP",      // 0x86
    "POS",      // 0x87
    "LPOS",     // 0x88
    "GETCL",    // 0x89
    "SQR",      // 0x8A
    "RND",      // 0x8B
    "LOG",      // 0x8C
    "EXP",      // 0x8D
    "COS",      // 0x8E
    "SIN",      // 0x8F
    "TAN",      // 0x90
    "ATN",      // 0x91
    "PEEK",     // 0x92
    "FRAC",     // 0x93
    "LGT",      // 0x94
    "SQU",      // 0x95
    "BIN$",     // 0x96
    "HEX$",     // 0x97
    "LEN",      // 0x98
    "STR$",     // 0x99
    "VAL",      // 0x9A
    "ASC",      // 0x9B
    "SPACE$",   // 0x9C
    "CHR$",     // 0x9D
    "LEFT$",    // 0x9E
    "RIGHT$",   // 0x9F
    "MID$",     // 0xA0
    "INKEY$",   // 0xA1
    "STRING$",  // 0xA2
    "ERR",      // 0xA3
    "ERL",      // 0xA4
    "POINT",    // 0xA5
    "INSTR",    // 0xA6
    "TIME$",    // 0xA7
    "JOY",      // 0xA8
    "DEEK",     // 0xA9
    "VARPTR",   // 0xAA
};

static_assert(keyword_checks::allTextsValid(Ac1KeywordTable));
static_assert(keyword_checks::allTextsValid(Ac1FunctionTable));

// The order in which AC1-BASIC tries its keywords on a line: the keywords
// (index i is token 0x80 + i), then the functions (index kAc1Keywords + j is
// 0xFF, 0x80 + j).
inline constexpr std::size_t kAc1Keywords = std::size(Ac1KeywordTable);
inline constexpr std::array<std::string_view, kAc1Keywords + std::size(Ac1FunctionTable)> Ac1ScanOrder = [] {
  std::array<std::string_view, kAc1Keywords + std::size(Ac1FunctionTable)> all{};
  std::copy(std::begin(Ac1KeywordTable), std::end(Ac1KeywordTable), all.begin());
  std::copy(std::begin(Ac1FunctionTable), std::end(Ac1FunctionTable), all.begin() + kAc1Keywords);
  return all;
}();

// No text is two keywords, nor a keyword and a function: a function of the
// text of a keyword would never be read, and the text of a token would not
// tell which of the two tables it comes from.
static_assert(keyword_checks::noDuplicateTexts(Ac1ScanOrder));

}  // namespace korvatex

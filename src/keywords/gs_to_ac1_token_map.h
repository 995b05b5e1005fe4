// For each GS-Basic token, 0x80 up to the end of its keyword table, the
// AC1-BASIC bytes written for it where no statement rewrite takes it: a
// single-byte AC1 token, 0xFF and the second byte of an AC1 function, or an
// AC1 token and the character behind it (TRON and TROFF become TRACE 1 and
// TRACE 0). INKEY is written as the function INKEY$, since the converter
// rewrites the statement INKEY V as V=INKEY$ (convert/token_converter.h).
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "keywords/ac1_keyword_table.h"
#include "keywords/basic_characters.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/keywords.h"

namespace korvatex {

// One or two bytes of AC1-BASIC.
struct Ac1Form {
  std::uint8_t bytes[2];
  std::uint8_t length;
};

// Entry i is the form of GS token 0x80 + i.
inline constexpr Ac1Form GsToAc1TokenMap[] = {
    {{0x80}, 1},        // 0x80 END -> END
    {{0x81}, 1},        // 0x81 FOR -> FOR
    {{0x82}, 1},        // 0x82 NEXT -> NEXT
    {{0x83}, 1},        // 0x83 DATA -> DATA
    {{0x86}, 1},        // 0x84 INPUT -> INPUT
    {{0x87}, 1},        // 0x85 DIM -> DIM
    {{0x88}, 1},        // 0x86 READ -> READ
    {{0x89}, 1},        // 0x87 LET -> LET
    {{0x8A}, 1},        // 0x88 GOTO -> GOTO
    {{0xAE}, 1},        // 0x89 RUN -> RUN
    {{0x8C}, 1},        // 0x8A IF -> IF
    {{0x8D}, 1},        // 0x8B RESTORE -> RESTORE
    {{0x8E}, 1},        // 0x8C GOSUB -> GOSUB
    {{0x8F}, 1},        // 0x8D RETURN -> RETURN
    {{0x90}, 1},        // 0x8E REM -> REM
    {{0x91}, 1},        // 0x8F STOP -> STOP
    {{0x92}, 1},        // 0x90 OUT -> OUT
    {{0x93}, 1},        // 0x91 ON -> ON
    {{0x94}, 1},        // 0x92 NULL -> KEY
    {{0x95}, 1},        // 0x93 WAIT -> WAIT
    {{0x96}, 1},        // 0x94 DEF -> DEF
    {{0x97}, 1},        // 0x95 POKE -> POKE
    {{0xC4}, 1},        // 0x96 DOKE -> DOKE
    {{0xB1}, 1},        // 0x97 AUTO -> AUTO
    {{0xA2}, 1},        // 0x98 LINES -> LINES
    {{0xC5}, 1},        // 0x99 CLS -> CLS
    {{0xA5}, 1},        // 0x9A WIDTH -> WIDTH
    {{0xCC}, 1},        // 0x9B BYE -> BYE
    {{0x94}, 1},        // 0x9C KEY -> KEY
    {{0xAA}, 1},        // 0x9D CALL -> CALL
    {{0x98}, 1},        // 0x9E PRINT -> PRINT
    {{0xCD}, 1},        // 0x9F CONT -> CONT
    {{0xB6}, 1},        // 0xA0 LIST -> LIST
    {{0x99}, 1},        // 0xA1 CLEAR -> CLEAR
    {{0xAF}, 1},        // 0xA2 CLOAD -> LOAD
    {{0x9B}, 1},        // 0xA3 CSAVE -> SAVE
    {{0xB0}, 1},        // 0xA4 NEW -> NEW
    {{0xD0}, 1},        // 0xA5 TAB( -> TAB(
    {{0xD1}, 1},        // 0xA6 TO -> TO
    {{0xD2}, 1},        // 0xA7 FN -> FN
    {{0xD3}, 1},        // 0xA8 SPC( -> SPC(
    {{0xD4}, 1},        // 0xA9 THEN -> THEN
    {{0xD5}, 1},        // 0xAA NOT -> NOT
    {{0xD6}, 1},        // 0xAB STEP -> STEP
    {{0xD7}, 1},        // 0xAC + -> +
    {{0xD8}, 1},        // 0xAD - -> -
    {{0xD9}, 1},        // 0xAE * -> *
    {{0xDA}, 1},        // 0xAF / -> /
    {{0xDD}, 1},        // 0xB0 ^ -> ^
    {{0xDE}, 1},        // 0xB1 AND -> AND
    {{0xDF}, 1},        // 0xB2 OR -> OR
    {{0xE1}, 1},        // 0xB3 > -> >
    {{0xE2}, 1},        // 0xB4 = -> =
    {{0xE3}, 1},        // 0xB5 < -> <
    {{0xFF, 0x80}, 2},  // 0xB6 SGN -> SGN
    {{0xFF, 0x81}, 2},  // 0xB7 INT -> INT
    {{0xFF, 0x83}, 2},  // 0xB8 ABS -> ABS
    {{0xFF, 0x84}, 2},  // 0xB9 USR -> USR
    {{0xFF, 0x85}, 2},  // 0xBA FRE -> FRE
    {{0xFF, 0x86}, 2},  // 0xBB INP -> INP
    {{0xFF, 0x87}, 2},  // 0xBC POS -> POS
    {{0xFF, 0x8A}, 2},  // 0xBD SQR -> SQR
    {{0xFF, 0x8B}, 2},  // 0xBE RND -> RND
    {{0xFF, 0x8C}, 2},  // 0xBF LN -> LOG
    {{0xFF, 0x8D}, 2},  // 0xC0 EXP -> EXP
    {{0xFF, 0x8E}, 2},  // 0xC1 COS -> COS
    {{0xFF, 0x8F}, 2},  // 0xC2 SIN -> SIN
    {{0xFF, 0x90}, 2},  // 0xC3 TAN -> TAN
    {{0xFF, 0x91}, 2},  // 0xC4 ATN -> ATN
    {{0xFF, 0x92}, 2},  // 0xC5 PEEK -> PEEK
    {{0xFF, 0xA9}, 2},  // 0xC6 DEEK -> DEEK
    {{0xFF, 0xA5}, 2},  // 0xC7 POINT -> POINT
    {{0xFF, 0x98}, 2},  // 0xC8 LEN -> LEN
    {{0xFF, 0x99}, 2},  // 0xC9 STR$ -> STR$
    {{0xFF, 0x9A}, 2},  // 0xCA VAL -> VAL
    {{0xFF, 0x9B}, 2},  // 0xCB ASC -> ASC
    {{0xFF, 0x9D}, 2},  // 0xCC CHR$ -> CHR$
    {{0xFF, 0x9E}, 2},  // 0xCD LEFT$ -> LEFT$
    {{0xFF, 0x9F}, 2},  // 0xCE RIGHT$ -> RIGHT$
    {{0xFF, 0xA0}, 2},  // 0xCF MID$ -> MID$
    {{0xC9}, 1},        // 0xD0 SET -> SET
    {{0xCA}, 1},        // 0xD1 RESET -> RESET
    {{0xB8}, 1},        // 0xD2 RENUMBER -> RENUMBER
    {{0xC6}, 1},        // 0xD3 LOCATE -> CURSOR
    {{0xB5}, 1},        // 0xD4 SOUND -> SOUND
    {{0xFF, 0xA1}, 2},  // 0xD5 INKEY -> INKEY$ (the statement is rewritten, see the converter)
    {{0xB4}, 1},        // 0xD6 MODE -> MODE
    {{0x9F, '1'}, 2},   // 0xD7 TRON -> TRACE 1
    {{0x9F, '0'}, 2},   // 0xD8 TROFF -> TRACE 0
    {{0x84}, 1},        // 0xD9 COLOR -> COLOR
    {{0xA7}, 1},        // 0xDA WINDOW -> WINDOW
    {{0xC3}, 1},        // 0xDB PAUSE -> PAUSE
    {{0xC8}, 1},        // 0xDC CIRCLE -> CIRCLE
};

namespace token_map_checks {

// The GS keywords that AC1-BASIC has under another text, with the
// character their row writes behind the AC1 token, if any. Every other row
// writes the AC1 keyword or function of the GS keyword's own text.
struct Rename {
  std::string_view gs;
  std::string_view ac1;
  char behind = 0;
};
inline constexpr Rename kRenames[] = {
    {"NULL", "KEY"},      {"CLOAD", "LOAD"},      {"CSAVE", "SAVE"},       {"LN", "LOG"},
    {"LOCATE", "CURSOR"}, {"TRON", "TRACE", '1'}, {"TROFF", "TRACE", '0'}, {"INKEY", "INKEY$"},
};

constexpr bool isAc1Token(std::uint8_t b) {
  return b >= kFirstToken && b - kFirstToken < static_cast<int>(std::size(Ac1KeywordTable));
}
constexpr bool isAc1Function(std::uint8_t b) {
  return b >= kFirstToken && b - kFirstToken < static_cast<int>(std::size(Ac1FunctionTable));
}

// What a row writes as AC1-BASIC reads it back: its keyword or function and
// the character behind it, if any; an empty keyword for a row that is no
// single-byte token, no 0xFF with a function byte and no token with a
// printable character behind it.
struct RowText {
  std::string_view keyword;
  char behind;
};
constexpr RowText textOf(const Ac1Form& row) {
  const std::uint8_t first = row.bytes[0];
  const std::uint8_t second = row.bytes[1];
  if (row.length == 1 && isAc1Token(first)) return {Ac1KeywordTable[first - kFirstToken], 0};
  if (row.length != 2) return {};
  if (first == kAc1FunctionPrefix && isAc1Function(second))
    return {Ac1FunctionTable[second - kFirstToken], 0};
  if (isAc1Token(first) && second >= kBlank && second < kFirstToken)
    return {Ac1KeywordTable[first - kFirstToken], static_cast<char>(second)};
  return {};
}

// The text a GS keyword keeps in AC1-BASIC.
constexpr RowText expectedText(std::string_view gs) {
  for (const Rename& r : kRenames)
    if (r.gs == gs) return {r.ac1, r.behind};
  return {gs, 0};
}

constexpr bool everyRowIsAnAc1Form() {
  for (const Ac1Form& row : GsToAc1TokenMap)
    if (textOf(row).keyword.empty()) return false;
  return true;
}

// Each row writes the GS keyword's own text, or its rename.
constexpr bool everyRowKeepsItsKeyword() {
  for (std::size_t i = 0; i < std::size(GsToAc1TokenMap); ++i) {
    const RowText got = textOf(GsToAc1TokenMap[i]);
    const RowText expected = expectedText(GsKeywordTable[i]);
    if (got.keyword != expected.keyword || got.behind != expected.behind) return false;
  }
  return true;
}

constexpr bool renamesAreGsKeywords() {
  for (const Rename& r : kRenames) {
    bool found = false;
    for (std::string_view gs : GsKeywordTable) found = found || gs == r.gs;
    if (!found) return false;
  }
  return true;
}

}  // namespace token_map_checks

static_assert(std::size(GsToAc1TokenMap) == std::size(GsKeywordTable), "one row per GS token");
static_assert(token_map_checks::everyRowIsAnAc1Form());
static_assert(token_map_checks::everyRowKeepsItsKeyword());
static_assert(token_map_checks::renamesAreGsKeywords());

}  // namespace korvatex

// The statements that only one of the two dialects has: the evidence of
// which dialect a plain-text listing is written in. Nor is "!", which
// GS-Basic listings hold at the line's start too.
//
// Functions that only one dialect has are weaker evidence, and only those
// written with their argument in parentheses: PI, ERR, ERL, TIME$ and the
// operators DIV, MOD and XOR are names that real GS-Basic programs use as
// variables (PI above all), and so is FIX. An array named like one of the
// others (LOG(I)) is rare; an AC1-BASIC 6 program converted from GS-Basic
// holds LOG( wherever the GS-Basic program held LN(.
#pragma once

#include <string_view>

#include "keywords/ac1_keyword_table.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/keywords.h"

namespace korvatex {

// AC1-BASIC 6 statements that GS-Basic lacks, as AC1 tokens.
inline constexpr Token kAc1OnlyStatements[] = {
    0x85,  // BLOAD
    0x8B,  // FNEND
    0x9A,  // FNRETURN
    0x9B,  // SAVE
    0x9D,  // ELSE
    0x9E,  // LPRINT
    0x9F,  // TRACE
    0xA0,  // BSAVE
    0xA1,  // RANDOMIZ
    0xA3,  // LWIDTH
    0xA4,  // LNULL
    0xA6,  // LVAR
    0xA8,  // '
    0xA9,  // PRECISIO
    0xAB,  // ERASE
    0xAC,  // SWAP
    0xAD,  // LINE
    0xAF,  // LOAD
    0xB2,  // COPY
    0xB3,  // DIR
    0xB7,  // LLIST
    0xB9,  // DELETE
    0xBA,  // EDIT
    0xBB,  // DEG
    0xBC,  // RAD
    0xBD,  // WHILE
    0xBE,  // WEND
    0xBF,  // REPEAT
    0xC0,  // UNTIL
    0xC1,  // ERROR
    0xC2,  // RESUME
    0xC6,  // CURSOR
    0xC7,  // DRAW
    0xCB,  // CD
};

// GS-Basic statements that AC1-BASIC 6 lacks, as GS tokens.
inline constexpr Token kGsOnlyStatements[] = {
    0x92,  // NULL
    0xA2,  // CLOAD
    0xA3,  // CSAVE
    0xD3,  // LOCATE
    0xD5,  // INKEY
    0xD7,  // TRON
    0xD8,  // TROFF
};

// AC1-BASIC 6 functions that GS-Basic lacks and that take an argument, as
// the second byte behind the function prefix.
inline constexpr Token kAc1OnlyFunctions[] = {
    0x88,  // LPOS
    0x8C,  // LOG
    0x93,  // FRAC
    0x94,  // LGT
    0x95,  // SQU
    0x96,  // BIN$
    0x97,  // HEX$
    0x9C,  // SPACE$
    0xA2,  // STRING$
    0xA6,  // INSTR
    0xA8,  // JOY
    0xAA,  // VARPTR
};

// GS-Basic functions that AC1-BASIC 6 lacks, as GS tokens.
inline constexpr Token kGsOnlyFunctions[] = {
    0xBF,  // LN
};

// AC1-BASIC 6 keywords, no statements, that GS-Basic programs use as
// variable names: assigned to where a statement begins (PI=355/113), they
// tell GS-Basic, which AC1-BASIC 6 cannot read so. The AC1-BASIC 6 functions
// GS-Basic lacks count the same, but for TIME$, which may be set.
inline constexpr Token kAc1NamesOfGs[] = {
    0xCE,  // USING
    0xCF,  // PI
    0xDB,  // DIV
    0xDC,  // MOD
    0xE0,  // XOR
};
inline constexpr Token kAc1SettableFunction = 0xA7;  // behind the prefix: TIME$

namespace dialect_checks {

template <std::size_t N>
constexpr bool holds(const std::string_view (&table)[N], std::string_view text) {
  for (std::string_view entry : table)
    if (entry == text) return true;
  return false;
}

// Each token names a keyword the other dialect has under no name.
template <std::size_t N>
constexpr bool ac1KeywordsGsLacks(const Token (&tokens)[N]) {
  for (Token t : tokens)
    if (t < kFirstToken || t > kLastAc1Token || holds(GsKeywordTable, Ac1KeywordTable[t - kFirstToken]))
      return false;
  return true;
}
template <std::size_t N>
constexpr bool ac1FunctionsGsLacks(const Token (&tokens)[N]) {
  for (Token t : tokens)
    if (t < kFirstToken || t - kFirstToken >= static_cast<int>(std::size(Ac1FunctionTable)) ||
        holds(GsKeywordTable, Ac1FunctionTable[t - kFirstToken]))
      return false;
  return true;
}
template <std::size_t N>
constexpr bool gsKeywordsAc1Lacks(const Token (&tokens)[N]) {
  for (Token t : tokens) {
    if (t < kFirstToken || t > kLastGsToken) return false;
    const std::string_view text = GsKeywordTable[t - kFirstToken];
    if (holds(Ac1KeywordTable, text) || holds(Ac1FunctionTable, text)) return false;
  }
  return true;
}

}  // namespace dialect_checks

static_assert(dialect_checks::ac1KeywordsGsLacks(kAc1OnlyStatements));
static_assert(dialect_checks::gsKeywordsAc1Lacks(kGsOnlyStatements));
static_assert(std::size(kAc1OnlyStatements) == 34);
static_assert(std::size(kGsOnlyStatements) == 7);
static_assert(dialect_checks::ac1FunctionsGsLacks(kAc1OnlyFunctions));
static_assert(dialect_checks::ac1KeywordsGsLacks(kAc1NamesOfGs));
static_assert(Ac1FunctionTable[kAc1SettableFunction - kFirstToken] == "TIME$");
static_assert(std::size(kAc1NamesOfGs) == 5);
static_assert(dialect_checks::gsKeywordsAc1Lacks(kGsOnlyFunctions));
static_assert(std::size(kAc1OnlyFunctions) == 12);
static_assert(std::size(kGsOnlyFunctions) == 1);

}  // namespace korvatex

// The statements that AC1-BASIC 6 has and GS-Basic lacks. Where one of them
// begins a statement of a text read as GS-Basic, GS-Basic would stop there
// with a syntax error: the text is most likely AC1-BASIC 6 and is refused
// rather than converted (convert/gs_crunch.h). ELSE is not among them: real
// GS-Basic programs hold it behind a statement.
#pragma once

#include <string_view>

#include "keywords/ac1_keyword_table.h"
#include "keywords/gs_keyword_table.h"

namespace korvatex {

inline constexpr std::string_view kAc1OnlyStatements[] = {
    "BLOAD",     // 0x85
    "FNEND",     // 0x8B
    "FNRETURN",  // 0x9A
    "SAVE",      // 0x9B
    "LPRINT",    // 0x9E
    "TRACE",     // 0x9F
    "BSAVE",     // 0xA0
    "RANDOMIZ",  // 0xA1
    "LWIDTH",    // 0xA3
    "LNULL",     // 0xA4
    "LVAR",      // 0xA6
    "'",         // 0xA8
    "PRECISIO",  // 0xA9
    "ERASE",     // 0xAB
    "SWAP",      // 0xAC
    "LINE",      // 0xAD
    "LOAD",      // 0xAF
    "COPY",      // 0xB2
    "DIR",       // 0xB3
    "LLIST",     // 0xB7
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
    "CURSOR",    // 0xC6
    "DRAW",      // 0xC7
    "CD",        // 0xCB
};

// True for the entry of Ac1ScanOrder at index.
constexpr bool isAc1OnlyStatement(std::size_t index) {
  if (index >= std::size(Ac1KeywordTable)) return false;
  for (std::string_view name : kAc1OnlyStatements)
    if (Ac1KeywordTable[index] == name) return true;
  return false;
}

namespace statement_checks {

template <std::size_t N>
constexpr bool holds(const std::string_view (&table)[N], std::string_view text) {
  for (std::string_view entry : table)
    if (entry == text) return true;
  return false;
}

// Each name is an AC1-BASIC 6 keyword, and none of GS-Basic.
constexpr bool ac1KeywordsGsLacks() {
  for (std::string_view name : kAc1OnlyStatements)
    if (!holds(Ac1KeywordTable, name) || holds(GsKeywordTable, name)) return false;
  return true;
}

}  // namespace statement_checks

static_assert(statement_checks::ac1KeywordsGsLacks());

}  // namespace korvatex

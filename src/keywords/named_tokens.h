// The tokens that the converters, views and scans handle by name, each
// checked against its table entry when the program is built.
#pragma once

#include "keywords/ac1_keyword_table.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/keywords.h"

namespace korvatex {

namespace gs {
inline constexpr Token kData = 0x83;
inline constexpr Token kRem = 0x8E;
inline constexpr Token kNull = 0x92;
inline constexpr Token kKey = 0x9C;
inline constexpr Token kCall = 0x9D;
inline constexpr Token kPrint = 0x9E;
inline constexpr Token kCload = 0xA2;
inline constexpr Token kCsave = 0xA3;
inline constexpr Token kThen = 0xA9;
inline constexpr Token kTimes = 0xAE;
inline constexpr Token kEquals = 0xB4;
inline constexpr Token kSet = 0xD0;
inline constexpr Token kReset = 0xD1;
inline constexpr Token kLocate = 0xD3;
inline constexpr Token kInkey = 0xD5;
inline constexpr Token kTron = 0xD7;
inline constexpr Token kTroff = 0xD8;
}  // namespace gs

namespace ac1 {
inline constexpr Token kData = 0x83;
inline constexpr Token kRem = 0x90;
inline constexpr Token kPoke = 0x97;
inline constexpr Token kBang = 0x9C;
inline constexpr Token kSave = 0x9B;
inline constexpr Token kElse = 0x9D;
inline constexpr Token kTrace = 0x9F;
inline constexpr Token kRemark = 0xA8;  // the remark sign '
inline constexpr Token kCall = 0xAA;
inline constexpr Token kLoad = 0xAF;
inline constexpr Token kDoke = 0xC4;
inline constexpr Token kCursor = 0xC6;
inline constexpr Token kSet = 0xC9;
inline constexpr Token kReset = 0xCA;
inline constexpr Token kTab = 0xD0;
inline constexpr Token kThen = 0xD4;
inline constexpr Token kSpc = 0xD3;
inline constexpr Token kPlus = 0xD7;
inline constexpr Token kMinus = 0xD8;
inline constexpr Token kEquals = 0xE2;
inline constexpr Token kPeekFunction = 0x92;   // behind 0xFF: PEEK
inline constexpr Token kInkeyFunction = 0xA1;  // behind 0xFF: INKEY$
inline constexpr Token kDeekFunction = 0xA9;   // behind 0xFF: DEEK
}  // namespace ac1

namespace token_checks {
constexpr bool gsIs(Token t, std::string_view text) { return GsKeywordTable[t - kFirstToken] == text; }
constexpr bool ac1Is(Token t, std::string_view text) { return Ac1KeywordTable[t - kFirstToken] == text; }
}  // namespace token_checks

static_assert(token_checks::gsIs(gs::kData, "DATA"));
static_assert(token_checks::gsIs(gs::kRem, "REM"));
static_assert(token_checks::gsIs(gs::kNull, "NULL"));
static_assert(token_checks::gsIs(gs::kCload, "CLOAD"));
static_assert(token_checks::gsIs(gs::kCsave, "CSAVE"));
static_assert(token_checks::gsIs(gs::kThen, "THEN"));
static_assert(token_checks::gsIs(gs::kKey, "KEY"));
static_assert(token_checks::gsIs(gs::kCall, "CALL"));
static_assert(token_checks::gsIs(gs::kPrint, "PRINT"));
static_assert(token_checks::gsIs(gs::kTimes, "*"));
static_assert(token_checks::gsIs(gs::kEquals, "="));
static_assert(token_checks::gsIs(gs::kSet, "SET"));
static_assert(token_checks::gsIs(gs::kReset, "RESET"));
static_assert(token_checks::gsIs(gs::kLocate, "LOCATE"));
static_assert(token_checks::gsIs(gs::kInkey, "INKEY"));
static_assert(token_checks::gsIs(gs::kTron, "TRON"));
static_assert(token_checks::gsIs(gs::kTroff, "TROFF"));
static_assert(token_checks::ac1Is(ac1::kData, "DATA"));
static_assert(token_checks::ac1Is(ac1::kRem, "REM"));
static_assert(token_checks::ac1Is(ac1::kPoke, "POKE"));
static_assert(token_checks::ac1Is(ac1::kDoke, "DOKE"));
static_assert(token_checks::ac1Is(ac1::kPlus, "+"));
static_assert(token_checks::ac1Is(ac1::kMinus, "-"));
static_assert(token_checks::ac1Is(ac1::kBang, "!"));
static_assert(token_checks::ac1Is(ac1::kTrace, "TRACE"));
static_assert(token_checks::ac1Is(ac1::kElse, "ELSE"));
static_assert(token_checks::ac1Is(ac1::kSave, "SAVE"));
static_assert(token_checks::ac1Is(ac1::kLoad, "LOAD"));
static_assert(token_checks::ac1Is(ac1::kThen, "THEN"));
static_assert(token_checks::ac1Is(ac1::kRemark, "'"));
static_assert(token_checks::ac1Is(ac1::kCall, "CALL"));
static_assert(token_checks::ac1Is(ac1::kCursor, "CURSOR"));
static_assert(token_checks::ac1Is(ac1::kSet, "SET"));
static_assert(token_checks::ac1Is(ac1::kReset, "RESET"));
static_assert(token_checks::ac1Is(ac1::kTab, "TAB("));
static_assert(token_checks::ac1Is(ac1::kSpc, "SPC("));
static_assert(token_checks::ac1Is(ac1::kEquals, "="));
static_assert(Ac1FunctionTable[ac1::kPeekFunction - kFirstToken] == "PEEK");
static_assert(Ac1FunctionTable[ac1::kInkeyFunction - kFirstToken] == "INKEY$");
static_assert(Ac1FunctionTable[ac1::kDeekFunction - kFirstToken] == "DEEK");

}  // namespace korvatex

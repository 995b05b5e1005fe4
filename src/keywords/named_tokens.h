// The tokens that the converters, views and scans handle by name, each
// looked up by its keyword text when the program is built.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "keywords/ac1_keyword_table.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/keywords.h"

namespace korvatex {

// The token of the entry text of table, whose entry i is token 0x80 + i (or
// the byte behind 0xFF, for the AC1 functions). A text that is no entry
// fails the build.
consteval Token tokenNamed(std::span<const std::string_view> table, std::string_view text) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i] == text) return static_cast<Token>(kFirstToken + i);
  throw "no keyword of this text";
}

namespace gs {
inline constexpr Token kData = tokenNamed(GsKeywordTable, "DATA");
inline constexpr Token kRem = tokenNamed(GsKeywordTable, "REM");
inline constexpr Token kNull = tokenNamed(GsKeywordTable, "NULL");
inline constexpr Token kKey = tokenNamed(GsKeywordTable, "KEY");
inline constexpr Token kCall = tokenNamed(GsKeywordTable, "CALL");
inline constexpr Token kPrint = tokenNamed(GsKeywordTable, "PRINT");
inline constexpr Token kCload = tokenNamed(GsKeywordTable, "CLOAD");
inline constexpr Token kCsave = tokenNamed(GsKeywordTable, "CSAVE");
inline constexpr Token kThen = tokenNamed(GsKeywordTable, "THEN");
inline constexpr Token kTimes = tokenNamed(GsKeywordTable, "*");
inline constexpr Token kEquals = tokenNamed(GsKeywordTable, "=");
inline constexpr Token kSet = tokenNamed(GsKeywordTable, "SET");
inline constexpr Token kReset = tokenNamed(GsKeywordTable, "RESET");
inline constexpr Token kLocate = tokenNamed(GsKeywordTable, "LOCATE");
inline constexpr Token kInkey = tokenNamed(GsKeywordTable, "INKEY");
inline constexpr Token kTron = tokenNamed(GsKeywordTable, "TRON");
inline constexpr Token kTroff = tokenNamed(GsKeywordTable, "TROFF");
}  // namespace gs

namespace ac1 {
inline constexpr Token kData = tokenNamed(Ac1KeywordTable, "DATA");
inline constexpr Token kRem = tokenNamed(Ac1KeywordTable, "REM");
inline constexpr Token kPoke = tokenNamed(Ac1KeywordTable, "POKE");
inline constexpr Token kBang = tokenNamed(Ac1KeywordTable, "!");
inline constexpr Token kSave = tokenNamed(Ac1KeywordTable, "SAVE");
inline constexpr Token kElse = tokenNamed(Ac1KeywordTable, "ELSE");
inline constexpr Token kTrace = tokenNamed(Ac1KeywordTable, "TRACE");
inline constexpr Token kRemark = tokenNamed(Ac1KeywordTable, "'");  // the remark sign '
inline constexpr Token kCall = tokenNamed(Ac1KeywordTable, "CALL");
inline constexpr Token kLoad = tokenNamed(Ac1KeywordTable, "LOAD");
inline constexpr Token kDoke = tokenNamed(Ac1KeywordTable, "DOKE");
inline constexpr Token kCursor = tokenNamed(Ac1KeywordTable, "CURSOR");
inline constexpr Token kSet = tokenNamed(Ac1KeywordTable, "SET");
inline constexpr Token kReset = tokenNamed(Ac1KeywordTable, "RESET");
inline constexpr Token kTab = tokenNamed(Ac1KeywordTable, "TAB(");
inline constexpr Token kThen = tokenNamed(Ac1KeywordTable, "THEN");
inline constexpr Token kSpc = tokenNamed(Ac1KeywordTable, "SPC(");
inline constexpr Token kPlus = tokenNamed(Ac1KeywordTable, "+");
inline constexpr Token kMinus = tokenNamed(Ac1KeywordTable, "-");
inline constexpr Token kEquals = tokenNamed(Ac1KeywordTable, "=");
inline constexpr Token kPeekFunction = tokenNamed(Ac1FunctionTable, "PEEK");     // behind 0xFF
inline constexpr Token kInkeyFunction = tokenNamed(Ac1FunctionTable, "INKEY$");  // behind 0xFF
inline constexpr Token kDeekFunction = tokenNamed(Ac1FunctionTable, "DEEK");     // behind 0xFF
}  // namespace ac1

}  // namespace korvatex

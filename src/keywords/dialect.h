// The two BASIC dialects as the walks, the listing writers and the readers
// see them, one row each: the keyword tables (which give the token range),
// the function prefix, the tokens that open a remark or DATA items, and the
// address a program is linked for.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "keywords/ac1_keyword_table.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"

namespace korvatex {

struct Dialect {
  std::span<const std::string_view> keywords;   // entry i: token 0x80 + i
  std::span<const std::string_view> functions;  // entry i: functionPrefix, 0x80 + i; empty: none
  Token functionPrefix;                         // when there are functions
  Token rem;                                    // the rest of the line is a remark
  Token remark;                                 // a second remark sign, or 0
  Token data;                                   // DATA items follow, up to the next ':'
  std::uint16_t loadAddress;                    // where the first record lies

  constexpr Token lastToken() const { return static_cast<Token>(kFirstToken + keywords.size() - 1); }
  constexpr bool isToken(std::uint8_t b) const { return b >= kFirstToken && b <= lastToken(); }
  constexpr bool opensRemark(Token t) const { return t == rem || (remark != 0 && t == remark); }
  constexpr bool hasFunctions() const { return !functions.empty(); }

  // Nothing for a byte outside the table.
  constexpr std::optional<std::string_view> keywordText(Token t) const {
    if (!isToken(t)) return std::nullopt;
    return keywords[t - kFirstToken];
  }
  constexpr std::optional<std::string_view> functionText(Token second) const {
    if (second < kFirstToken || second - kFirstToken >= static_cast<int>(functions.size()))
      return std::nullopt;
    return functions[second - kFirstToken];
  }
};

inline constexpr Dialect kGsBasic{GsKeywordTable, {}, 0, gs::kRem, 0, gs::kData, 0x60F7};
inline constexpr Dialect kAc1Basic{
    Ac1KeywordTable, Ac1FunctionTable, kAc1FunctionPrefix, ac1::kRem, ac1::kRemark, ac1::kData, 0x6300};

}  // namespace korvatex

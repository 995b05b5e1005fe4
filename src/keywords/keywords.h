// The first token of both dialects, the last of GS-Basic, the prefix of the
// AC1 functions, and keyword texts by token (keywords/dialect.h holds each
// dialect's range, keywords/gs_to_ac1_token_map.h the AC1 form of a GS
// token; keywords/keyword_index.h finds keywords in text).
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "keywords/gs_keyword_table.h"

namespace korvatex {

using Token = std::uint8_t;

// Each dialect's tokens run from kFirstToken to the end of its keyword
// table (keywords/dialect.h).
inline constexpr Token kFirstToken = 0x80;
inline constexpr Token kLastGsToken = static_cast<Token>(kFirstToken + std::size(GsKeywordTable) - 1);
inline constexpr Token kAc1FunctionPrefix = 0xFF;

// True for the bytes that are GS-Basic tokens and so have a row of the
// token map.
constexpr bool isGsToken(std::uint8_t byte) { return byte >= kFirstToken && byte <= kLastGsToken; }

// Keyword texts by token; nothing for a token behind the table's end.
std::optional<std::string_view> gsKeywordText(Token token);
std::optional<std::string_view> ac1KeywordText(Token token);
std::optional<std::string_view> ac1FunctionText(Token secondByte);

}  // namespace korvatex

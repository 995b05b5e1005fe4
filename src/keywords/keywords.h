// The token ranges of both dialects and keyword texts by token
// (keywords/gs_to_ac1_token_map.h gives the AC1 form of a GS token,
// keywords/keyword_index.h finds keywords in text).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvatex {

using Token = std::uint8_t;

inline constexpr Token kFirstToken = 0x80;
inline constexpr Token kLastGsToken = 0xDC;
inline constexpr Token kLastAc1Token = 0xE3;
inline constexpr Token kAc1FunctionPrefix = 0xFF;

// True for the bytes that are GS-Basic tokens and so have a row of the
// token map.
constexpr bool isGsToken(std::uint8_t byte) { return byte >= kFirstToken && byte <= kLastGsToken; }

// Keyword texts by token; nothing for a token behind the table's end.
std::optional<std::string_view> gsKeywordText(Token token);
std::optional<std::string_view> ac1KeywordText(Token token);
std::optional<std::string_view> ac1FunctionText(Token secondByte);

}  // namespace korvatex

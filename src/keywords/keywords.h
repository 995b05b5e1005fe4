// Lookups over the keyword tables: the AC1 form of a GS token and keyword
// texts by token (keywords/keyword_index.h finds keywords in text).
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

// True for the GS tokens that are written as AC1 functions (SGN..MID$).
constexpr bool needsFunctionPrefix(std::uint8_t byte) { return byte >= 0xB6 && byte <= 0xCF; }

// True for the bytes that are GS-Basic tokens and so have a map entry.
constexpr bool isGsToken(std::uint8_t byte) { return byte >= kFirstToken && byte <= kLastGsToken; }

// The byte of the token map for a GS token. Precondition: isGsToken(token).
std::uint8_t mapGsToken(Token token);

// The AC1 form of a GS token: one byte, or 0xFF and a function byte.
struct Ac1Form {
  std::uint8_t bytes[2];
  std::uint8_t length;
};
// Precondition: isGsToken(token). A special code comes back as a one-byte
// form holding the code; the caller writes its replacement.
Ac1Form ac1FormOf(Token token);

// Keyword texts by token; nothing for a token behind the table's end.
std::optional<std::string_view> gsKeywordText(Token token);
std::optional<std::string_view> ac1KeywordText(Token token);
std::optional<std::string_view> ac1FunctionText(Token secondByte);

}  // namespace korvatex

// The characters that give a BASIC line its structure, in both dialects and
// in both forms of a line: typed text and stored record.
#pragma once

#include <cstdint>

namespace korvatex {

inline constexpr std::uint8_t kBlank = ' ';
inline constexpr std::uint8_t kQuote = '"';  // opens and closes a string
inline constexpr std::uint8_t kColon = ':';  // ends a statement, and DATA items
inline constexpr std::uint8_t kOpenParenthesis = '(';
inline constexpr std::uint8_t kCloseParenthesis = ')';

}  // namespace korvatex

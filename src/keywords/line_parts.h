// The parts of a BASIC line and where each ends, the same in a typed line
// and in a stored record of either dialect: a quote opens a string up to
// and including the next quote (or to the line's end); the token of REM
// (and of AC1-BASIC 6's ') makes the rest of the line a remark; the DATA
// token opens items that run up to the next ':' outside strings. The walk
// over a typed line (convert/typed_line_walk.h) and the one over a stored
// line (keywords/stored_line_walk.h) both follow these rules from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "keywords/basic_characters.h"
#include "keywords/dialect.h"

namespace korvatex {

enum class LinePart : std::uint8_t { Code, String, Remark, DataItems };

// The part that begins behind token in program code: Code for most.
constexpr LinePart partOpenedBy(const Dialect& dialect, Token token) {
  if (dialect.opensRemark(token)) return LinePart::Remark;
  if (token == dialect.data) return LinePart::DataItems;
  return LinePart::Code;
}

// Where the string whose quote stands at quote ends: behind the next quote,
// or at the line's end.
constexpr std::size_t stringEnd(std::string_view line, std::size_t quote) {
  const std::size_t close = line.find(static_cast<char>(kQuote), quote + 1);
  return close == std::string_view::npos ? line.size() : close + 1;
}

// Where DATA items that begin at from end: at the next ':' outside
// strings, or at the line's end.
constexpr std::size_t dataItemsEnd(std::string_view line, std::size_t from) {
  std::size_t end = from;
  while (end < line.size() && line[end] != static_cast<char>(kColon))
    end = line[end] == static_cast<char>(kQuote) ? stringEnd(line, end) : end + 1;
  return end;
}

}  // namespace korvatex

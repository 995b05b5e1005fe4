// Compile-time checks of the keyword tables' invariants.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "text/text_helpers.h"

namespace korvatex::keyword_checks {

// A keyword text fills at most the 8-byte field of its entry and holds only
// upper-case letters and the operator characters; never a blank.
template <std::size_t N>
constexpr bool allTextsValid(const std::string_view (&table)[N]) {
  for (std::string_view text : table) {
    if (text.empty() || text.size() > 8) return false;
    for (char c : text) {
      const bool letter = c >= 'A' && c <= 'Z';
      const bool sign = std::string_view("$(+-*/^<=>'!").find(c) != std::string_view::npos;
      if (!letter && !sign) return false;
    }
  }
  return true;
}

constexpr bool noDuplicateTexts(std::span<const std::string_view> table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    for (std::size_t j = i + 1; j < table.size(); ++j)
      if (equalsIgnoringAsciiCase(table[i], table[j])) return false;
  return true;
}

}  // namespace korvatex::keyword_checks

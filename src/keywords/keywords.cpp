/*
 * Turns a token into its keyword text: each public lookup passes its own table to one template,
 * which takes the bound from the array's type.
 */
#include "keywords/keywords.h"

#include <iterator>

#include "keywords/ac1_keyword_table.h"
#include "keywords/gs_keyword_table.h"

namespace korvatex {
namespace {

template <std::size_t N>
std::optional<std::string_view> entryOf(const std::string_view (&table)[N], Token token) {
  // The difference is a signed int, negative below 0x80, so the upper test alone would let such
  // bytes through; GS token 0xDD gives 93, the table's size, and so no text.
  if (token < kFirstToken || token - kFirstToken >= static_cast<int>(N)) return std::nullopt;
  return table[token - kFirstToken];
}

}  // namespace

std::optional<std::string_view> gsKeywordText(Token token) { return entryOf(GsKeywordTable, token); }
std::optional<std::string_view> ac1KeywordText(Token token) { return entryOf(Ac1KeywordTable, token); }
std::optional<std::string_view> ac1FunctionText(Token secondByte) {
  return entryOf(Ac1FunctionTable, secondByte);
}

}  // namespace korvatex

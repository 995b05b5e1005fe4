#include "keywords/keywords.h"

#include <iterator>

#include "keywords/ac1_keyword_table.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/gs_to_ac1_token_map.h"

namespace korvatex {
namespace {

template <std::size_t N>
std::optional<std::string_view> entryOf(const std::string_view (&table)[N], Token token) {
  if (token < kFirstToken || token - kFirstToken >= static_cast<int>(N)) return std::nullopt;
  return table[token - kFirstToken];
}

}  // namespace

std::uint8_t mapGsToken(Token token) { return GsToAc1TokenMap[token - kFirstToken]; }

Ac1Form ac1FormOf(Token token) {
  const std::uint8_t mapped = mapGsToken(token);
  if (needsFunctionPrefix(token)) return {{kAc1FunctionPrefix, mapped}, 2};
  return {{mapped, 0}, 1};
}

std::optional<std::string_view> gsKeywordText(Token token) { return entryOf(GsKeywordTable, token); }
std::optional<std::string_view> ac1KeywordText(Token token) { return entryOf(Ac1KeywordTable, token); }
std::optional<std::string_view> ac1FunctionText(Token secondByte) {
  return entryOf(Ac1FunctionTable, secondByte);
}

}  // namespace korvatex

#include "keywords/keywords.h"

#include <array>
#include <iterator>

#include "keywords/ac1_keyword_table.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

template <std::size_t N>
std::optional<std::string_view> entryOf(const std::string_view (&table)[N], Token token) {
  if (token < kFirstToken || token - kFirstToken >= static_cast<int>(N)) return std::nullopt;
  return table[token - kFirstToken];
}

// The GS keywords by their first character, each list in table order: a
// word is compared only with the keywords that begin as it does.
struct KeywordBucket {
  std::uint8_t count = 0;
  std::array<std::uint8_t, 16> entries{};
};

constexpr std::array<KeywordBucket, 128> kGsKeywordsByFirst = [] {
  std::array<KeywordBucket, 128> buckets{};
  for (std::size_t i = 0; i < std::size(GsKeywordTable); ++i) {
    KeywordBucket& bucket = buckets[static_cast<unsigned char>(GsKeywordTable[i][0])];
    bucket.entries[bucket.count++] = static_cast<std::uint8_t>(i);
  }
  return buckets;
}();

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

std::optional<Token> findGsKeyword(std::string_view word) {
  if (word.empty() || word.size() > 8) return std::nullopt;
  // The keywords are upper case ASCII.
  const unsigned char first = static_cast<unsigned char>(toUpperAscii(word[0]));
  if (first >= kGsKeywordsByFirst.size()) return std::nullopt;
  const KeywordBucket& bucket = kGsKeywordsByFirst[first];
  for (std::size_t n = 0; n < bucket.count; ++n) {
    const std::size_t i = bucket.entries[n];
    if (equalsIgnoringAsciiCase(word, GsKeywordTable[i])) return static_cast<Token>(kFirstToken + i);
  }
  return std::nullopt;
}

}  // namespace korvatex

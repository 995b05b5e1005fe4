/*
 * Looks up the candidates that share the character at a position and compares the rest of each in
 * table order.
 */
#include "convert/keyword_reading.h"

#include "text/text_helpers.h"

namespace korvatex {

int keywordReadAt(const KeywordIndex& index, const MarkedText& text, std::size_t pos) {
  const std::string_view s = text.bytes;
  if (pos >= s.size()) return -1;
  const std::span<const std::uint8_t> candidates = index.startingWith(s[pos]);
  if (candidates.empty() || text.isLiteral(pos)) return -1;  // most characters begin no keyword
  const std::size_t left = s.size() - pos;
  for (const std::uint8_t i : candidates) {
    const std::string_view k = index.keywords()[i];
    if (left < k.size()) continue;
    // The index has matched the first character already, so a one-character keyword is found
    // without a further comparison.
    std::size_t j = 1;
    while (j < k.size() && toUpperAscii(s[pos + j]) == k[j] && !text.isLiteral(pos + j)) ++j;
    if (j == k.size()) return i;
  }
  return -1;
}

}  // namespace korvatex

#include "convert/keyword_scan.h"

#include <algorithm>

#include "keywords/dialect.h"
#include "keywords/gs_keyword_table.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr std::size_t kGsFirstToken = 0x80;
constexpr std::size_t gsIndex(std::size_t token) { return token - kGsFirstToken; }

// END (0x80) to PAUSE (0xDB).
constexpr std::span<const std::string_view> kGsSpacedKeywords(GsKeywordTable, gsIndex(0xDB) + 1);

// Matches inside longer keywords, left as letters. Most of them can no longer
// occur, since the longer keyword is read first at its own position; they
// still decide where that keyword does not begin a match (VPOKE).
constexpr ScanException kGsExceptions[] = {
    {gsIndex(0xBB), "", "UT"},  // INP in INPUT
    {gsIndex(0xB2), "F", ""},   // OR in FOR
    {gsIndex(0xB2), "ST", ""},  // OR in RESTORE
    {gsIndex(0xB2), "OL", ""},  // OR in COLOR
    {gsIndex(0xB7), "PR", ""},  // INT in PRINT
    {gsIndex(0xB7), "PO", ""},  // INT in POINT
    {gsIndex(0xA6), "GO", ""},  // TO in GOTO
    {gsIndex(0xA6), "ES", ""},  // TO in RESTORE
    {gsIndex(0x95), "V", ""},   // POKE in VPOKE
    {gsIndex(0x9C), "IN", ""},  // KEY in INKEY
    {gsIndex(0xD0), "RE", ""},  // SET in RESET
    {gsIndex(0x91), "TR", ""},  // ON in TRON
};

}  // namespace

KeywordScanner::KeywordScanner(const KeywordScanTable& table)
    : table_(table), index_(table.keywords), begin_(kSlots * kSlots + 1, 0) {
  // Each keyword goes into the list of each pair it can begin: counted,
  // then placed in table order.
  const auto forEachPair = [&](auto place) {
    for (std::size_t i = 0; i < table.keywords.size(); ++i) {
      const std::string_view k = table.keywords[i];
      const std::size_t first = slotOf(k[0]) * kSlots;
      if (k.size() > 1) {
        place(first + slotOf(k[1]), i);
      } else {
        for (std::size_t second = 0; second < kSlots; ++second) place(first + second, i);
      }
    }
  };
  forEachPair([&](std::size_t pair, std::size_t) { ++begin_[pair + 1]; });
  for (std::size_t pair = 1; pair < begin_.size(); ++pair) begin_[pair] += begin_[pair - 1];
  order_.resize(begin_.back());
  std::vector<std::uint16_t> next(begin_.begin(), begin_.end() - 1);
  forEachPair([&](std::size_t pair, std::size_t i) { order_[next[pair]++] = static_cast<std::uint8_t>(i); });
}

std::span<const std::uint8_t> KeywordScanner::startingWith(std::string_view line, std::size_t pos) const {
  const std::size_t pair = slotOf(line[pos]) * kSlots + (pos + 1 < line.size() ? slotOf(line[pos + 1]) : 128);
  return {order_.data() + begin_[pair], order_.data() + begin_[pair + 1]};
}

std::optional<std::size_t> KeywordScanner::keywordAt(std::string_view line, std::size_t pos,
                                                     std::size_t contextStart) const {
  // The first two characters match by the index.
  for (const std::uint8_t i : startingWith(line, pos)) {
    const std::string_view keyword = table_.keywords[i];
    const std::size_t known = std::min<std::size_t>(keyword.size(), 2);
    if (line.size() - pos < keyword.size() ||
        !equalsIgnoringAsciiCase(line.substr(pos + known, keyword.size() - known), keyword.substr(known)))
      continue;
    if (table_.exceptions.empty() || !leftAlone(line, i, pos, contextStart)) return i;
  }
  return std::nullopt;
}

bool KeywordScanner::leftAlone(std::string_view line, std::size_t keyword, std::size_t pos,
                               std::size_t contextStart) const {
  const std::size_t behind = pos + table_.keywords[keyword].size();
  for (const ScanException& e : table_.exceptions) {
    if (e.keyword != keyword) continue;
    const bool beforeFits = pos >= contextStart + e.before.size() &&
                            line.substr(pos - e.before.size(), e.before.size()) == e.before;
    const bool afterFits = line.substr(behind, e.after.size()) == e.after;
    if (beforeFits && afterFits) return true;
  }
  return false;
}

std::size_t KeywordScanner::stringEnd(std::string_view line, std::size_t quote) {
  const std::size_t close = line.find('"', quote + 1);
  return close == std::string_view::npos ? line.size() : close + 1;
}

std::size_t KeywordScanner::dataEnd(std::string_view line, std::size_t from) {
  std::size_t p = from;
  while (p < line.size() && line[p] != ':') p = line[p] == '"' ? stringEnd(line, p) : p + 1;
  return p;
}

const KeywordScanner& gsSpacingScanner() {
  static const KeywordScanner scanner(
      KeywordScanTable{kGsSpacedKeywords, kGsExceptions, gsIndex(kGsBasic.rem), gsIndex(kGsBasic.data)});
  return scanner;
}

}  // namespace korvatex

// The keywords of a table by their first character: a word or a position of
// a line is compared only with the keywords that begin as it does, in table
// order. Every keyword of the table is indexed, however many share a letter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "text/text_helpers.h"

namespace korvatex {

class KeywordIndex {
 public:
  // The most keywords a table may hold: the indices are bytes.
  static constexpr std::size_t kMaxKeywords = 256;

  // Precondition: at most kMaxKeywords keywords, none empty.
  constexpr explicit KeywordIndex(std::span<const std::string_view> keywords) : keywords_(keywords) {
    for (std::string_view k : keywords) ++count_[firstOf(k[0])];
    for (std::size_t c = 1; c < kFirsts; ++c)
      begin_[c] = static_cast<std::uint16_t>(begin_[c - 1] + count_[c - 1]);
    std::array<std::uint16_t, kFirsts> next = begin_;
    for (std::size_t i = 0; i < keywords.size(); ++i)
      order_[next[firstOf(keywords[i][0])]++] = static_cast<std::uint8_t>(i);
  }

  std::span<const std::string_view> keywords() const { return keywords_; }

  // The indices of the keywords that begin with c (letter case aside), in
  // table order.
  constexpr std::span<const std::uint8_t> startingWith(char c) const {
    const std::size_t f = firstOf(c);
    return std::span<const std::uint8_t>(order_).subspan(begin_[f], count_[f]);
  }

  // The first keyword in table order that text begins with, letter case
  // aside, as its index; -1 for none.
  constexpr int firstAt(std::string_view text) const {
    if (text.empty()) return -1;
    for (std::uint8_t i : startingWith(text[0])) {
      const std::string_view k = keywords_[i];
      if (k.size() <= text.size() && equalsIgnoringAsciiCase(text.substr(0, k.size()), k)) return i;
    }
    return -1;
  }

  // The first keyword in table order that equals word, letter case aside;
  // -1 for none.
  constexpr int whole(std::string_view word) const {
    if (word.empty()) return -1;
    for (std::uint8_t i : startingWith(word[0]))
      if (equalsIgnoringAsciiCase(word, keywords_[i])) return i;
    return -1;
  }

 private:
  // Characters from 0x80 up begin no keyword; they share one unused slot.
  static constexpr std::size_t kFirsts = 129;
  static constexpr std::size_t firstOf(char c) {
    const auto u = static_cast<unsigned char>(toUpperAscii(c));
    return u < 128 ? u : 128;
  }

  std::span<const std::string_view> keywords_;
  std::array<std::uint8_t, kMaxKeywords> order_{};
  std::array<std::uint16_t, kFirsts> begin_{};
  std::array<std::uint16_t, kFirsts> count_{};
};

}  // namespace korvatex

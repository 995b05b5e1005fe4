// The one walk over a typed line of either dialect: its pieces as the BASIC
// reads them, which both readers (convert/gs_crunch.h,
// convert/ac1_tokenizer.h), the spacing pass and the listing text of a
// plain-text listing consume.
//
// - At each position of program code, the keyword the BASIC reads there
//   (convert/keyword_reading.h) is a Keyword piece; any other character a
//   Code piece of its own.
// - A quote begins a String piece up to and including the next quote, or
//   to the line's end.
// - Behind REM (and AC1-BASIC 6's ') the rest of the line is a Remark
//   piece; behind DATA its items up to the next ':' outside strings are a
//   DataItems piece. The byte of such a token opens its part too, escaped
//   or stored as a byte in a raw listing: what it is in the record it is
//   here, as for every walk over the record.
#pragma once

#include <cstddef>
#include <string_view>

#include "convert/keyword_reading.h"
#include "convert/marked_text.h"
#include "keywords/dialect.h"
#include "text/listing_mark.h"

namespace korvatex {

struct TypedPiece {
  enum class Kind { Code, Keyword, String, Remark, DataItems };
  Kind kind;
  std::size_t begin;
  std::size_t end;
  int keyword = -1;  // for a Keyword: its index in the dialect's reading order
};

// The token a Keyword piece stands for, for the parts it opens: a function
// of AC1-BASIC 6 opens none.
constexpr int partTokenOf(TextDialect dialect, int keyword) {
  if (dialect == TextDialect::Ac1 && keyword >= static_cast<int>(kAc1Keywords)) return -1;
  return kFirstToken + keyword;
}

template <typename Visit>
void walkTypedLine(TextDialect dialect, const MarkedText& text, Visit&& visit) {
  const std::string_view s = text.bytes;
  const Dialect& basic = dialect == TextDialect::Ac1 ? kAc1Basic : kGsBasic;
  const KeywordIndex& index = readIndexOf(dialect);
  const auto stringEnd = [&](std::size_t quote) {
    const std::size_t close = s.find('"', quote + 1);
    return close == std::string_view::npos ? s.size() : close + 1;
  };
  std::size_t p = 0;
  // Behind a token: the part it opens, if any.
  const auto partBehind = [&](int token) {
    if (token < 0) return;
    if (basic.opensRemark(static_cast<Token>(token))) {
      if (p < s.size()) visit(TypedPiece{TypedPiece::Kind::Remark, p, s.size()});
      p = s.size();
    } else if (token == basic.data) {
      std::size_t end = p;
      while (end < s.size() && s[end] != ':') end = s[end] == '"' ? stringEnd(end) : end + 1;
      if (end > p) visit(TypedPiece{TypedPiece::Kind::DataItems, p, end});
      p = end;
    }
  };
  while (p < s.size()) {
    if (s[p] == '"') {
      const std::size_t end = stringEnd(p);
      visit(TypedPiece{TypedPiece::Kind::String, p, end});
      p = end;
      continue;
    }
    if (const int k = keywordReadAt(index, text, p); k >= 0) {
      const std::size_t end = p + index.keywords()[static_cast<std::size_t>(k)].size();
      visit(TypedPiece{TypedPiece::Kind::Keyword, p, end, k});
      p = end;
      partBehind(partTokenOf(dialect, k));
      continue;
    }
    const auto b = static_cast<std::uint8_t>(s[p]);
    visit(TypedPiece{TypedPiece::Kind::Code, p, p + 1});
    ++p;
    // A function's two bytes, as they stand in a raw AC1-BASIC 6 listing,
    // open nothing.
    if (basic.hasFunctions() && b == basic.functionPrefix && p < s.size() &&
        basic.functionText(static_cast<std::uint8_t>(s[p]))) {
      visit(TypedPiece{TypedPiece::Kind::Code, p, p + 1});
      ++p;
    } else if (b >= kFirstToken) {
      partBehind(b);
    }
  }
}

}  // namespace korvatex

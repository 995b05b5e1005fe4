// The one walk over a typed line of either dialect: its pieces as the BASIC
// reads them, which both readers (convert/gs_crunch.h,
// convert/ac1_tokenizer.h), the spacing pass and the listing text of a
// plain-text listing consume.
//
// - At each position of program code, the keyword the BASIC reads there
//   (convert/keyword_reading.h) is a Keyword piece; any other character a
//   Code piece of its own.
// - A string, the remark and DATA items are one piece each, and end where
//   keywords/line_parts.h says, as in a stored record
//   (keywords/stored_line_walk.h). The byte of REM or DATA opens its part
//   too, escaped or stored as a byte in a raw listing: what it is in the
//   record it is here.
#pragma once

#include <cstddef>
#include <string_view>

#include "convert/keyword_reading.h"
#include "convert/marked_text.h"
#include "keywords/dialect.h"
#include "keywords/line_parts.h"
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
  std::size_t p = 0;
  // Behind a token: the part it opens, if any.
  const auto partBehind = [&](int token) {
    if (token < 0) return;
    const LinePart part = partOpenedBy(basic, static_cast<Token>(token));
    if (part == LinePart::Code) return;
    const std::size_t end = part == LinePart::Remark ? s.size() : dataItemsEnd(s, p);
    if (end > p)
      visit(TypedPiece{part == LinePart::Remark ? TypedPiece::Kind::Remark : TypedPiece::Kind::DataItems, p,
                       end});
    p = end;
  };
  while (p < s.size()) {
    if (s[p] == static_cast<char>(kQuote)) {
      const std::size_t end = stringEnd(s, p);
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

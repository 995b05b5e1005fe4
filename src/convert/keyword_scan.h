// The left-to-right keyword scan: how a BASIC interpreter of this family
// reads the keywords of a line it is given as text. The scan knows nothing of
// one dialect; a KeywordScanTable names the keywords, the matches to leave,
// and which keywords are REM and DATA. The rules it follows are set out, with
// those of the spacing pass built on it, in convert/keyword_spacing.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "keywords/keyword_index.h"
#include "text/text_helpers.h"

namespace korvatex {

struct ScanException {
  std::size_t keyword;      // index into the keyword list
  std::string_view before;  // directly in front of the match
  std::string_view after;   // directly behind it
};

struct KeywordScanTable {
  std::span<const std::string_view> keywords;  // in table order
  std::span<const ScanException> exceptions;
  std::size_t rem;   // index of REM
  std::size_t data;  // index of DATA
};

// The kinds of piece a line is cut into.
enum class LinePart {
  Plain,      // text between keywords
  Keyword,    // a keyword's characters as they stand in the line
  String,     // from a double quote up to and including the next, or to the end
  Remark,     // the rest of the line behind REM
  DataItems,  // behind DATA, up to the next ':' outside strings
};

struct LinePiece {
  LinePart part;
  std::size_t begin;
  std::size_t end;
  std::size_t keyword = 0;  // index into the keyword list, for a Keyword
};

class KeywordScanner {
 public:
  explicit KeywordScanner(const KeywordScanTable& table);

  // The keyword that the interpreter reads at pos of line, as index into the
  // keyword list, or nothing. Characters in front of contextStart are no
  // context of an exception.
  std::optional<std::size_t> keywordAt(std::string_view line, std::size_t pos,
                                       std::size_t contextStart) const;

  std::string_view keyword(std::size_t index) const { return table_.keywords[index]; }

  // Cuts line into consecutive pieces from position 0 to its end and passes
  // each one, in order, to visit. Empty Plain pieces are not passed.
  template <typename Visit>
  void scan(std::string_view line, Visit&& visit) const;

 private:
  bool leftAlone(std::string_view line, std::size_t keyword, std::size_t pos, std::size_t contextStart) const;
  static std::size_t stringEnd(std::string_view line, std::size_t quote);
  static std::size_t dataEnd(std::string_view line, std::size_t from);

  // The keywords by their first two characters (letter case aside; every
  // character from 0x80 up, and the end of the line, in one slot): those of
  // two characters or more that begin with both, and those of one that is
  // the first, in table order. begin_[f * kSlots + s] is where the list of
  // the pair lies in order_, which it ends at the next one.
  static constexpr std::size_t kSlots = 129;
  static constexpr std::size_t slotOf(char c) {
    const auto u = static_cast<unsigned char>(toUpperAscii(c));
    return u < 128 ? u : 128;
  }
  std::span<const std::uint8_t> startingWith(std::string_view line, std::size_t pos) const;

  KeywordScanTable table_;
  KeywordIndex index_;
  std::vector<std::uint16_t> begin_;
  std::vector<std::uint8_t> order_;
};

template <typename Visit>
void KeywordScanner::scan(std::string_view line, Visit&& visit) const {
  std::size_t plain = 0;  // where the current Plain piece began
  const auto flushPlain = [&](std::size_t to) {
    if (to > plain) visit(LinePiece{LinePart::Plain, plain, to});
  };
  std::size_t p = 0;
  while (p < line.size()) {
    if (line[p] == '"') {
      flushPlain(p);
      const std::size_t end = stringEnd(line, p);
      visit(LinePiece{LinePart::String, p, end});
      p = plain = end;
      continue;
    }
    // Most characters begin no keyword at all.
    const std::optional<std::size_t> found =
        p == 0 || index_.startingWith(line[p]).empty() ? std::nullopt : keywordAt(line, p, plain);
    if (!found) {
      ++p;
      continue;
    }
    flushPlain(p);
    const std::size_t behind = p + table_.keywords[*found].size();
    visit(LinePiece{LinePart::Keyword, p, behind, *found});
    p = plain = behind;
    if (*found == table_.rem) {
      if (p < line.size()) visit(LinePiece{LinePart::Remark, p, line.size()});
      return;
    }
    if (*found == table_.data) {
      const std::size_t end = dataEnd(line, p);
      if (end > p) visit(LinePiece{LinePart::DataItems, p, end});
      p = plain = end;
    }
  }
  flushPlain(line.size());
}

// The scan over the GS-Basic keywords that the spacing pass sets apart:
// END (0x80) to PAUSE (0xDB), index i being token 0x80 + i; CIRCLE, the
// table's last entry, is not among them.
const KeywordScanner& gsSpacingScanner();

}  // namespace korvatex

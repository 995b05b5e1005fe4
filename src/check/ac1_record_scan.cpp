// Findings in a record of the converted AC1-BASIC image, read as AC1-BASIC reads it:
// constant addresses that point into GS-Basic's own memory, and names that
// AC1-BASIC would take for its keywords when the line is entered again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "check/finding_scans.h"
#include "convert/keyword_reading.h"
#include "keywords/ac1_keyword_table.h"
#include "keywords/dialect.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/keyword_index.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "keywords/stored_line_walk.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex::findings {
namespace {

// GS-Basic's interpreter and work area; its programs start at 0x60F7.
constexpr std::uint32_t kInterpreterStart = 0x4000;
constexpr std::uint32_t kWorkAreaStart = 0x6000;
constexpr std::uint32_t kWorkAreaEnd = 0x60F6;

constexpr bool isLetter(std::uint8_t b) { return b >= 'A' && b <= 'Z'; }
constexpr bool isDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }
constexpr bool isNamePart(std::uint8_t b) { return isLetter(b) || isDigit(b) || b == '$'; }

// The value of an AC1 hexadecimal digit: 0-9 and the capitals A-F only.
constexpr std::optional<std::uint32_t> hexDigitValue(std::uint8_t b) {
  if (isDigit(b)) return b - '0';
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  return std::nullopt;
}

// A keyword that AC1-BASIC would find in a name: letters, a '$' at most.
constexpr bool isNameLike(std::string_view text) {
  if (text.empty() || !isLetter(static_cast<std::uint8_t>(text[0]))) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return isLetter(static_cast<std::uint8_t>(c)) || c == '$'; });
}

// For each entry of the scan order: whether it is name-like, and whether
// GS-Basic has the same keyword (a name GS-Basic could not hold either).
struct NameEntry {
  bool nameLike;
  bool gsKeyword;
};
constexpr std::array<NameEntry, Ac1ScanOrder.size()> kNameEntries = [] {
  std::array<NameEntry, Ac1ScanOrder.size()> entries{};
  for (std::size_t i = 0; i < Ac1ScanOrder.size(); ++i)
    entries[i] = {isNameLike(Ac1ScanOrder[i]), kGsReadIndex.whole(Ac1ScanOrder[i]) >= 0};
  return entries;
}();

// checkName() relies on it.
static_assert(std::all_of(Ac1ScanOrder.begin(), Ac1ScanOrder.end(), [](std::string_view t) {
  return !isNameLike(t) || (t.size() >= 2 && isLetter(static_cast<std::uint8_t>(t[1])));
}));

// The longest name-like keyword of either AC1 table that the bytes begin
// with, as its index in the scan order; -1 for none. Only the keywords of
// the first letter are tried.
int ac1KeywordAt(std::span<const std::uint8_t> bytes) {
  int best = -1;
  std::size_t bestSize = 0;
  for (std::uint8_t i : kAc1ReadIndex.startingWith(static_cast<char>(bytes[0]))) {
    const std::string_view text = Ac1ScanOrder[i];
    if (!kNameEntries[i].nameLike || text.size() > bytes.size() || text.size() <= bestSize) continue;
    if (std::equal(text.begin(), text.end(), bytes.begin(),
                   [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; })) {
      best = i;
      bestSize = text.size();
    }
  }
  return best;
}

class RecordScan {
 public:
  RecordScan(std::span<const std::uint8_t> body, FindingList& found) : body_(body), found_(found) {}

  // Only program code runs: strings and DATA items are passed over, and
  // nothing behind a remark's token runs or is tokenised.
  void run() {
    StoredLineWalk walk(kAc1Basic, body_);
    for (StoredPiece p; walk.next(p);) {
      if (p.part == StoredPiece::Part::Remark) return;
      if (p.part != StoredPiece::Part::Code || p.begin < pos_) continue;
      pos_ = p.end();
      const std::uint8_t b = body_[p.begin];
      switch (p.kind) {
        case StoredPiece::Kind::Characters:
          if (isLetter(b)) checkName(p.begin);
          if (b == '&')  // its letters are digits
            while (hexDigitValue(at(pos_))) ++pos_;
          break;
        case StoredPiece::Kind::KeywordToken:
          if (b == ac1::kPoke || b == ac1::kDoke || b == ac1::kCall)
            checkAddress(b == ac1::kCall ? "CALL" : b == ac1::kPoke ? "POKE" : "DOKE", false);
          break;
        case StoredPiece::Kind::FunctionToken:
          if (const std::uint8_t f = body_[p.begin + 1]; f == ac1::kPeekFunction || f == ac1::kDeekFunction)
            checkAddress(f == ac1::kPeekFunction ? "PEEK" : "DEEK", true);
          break;
        case StoredPiece::Kind::NoToken:
          break;
      }
    }
  }

 private:
  std::uint8_t at(std::size_t i) const { return i < body_.size() ? body_[i] : 0; }

  void add(FindingKind kind, std::string text) { found_.add(kind, std::move(text)); }

  // A constant: decimal digits, or '&' and hexadecimal digits, with a sign
  // in front and a ',' , ')' or the statement's end behind; anything else is
  // an expression and left alone. Negative values count from 0x10000.
  void checkAddress(std::string_view keyword, bool inParentheses) {
    std::size_t i = pos_;
    auto skip = [&] {
      while (at(i) == ' ') ++i;
    };
    skip();
    if (inParentheses) {
      if (at(i) != '(') return;
      ++i;
      skip();
    }
    bool negative = false;
    if (at(i) == ac1::kMinus || at(i) == ac1::kPlus) {
      negative = at(i) == ac1::kMinus;
      ++i;
      skip();
    }
    std::uint32_t value = 0;
    std::size_t digits = 0;
    if (at(i) == '&') {
      ++i;
      skip();
      for (std::optional<std::uint32_t> d; (d = hexDigitValue(at(i))) && digits < 5; ++i, ++digits)
        value = value * 16 + *d;
    } else {
      for (; isDigit(at(i)) && digits < 6; ++i, ++digits) value = value * 10 + (at(i) - '0');
    }
    skip();
    const std::uint8_t next = at(i);
    const bool ends =
        inParentheses ? next == kCloseParenthesis : (next == ',' || next == kColon || next == 0);
    if (digits == 0 || !ends || value > 0xFFFF || (negative && value > 0x8000)) return;
    if (negative) value = (0x10000 - value) & 0xFFFF;
    if (value < kInterpreterStart || value > kWorkAreaEnd) return;
    add(FindingKind::GsMemoryAddress,
        std::string(keyword) + text::kFindingAddressLead + toHex(value, 4) + text::kFindingAddressIn +
            (value < kWorkAreaStart ? text::kFindingInterpreter : text::kFindingWorkArea) +
            text::kFindingAddressTail);
  }

  // AC1-BASIC tokenises a line by trying its keywords at every position, so
  // a keyword inside a longer name is found as well.
  // The scan goes on behind the keyword found at start.
  void checkName(std::size_t start) {
    // Every name-like keyword has two letters at least.
    const int found = isLetter(at(start + 1)) ? ac1KeywordAt(body_.subspan(start)) : -1;
    if (found < 0) return;
    const std::string_view keyword = Ac1ScanOrder[static_cast<std::size_t>(found)];
    pos_ = start + keyword.size();
    if (kNameEntries[static_cast<std::size_t>(found)].gsKeyword) return;
    // Inside a longer name the name is given too: "PI in KAPITAL".
    std::size_t from = start;
    std::size_t to = pos_;
    while (from > 0 && isNamePart(body_[from - 1])) --from;
    while (to < body_.size() && isNamePart(body_[to])) ++to;
    std::string text(keyword);
    if (to - from > keyword.size()) {
      text += text::kFindingInName;
      text.append(body_.begin() + static_cast<std::ptrdiff_t>(from),
                  body_.begin() + static_cast<std::ptrdiff_t>(to));
    }
    text += text::kFindingAc1Keyword;
    add(FindingKind::Ac1KeywordName, text);
  }

  std::span<const std::uint8_t> body_;
  std::size_t pos_ = 0;  // where the scan goes on
  FindingList& found_;
};

}  // namespace

void scanAc1Body(std::span<const std::uint8_t> body, FindingList& found) { RecordScan(body, found).run(); }

}  // namespace korvatex::findings

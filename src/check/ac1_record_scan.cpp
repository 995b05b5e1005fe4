// Findings in a record of the converted AC1-BASIC image, read as AC1-BASIC reads it:
// constant addresses that point into GS-Basic's own memory, and names that
// AC1-BASIC would take for its keywords when the line is entered again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "check/finding_scans.h"
#include "keywords/ac1_keyword_table.h"
#include "keywords/dialect.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/keyword_index.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex::findings {
namespace {

constexpr std::uint8_t kQuote = 0x22;
constexpr std::uint8_t kColon = 0x3A;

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

constexpr KeywordIndex kAc1Index{Ac1ScanOrder};
constexpr KeywordIndex kGsIndex{GsKeywordTable};

// For each entry of the scan order: whether it is name-like, and whether
// GS-Basic has the same keyword (a name GS-Basic could not hold either).
struct NameEntry {
  bool nameLike;
  bool gsKeyword;
};
constexpr std::array<NameEntry, Ac1ScanOrder.size()> kNameEntries = [] {
  std::array<NameEntry, Ac1ScanOrder.size()> entries{};
  for (std::size_t i = 0; i < Ac1ScanOrder.size(); ++i)
    entries[i] = {isNameLike(Ac1ScanOrder[i]), kGsIndex.whole(Ac1ScanOrder[i]) >= 0};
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
  for (std::uint8_t i : kAc1Index.startingWith(static_cast<char>(bytes[0]))) {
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

// What a byte of the converted program begins for the scan; most begin
// nothing and are passed over in one loop.
enum class Begins : std::uint8_t { Nothing, String, Name, HexConstant, Remark, DataItems, Address, Function };
constexpr std::array<Begins, 256> kBegins = [] {
  std::array<Begins, 256> begins{};
  begins[kQuote] = Begins::String;
  for (int c = 'A'; c <= 'Z'; ++c) begins[static_cast<std::size_t>(c)] = Begins::Name;
  begins['&'] = Begins::HexConstant;
  begins[kAc1Basic.rem] = Begins::Remark;
  begins[kAc1Basic.remark] = Begins::Remark;
  begins[kAc1Basic.data] = Begins::DataItems;
  begins[ac1::kPoke] = begins[ac1::kDoke] = begins[ac1::kCall] = Begins::Address;
  begins[kAc1FunctionPrefix] = Begins::Function;
  return begins;
}();

class RecordScan {
 public:
  RecordScan(std::span<const std::uint8_t> body, FindingList& found) : body_(body), found_(found) {}

  void run() {
    const std::size_t size = body_.size();
    for (;;) {
      while (pos_ < size && kBegins[body_[pos_]] == Begins::Nothing) ++pos_;
      if (pos_ >= size) return;
      const std::uint8_t b = body_[pos_];
      switch (kBegins[b]) {
        case Begins::String:
          skipString();
          break;
        case Begins::Name:
          checkName();
          break;
        case Begins::HexConstant:  // its letters are digits
          for (++pos_; hexDigitValue(at(pos_)); ++pos_) {
          }
          break;
        case Begins::Remark:  // nothing behind it runs or is tokenised
          return;
        case Begins::DataItems:
          skipData();
          break;
        case Begins::Address:
          ++pos_;
          checkAddress(b == ac1::kCall ? "CALL" : b == ac1::kPoke ? "POKE" : "DOKE", false);
          break;
        case Begins::Function: {
          const std::uint8_t f = at(pos_ + 1);
          pos_ += 2;
          if (f == ac1::kPeekFunction || f == ac1::kDeekFunction)
            checkAddress(f == ac1::kPeekFunction ? "PEEK" : "DEEK", true);
          break;
        }
        case Begins::Nothing:
          break;
      }
    }
  }

 private:
  std::uint8_t at(std::size_t i) const { return i < body_.size() ? body_[i] : 0; }
  void skipBlanks() {
    while (at(pos_) == ' ') ++pos_;
  }

  void add(FindingKind kind, std::string text) { found_.add(kind, std::move(text)); }

  // From the quote at pos_ to behind the next, or to the end.
  void skipString() {
    const void* close = std::memchr(body_.data() + pos_ + 1, kQuote, body_.size() - pos_ - 1);
    pos_ = close ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(close) - body_.data()) + 1
                 : body_.size();
  }

  void skipData() {
    bool insideString = false;
    for (; pos_ < body_.size() && (insideString || body_[pos_] != kColon); ++pos_)
      if (body_[pos_] == kQuote) insideString = !insideString;
  }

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
    const bool ends = inParentheses ? next == ')' : (next == ',' || next == kColon || next == 0);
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
  void checkName() {
    // Every name-like keyword has two letters at least.
    const int found = isLetter(at(pos_ + 1)) ? ac1KeywordAt(body_.subspan(pos_)) : -1;
    if (found < 0) {
      ++pos_;
      return;
    }
    const std::string_view keyword = Ac1ScanOrder[static_cast<std::size_t>(found)];
    const std::size_t start = pos_;
    pos_ += keyword.size();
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
  std::size_t pos_ = 0;
  FindingList& found_;
};

}  // namespace

void scanAc1Body(std::span<const std::uint8_t> body, FindingList& found) { RecordScan(body, found).run(); }

}  // namespace korvatex::findings

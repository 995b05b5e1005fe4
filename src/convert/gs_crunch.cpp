#include "convert/gs_crunch.h"

#include "convert/keyword_reading.h"
#include "convert/typed_parts.h"
#include "keywords/ac1_only_statements.h"
#include "keywords/dialect.h"
#include "keywords/named_tokens.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when the statement at p is an assignment: a name (letters and digits,
// then '$' or '%'), subscripts in parentheses, and '=' behind them, blanks
// between aside. RADIUS=2 and LINE(3)=1 are; CURSOR 8,2 is not.
bool isAssignmentAt(std::string_view s, std::size_t p) {
  if (p >= s.size() || !isLetter(s[p])) return false;
  while (p < s.size() && (isLetter(s[p]) || isDigit(s[p]))) ++p;
  if (p < s.size() && (s[p] == '$' || s[p] == '%')) ++p;
  p = skipSpaces(s, p);
  if (p < s.size() && s[p] == '(') {
    int depth = 0;
    for (; p < s.size(); ++p) {
      if (s[p] == '(') ++depth;
      if (s[p] == ')' && --depth == 0) break;
    }
    if (p >= s.size()) return false;
    p = skipSpaces(s, p + 1);
  }
  return p < s.size() && s[p] == '=';
}

class Cruncher {
 public:
  Cruncher(const MarkedText& text, std::size_t column, BoundedWriter& out)
      : text_(text), s_(text.bytes), column_(column), out_(out), start_(out.size()) {}

  GsBody run() {
    while (p_ < s_.size()) {
      const char c = s_[p_];
      const bool plain = !text_.isLiteral(p_);
      if (plain && (c == ' ' || c == '\t')) {
        ++p_;
        continue;
      }
      if (statementStart_) noteForeignStatement();
      statementStart_ = false;
      if (c == '"') {
        p_ = copyString(s_, p_, out_);
      } else if (!plain) {
        put(static_cast<std::uint8_t>(c));
        ++p_;
        if (static_cast<std::uint8_t>(c) == kGsBasic.rem || static_cast<std::uint8_t>(c) == kGsBasic.data)
          partBehind(static_cast<std::uint8_t>(c));
      } else if (c == '!' && column_ + p_ < kBangColumns && beginsWord()) {
        body_.bangs = static_cast<std::uint8_t>(body_.bangs | 1u << (out_.size() - start_));
        out_.put('!');
        ++p_;
      } else if (c == '?') {
        out_.put(gs::kPrint);
        ++p_;
      } else if (const int k = keywordReadAt(kGsReadIndex, text_, p_); k >= 0) {
        const auto t = static_cast<Token>(kFirstToken + k);
        out_.put(t);
        p_ += GsKeywordTable[k].size();
        statementStart_ = t == gs::kThen;
        partBehind(t);
      } else {
        put(static_cast<std::uint8_t>(toUpperAscii(c)));
        ++p_;
      }
    }
    return body_;
  }

 private:
  void put(std::uint8_t b) {
    out_.put(b);
    statementStart_ = b == ':';
  }

  // Where a word of the text begins: at the start, behind a blank or
  // control character, a quote, a ';' or another '!'.
  bool beginsWord() const {
    if (p_ == 0) return true;
    const auto before = static_cast<unsigned char>(s_[p_ - 1]);
    return isBlankOrControl(before) || before == '"' || before == ';' || before == '!';
  }

  // Behind REM the rest of the line, behind DATA its items.
  void partBehind(Token t) {
    if (t == kGsBasic.rem) {
      out_.put(s_.substr(p_));
      p_ = s_.size();
    } else if (t == kGsBasic.data) {
      p_ = copyDataItems(s_, p_, out_);
    }
  }

  // At a statement's first character: a statement there that GS-Basic
  // lacks and AC1-BASIC 6 has, unless GS-Basic reads a keyword there or the
  // statement assigns to a name that begins so (RADIUS=2).
  void noteForeignStatement() {
    if (body_.foreign || keywordReadAt(kGsReadIndex, text_, p_) >= 0) return;
    const int k = keywordReadAt(kAc1ReadIndex, text_, p_);
    if (k < 0 || !isAc1OnlyStatement(static_cast<std::size_t>(k)) || isAssignmentAt(s_, p_)) return;
    body_.foreign = ForeignStatement{p_, static_cast<std::size_t>(k)};
  }

  const MarkedText& text_;
  std::string_view s_;
  std::size_t column_;
  BoundedWriter& out_;
  std::size_t start_;
  std::size_t p_ = 0;
  bool statementStart_ = true;
  GsBody body_;
};

}  // namespace

GsBody crunchGsBody(const MarkedText& text, std::size_t column, BoundedWriter& out) {
  return Cruncher(text, column, out).run();
}

}  // namespace korvatex

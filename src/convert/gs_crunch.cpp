#include "convert/gs_crunch.h"

#include "convert/keyword_reading.h"
#include "convert/typed_line_walk.h"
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
    walkTypedLine(TextDialect::Gs, text_, [&](const TypedPiece& piece) { take(piece); });
    return body_;
  }

 private:
  void take(const TypedPiece& piece) {
    const std::size_t p = piece.begin;
    const char c = s_[p];
    const bool plain = !text_.isLiteral(p);
    if (piece.kind == TypedPiece::Kind::Code && plain && (c == ' ' || c == '\t')) return;  // dropped
    if (statementStart_) noteForeignStatement(p);
    statementStart_ = false;
    switch (piece.kind) {
      case TypedPiece::Kind::Keyword:
        out_.put(static_cast<Token>(kFirstToken + piece.keyword));
        statementStart_ = kFirstToken + piece.keyword == gs::kThen;
        return;
      case TypedPiece::Kind::String:
      case TypedPiece::Kind::Remark:
      case TypedPiece::Kind::DataItems:
        out_.put(s_.substr(p, piece.end - p));
        return;
      case TypedPiece::Kind::Code:
        break;
    }
    if (!plain) {
      out_.put(static_cast<std::uint8_t>(c));
    } else if (c == '!' && column_ + p < kBangColumns && beginsWord(p)) {
      body_.bangs = static_cast<std::uint8_t>(body_.bangs | 1u << (out_.size() - start_));
      out_.put('!');
      return;
    } else if (c == '?') {
      out_.put(gs::kPrint);
      return;
    } else {
      out_.put(static_cast<std::uint8_t>(toUpperAscii(c)));
    }
    statementStart_ = c == ':';
  }

  // Where a word of the text begins: at the start, behind a blank or
  // control character, a quote, a ';' or another '!'.
  bool beginsWord(std::size_t p) const {
    if (p == 0) return true;
    const auto before = static_cast<unsigned char>(s_[p - 1]);
    return isBlankOrControl(before) || before == '"' || before == ';' || before == '!';
  }

  // At a statement's first character: a statement there that GS-Basic
  // lacks and AC1-BASIC 6 has, unless GS-Basic reads a keyword there or the
  // statement assigns to a name that begins so (RADIUS=2).
  void noteForeignStatement(std::size_t p) {
    if (body_.foreign || keywordReadAt(kGsReadIndex, text_, p) >= 0) return;
    const int k = keywordReadAt(kAc1ReadIndex, text_, p);
    if (k < 0 || !isAc1OnlyStatement(static_cast<std::size_t>(k)) || isAssignmentAt(s_, p)) return;
    body_.foreign = ForeignStatement{p, static_cast<std::size_t>(k)};
  }

  const MarkedText& text_;
  std::string_view s_;
  std::size_t column_;
  BoundedWriter& out_;
  std::size_t start_;
  bool statementStart_ = true;
  GsBody body_;
};

}  // namespace

GsBody crunchGsBody(const MarkedText& text, std::size_t column, BoundedWriter& out) {
  return Cruncher(text, column, out).run();
}

}  // namespace korvatex

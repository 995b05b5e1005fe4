#include "convert/gs_crunch.h"

#include <algorithm>

#include "convert/convert_result.h"
#include "keywords/dialect.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/keyword_index.h"
#include "keywords/named_tokens.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr KeywordIndex kGsIndex{kGsBasic.keywords};

class Cruncher {
 public:
  Cruncher(const MarkedText& text, std::size_t column, BoundedWriter& out, std::vector<std::size_t>* tokens)
      : text_(text), s_(text.bytes), column_(column), out_(out), tokens_(tokens), start_(out.size()) {}

  std::uint8_t run() {
    while (p_ < s_.size()) {
      const char c = s_[p_];
      if (!plain(p_)) {
        out_.put(static_cast<std::uint8_t>(c));
        ++p_;
      } else if (c == ' ') {
        ++p_;
      } else if (c == '"') {
        copyString();
      } else if (c == '!' && column_ + p_ < kBangColumns && beginsWord()) {
        bangs_ = static_cast<std::uint8_t>(bangs_ | 1u << (out_.size() - start_));
        out_.put('!');
        ++p_;
      } else if (c == '?') {
        putToken(gs::kPrint);
        ++p_;
      } else if (const int k = keywordAt(); k >= 0) {
        keyword(static_cast<Token>(kFirstToken + k));
      } else {
        out_.put(static_cast<std::uint8_t>(toUpperAscii(c)));
        ++p_;
      }
    }
    return bangs_;
  }

 private:
  bool plain(std::size_t i) const { return !text_.isLiteral(i); }

  // Where a word of the text begins: at the start, behind a blank or
  // control character, a quote, a ';' or another '!'.
  bool beginsWord() const {
    if (p_ == 0) return true;
    const auto before = static_cast<unsigned char>(s_[p_ - 1]);
    return isBlankOrControl(before) || before == '"' || before == ';' || before == '!';
  }

  // The first keyword in table order at p_ that holds no escaped byte. The
  // first letter matches by the index; the table is in upper case.
  int keywordAt() const {
    const std::size_t left = s_.size() - p_;
    for (std::uint8_t i : kGsIndex.startingWith(s_[p_])) {
      const std::string_view k = GsKeywordTable[i];
      if (left < k.size()) continue;
      std::size_t j = 1;
      while (j < k.size() && toUpperAscii(s_[p_ + j]) == k[j] && plain(p_ + j)) ++j;
      if (j == k.size() && plain(p_)) return i;
    }
    return -1;
  }

  void putToken(Token t) {
    if (tokens_) tokens_->push_back(out_.size());
    out_.put(t);
  }

  void keyword(Token t) {
    putToken(t);
    p_ += GsKeywordTable[t - kFirstToken].size();
    if (t == kGsBasic.rem) {
      out_.put(s_.substr(p_));
      p_ = s_.size();
    } else if (t == kGsBasic.data) {
      while (p_ < s_.size() && !(s_[p_] == ':' && plain(p_))) {
        if (s_[p_] == '"' && plain(p_))
          copyString();
        else
          out_.put(static_cast<std::uint8_t>(s_[p_++]));
      }
    }
  }

  // From the quote at p_ up to and including the next, or to the end.
  void copyString() {
    out_.put('"');
    while (++p_ < s_.size()) {
      out_.put(static_cast<std::uint8_t>(s_[p_]));
      if (s_[p_] == '"' && plain(p_)) {
        ++p_;
        return;
      }
    }
  }

  const MarkedText& text_;
  std::string_view s_;
  std::size_t column_;
  BoundedWriter& out_;
  std::vector<std::size_t>* tokens_;
  std::size_t start_;
  std::size_t p_ = 0;
  std::uint8_t bangs_ = 0;
};

}  // namespace

GsLineStart gsLineStart(const MarkedText& line) {
  const std::string_view s = line.bytes;
  std::size_t p = 0;
  while (p < s.size() && isBlankOrControl(static_cast<unsigned char>(s[p])) && !line.isLiteral(p)) ++p;
  if (p >= s.size() || s[p] < '0' || s[p] > '9' || line.isLiteral(p)) return {std::nullopt, p};
  std::uint32_t number = 0;
  for (; p < s.size() && s[p] >= '0' && s[p] <= '9' && !line.isLiteral(p); ++p)
    number = std::min(number * 10 + static_cast<std::uint32_t>(s[p] - '0'), kMaxLineNumber + 1);
  return {number, p};
}

std::uint8_t crunchGsBody(const MarkedText& text, std::size_t column, BoundedWriter& out,
                          std::vector<std::size_t>* tokens) {
  return Cruncher(text, column, out, tokens).run();
}

}  // namespace korvatex

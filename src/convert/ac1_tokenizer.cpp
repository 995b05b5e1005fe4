#include "convert/ac1_tokenizer.h"

#include "convert/keyword_reading.h"
#include "convert/typed_parts.h"
#include "keywords/dialect.h"

namespace korvatex {
namespace {

constexpr std::size_t kKeywords = kAc1Keywords;

class Ac1Reader {
 public:
  Ac1Reader(const MarkedText& text, BoundedWriter& out) : text_(text), s_(text.bytes), out_(out) {}

  void run() {
    while (p_ < s_.size()) {
      const char c = s_[p_];
      const bool plain = !text_.isLiteral(p_);
      if (c == '"') {
        p_ = copyString(s_, p_, out_);
      } else if (plain && c == '\t') {
        out_.put(' ');
        ++p_;
      } else if (const int k = keywordReadAt(kAc1ReadIndex, text_, p_); k >= 0) {
        p_ += Ac1ScanOrder[static_cast<std::size_t>(k)].size();
        if (static_cast<std::size_t>(k) >= kKeywords) {
          out_.put(kAc1FunctionPrefix);
          out_.put(static_cast<std::uint8_t>(kFirstToken + k - kKeywords));
        } else {
          const auto t = static_cast<Token>(kFirstToken + k);
          out_.put(t);
          partBehind(t);
        }
      } else {
        out_.put(static_cast<std::uint8_t>(c));
        ++p_;
        if (!plain) partBehind(static_cast<std::uint8_t>(c));
      }
    }
  }

 private:
  // Behind REM and ' the rest of the line, behind DATA its items.
  void partBehind(std::uint8_t t) {
    if (kAc1Basic.opensRemark(t)) {
      out_.put(s_.substr(p_));
      p_ = s_.size();
    } else if (t == kAc1Basic.data) {
      p_ = copyDataItems(s_, p_, out_);
    }
  }

  const MarkedText& text_;
  std::string_view s_;
  BoundedWriter& out_;
  std::size_t p_ = 0;
};

}  // namespace

void tokenizeAc1Body(const MarkedText& text, BoundedWriter& out) { Ac1Reader(text, out).run(); }

}  // namespace korvatex

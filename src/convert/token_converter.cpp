#include "convert/token_converter.h"

#include <algorithm>
#include <cstring>

#include "convert/ac1_forms.h"
#include "convert/program_writer.h"
#include "image/byte_reader.h"
#include "keywords/dialect.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"

namespace korvatex {
namespace {

constexpr std::uint8_t kQuote = 0x22;
constexpr std::uint8_t kColon = 0x3A;
constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kOpenParenthesis = 0x28;

using Rewrite = ConversionObserver::Rewrite;

class BodyConverter {
 public:
  BodyConverter(std::span<const std::uint8_t> body, std::uint8_t bangs, BoundedWriter& out,
                ConversionObserver* observer)
      : body_(body), bangs_(bangs), out_(out), observer_(observer) {}

  void run() {
    if (bangs_ != 0)
      walk<true>();
    else
      walk<false>();
  }

 private:
  // Where the walk stands: only program code is reported.
  enum class Part { Code, Remark, Data };

  // kBangs: some byte is a '!' statement (text only), which the walk of an
  // image need not look for.
  template <bool kBangs>
  void walk() {
    const std::size_t size = body_.size();
    while (pos_ < size) {
      const std::uint8_t b = body_[pos_];
      if (kBangs && pos_ < 8 && (bangs_ >> pos_ & 1) != 0) {
        out_.put(ac1::kBang);
        ++pos_;
      } else if (b == kQuote) {
        copyString();
      } else if (b < kFirstToken) {
        copyCharacter(b);
      } else if (!isGsToken(b)) {
        if (part_ == Part::Code && observer_) observer_->byteCopied(b);
        out_.put(b);  // bytes 0xDD..0xFF, which are no tokens
        ++pos_;
      } else {
        ++pos_;
        token(b);
      }
    }
  }

  std::uint8_t peek(std::size_t ahead = 0) const {
    return pos_ + ahead < body_.size() ? body_[pos_ + ahead] : std::uint8_t{0};
  }
  bool atStatementEnd() const { return pos_ >= body_.size() || body_[pos_] == kColon; }
  bool reporting() const { return part_ == Part::Code && observer_; }
  void rewritten(Token t, Rewrite how) {
    if (reporting()) observer_->statementRewritten(t, how);
  }

  // From the quote at pos_ up to and including the next, or to the end.
  void copyString() {
    const std::uint8_t* from = body_.data() + pos_;
    const void* close = std::memchr(from + 1, kQuote, body_.size() - pos_ - 1);
    const std::size_t n = close ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(close) - from) + 1
                                : body_.size() - pos_;
    out_.put(body_.subspan(pos_, n));
    pos_ += n;
  }

  // A character; a ':' ends DATA items.
  void copyCharacter(std::uint8_t b) {
    if (b == kColon && part_ == Part::Data) part_ = Part::Code;
    out_.put(b);
    ++pos_;
  }

  std::size_t blanksAhead() const {
    std::size_t ahead = 0;
    while (peek(ahead) == kBlank) ++ahead;
    return ahead;
  }

  void token(Token b) {
    switch (b) {
      case gs::kCall:
        out_.put(ac1::kCall);
        if (peek(blanksAhead()) == gs::kTimes) {  // CALL* marks a hexadecimal address
          out_.put('&');
          pos_ += blanksAhead() + 1;
        }
        return;
      case gs::kKey:  // AC1-BASIC has no KEY statement: keep it as a remark
        rewritten(b, pos_ + blanksAhead() >= body_.size() ? Rewrite::KeyToRemark : Rewrite::KeyHidesRest);
        out_.put(ac1::kRemark);
        out_.put("KEY");
        part_ = Part::Remark;
        return;
      case gs::kInkey:  // INKEY V becomes V=INKEY$
        copyStretch();
        out_.put(ac1::kEquals);
        out_.put(kAc1FunctionPrefix);
        out_.put(ac1::kInkeyFunction);
        return;
      case gs::kTron:
      case gs::kTroff:
        rewritten(b, b == gs::kTron ? Rewrite::TronToTrace : Rewrite::TroffToTrace);
        writePlainAc1Form(out_, b);
        return;
      case gs::kSet:
      case gs::kReset:
      case gs::kLocate:
        argumentList(b);
        return;
      default:
        if (reporting()) observer_->tokenMapped(b);
        writePlainAc1Form(out_, b);  // functions gain the 0xFF prefix
        if (kGsBasic.opensRemark(b)) part_ = Part::Remark;
        if (b == kGsBasic.data && part_ == Part::Code) part_ = Part::Data;
    }
  }

  // SET(X,Y), RESET(X,Y) and LOCATE(X,Y) lose their parentheses. A list
  // opens only with a '(' right behind the keyword, blanks between them at
  // most; without one the keyword's token is all that is written here.
  void argumentList(Token keyword) {
    writePlainAc1Form(out_, keyword);
    const std::size_t ahead = blanksAhead();
    if (peek(ahead) != kOpenParenthesis) {
      rewritten(keyword, Rewrite::NoArgumentList);
      return;
    }
    pos_ += ahead + 1;
    const std::size_t listStart = out_.size();
    copyStretch();
    dropClosingParenthesis(out_, listStart);
  }

  // Up to the statement's end: tokens get their plain AC1 form, strings and
  // every other byte are copied.
  void copyStretch() {
    bool insideString = false;
    while (pos_ < body_.size() && (insideString || body_[pos_] != kColon)) {
      const std::uint8_t b = body_[pos_++];
      if (b == kQuote) insideString = !insideString;
      if (insideString || b == kQuote || b < kFirstToken) {
        out_.put(b);
      } else if (isGsToken(b)) {
        writePlainAc1Form(out_, b);
      } else {
        if (reporting()) observer_->byteCopied(b);
        out_.put(b);
      }
    }
  }

  std::span<const std::uint8_t> body_;
  std::uint8_t bangs_;
  BoundedWriter& out_;
  ConversionObserver* observer_;
  std::size_t pos_ = 0;
  Part part_ = Part::Code;
};

}  // namespace

void convertGsBody(std::span<const std::uint8_t> body, std::uint8_t bangs, BoundedWriter& out,
                   ConversionObserver* observer) {
  BodyConverter(body, bangs, out, observer).run();
}

bool appendGsRecord(ProgramWriter& program, std::uint16_t lineNumber, std::span<const std::uint8_t> body,
                    std::uint8_t bangs, std::size_t listingLine, ConversionObserver* observer) {
  if (observer) observer->recordStarted(lineNumber, listingLine);
  const std::span<std::uint8_t> room = program.room();
  BoundedWriter out(room);
  out.put(static_cast<std::uint8_t>(lineNumber & 0xFF));
  out.put(static_cast<std::uint8_t>(lineNumber >> 8));
  convertGsBody(body, bangs, out, observer);
  out.put(0);
  if (out.overflowed() || !program.commit(out.size())) return false;
  if (observer) observer->recordEnded(room.subspan(2, out.size() - 3));
  return true;
}

ConvertResult convertTokens(const SourceImage& image, const Detection& detection, OutputImage& output,
                            ConversionObserver* observer) {
  ProgramWriter program(output);
  if (!program.hasRoom()) return {ConvertResult::Status::DoesNotFit, 0};
  const std::span<const std::uint8_t> block = image.block();
  ByteReader reader(block);

  std::size_t pos = programStartOffset(detection);
  // The records are taken as they lie in the file; the source links are only
  // tested for 0. The image's end serves as the end marker of a memory dump
  // that has none: a body cut by it ends there, and bytes too few to hold a
  // record header are left out.
  while (pos + kRecordHeaderSize <= block.size()) {
    const std::uint16_t lineNumber = reader.u16le(pos + 2);
    const std::size_t bodyStart = pos + kRecordHeaderSize;
    const void* zero = std::memchr(block.data() + bodyStart, 0, block.size() - bodyStart);
    const std::size_t bodyEnd =
        zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - block.data()) : block.size();

    if (!appendGsRecord(program, lineNumber, block.subspan(bodyStart, bodyEnd - bodyStart), 0, 0, observer)) {
      output.byteCount = 0;
      return {ConvertResult::Status::DoesNotFit, lineNumber};
    }

    pos = bodyEnd + 1;
    if (reader.u16le(pos) == 0) break;
  }
  program.finish();
  return {};
}

}  // namespace korvatex

#include "convert/token_converter.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "convert/ac1_forms.h"
#include "convert/program_writer.h"
#include "image/byte_reader.h"
#include "keywords/dialect.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "keywords/stored_line_walk.h"

namespace korvatex {
namespace {

using Rewrite = ConversionObserver::Rewrite;
using Part = StoredPiece::Part;
using Kind = StoredPiece::Kind;

class BodyConverter {
 public:
  BodyConverter(std::span<const std::uint8_t> body, std::uint8_t bangs, BoundedWriter& out,
                ConversionObserver* observer)
      : body_(body), bangs_(bangs), out_(out), observer_(observer) {}

  void run() {
    StoredLineWalk walk(kGsBasic, body_);
    for (StoredPiece p; walk.next(p);) {
      if (p.begin < resume_) continue;  // taken with the keyword in front
      if (stretch_ != Stretch::None && p.part == Part::Code && body_[p.begin] == kColon) endStretch();
      if (stretch_ != Stretch::None)
        copyPlain(p);
      else
        convert(p);
    }
    endStretch();
  }

 private:
  // The statement's rest that is copied with tokens in their plain form:
  // the variable of INKEY, and the argument list of SET, RESET and LOCATE.
  enum class Stretch { None, Inkey, ArgumentList };

  // Only program code is reported, and KEY turns the rest of the line into
  // a remark.
  bool reporting(const StoredPiece& p) const { return observer_ && p.part == Part::Code && !hidden_; }

  std::span<const std::uint8_t> bytesOf(const StoredPiece& p) const {
    return body_.subspan(p.begin, p.length);
  }

  std::size_t behindBlanks(std::size_t i) const {
    while (i < body_.size() && body_[i] == kBlank) ++i;
    return i;
  }

  void convert(const StoredPiece& p) {
    switch (p.kind) {
      case Kind::Characters:
        if (bangs_ != 0 && p.part == Part::Code && p.begin < 8 && (bangs_ >> p.begin & 1) != 0)
          out_.put(ac1::kBang);
        else
          out_.put(bytesOf(p));
        return;
      case Kind::NoToken:  // bytes 0xDD..0xFF
      case Kind::FunctionToken:
        if (reporting(p)) observer_->byteCopied(body_[p.begin]);
        out_.put(bytesOf(p));
        return;
      case Kind::KeywordToken:
        token(p);
        return;
    }
  }

  void rewritten(const StoredPiece& p, Rewrite how) {
    if (reporting(p)) observer_->statementRewritten(body_[p.begin], how);
  }

  void token(const StoredPiece& p) {
    const Token b = body_[p.begin];
    const std::size_t behind = p.end();
    switch (b) {
      case gs::kCall: {
        out_.put(ac1::kCall);
        const std::size_t next = behindBlanks(behind);
        if (next < body_.size() && body_[next] == gs::kTimes) {  // CALL* marks a hexadecimal address
          out_.put('&');
          resume_ = next + 1;
        }
        return;
      }
      case gs::kKey:  // AC1-BASIC has no KEY statement: keep it as a remark
        rewritten(p, behindBlanks(behind) >= body_.size() ? Rewrite::KeyToRemark : Rewrite::KeyHidesRest);
        out_.put(ac1::kRemark);
        out_.put("KEY");
        hidden_ = true;
        return;
      case gs::kInkey:  // INKEY V becomes V=INKEY$
        stretch_ = Stretch::Inkey;
        return;
      case gs::kTron:
      case gs::kTroff:
        rewritten(p, b == gs::kTron ? Rewrite::TronToTrace : Rewrite::TroffToTrace);
        writePlainAc1Form(out_, b);
        return;
      case gs::kSet:
      case gs::kReset:
      case gs::kLocate:
        argumentList(p);
        return;
      default:
        if (reporting(p)) observer_->tokenMapped(b);
        writePlainAc1Form(out_, b);  // functions gain the 0xFF prefix
    }
  }

  // SET(X,Y), RESET(X,Y) and LOCATE(X,Y) lose their parentheses. A list
  // opens only with a '(' right behind the keyword, blanks between them at
  // most; without one the keyword's token is all that is written here.
  void argumentList(const StoredPiece& p) {
    writePlainAc1Form(out_, body_[p.begin]);
    const std::size_t open = behindBlanks(p.end());
    if (open >= body_.size() || body_[open] != kOpenParenthesis) {
      rewritten(p, Rewrite::NoArgumentList);
      return;
    }
    resume_ = open + 1;
    stretch_ = Stretch::ArgumentList;
    closingAt_.reset();
  }

  // A piece of a stretch: tokens get their plain AC1 form, strings and
  // every other byte are copied.
  void copyPlain(const StoredPiece& p) {
    const bool blank = p.part == Part::Code && body_[p.begin] == kBlank;
    if (!blank) closingAt_.reset();
    if (p.part == Part::Code && p.kind == Kind::Characters && body_[p.begin] == kCloseParenthesis)
      closingAt_ = out_.size();
    if (p.kind == Kind::KeywordToken) {
      writePlainAc1Form(out_, body_[p.begin]);
      return;
    }
    if (p.kind != Kind::Characters && reporting(p)) observer_->byteCopied(body_[p.begin]);
    out_.put(bytesOf(p));
  }

  // The statement ends: INKEY's assignment is written, and the ')' that
  // closes an argument list is dropped: the list's last piece that is no
  // blank, when it is a ')' of program code. Nothing else is ever removed,
  // so an empty or unclosed list keeps its text, and a ')' in a string, a
  // remark or DATA items stays.
  void endStretch() {
    if (stretch_ == Stretch::Inkey) {
      out_.put(ac1::kEquals);
      out_.put(kAc1FunctionPrefix);
      out_.put(ac1::kInkeyFunction);
    }
    if (stretch_ == Stretch::ArgumentList && closingAt_) out_.erase(*closingAt_);
    stretch_ = Stretch::None;
  }

  std::span<const std::uint8_t> body_;
  std::uint8_t bangs_;
  BoundedWriter& out_;
  ConversionObserver* observer_;
  std::size_t resume_ = 0;
  bool hidden_ = false;
  Stretch stretch_ = Stretch::None;
  std::optional<std::size_t> closingAt_;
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

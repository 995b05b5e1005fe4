// The one walk over a stored line, a record body of either dialect: its
// pieces as the interpreter sees them when it lists or runs the record. The
// listing views, the listing text writer, the GS-Basic converter and the
// findings of a converted record consume it; each decides what a piece
// means to it.
//
// The parts end where keywords/line_parts.h says, as in a typed line:
// - A quote begins a String piece up to and including the next quote, or to
//   the body's end, in every part of the line: nothing inside is a token.
// - In program code each byte is a piece of its own: a character, a token
//   of the dialect, a function token (AC1-BASIC 6: 0xFF and a byte that
//   names a function of its table), or a byte from 0x80 up that is none.
// - The token of REM (and AC1-BASIC 6's ') opens the remark: the rest of
//   the line is Remark pieces. The DATA token opens its items: DataItems
//   pieces up to the next ':' outside strings, which is code again.
//   Characters in a row are one piece there; each byte from 0x80 up is a
//   piece of its own, since listing spells a token wherever it stands
//   outside strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "keywords/basic_characters.h"
#include "keywords/dialect.h"
#include "keywords/line_parts.h"

namespace korvatex {

struct StoredPiece {
  using Part = LinePart;
  enum class Kind : std::uint8_t {
    Characters,     // bytes that stand for themselves (in a string: all of them)
    KeywordToken,   // a keyword token of the dialect
    FunctionToken,  // an AC1 function: the prefix and the function's byte
    NoToken,        // a byte from 0x80 up that is no token of the dialect
  };
  Part part;
  Kind kind;
  std::size_t begin;
  std::size_t length;

  constexpr std::size_t end() const { return begin + length; }
  // A keyword in program code: what a reader reads as one.
  constexpr bool isCodeKeyword() const {
    return part == Part::Code && (kind == Kind::KeywordToken || kind == Kind::FunctionToken);
  }
};

class StoredLineWalk {
 public:
  StoredLineWalk(const Dialect& dialect, std::span<const std::uint8_t> body)
      : dialect_(dialect), body_(body), text_(reinterpret_cast<const char*>(body.data()), body.size()) {}

  // The next piece into piece; false at the body's end.
  bool next(StoredPiece& piece) {
    const std::size_t size = body_.size();
    if (pos_ == partEnd_) part_ = LinePart::Code;  // the ':' behind DATA items is code again
    if (pos_ >= size) return false;
    const std::uint8_t b = body_[pos_];
    if (b == kQuote)
      return take(piece, LinePart::String, StoredPiece::Kind::Characters, stringEnd(text_, pos_));
    if (b >= kFirstToken) {
      if (dialect_.isToken(b)) {
        const LinePart part = part_;
        if (part_ == LinePart::Code) open(partOpenedBy(dialect_, b));
        return take(piece, part, StoredPiece::Kind::KeywordToken, pos_ + 1);
      }
      if (dialect_.hasFunctions() && b == dialect_.functionPrefix && pos_ + 1 < size &&
          dialect_.functionText(body_[pos_ + 1]))
        return take(piece, part_, StoredPiece::Kind::FunctionToken, pos_ + 2);
      return take(piece, part_, StoredPiece::Kind::NoToken, pos_ + 1);
    }
    if (part_ == LinePart::Code) return take(piece, part_, StoredPiece::Kind::Characters, pos_ + 1);
    // Text of a remark or of DATA items, up to its end, a string or a byte
    // from 0x80 up.
    std::size_t end = pos_ + 1;
    while (end < partEnd_ && body_[end] < kFirstToken && body_[end] != kQuote) ++end;
    return take(piece, part_, StoredPiece::Kind::Characters, end);
  }

 private:
  void open(LinePart part) {
    part_ = part;
    if (part == LinePart::Remark) partEnd_ = body_.size();
    if (part == LinePart::DataItems) partEnd_ = dataItemsEnd(text_, pos_ + 1);
  }

  bool take(StoredPiece& piece, LinePart part, StoredPiece::Kind kind, std::size_t end) {
    piece = {part, kind, pos_, end - pos_};
    pos_ = end;
    return true;
  }

  const Dialect& dialect_;
  std::span<const std::uint8_t> body_;
  std::string_view text_;  // the same bytes, for the rules of line_parts.h
  std::size_t pos_ = 0;
  LinePart part_ = LinePart::Code;
  std::size_t partEnd_ = static_cast<std::size_t>(-1);  // where a remark or DATA items end
};

}  // namespace korvatex

// The one walk over a stored line, a record body of either dialect: its
// pieces as the interpreter sees them when it lists or runs the record. The
// listing views, the listing text writer, the GS-Basic converter and the
// findings of a converted record consume it; each decides what a piece
// means to it.
//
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
#include <cstring>
#include <span>

#include "keywords/basic_characters.h"
#include "keywords/dialect.h"

namespace korvatex {

struct StoredPiece {
  enum class Part : std::uint8_t { Code, String, Remark, DataItems };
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
      : dialect_(dialect), body_(body) {}

  // The next piece into piece; false at the body's end.
  bool next(StoredPiece& piece) {
    const std::size_t size = body_.size();
    if (pos_ >= size) return false;
    const std::uint8_t b = body_[pos_];
    if (b == kQuote) {
      const void* close = std::memchr(body_.data() + pos_ + 1, kQuote, size - pos_ - 1);
      const std::size_t end =
          close ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(close) - body_.data()) + 1 : size;
      return take(piece, StoredPiece::Part::String, StoredPiece::Kind::Characters, end - pos_);
    }
    if (b >= kFirstToken) {
      if (dialect_.isToken(b)) {
        const StoredPiece::Part part = part_;
        if (part_ == StoredPiece::Part::Code) {
          if (dialect_.opensRemark(b)) part_ = StoredPiece::Part::Remark;
          if (b == dialect_.data) part_ = StoredPiece::Part::DataItems;
        }
        return take(piece, part, StoredPiece::Kind::KeywordToken, 1);
      }
      if (dialect_.hasFunctions() && b == dialect_.functionPrefix && pos_ + 1 < size &&
          dialect_.functionText(body_[pos_ + 1]))
        return take(piece, part_, StoredPiece::Kind::FunctionToken, 2);
      return take(piece, part_, StoredPiece::Kind::NoToken, 1);
    }
    if (part_ == StoredPiece::Part::Code) return take(piece, part_, StoredPiece::Kind::Characters, 1);
    if (part_ == StoredPiece::Part::DataItems && b == kColon) {
      part_ = StoredPiece::Part::Code;
      return take(piece, StoredPiece::Part::Code, StoredPiece::Kind::Characters, 1);
    }
    // Text of a remark or of DATA items, up to what ends or interrupts it.
    std::size_t end = pos_ + 1;
    while (end < size && body_[end] < kFirstToken && body_[end] != kQuote &&
           !(part_ == StoredPiece::Part::DataItems && body_[end] == kColon))
      ++end;
    return take(piece, part_, StoredPiece::Kind::Characters, end - pos_);
  }

 private:
  bool take(StoredPiece& piece, StoredPiece::Part part, StoredPiece::Kind kind, std::size_t length) {
    piece = {part, kind, pos_, length};
    pos_ += length;
    return true;
  }

  const Dialect& dialect_;
  std::span<const std::uint8_t> body_;
  std::size_t pos_ = 0;
  StoredPiece::Part part_ = StoredPiece::Part::Code;
};

}  // namespace korvatex

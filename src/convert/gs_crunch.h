// GS-Basic text into the records GS-Basic stores: a line is read as the
// interpreter reads a line typed into it.
//
// - The line number: the digits behind leading blanks and control
//   characters.
// - From left to right, outside strings, REM and DATA: at each position the
//   first keyword of the GS-Basic table, in table order and letter case
//   aside, that stands there is stored as its token, and the scan goes on
//   behind it (TOTAL is TO T A L, RANDO(N) is R AND O(N), ENDIF is END IF).
//   '?' is stored as PRINT, letters as capitals, blanks are dropped; every
//   other byte, control bytes included, is stored as it stands.
// - A string runs up to its closing quote, or to the end of the line as it
//   stands; REM takes the rest of the line, DATA its items up to the next
//   ':' outside strings, all literally, blanks included.
// - A '!' that begins a word (at the start, behind a blank, a quote, a ';'
//   or another '!') within the first kBangColumns positions of the line is
//   the AC1 statement "!", which GS-Basic has no token for: it is stored as
//   '!' and marked.
// - A byte that came from an escape of listing text is stored as it stands,
//   never part of a keyword, a string's quote or DATA's ':'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "convert/bounded_writer.h"
#include "convert/marked_text.h"

namespace korvatex {

// A '!' this near the start of the line is the AC1 statement "!".
inline constexpr std::size_t kBangColumns = 5;

struct GsLineStart {
  // Nothing without digits; a value over kMaxLineNumber is kept at
  // kMaxLineNumber + 1.
  std::optional<std::uint32_t> number;
  std::size_t bodyStart = 0;  // the first byte behind the digits
};

GsLineStart gsLineStart(const MarkedText& line);

// Writes the record body that GS-Basic stores for text, the part of a line
// behind its line number; column is the position of text's first byte in
// the line. Returns the marks of the '!' statements: bit i set when body
// byte i is one (convertGsBody takes them). tokens, when given, receives
// the position in out of each token written, in order.
std::uint8_t crunchGsBody(const MarkedText& text, std::size_t column, BoundedWriter& out,
                          std::vector<std::size_t>* tokens = nullptr);

}  // namespace korvatex

// GS-Basic text into the records GS-Basic stores: a line is read as the
// interpreter reads a line typed into it.
//
// - From left to right, outside strings, REM and DATA: at each position the
//   keyword that GS-Basic reads there (convert/keyword_reading.h) is stored
//   as its token, and the scan goes on behind it (TOTAL is TO T A L, RANDO(N)
//   is R AND O(N), ENDIF is END IF). '?' is stored as PRINT, letters as
//   capitals, blanks and tabs are dropped; every other byte, control bytes
//   included, is stored as it stands.
// - A string runs up to its closing quote, or to the end of the line as it
//   stands; REM takes the rest of the line, DATA its items up to the next
//   ':' outside strings, all literally, blanks included.
// - A '!' that begins a word (at the start, behind a blank or a control
//   character, a quote, a ';' or another '!') within the first kBangColumns positions of the line is
//   the AC1 statement "!", which GS-Basic has no token for: it is stored as
//   '!' and marked.
// - A byte that came from an escape of listing text is stored as it stands:
//   never part of a keyword, never made a capital, PRINT or dropped. What it
//   is in the record it is to the reading too: a quote begins a string, a
//   ':' ends DATA items, the token of REM or DATA opens them, as they do for
//   every walk over the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "convert/bounded_writer.h"
#include "convert/marked_text.h"

namespace korvatex {

// A '!' this near the start of the line is the AC1 statement "!".
inline constexpr std::size_t kBangColumns = 5;

// A statement that only AC1-BASIC 6 has (keywords/ac1_only_statements.h),
// where a GS-Basic statement begins (the body's start, behind ':' and
// THEN), and no assignment: GS-Basic would stop there with a syntax error.
struct ForeignStatement {
  std::size_t position = 0;  // in the text read
  std::size_t keyword = 0;   // its index in Ac1ScanOrder
};

struct GsBody {
  // The marks of the '!' statements: bit i set when body byte i is one
  // (convertGsBody takes them).
  std::uint8_t bangs = 0;
  std::optional<ForeignStatement> foreign;  // the first one
};

// Writes the record body that GS-Basic stores for text, the part of a line
// behind its line number; column is the position of text's first byte in
// the line.
GsBody crunchGsBody(const MarkedText& text, std::size_t column, BoundedWriter& out);

}  // namespace korvatex

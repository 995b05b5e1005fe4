// One record body as listing text (text/listing_text.h): what the listing
// prints with --text=utf8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "keywords/dialect.h"
#include "keywords/stored_line_walk.h"
#include "text/listing_text.h"

namespace korvatex {

// Writes record bodies of an image as listing text: keywords
// spelled out in program code, strings, remarks (behind REM, and for
// AC1-BASIC behind ') and DATA items as text with the German letters, every
// other byte as an escape.
//
// The text is written in one pass so that the reader of the dialect reads
// it back into the same bytes (AC1-BASIC 6 exactly; GS-Basic, which drops
// them, blanks of program code aside). Where the reader would read a
// keyword (convert/keyword_reading.h) at a character of the body, such as a
// variable PI in AC1-BASIC 6, or another keyword than the body's token (DO
// and KEY reading DOKE), that character or token is written as an escape,
// which no reader takes as part of a keyword. So is what GS-Basic would
// change: a letter in lower case, a '?'.
class BodyTextWriter {
 public:
  // Appends body, a record of dialect; the writer keeps its buffers from
  // one body to the next.
  void append(std::string& line, std::span<const std::uint8_t> body, const Dialect& dialect);

 private:
  std::vector<StoredPiece> pieces_;
  std::string read_;  // the body as its reader would read it back unescaped
};

// A text line of a plain-text listing (which holds no tokens) as listing
// text; literal, when given, marks the bytes that came from escapes, which
// are written as escapes again. The parts are those that GS-Basic reads in
// a typed line (convert/typed_line_walk.h): strings, the remark behind REM
// and DATA items are text, the rest is code.
std::string encodeTextLine(std::string_view line, const std::vector<bool>* literal = nullptr);

// The same line as the window's pane shows it: the German letters of those
// text parts in code page 1252, every other byte as it is.
std::string displayTextLine(std::string_view line);

}  // namespace korvatex

#pragma once

#include <span>
#include <string>

#include "convert/bounded_writer.h"
#include "convert/convert_result.h"
#include "image/program_image.h"

namespace korvatex {

// The longest line the tokenizer takes, in characters; a longer one fails as
// LineTooLong before it is read.
inline constexpr std::size_t kMaxTokenizerLine = 254;

// The record buffer: line number, body and terminator in at most 255 bytes.
inline constexpr std::size_t kMaxTokenizerRecord = 255;

// Tokenises the lines of a listing (as the listing pane holds them) into an
// AC1-BASIC image linked for 0x6300: one record per line that holds more than
// blanks and control characters. A line ends at its first zero byte, if it
// holds one.
//
// A line is its line number (digits behind leading blanks) and words; a word
// that is a GS-Basic keyword becomes its AC1 token. REM copies the rest of
// the line, DATA its items up to the next ':' outside strings. A string
// without closing quote runs to the end of the line as written.
//
// Failures, with line the 1-based index of the pane line and byteCount 0:
// NoLineNumber, LineNumberTooLarge (over kMaxLineNumber) and
// LineNumberNotAscending (not greater than the line before); LineTooLong for
// a line of more than kMaxTokenizerLine characters or one whose record
// exceeds kMaxTokenizerRecord bytes; DoesNotFit for the first line whose
// record would not end below address 0x10000 (kMaxOutputBytes).
ConvertResult tokenizeListing(std::span<const std::string> lines, OutputImage& output);

// True when the tokenizer writes a record for line: it holds more than
// blanks and control characters before its first zero byte, if any.
bool givesRecord(std::string_view line);

// The body that the tokenizer writes for line (without its line number),
// into out; out reports whether it overflowed.
void tokenizeLineBody(std::string_view line, BoundedWriter& out);

}  // namespace korvatex

#pragma once

#include <span>
#include <string>

#include "convert/convert_result.h"
#include "image/program_image.h"

namespace korvatex {

// The longest line the tokenizer reads: its line buffer holds 255 bytes.
inline constexpr std::size_t kMaxTokenizerLine = 254;

// The record buffer: line number, body and terminator in at most 255 bytes.
inline constexpr std::size_t kMaxTokenizerRecord = 255;

// Tokenises the lines of a listing (as the listing pane holds them) into an
// AC1-BASIC image linked for 0x6300: one record per non-empty line. A line
// ends at its first zero byte, if it holds one.
//
// Failures, with line the 1-based index of the pane line and byteCount 0:
// LineTooLong for a line of more than kMaxTokenizerLine characters or one
// whose record exceeds kMaxTokenizerRecord bytes; DoesNotFit for the first
// line whose record would not end below address 0x10000 (kMaxOutputBytes).
ConvertResult tokenizeListing(std::span<const std::string> lines, OutputImage& output);

}  // namespace korvatex

#pragma once

#include <span>
#include <string>

#include "convert/convert_result.h"
#include "image/program_image.h"

namespace korvatex {

// The longest line the tokenizer reads: its line buffer holds 255 bytes.
inline constexpr std::size_t kMaxTokenizerLine = 254;

// Tokenises the lines of a listing (as the listing pane holds them) into an
// AC1-BASIC image linked for 0x6300: one record per non-empty line.
ConvertResult tokenizeListing(std::span<const std::string> lines, OutputImage& output);

}  // namespace korvatex

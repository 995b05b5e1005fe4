#pragma once

#include <span>
#include <string>
#include <vector>

#include "image/program_image.h"

namespace korvatex {

// The longest line the listing builds: its work buffer holds 4096 bytes.
inline constexpr std::size_t kMaxListingLine = 4095;

struct Listing {
  std::vector<std::string> lines;
  // The text split stopped at a line of 4096 characters or more; lines holds
  // the lines before it, and failedLine is that line's 0-based index.
  bool splitFailed = false;
  std::size_t failedLine = 0;
};

// The listing of the loaded image: an AsciiListing cut into its text lines,
// a tokenised image walked along its links with keywords spelled out. Empty
// when no file is loaded or the kind is None.
Listing buildListing(const SourceImage& image, const Detection& detection);

// The text split of a listing: the bytes from offset start, cut at CR LF, a
// lone CR and a lone LF; no empty last line after a final line end.
Listing splitTextLines(std::span<const std::uint8_t> text);

}  // namespace korvatex

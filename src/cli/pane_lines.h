// The listing lines of a loaded file as the window's pane holds them right
// after loading, for `list` and for converting a plain-text listing.
#pragma once

#include <string>
#include <vector>

#include "cli/loaded_file.h"
#include "cli/terminal.h"
#include "views/pane_listing.h"

namespace korvatex::cli {

// The pane lines of loaded under mode, written as text says. A text line too
// long for the listing, or one of listing text that does not read back,
// ends the lines before it; a line that the spacing pass could not hold
// stays as it was. Each is reported as an error naming the line and gives
// false; such lines are shown but never converted.
bool paneLinesFor(const LoadedFile& loaded, SpacingMode mode, const std::string& path, Terminal& terminal,
                  std::vector<std::string>& lines, ListingText text = ListingText::Raw);

// The text lines of a plain-text listing as bytes, unspaced, with the marks
// of the bytes that came from escapes (empty when the text held none).
// Failures as above.
bool textLinesFor(const LoadedFile& loaded, const std::string& path, Terminal& terminal,
                  std::vector<std::string>& lines, std::vector<std::vector<bool>>& literal);

}  // namespace korvatex::cli

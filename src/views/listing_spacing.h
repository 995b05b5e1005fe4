// When a plain-text listing is spaced: the one decision that the command line
// and the window share (the rules are set out in views/keyword_spacing.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "views/keyword_spacing.h"

namespace korvatex {

enum class SpacingMode {
  Auto,    // space every line when spacing changes the tokens of some line
  Always,  // space every line
  Never,   // leave the lines as the text split cut them
};

// Spaces the lines as mode says, keeping the marks of literal (one for each
// line, or none) in step. A first line that is a mark line
// (text/listing_mark.h) is no BASIC line: neither spaced nor asked.
SpacingResult spaceListing(std::vector<std::string>& lines, SpacingMode mode,
                           std::vector<std::vector<bool>>* literal = nullptr);

}  // namespace korvatex

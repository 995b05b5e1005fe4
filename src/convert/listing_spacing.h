// When a plain-text listing is spaced: the one decision that the command line
// and the window share (the rules are set out in convert/keyword_spacing.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/keyword_spacing.h"

namespace korvatex {

enum class SpacingMode {
  Auto,    // space every line when spacing changes the tokens of some line
  Always,  // space every line
  Never,   // leave the lines as the text split cut them
};

// True when a keyword of line, as the spacing pass reads them, does not
// stand apart as a word: what the pane shows spaced.
bool needsKeywordSpacing(std::string_view line);

// Spaces the lines as mode says.
SpacingResult spaceListing(std::vector<std::string>& lines, SpacingMode mode);

}  // namespace korvatex

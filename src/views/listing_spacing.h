// The keyword spacing pass (views/keyword_spacing.h, which sets out its
// rules) over the lines of a plain-text listing, as the spacing mode says.
// The pane lines of every front end are spaced here (program/pane_listing.h);
// the mode a listing gets is the program model's choice
// (program/loaded_program.h), which never spaces AC1-BASIC 6 text.
#pragma once

#include <string>
#include <vector>

#include "views/keyword_spacing.h"

namespace korvatex {

enum class SpacingMode {
  Auto,    // space every line when some line needs it (needsKeywordSpacing)
  Always,  // space every line
  Never,   // leave the lines as the text split cut them
};

// Spaces the lines as mode says, keeping the marks of literal (one for each
// line, or none) in step. A first line that is a mark line
// (text/listing_mark.h) is no BASIC line: neither spaced nor asked.
SpacingResult spaceListing(std::vector<std::string>& lines, SpacingMode mode,
                           std::vector<std::vector<bool>>* literal = nullptr);

}  // namespace korvatex

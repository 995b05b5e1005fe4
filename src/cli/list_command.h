#pragma once

#include <string>

#include "cli/terminal.h"
#include "views/pane_listing.h"
#include "window/file_system.h"

namespace korvatex::cli {

// The pane lines of file, each followed by one LF. 1 when the file cannot be
// read, is not recognised, or its listing stopped at an overlong line.
// text chooses raw bytes, listing text or the window's pane text.
int runList(const std::string& file, SpacingMode spacing, ListingText text, FileSystem& fs,
            Terminal& terminal);

}  // namespace korvatex::cli

#pragma once

#include <string>
#include <vector>

#include "cli/terminal.h"
#include "io/file_system.h"
#include "program/pane_listing.h"

namespace korvatex::cli {

// The pane lines of each file, each followed by one LF, headed by
// "==> FILE <==" when there are several. 1 when a file cannot be read, is
// not recognised, or its listing has a fault (it stopped at an overlong
// line, a line of listing text did not read back, a line was too long to be
// spaced); the other files are listed all the same. text chooses raw bytes, listing text or the
// window's pane text.
int runList(const std::vector<std::string>& files, SpacingMode spacing, ListingText text, FileSystem& fs,
            Terminal& terminal);

}  // namespace korvatex::cli

// The listing lines of a loaded file as the window's pane holds them right
// after loading, for `list` and for converting a plain-text listing.
#pragma once

#include <string>
#include <vector>

#include "cli/loaded_file.h"
#include "cli/terminal.h"
#include "views/pane_listing.h"

namespace korvatex::cli {

// The pane lines of loaded under mode. A line that the spacing pass could
// not hold stays as it was and is named in a warning. A text line too long
// for the listing ends the lines before it; that is reported as an error and
// gives false, with the lines before it in lines.
bool paneLinesFor(const LoadedFile& loaded, SpacingMode mode, const std::string& path, Terminal& terminal,
                  std::vector<std::string>& lines);

}  // namespace korvatex::cli

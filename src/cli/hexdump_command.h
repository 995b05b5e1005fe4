#pragma once

#include <string>
#include <vector>

#include "cli/terminal.h"
#include "io/file_system.h"

namespace korvatex::cli {

// The hex dump rows of each file, each followed by one LF, headed by
// "==> FILE <==" when there are several. 1 when a file cannot be read or is
// not recognised; the other files are shown all the same.
int runHexdump(const std::vector<std::string>& files, FileSystem& fs, Terminal& terminal);

}  // namespace korvatex::cli

#pragma once

#include <string>

#include "cli/terminal.h"
#include "window/file_system.h"

namespace korvatex::cli {

// The hex dump rows of file, each followed by one LF. 1 when the file cannot
// be read or is not recognised.
int runHexdump(const std::string& file, FileSystem& fs, Terminal& terminal);

}  // namespace korvatex::cli

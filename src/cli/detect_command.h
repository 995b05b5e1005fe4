#pragma once

#include <string>
#include <vector>

#include "cli/terminal.h"
#include "window/file_system.h"

namespace korvatex::cli {

// "FILE: KIND" per file, " +header" behind a tape header. 0 when every file
// could be read, else 1.
int runDetect(const std::vector<std::string>& files, FileSystem& fs, Terminal& terminal);

}  // namespace korvatex::cli

#pragma once

#include <string>
#include <vector>

#include "cli/terminal.h"
#include "io/file_system.h"

namespace korvatex::cli {

// "FILE: KIND" per file, " +header" behind a tape header; verbose adds a
// line with the header's name, type and addresses for every file that has
// one, of whatever type, and for a file not recognised one line for each
// test that was tried, naming where it failed. 0 when every file could be
// read, else 1.
int runDetect(const std::vector<std::string>& files, bool verbose, FileSystem& fs, Terminal& terminal);

}  // namespace korvatex::cli

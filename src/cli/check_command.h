// `korvatex check`: where the converted programs may not behave as they did.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "check/findings.h"
#include "cli/terminal.h"
#include "io/file_system.h"
#include "program/loaded_program.h"

namespace korvatex::cli {

// Every finding as a notice, on stdout or on stderr.
void printFindings(const std::string& path, std::span<const Finding> findings, Terminal& terminal,
                   bool toStdout);

// Converts each file in memory (nothing is written) and prints its findings
// on stdout, how a listing was read on stderr. 0 when no file has any, 1
// when some file has findings or could not be read, recognised or
// converted.
int runCheck(const std::vector<std::string>& files, const LoadedProgram::Options& options, FileSystem& fs,
             Terminal& terminal);

}  // namespace korvatex::cli

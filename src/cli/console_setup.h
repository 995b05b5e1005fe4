// Prepares the process's standard streams for the command line.
#pragma once

#include <string>
#include <vector>

namespace korvatex::cli {

// stdout carries raw bytes (listing lines, converted programs), so no line
// end may be translated on the way; messages are UTF-8, so the console must
// show UTF-8.
void prepareConsole();

// True when stdout is a terminal (a console window), not a pipe or a file.
bool stdoutIsTerminal();

// The command line's words, paths among them, as UTF-8: on Windows taken from
// the wide command line, since argv holds them in the ANSI code page, which
// cannot spell every name.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace korvatex::cli

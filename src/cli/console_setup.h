// Prepares the process's standard streams for the command line.
#pragma once

namespace korvatex::cli {

// stdout carries raw bytes (listing lines, converted programs), so no line
// end may be translated on the way; messages are UTF-8, so the console must
// show UTF-8.
void prepareConsole();

// True when stdout is a terminal (a console window), not a pipe or a file.
bool stdoutIsTerminal();

}  // namespace korvatex::cli

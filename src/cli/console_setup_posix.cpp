#include "cli/console_setup.h"

namespace korvatex::cli {

// POSIX streams are binary and the terminal speaks the bytes it is given.
void prepareConsole() {}

std::vector<std::string> commandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace korvatex::cli

#include "cli/console_setup.h"

#include <unistd.h>

#include <cstdio>

namespace korvatex::cli {

// POSIX streams are binary and the terminal speaks the bytes it is given.
void prepareConsole() {}

bool stdoutIsTerminal() { return isatty(fileno(stdout)) != 0; }

}  // namespace korvatex::cli

#include <clocale>

#include "cli/console_setup.h"
#include "cli/interrupt_cleanup.h"

#include <unistd.h>

#include <cstdio>

namespace korvatex::cli {

// POSIX streams are binary and the terminal speaks the bytes it is given.
// The system's reasons for failures come in the user's language.
void prepareConsole() {
  std::setlocale(LC_MESSAGES, "");
  removeTemporaryFileOnInterrupt();
}

bool stdoutIsTerminal() { return isatty(fileno(stdout)) != 0; }

std::vector<std::string> commandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace korvatex::cli

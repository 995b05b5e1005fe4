#include "cli/console_setup.h"

namespace korvatex::cli {

// POSIX streams are binary and the terminal speaks the bytes it is given.
void prepareConsole() {}

}  // namespace korvatex::cli

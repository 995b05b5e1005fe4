#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "cli/console_setup.h"

namespace korvatex::cli {

void prepareConsole() {
  // The C runtime opens stdout in text mode, which would turn every LF of a
  // listing or a converted program into CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  // Messages are written as UTF-8; the console shows them right only with
  // its output code page switched to UTF-8.
  SetConsoleOutputCP(CP_UTF8);
}

bool stdoutIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

}  // namespace korvatex::cli

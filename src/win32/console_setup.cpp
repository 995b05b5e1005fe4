#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cstdio>

#include "cli/console_setup.h"
#include "cli/interrupt_cleanup.h"
#include "win32/wide_text.h"

namespace korvatex::cli {

void prepareConsole() {
  // The C runtime opens stdout in text mode, which would turn every LF of a
  // listing or a converted program into CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  // A program read from stdin ("-") must arrive byte for byte too: text mode
  // would drop its CRs and stop at the first 0x1A.
  _setmode(_fileno(stdin), _O_BINARY);
  // Messages are written as UTF-8; the console shows them right only with
  // its output code page switched to UTF-8.
  SetConsoleOutputCP(CP_UTF8);
  removeTemporaryFileOnInterrupt();
}

bool stdoutIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words) return {argv, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(win32::toUtf8(words[i]));
  LocalFree(words);
  return arguments;
}

}  // namespace korvatex::cli

#include <clocale>

#include "cli/console_setup.h"
#include "cli/interrupt_cleanup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace korvatex::cli {
namespace {

// A standard stream that was closed when the program started (`<&-`,
// `>&-`) must stay unusable: the next file opened would take its number,
// and a program read from stdin or a report for stdout would then come from
// or go into that file. /dev/null opened the wrong way round takes the
// number and fails every use as the closed stream did (EBADF).
void holdClosedStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held != -1 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace

// POSIX streams are binary and the terminal speaks the bytes it is given.
// The system's reasons for failures come in the user's language.
void prepareConsole() {
  holdClosedStandardStreams();
  std::setlocale(LC_MESSAGES, "");
  removeTemporaryFileOnInterrupt();
}

bool stdoutIsTerminal() { return isatty(fileno(stdout)) != 0; }

std::vector<std::string> commandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace korvatex::cli

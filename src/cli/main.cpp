#include "cli/command_line.h"
#include "cli/console_setup.h"

int main(int argc, char** argv) {
  korvatex::cli::prepareConsole();
  return korvatex::cli::runCommandLine(argc, argv);
}

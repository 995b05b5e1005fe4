/*
 * Prepares the console, collects the arguments and returns the result of runCommandLine as the
 * exit code.
 */
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/console_setup.h"

int main(int argc, char** argv) {
  korvatex::cli::prepareConsole();
  const std::vector<std::string> words = korvatex::cli::commandLineArguments(argc, argv);
  std::vector<const char*> arguments;
  // These pointers lead into words, which must outlive the call unchanged.
  for (const std::string& word : words) arguments.push_back(word.c_str());
  arguments.push_back(nullptr);
  return korvatex::cli::runCommandLine(static_cast<int>(words.size()), arguments.data());
}

/*
 * Dumps the files in turn through one LoadedProgram; a file that does not load has been reported
 * by then and only sets the exit code.
 */
#include "cli/hexdump_command.h"

#include "cli/file_headings.h"
#include "cli/loaded_file.h"

namespace korvatex::cli {

int runHexdump(const std::vector<std::string>& files, FileSystem& fs, Terminal& terminal) {
  int exitCode = 0;
  FileHeadings headings(terminal, files.size());
  LoadedProgram loaded;
  for (const std::string& file : files) {
    if (!loadRecognisedFile(fs, file, terminal, loaded)) {
      exitCode = 1;
      continue;
    }
    // Comes after loading, so a failed file leaves no heading.
    headings.begin(file);
    for (const std::string& row : loaded.hexDump()) terminal.line(row);
  }
  return exitCode;
}

}  // namespace korvatex::cli

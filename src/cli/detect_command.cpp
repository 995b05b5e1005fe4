/*
 * Loads each path in turn into one reused LoadedProgram and prints the kind it was detected as,
 * converting nothing.
 */
#include "cli/detect_command.h"

#include "cli/loaded_file.h"
#include "image/detection_report.h"
#include "views/header_description.h"

namespace korvatex::cli {

int runDetect(const std::vector<std::string>& files, bool verbose, FileSystem& fs, Terminal& terminal) {
  int exitCode = 0;
  LoadedProgram loaded;
  for (const std::string& path : files) {
    if (!loadFile(fs, path, terminal, loaded)) {
      // One failed load fixes the result at 1, yet the files after it are still listed; a file
      // that loads but is of kind None leaves it at 0.
      exitCode = 1;
      continue;
    }
    // A machine-code file's header is shown too: it is why the file is None.
    const std::optional<TapeHeaderFields> header = readTapeHeader(loaded.image());
    terminal.line(escapeControls(path) + ": " + kindText(loaded.kind(), header));
    if (!verbose) continue;
    if (header) terminal.line(describeTapeHeader(*header));
    for (const std::string& why : detectionFailureLines(loaded.detection())) terminal.utf8Line(why, true);
  }
  return exitCode;
}

}  // namespace korvatex::cli

#include "cli/detect_command.h"

#include "cli/loaded_file.h"

namespace korvatex::cli {

int runDetect(const std::vector<std::string>& files, FileSystem& fs, Terminal& terminal) {
  int exitCode = 0;
  LoadedFile loaded;
  for (const std::string& path : files) {
    if (!loadFile(fs, path, terminal, loaded)) {
      exitCode = 1;
      continue;
    }
    std::string out = escapeControls(path) + ": " + std::string(sourceKindName(loaded.detection.sourceKind));
    if (loaded.detection.hasTapeHeader) out += " +header";
    terminal.line(out);
  }
  return exitCode;
}

}  // namespace korvatex::cli

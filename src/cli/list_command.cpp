#include "cli/list_command.h"

#include "cli/file_headings.h"
#include "cli/loaded_file.h"
#include "cli/pane_lines.h"

namespace korvatex::cli {

int runList(const std::vector<std::string>& files, SpacingMode spacing, ListingText text, FileSystem& fs,
            Terminal& terminal) {
  int exitCode = 0;
  FileHeadings headings(terminal, files.size());
  LoadedFile loaded;
  for (const std::string& file : files) {
    if (!loadRecognisedFile(fs, file, terminal, loaded)) {
      exitCode = 1;
      continue;
    }
    std::vector<std::string> lines;
    const bool complete = paneLinesFor(loaded, spacing, file, terminal, lines, text);
    headings.begin(file);
    for (const std::string& line : lines) terminal.line(line);
    if (!complete) exitCode = 1;
  }
  return exitCode;
}

}  // namespace korvatex::cli

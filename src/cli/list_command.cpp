#include "cli/list_command.h"

#include <vector>

#include "cli/loaded_file.h"
#include "cli/pane_lines.h"

namespace korvatex::cli {

int runList(const std::string& file, SpacingMode spacing, ListingText text, FileSystem& fs,
            Terminal& terminal) {
  LoadedFile loaded;
  if (!loadRecognisedFile(fs, file, terminal, loaded)) return 1;
  std::vector<std::string> lines;
  const bool complete = paneLinesFor(loaded, spacing, file, terminal, lines, text);
  for (const std::string& line : lines) terminal.line(line);
  return complete ? 0 : 1;
}

}  // namespace korvatex::cli

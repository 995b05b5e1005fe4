// The heading in front of each file's output when a command prints several
// files: "==> FILE <==", with a blank line before every heading but the
// first, as head(1) does.
#pragma once

#include <cstddef>
#include <string>

#include "cli/terminal.h"

namespace korvatex::cli {

class FileHeadings {
 public:
  FileHeadings(Terminal& terminal, std::size_t fileCount) : terminal_(terminal), several_(fileCount > 1) {}

  // Before the first line of path's output; nothing for a single file.
  void begin(const std::string& path) {
    if (!several_) return;
    if (shown_) terminal_.line("");
    terminal_.line("==> " + escapeControls(path) + " <==");  // no name breaks the line
    shown_ = true;
  }

 private:
  Terminal& terminal_;
  bool several_;
  bool shown_ = false;
};

}  // namespace korvatex::cli

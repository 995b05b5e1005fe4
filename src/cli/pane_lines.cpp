#include "cli/pane_lines.h"

#include "text/messages.h"

namespace korvatex::cli {

bool paneLinesFor(const LoadedFile& loaded, SpacingMode mode, const std::string& path, Terminal& terminal,
                  std::vector<std::string>& lines) {
  PaneListing pane = buildPaneListing(loaded.image, loaded.detection, mode);
  for (int index : pane.spacing.overlongLines)
    terminal.error(path, text::kLineNotSpaced + std::to_string(index + 1));
  lines = std::move(pane.listing.lines);
  if (pane.listing.splitFailed) {
    terminal.error(path, text::kListingLineTooLong + std::to_string(pane.listing.failedLine + 1));
    return false;
  }
  return true;
}

}  // namespace korvatex::cli

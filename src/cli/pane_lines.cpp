#include "cli/pane_lines.h"

#include "text/messages.h"

namespace korvatex::cli {

bool paneLinesFor(const LoadedFile& loaded, SpacingMode mode, const std::string& path, Terminal& terminal,
                  std::vector<std::string>& lines) {
  PaneListing pane = buildPaneListing(loaded.image, loaded.detection, mode);
  lines = std::move(pane.listing.lines);
  if (pane.listing.splitFailed) {
    terminal.error(path, text::kListingLineTooLong + std::to_string(pane.listing.failedLine + 1));
    return false;
  }
  // An unspaced line would be tokenised with its keywords run together, a
  // program that looks converted but is not: such a listing is not complete.
  for (int index : pane.spacing.overlongLines)
    terminal.error(path, text::kLineNotSpaced + std::to_string(index + 1));
  return pane.spacing.overlongLines.empty();
}

}  // namespace korvatex::cli

#include "cli/pane_lines.h"

#include "text/messages.h"

namespace korvatex::cli {
namespace {

// Reports the faults of reading the lines; true when there were none.
bool readCleanly(const Listing& listing, const std::string& path, Terminal& terminal) {
  if (listing.splitFailed) {
    terminal.error(path, text::kListingLineTooLong + std::to_string(listing.failedLine + 1));
    return false;
  }
  if (listing.decodeStatus != DecodeStatus::Ok) {
    const char* message =
        listing.decodeStatus == DecodeStatus::BadEscape ? text::kBadEscape : text::kUnrepresentable;
    terminal.error(path, message + std::to_string(listing.decodeFailedLine + 1));
    return false;
  }
  return true;
}

}  // namespace

bool paneLinesFor(const LoadedFile& loaded, SpacingMode mode, const std::string& path, Terminal& terminal,
                  std::vector<std::string>& lines, ListingText text) {
  PaneListing pane = buildPaneListing(loaded.image, loaded.detection, mode, text);
  lines = std::move(pane.listing.lines);
  if (!readCleanly(pane.listing, path, terminal)) return false;
  // An unspaced line would be tokenised with its keywords run together, a
  // program that looks converted but is not: such a listing is not complete.
  for (int index : pane.spacing.overlongLines)
    terminal.error(path, text::kLineNotSpaced + std::to_string(index + 1));
  return pane.spacing.overlongLines.empty();
}

bool textLinesFor(const LoadedFile& loaded, const std::string& path, Terminal& terminal,
                  std::vector<std::string>& lines, std::vector<std::vector<bool>>& literal) {
  Listing listing = buildListing(loaded.image, loaded.detection);
  lines = std::move(listing.lines);
  literal = std::move(listing.literal);
  return readCleanly(listing, path, terminal);
}

}  // namespace korvatex::cli

#include "views/pane_listing.h"

namespace korvatex {

PaneListing buildPaneListing(const SourceImage& image, const Detection& detection, SpacingMode mode) {
  PaneListing pane;
  pane.listing = buildListing(image, detection);
  if (detection.sourceKind != SourceKind::AsciiListing) return pane;
  switch (mode) {
    case SpacingMode::Auto:
      pane.spaced = needsKeywordSpacing(pane.listing.lines);
      break;
    case SpacingMode::Always:
      pane.spaced = true;
      break;
    case SpacingMode::Never:
      pane.spaced = false;
      break;
  }
  if (pane.spaced) pane.spacing = spaceKeywords(pane.listing.lines);
  return pane;
}

}  // namespace korvatex

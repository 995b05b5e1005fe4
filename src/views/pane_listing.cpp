/*
 * Builds a source's listing and, for an ASCII listing only, adds the result of spacing its lines.
 */
#include "views/pane_listing.h"

namespace korvatex {

PaneListing buildPaneListing(const SourceImage& image, const Detection& detection, SpacingMode mode) {
  PaneListing pane;
  pane.listing = buildListing(image, detection);
  if (detection.sourceKind != SourceKind::AsciiListing) return pane;
  pane.spacing = spaceListing(pane.listing.lines, mode);
  // Overlong lines alone set this too, even when no line changed.
  pane.spaced = !pane.spacing.changedLines.empty() || !pane.spacing.overlongLines.empty();
  return pane;
}

}  // namespace korvatex

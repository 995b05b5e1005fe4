/*
 * Builds the pane's lines from an image, running the spacing pass over plain-text listings before
 * their text form is made.
 */
#include "program/pane_listing.h"

#include "views/body_text.h"

namespace korvatex {

PaneListing buildPaneListing(const SourceImage& image, const Detection& detection, SpacingMode mode,
                             ListingText text) {
  PaneListing pane;
  const bool ascii = detection.sourceKind == SourceKind::AsciiListing;
  // A plain-text listing is spaced as bytes and only then written as text.
  pane.listing = buildListing(image, detection, ascii ? ListingText::Raw : text);
  // Other kinds were already built in the wanted text form, and their spacing result stays empty,
  // so spaced() is false for them.
  if (!ascii) return pane;
  pane.spacing =
      spaceListing(pane.listing.lines, mode, pane.listing.literal.empty() ? nullptr : &pane.listing.literal);
  if (text == ListingText::Utf8) writeAsListingText(pane.listing);
  if (text == ListingText::Display)
    for (std::string& line : pane.listing.lines) line = displayTextLine(line);
  return pane;
}

}  // namespace korvatex

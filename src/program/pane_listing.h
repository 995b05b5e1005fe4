// The lines that the listing pane holds right after a file was loaded: the
// listing, and for a plain-text listing the keyword spacing pass over it.
// The program model (program/loaded_program.h) builds them for the window
// and the web page to show; a conversion reads the unspaced listing.
#pragma once

#include "image/program_image.h"
#include "views/listing_spacing.h"
#include "views/listing_view.h"

namespace korvatex {

struct PaneListing {
  Listing listing;        // the pane lines (after spacing, if it ran)
  SpacingResult spacing;  // what the pass changed or could not hold

  // The spacing pass changed or could not hold a line.
  bool spaced() const { return !spacing.changedLines.empty() || !spacing.overlongLines.empty(); }
};

// buildListing, then for an AsciiListing spaceListing as mode says. Other
// kinds are never spaced. With ListingText::Utf8 the lines come out as
// listing text, a plain-text listing's after the spacing pass; with Display
// the German letters of strings, remarks and DATA items come out in code
// page 1252, as the window's pane shows them.
PaneListing buildPaneListing(const SourceImage& image, const Detection& detection, SpacingMode mode,
                             ListingText text = ListingText::Raw);

}  // namespace korvatex

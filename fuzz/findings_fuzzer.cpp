// The findings of every conversion that succeeds: of a tokenised image or
// dump, and of the same bytes taken as a plain-text listing.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "check/findings.h"
#include "convert/listing_reading.h"
#include "convert/token_converter.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "image/detect_kind.h"
#include "output_lines.h"
#include "views/listing_view.h"

using namespace korvatex;

namespace {

// Each finding names a line of the converted program (and, for a listing, a
// line of the listing) and has a one-line text; the box lists at most 20.
void checkFindings(const std::vector<Finding>& findings, const OutputImage& output,
                   std::size_t listingLines) {
  const std::vector<std::uint16_t> lines = fuzzing::outputLineNumbers(output);
  for (const Finding& f : findings) {
    FUZZ_REQUIRE(std::find(lines.begin(), lines.end(), f.lineNumber) != lines.end(),
                 "a finding names line %u, which the program does not have", f.lineNumber);
    FUZZ_REQUIRE(listingLines == 0 ? f.listingLine == 0 : f.listingLine >= 1 && f.listingLine <= listingLines,
                 "a finding names listing line %zu of %zu", f.listingLine, listingLines);
    FUZZ_REQUIRE(!f.text.empty() && f.text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
                 "a finding's text is empty or spans lines");
  }
  const std::string box = findingsBoxText(findings);
  const std::size_t boxLines =
      box.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(box.begin(), box.end(), '\r'));
  FUZZ_REQUIRE(boxLines == std::min(findings.size(), kMaxFindingsInBox + 1),
               "the box has %zu lines for %zu findings", boxLines, findings.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static OutputImage output;

  const Listing listing = splitTextLines(std::span<const std::uint8_t>(data, size));
  FindingCollector fromText;
  if (writeReading(readListing(listing.lines, {}, TextDialect::Gs, true), TextDialect::Gs, output, &fromText)
          .ok())
    checkFindings(fromText.take(), output, listing.lines.size());

  const fuzzing::FuzzFile file = fuzzing::fuzzFileFrom(data, size);
  static SourceImage image;
  if (!fuzzing::loadFuzzFile(file, image)) return 0;
  const Detection d = detectSourceKind(image);
  if (d.sourceKind != SourceKind::GsTokenized && d.sourceKind != SourceKind::GsMemoryDump) return 0;
  FindingCollector fromImage;
  if (convertTokens(image, d, output, &fromImage).ok()) checkFindings(fromImage.take(), output, 0);
  return 0;
}

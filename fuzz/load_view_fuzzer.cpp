// Any file through loading, kind detection, the listing and the hex dump.
// The spacing pass over the lines of a text has its own target.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "image/detect_kind.h"
#include "image/load_source.h"
#include "support/memory_file_system.h"
#include "views/hex_dump.h"
#include "views/listing_view.h"

using namespace korvatex;

namespace {

constexpr std::size_t kHexRowLength = 73;

// Goes over the whole byte block, not just the first image.size bytes, so leftovers behind a
// shorter file count too.
bool blockIsZero(const SourceImage& image) {
  return std::all_of(image.bytes.begin(), image.bytes.end(), [](std::uint8_t b) { return b == 0; });
}

void checkLines(const std::vector<std::string>& lines, const char* what) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_REQUIRE(lines[i].size() <= kMaxListingLine, "%s line %zu has %zu characters", what, i,
                 lines[i].size());
    FUZZ_REQUIRE(lines[i].find('\0') == std::string::npos, "%s line %zu holds a zero byte", what, i);
  }
}

}  // namespace

// Loading comes first, since detection reads the image, and both views need the image together
// with its Detection.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::FuzzFile file = fuzzing::fuzzFileFrom(data, size);
  testing::MemoryFileSystem fs;
  fs.files["input"] = file.bytes;
  // Static, so the image outlives one input and each load starts on what the previous one left
  // there.
  static SourceImage image;
  const LoadError error = loadSourceFile(fs, "input", image);
  // A file of exactly kImageCapacity bytes must still load; one byte more must be refused, with
  // the block all zero even if an earlier input had filled it.
  if (file.bytes.size() > kImageCapacity) {
    FUZZ_REQUIRE(error == LoadError::TooLong, "a file of %zu bytes was not refused", file.bytes.size());
    FUZZ_REQUIRE(!image.fileLoaded && blockIsZero(image), "a refused file left bytes in the image");
    return 0;
  }
  FUZZ_REQUIRE(error == LoadError::None, "a file of %zu bytes did not load", file.bytes.size());
  FUZZ_REQUIRE(image.size == file.bytes.size(), "size %u for a file of %zu bytes", image.size,
               file.bytes.size());

  const Detection d = detectSourceKind(image);
  // The second run on the unchanged image must agree, so detection may not depend on state kept
  // between calls.
  const Detection again = detectSourceKind(image);
  FUZZ_REQUIRE(d.sourceKind == again.sourceKind && d.hasTapeHeader == again.hasTapeHeader,
               "detection differs between two runs");
  // Checked in one direction only: detection may also find a header where the input's flag is not
  // set.
  if (file.tapeHeader) FUZZ_REQUIRE(d.hasTapeHeader, "a 'B' tape header was not seen");
  if (fuzzing::isMemoryDumpShape(file))
    FUZZ_REQUIRE(d.sourceKind == SourceKind::GsMemoryDump, "a dump signature gave kind %d",
                 static_cast<int>(d.sourceKind));

  const Listing listing = buildListing(image, d);
  checkLines(listing.lines, "listing");
  if (d.sourceKind == SourceKind::None) FUZZ_REQUIRE(listing.lines.empty(), "an unrecognised file has lines");
  // Only a text listing may report a failed split; every other kind, None included, must not.
  if (d.sourceKind != SourceKind::AsciiListing)
    FUZZ_REQUIRE(!listing.splitFailed, "a tokenised image failed a split");

  const std::vector<std::string> rows = buildHexDump(image, d);
  const std::size_t lead = d.sourceKind == SourceKind::GsTokenized ? 1 : 0;
  // The rows count the bytes behind a tape header only.
  const std::size_t behindHeader = image.size - headerOffset(d);
  // Rounds up to rows of 16 bytes: 17 bytes behind the header need (17 + 15) / 16 = 2 rows, or 3
  // with the extra row of GsTokenized; 0 bytes need none but that extra row.
  FUZZ_REQUIRE(rows.size() == (behindHeader + 15) / 16 + lead, "%zu hex rows for %zu bytes behind the header",
               rows.size(), behindHeader);
  for (std::size_t i = 0; i < rows.size(); ++i)
    FUZZ_REQUIRE(rows[i].size() <= kHexRowLength, "hex row %zu has %zu characters", i, rows[i].size());
  return 0;
}

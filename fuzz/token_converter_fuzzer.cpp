// The token converter over every image that detection takes for tokenised
// GS-Basic or a memory dump, forced dumps with any bytes behind the
// signature included.
#include <cstdint>
#include <vector>

#include "convert/token_converter.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "image/byte_reader.h"
#include "image/detect_kind.h"
#include "output_lines.h"
#include "support/program_image_fault.h"

using namespace korvatex;

namespace {

// The line numbers of the source records in file order, read the way a
// machine loads them: up to the end marker or the end of the image.
std::vector<std::uint16_t> sourceLineNumbers(const SourceImage& image, const Detection& d) {
  ByteReader r(image.block());
  std::vector<std::uint16_t> numbers;
  std::size_t pos = programStartOffset(d);
  while (pos + kRecordHeaderSize <= r.size()) {
    numbers.push_back(r.u16le(pos + 2));
    pos += kRecordHeaderSize;
    while (pos < r.size() && r.u8(pos) != 0) ++pos;
    ++pos;
    if (r.u16le(pos) == 0) break;
  }
  return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::FuzzFile file = fuzzing::fuzzFileFrom(data, size);
  static SourceImage image;
  if (!fuzzing::loadFuzzFile(file, image)) return 0;
  const Detection d = detectSourceKind(image);
  if (fuzzing::isMemoryDumpShape(file))
    FUZZ_REQUIRE(d.sourceKind == SourceKind::GsMemoryDump, "a dump signature gave kind %d",
                 static_cast<int>(d.sourceKind));
  if (d.sourceKind != SourceKind::GsTokenized && d.sourceKind != SourceKind::GsMemoryDump) return 0;

  static OutputImage output;
  const ConvertResult result = convertTokens(image, d, output);
  if (!result.ok()) {
    FUZZ_REQUIRE(result.status == ConvertResult::Status::DoesNotFit,
                 "the token converter failed with status %d", static_cast<int>(result.status));
    FUZZ_REQUIRE(output.byteCount == 0, "a failed conversion left byteCount %u", output.byteCount);
    return 0;
  }
  const std::string fault = korvatex::testing::outputImageFault(output);
  FUZZ_REQUIRE(fault.empty(), "malformed output image: %s", fault.c_str());

  // Every record is converted, in order, under its own line number.
  const std::vector<std::uint16_t> expected = sourceLineNumbers(image, d);
  const std::vector<std::uint16_t> converted = fuzzing::outputLineNumbers(output);
  FUZZ_REQUIRE(converted.size() == expected.size(), "%zu records converted from %zu", converted.size(),
               expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    FUZZ_REQUIRE(converted[i] == expected[i], "record %zu has line %u instead of %u", i, converted[i],
                 expected[i]);
  return 0;
}

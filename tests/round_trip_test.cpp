// The workflow of editing a program on the PC, over the real programs and
// the examples: list the program as listing text, read the text back.
//  - An AC1-BASIC image (the converted program) listed and tokenised as
//    AC1-BASIC 6 text gives the very same bytes.
//  - A GS-Basic image listed and converted as GS-Basic text gives the same
//    program as converting the image, blanks outside strings aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "support/listing_round_trip.h"
#include "support/memory_file_system.h"
#include "support/output_records.h"
#include "support/program_files.h"
#include "support/sample_files.h"
#include "support/stored_listing.h"
#include "views/listing_view.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A line without its terminator breaks the link chain: not a program.
constexpr char kBrokenChain[] = "gemischt/b.variablen.z80";

Bytes programOf(const OutputImage& output) {
  return Bytes(output.bytes.begin(), output.bytes.begin() + output.byteCount);
}

// The listing text of a loaded image, lines ended by CR LF as an editor
// saves them.
Bytes listingFile(const SourceImage& image, const Detection& detection) {
  std::string text;
  for (const std::string& line : buildListing(image, detection, ListingText::Utf8).lines)
    text += line + "\r\n";
  return Bytes(text.begin(), text.end());
}

using Loaded = testing::LoadedSample;

Loaded asLoaded(const Bytes& file) {
  Loaded l{testing::imageOf(file), {}};
  l.detection = detectSourceKind(l.image);
  return l;
}

// The program that convert makes of text with the defaults: the dialect
// as the text's first line names it.
::testing::AssertionResult fromText(const Bytes& text, OutputImage& output) {
  testing::MemoryFileSystem fs;
  fs.files["text"] = text;
  LoadedProgram program;
  if (program.load(fs, "text") != LoadError::None || program.kind() != SourceKind::AsciiListing)
    return ::testing::AssertionFailure() << "not text";
  const Conversion conversion = program.convert(output);
  if (!conversion.ok) return ::testing::AssertionFailure() << conversion.errors.front();
  return ::testing::AssertionSuccess();
}

// The first record in which two programs differ, blanks aside; empty when
// they are the same.
std::string firstDifference(const OutputImage& a, const OutputImage& b) {
  const auto ra = testing::convertedRecords(a);
  const auto rb = testing::convertedRecords(b);
  for (std::size_t i = 0; i < std::min(ra.size(), rb.size()); ++i)
    if (ra[i].lineNumber != rb[i].lineNumber ||
        testing::withoutBlanks(ra[i].body) != testing::withoutBlanks(rb[i].body))
      return "record " + std::to_string(i) + " (line " + std::to_string(ra[i].lineNumber) + ")";
  if (ra.size() != rb.size())
    return std::to_string(ra.size()) + " records against " + std::to_string(rb.size());
  return {};
}

// Both round trips for one GS-Basic program file.
void roundTrip(const Loaded& gs, const std::string& name, int& ac1Exact, int& gsSame) {
  SCOPED_TRACE(name);
  OutputImage converted;
  ASSERT_TRUE(convertTokens(gs.image, gs.detection, converted).ok());

  const Loaded ac1 = asLoaded(programOf(converted));
  ASSERT_EQ(ac1.detection.sourceKind, SourceKind::Ac1Tokenized);
  OutputImage back;
  const Bytes listed = listingFile(ac1.image, ac1.detection);
  EXPECT_TRUE(fromText(listed, back));
  if (programOf(back) == programOf(converted))
    ++ac1Exact;
  else
    ADD_FAILURE() << "the AC1-BASIC listing does not read back into the same bytes";

  // A line typed behind it, without the listing's columns, is stored as
  // AC1-BASIC 6 stores it; the lines listed stay as they were.
  const std::string typed = "65529 PRINT \"ENDE\"\r\n";
  Bytes edited = listed;
  edited.insert(edited.end(), typed.begin(), typed.end());
  OutputImage editedBack;
  EXPECT_TRUE(fromText(edited, editedBack));
  auto records = testing::convertedRecords(editedBack);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().lineNumber, 65529);
  EXPECT_EQ(records.back().body, (Bytes{0x98, ' ', '"', 'E', 'N', 'D', 'E', '"'}));
  records.pop_back();
  const auto listedRecords = testing::convertedRecords(converted);
  EXPECT_TRUE(std::ranges::equal(records, listedRecords, [](const auto& x, const auto& y) {
    return x.lineNumber == y.lineNumber && x.body == y.body;
  })) << "a line typed behind the listing changes the lines before it";

  // Lines out of order in the image (B.Skat_-_Spiel and others) are kept
  // where they stand, as in the image.
  OutputImage gsBack;
  EXPECT_TRUE(fromText(listingFile(gs.image, gs.detection), gsBack));
  const std::string difference = firstDifference(converted, gsBack);
  if (difference.empty())
    ++gsSame;
  else
    ADD_FAILURE() << "the GS-Basic listing converts differently from " << difference;
}

class RoundTripOfSamples : public testing::SampleFolderTest {};

TEST_F(RoundTripOfSamples, EveryProgramListsAndReadsBack) {
  std::vector<std::string> files = filesOfType('b');
  std::erase(files, kBrokenChain);
  ASSERT_FALSE(files.empty());
  int ac1Exact = 0;
  int gsSame = 0;
  for (const std::string& relative : files) {
    const Loaded l = load(relative);
    ASSERT_EQ(l.detection.sourceKind, SourceKind::GsTokenized) << relative;
    roundTrip(l, relative, ac1Exact, gsSame);
  }
  std::printf(
      "%zu GS-Basic programs: %d AC1-BASIC listings read back exactly, %d GS-Basic listings convert the "
      "same\n",
      files.size(), ac1Exact, gsSame);
}

// The same workflow through the program model, as the command line runs
// it, for both the GS-Basic programs and their conversions.
TEST_F(RoundTripOfSamples, EveryProgramAndItsConversionReadBackWithTheDefaults) {
  std::vector<std::string> files = filesOfType('b');
  std::erase(files, kBrokenChain);
  ASSERT_FALSE(files.empty());
  for (const std::string& relative : files) {
    SCOPED_TRACE(relative);
    const Loaded gs = load(relative);
    OutputImage converted;
    ASSERT_TRUE(convertTokens(gs.image, gs.detection, converted).ok());
    std::ifstream in(root_ / relative, std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), {}};
    for (const Bytes& image : {file, programOf(converted)}) {
      std::string why;
      EXPECT_EQ(testing::listAndConvertBack(image, why), testing::ListingRoundTrip::Same) << why;
    }
  }
}

TEST(RoundTrip, TheTokenisedExampleListsAndReadsBack) {
  const Loaded l = testing::loadAndDetect(KORVATEX_EXAMPLES_DIR "/reaktion.z80");
  int ac1Exact = 0;
  int gsSame = 0;
  roundTrip(l, "reaktion.z80", ac1Exact, gsSame);
  EXPECT_EQ(ac1Exact + gsSame, 2);
}

// The plain-text example, converted, listed and read back as AC1-BASIC 6.
TEST(RoundTrip, TheConvertedPlainTextExampleReadsBack) {
  const Loaded l = testing::loadAndDetect(KORVATEX_EXAMPLES_DIR "/sterne.txt");
  const Listing listing = buildListing(l.image, l.detection);
  OutputImage converted;
  ASSERT_TRUE(testing::convertStoredListing(listing.lines, TextDialect::Gs, converted).ok());
  const Loaded ac1 = asLoaded(programOf(converted));
  OutputImage back;
  ASSERT_TRUE(fromText(listingFile(ac1.image, ac1.detection), back));
  EXPECT_EQ(programOf(back), programOf(converted));
}

}  // namespace
}  // namespace korvatex

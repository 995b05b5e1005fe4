// The real program files (support/sample_files.h): every one of them, by its
// tape type. Two of the B files were damaged by their history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "image/load_source.h"
#include "keywords/keywords.h"
#include "program/pane_listing.h"
#include "support/hex.h"
#include "support/output_image_check.h"
#include "support/output_records.h"
#include "support/sample_files.h"
#include "support/stored_listing.h"

namespace korvatex {
namespace {

namespace fs = std::filesystem;

// Shorter than its end address: the zeros behind the file's end serve as its
// end marker, so it is still recognised.
constexpr char kShortened[] = "Basic(2)/b.expansion.z80";
// A line without its terminator breaks the link chain: not recognised.
constexpr char kBrokenChain[] = "gemischt/b.variablen.z80";

class SamplesTest : public testing::SampleFolderTest {
 protected:
  void SetUp() override {
    SampleFolderTest::SetUp();
    if (IsSkipped()) return;
    basic_ = filesOfType('b');
    machineCode_ = filesOfType('p');
  }

  std::vector<std::string> basic_;
  std::vector<std::string> machineCode_;
};

// Every intact GS-Basic file is a tokenised program behind a tape header and
// converts into an image whose links and end marker the AC1 accepts.
TEST_F(SamplesTest, EveryIntactBasicFileConverts) {
  ASSERT_FALSE(basic_.empty()) << "no b.*.z80 files below " << root_;
  const std::set<std::string> damaged = {kShortened, kBrokenChain};
  for (const std::string& relative : basic_) {
    if (damaged.count(relative)) continue;
    SCOPED_TRACE(relative);
    const auto [image, d] = load(relative);
    EXPECT_EQ(d.sourceKind, SourceKind::GsTokenized);
    EXPECT_TRUE(d.hasTapeHeader);
    if (d.sourceKind != SourceKind::GsTokenized) continue;
    OutputImage output;
    const ConvertResult result = convertTokens(image, d, output);
    EXPECT_TRUE(result.ok()) << "failed at line " << result.line;
    if (result.ok()) {
      EXPECT_TRUE(testing::isValidOutputImage(output));
    }
  }
}

TEST_F(SamplesTest, DamagedFilesAreTreatedAsTheirDamageDemands) {
  ASSERT_TRUE(fs::exists(root_ / kShortened)) << kShortened << " missing below " << root_;
  ASSERT_TRUE(fs::exists(root_ / kBrokenChain)) << kBrokenChain << " missing below " << root_;
  const Detection shortened = load(kShortened).detection;
  EXPECT_EQ(shortened.sourceKind, SourceKind::GsTokenized);
  EXPECT_TRUE(shortened.hasTapeHeader);
  EXPECT_EQ(load(kBrokenChain).detection.sourceKind, SourceKind::None);
}

// The records of an AC1 image with the blanks outside strings left out: the
// tokenizer writes no blanks between words, the interpreter kept them.
std::vector<testing::ConvertedRecord> withoutBlanks(const OutputImage& image) {
  std::vector<testing::ConvertedRecord> records = testing::convertedRecords(image);
  for (testing::ConvertedRecord& r : records) {
    bool inString = false;
    std::erase_if(r.body, [&](std::uint8_t byte) {
      if (byte == '"') inString = !inString;
      return byte == ' ' && !inString;
    });
  }
  return records;
}

// The listing of a program, as `korvatex list` prints it, saved as text with
// CR LF line ends.
SourceImage listingAsText(const SourceImage& image, const Detection& d) {
  std::string text;
  for (const std::string& line : buildListing(image, d).lines) text += line + "\r\n";
  SourceImage listed;
  std::copy(text.begin(), text.end(), listed.bytes.begin());
  listed.size = static_cast<std::uint32_t>(text.size());
  listed.fileLoaded = true;
  return listed;
}

// The record bodies of a GS-Basic image, along its links.
std::vector<std::vector<std::uint8_t>> gsBodies(const SourceImage& image, const Detection& d) {
  std::vector<std::vector<std::uint8_t>> bodies;
  const std::span<const std::uint8_t> bytes(image.bytes.data(), image.size);
  std::size_t p = programStartOffset(d);
  while (p + 4 <= bytes.size() && (bytes[p] | bytes[p + 1]) != 0) {
    const std::size_t link = bytes[p] | (bytes[p + 1] << 8);
    std::vector<std::uint8_t> body;
    for (std::size_t q = p + 4; q < bytes.size() && bytes[q] != 0; ++q) body.push_back(bytes[q]);
    bodies.push_back(std::move(body));
    const std::size_t next = headerOffset(d) + link - linkBaseAddress(d.sourceKind);
    if (next <= p) break;
    p = next;
  }
  return bodies;
}

// Why a program's listing cannot carry its bytes; each reason is checked
// against the image.
enum class Reason {
  LineEndInString,      // a CR or LF in a string ends the text line there
  ShownAsQuestionMark,  // a byte behind the keyword table is listed as '?'
};

const char* reasonText(Reason reason) {
  return reason == Reason::LineEndInString
             ? "a string holds a line end (CR or LF), which ends the text line"
             : "bytes outside strings behind the keyword table are listed as '?'";
}

bool imageShows(Reason reason, const std::vector<std::vector<std::uint8_t>>& bodies) {
  for (const std::vector<std::uint8_t>& body : bodies) {
    bool inString = false;
    for (std::uint8_t byte : body) {
      if (byte == '"') inString = !inString;
      if (reason == Reason::LineEndInString && inString && (byte == '\r' || byte == '\n')) return true;
      if (reason == Reason::ShownAsQuestionMark && !inString && byte > kLastGsToken) return true;
    }
  }
  return false;
}

struct KnownException {
  const char* file;
  Reason reason;
};
constexpr KnownException kCannotRoundTrip[] = {
    {"BASIC-Progr/b.anl.fr.mil.spiel.z80", Reason::LineEndInString},
    {"BASIC-Progr/b.c.s.labyrinth.z80", Reason::LineEndInString},
    {"BASIC-Progr/b.galaxie.z80", Reason::ShownAsQuestionMark},
    {"gemischt/b.fehlersuch-anl..z80", Reason::LineEndInString},
    {"spiele/B.Rocket-Lander.z80", Reason::LineEndInString},
    {"spiele/B.Skat_-_Spiel.z80", Reason::LineEndInString},
};

// A GS-Basic program, listed, saved as text and converted, gives the same
// program as converting the image (blanks outside strings aside), apart from
// the programs named above.
TEST_F(SamplesTest, ListingsConvertLikeTheirImages) {
  const std::set<std::string> damaged = {kShortened, kBrokenChain};
  std::size_t same = 0;
  std::size_t programs = 0;
  for (const std::string& relative : basic_) {
    if (damaged.count(relative)) continue;
    const auto [image, d] = load(relative);
    if (d.sourceKind != SourceKind::GsTokenized) continue;
    ++programs;
    OutputImage fromImage;
    ASSERT_TRUE(convertTokens(image, d, fromImage).ok()) << relative;

    const SourceImage text = listingAsText(image, d);
    // A raw listing says so: in ASCII a backslash would begin an escape.
    const Detection textKind = detectSourceKind(text, TextEncoding::Raw);
    ASSERT_EQ(textKind.sourceKind, SourceKind::AsciiListing) << relative;
    const PaneListing pane = buildPaneListing(text, textKind, SpacingMode::Auto);
    OutputImage fromText;
    const ConvertResult result = testing::convertStoredListing(pane.listing.lines, TextDialect::Gs, fromText);

    const auto known = std::find_if(std::begin(kCannotRoundTrip), std::end(kCannotRoundTrip),
                                    [&](const KnownException& e) { return relative == e.file; });
    const std::vector<testing::ConvertedRecord> expected = withoutBlanks(fromImage);
    const std::vector<testing::ConvertedRecord> actual = withoutBlanks(fromText);
    std::size_t differing = 0;
    std::string first;
    if (!result.ok()) {
      first = conversionFailureText(result) + " [" + pane.listing.lines[result.line - 1] + "]";
      differing = 1;
    } else {
      for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const bool equal = i < expected.size() && i < actual.size() &&
                           expected[i].lineNumber == actual[i].lineNumber &&
                           expected[i].body == actual[i].body;
        if (equal) continue;
        if (differing++ == 0 && i < expected.size() && i < actual.size())
          first = "line " + std::to_string(expected[i].lineNumber) + ": image " +
                  testing::hex(expected[i].body) + ", text " + testing::hex(actual[i].body) + " [" +
                  pane.listing.lines[i] + "]";
      }
    }
    if (known != std::end(kCannotRoundTrip)) {
      EXPECT_TRUE(imageShows(known->reason, gsBodies(image, d)))
          << relative << ": " << reasonText(known->reason);
      EXPECT_NE(differing, 0u) << relative << " round-trips now; drop it from the exceptions";
      std::printf("known exception: %s, %s\n", relative.c_str(), reasonText(known->reason));
      continue;
    }
    EXPECT_EQ(differing, 0u) << relative << ": " << differing << " lines differ, first " << first;
    if (differing == 0) ++same;
  }
  std::printf("%zu of %zu programs round-trip\n", same, programs);
}

// Machine code behind a tape header of type 'P' is not a BASIC program.
TEST_F(SamplesTest, MachineCodeFilesAreNotRecognised) {
  ASSERT_FALSE(machineCode_.empty()) << "no p.*.z80 files below " << root_;
  for (const std::string& relative : machineCode_) {
    const auto [image, d] = load(relative);
    EXPECT_EQ(d.sourceKind, SourceKind::None) << relative;
    EXPECT_FALSE(d.hasTapeHeader) << relative;
  }
}

}  // namespace
}  // namespace korvatex

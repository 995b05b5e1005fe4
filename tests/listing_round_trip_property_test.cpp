// Random programs of either dialect through the edit workflow with the
// defaults: list, then convert the listing. The result is the program the
// image converts into (blanks outside strings aside) for GS-Basic, the image
// itself for AC1-BASIC 6, a refusal that names a line, or, for a listing
// that tells its dialect by nothing and reads differently in the two, the
// GS-Basic reading with a notice naming the first line where they differ;
// never a program that differs without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "program/loaded_program.h"
#include "support/hex.h"
#include "support/memory_file_system.h"
#include "support/output_records.h"
#include "support/program_files.h"
#include "support/random_programs.h"
#include "text/messages.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes withoutBlanks(const Bytes& body) {
  Bytes out;
  bool inString = false;
  for (const std::uint8_t b : body) {
    if (b == '"') inString = !inString;
    if (b != ' ' || inString) out.push_back(b);
  }
  return out;
}

bool sameProgram(const OutputImage& a, const OutputImage& b, bool blanksAside) {
  if (!blanksAside) return std::ranges::equal(a.program(), b.program());
  const auto ra = testing::convertedRecords(a);
  const auto rb = testing::convertedRecords(b);
  if (ra.size() != rb.size()) return false;
  for (std::size_t i = 0; i < ra.size(); ++i)
    if (ra[i].lineNumber != rb[i].lineNumber || withoutBlanks(ra[i].body) != withoutBlanks(rb[i].body))
      return false;
  return true;
}

bool namesALine(const std::vector<std::string>& messages) {
  return !messages.empty() && messages.front().find("Zeile ") != std::string::npos;
}

enum class Outcome { Same, Refused, Told, Differs };

// One image through list and convert, as the command line runs them.
Outcome roundTrip(const Bytes& image, std::string& why) {
  testing::MemoryFileSystem fs;
  fs.files["image"] = image;
  LoadedProgram program;
  if (program.load(fs, "image") != LoadError::None) return why = "not loaded", Outcome::Differs;
  const bool ac1 = program.kind() == SourceKind::Ac1Tokenized;
  OutputImage expected;
  if (ac1) {
    std::copy(image.begin(), image.end(), expected.bytes.begin());
    expected.byteCount = static_cast<std::uint32_t>(image.size());
  } else if (!program.convert(expected).ok) {
    return Outcome::Refused;  // the image itself does not convert
  }
  const PaneListing listed = program.paneListing(ListingText::Utf8);
  const std::vector<std::string> faults = LoadedProgram::listingFaults(listed);
  if (!faults.empty()) {
    if (namesALine(faults)) return Outcome::Refused;
    why = faults.front();
    return Outcome::Differs;
  }
  std::string text;
  for (const std::string& line : listed.listing.lines) text += line + "\n";
  fs.files["text"] = Bytes(text.begin(), text.end());

  LoadedProgram listing;
  if (listing.load(fs, "text") != LoadError::None) return why = "text not loaded", Outcome::Differs;
  OutputImage back;
  const Conversion conversion = listing.convert(back);
  if (!conversion.ok) {
    if (namesALine(conversion.errors)) return Outcome::Refused;
    why = "refused without naming a line";
    return Outcome::Differs;
  }
  if (sameProgram(expected, back, !ac1)) return Outcome::Same;
  const std::string told = text::kReadAsGsText;
  for (const std::string& notice : conversion.notices)
    if (notice.starts_with(told)) return Outcome::Told;
  why = text;
  for (const std::string& notice : conversion.notices) why += "notice: " + notice + "\n";
  return Outcome::Differs;
}

TEST(ListingRoundTripProperty, RandomImagesListAndConvertBackOrAreRefused) {
  std::mt19937 random(1919);
  for (const bool ac1 : {false, true}) {
    int same = 0, refused = 0, told = 0, differs = 0;
    for (int round = 0; round < 2000; ++round) {
      const Bytes image =
          testing::randomProgram(random, ac1 ? kAc1ProgramAddress : kGsProgramAddress, {6, 40, 1000});
      std::string why;
      switch (roundTrip(image, why)) {
        case Outcome::Same:
          ++same;
          break;
        case Outcome::Refused:
          ++refused;
          break;
        case Outcome::Told:
          ++told;
          break;
        case Outcome::Differs:
          if (differs++ < 3)
            ADD_FAILURE() << (ac1 ? "AC1" : "GS") << " round " << round << ": " << testing::hex(image) << "\n"
                          << why;
          break;
      }
    }
    std::printf(
        "%s images: %d read back, %d refused naming a line, %d read as GS-Basic naming where the "
        "readings differ, %d differ\n",
        ac1 ? "AC1-BASIC 6" : "GS-Basic", same, refused, told, differs);
    EXPECT_EQ(differs, 0);
  }
}

}  // namespace
}  // namespace korvatex

// Random programs of either dialect through the edit workflow with the
// defaults: list, then convert the listing. The result is the program the
// image converts into (blanks outside strings aside) for GS-Basic, the image
// itself for AC1-BASIC 6, or a refusal that names a line (for a listing that
// tells its dialect by nothing and reads differently in the two, the first
// line where they differ); never another program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/hex.h"
#include "support/listing_round_trip.h"
#include "support/random_programs.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ListingRoundTripProperty, RandomImagesListAndConvertBackOrAreRefused) {
  std::mt19937 random(1919);
  for (const bool ac1 : {false, true}) {
    int same = 0, refused = 0, differs = 0;
    for (int round = 0; round < 2000; ++round) {
      const Bytes image =
          testing::randomProgram(random, ac1 ? kAc1ProgramAddress : kGsProgramAddress, {6, 40, 1000});
      std::string why;
      switch (testing::listAndConvertBack(image, why)) {
        case testing::ListingRoundTrip::Same:
          ++same;
          break;
        case testing::ListingRoundTrip::Refused:
          ++refused;
          break;
        case testing::ListingRoundTrip::Differs:
          if (differs++ < 3)
            ADD_FAILURE() << (ac1 ? "AC1" : "GS") << " round " << round << ": " << testing::hex(image) << "\n"
                          << why;
          break;
      }
    }
    std::printf("%s images: %d read back, %d refused naming a line, %d differ\n",
                ac1 ? "AC1-BASIC 6" : "GS-Basic", same, refused, differs);
    EXPECT_EQ(differs, 0);
  }
}

// The silent faults of listings, each made into the image that showed it:
// listed and converted with the defaults, each gives its program again, or,
// where the text cannot tell its dialect, is refused.
TEST(ListingRoundTrip, ImagesThatListedIntoAnotherProgram) {
  const auto gs = [](Bytes body) { return testing::gsProgram({{10, std::move(body)}}); };
  const auto ac1 = [](Bytes body) {
    return testing::linkedProgram(kAc1ProgramAddress, {{10, std::move(body)}});
  };
  struct Row {
    const char* name;
    Bytes image;
    ListingText form;
    testing::ListingRoundTrip expected = testing::ListingRoundTrip::Same;
  } const rows[] = {
      {"an operator stored as a character", gs({'A', 0xB4, '1', '+', '2'}),
       ListingText::Utf8},                                                             // A=1+2, '+' as 2B
      {"DO beside KEY (DOKE Y)", gs({0xD7, ':', 'D', 'O', 0x9C}), ListingText::Utf8},  // TRON:DOKEY
      {"T beside ON (TO N)", gs({'T', 0x91, 'A'}), ListingText::Utf8},
      {"O beside RUN (OR UN)", gs({'O', 0x89}), ListingText::Utf8},
      {"a '?' stored as a character", gs({0x9E, '?'}), ListingText::Utf8},
      {"letters in lower case", gs({0x9E, 'a', 'b'}), ListingText::Utf8},
      {"a control byte in code", gs({0x9E, 0x07}), ListingText::Utf8},
      // A raw listing into a file was the default: these bytes read back as
      // the letters ä and ö.
      {"graphics bytes that form UTF-8", gs({0x9E, '"', 0xC3, 0xA4, 0xC3, 0xB6, '"'}), ListingText::Utf8},
      // The window's pane text: the German letters in code page 1252.
      {"the pane text of a program with umlauts", gs({0x9E, '"', 'T', 's', 'c', 'h', '}', '~', '"'}),
       ListingText::Display},
      {"an AC1 variable PI", ac1({'P', 'I', 0xE2, '3'}), ListingText::Utf8},
      {"AC1 letters that spell LOCATE at a statement", ac1({'L', 'O', 'C', 'A', 'T', 'E', ':', 0xC6, '1'}),
       ListingText::Utf8},
      // LOG( tells AC1-BASIC 6 where no statement does; letters that spell
      // it in GS-Basic, or LN( in AC1-BASIC 6, must not tell the other.
      {"AC1 LOG( and no statement of its own", ac1({'A', 0xE2, 0xFF, 0x8C, '(', '2', ')'}),
       ListingText::Utf8},
      {"a GS array LOG(", gs({'A', 0xB4, 'L', 'O', 'G', '(', '2', ')'}), ListingText::Utf8},
      {"an AC1 array LN(", ac1({'A', 0xE2, 'L', 'N', '(', '2', ')'}), ListingText::Utf8},
      {"AC1 CURSOR and INKEY$", ac1({0xC6, '1', ',', '2', ':', 'E', '$', 0xE2, 0xFF, 0xA1}),
       ListingText::Utf8},
      // A keyword of one dialect only anywhere in code tells it where
      // nothing else does, in listing text that list wrote (here marked as
      // such by the escaped control byte), but not its letters in a keyword
      // of the other. Plain ASCII may as well be a raw listing, which
      // escapes nothing: "QBSAVE" may be GS-Basic letters.
      {"AC1 BSAVE behind a letter", ac1({'Q', 0xA0, ':', 0x07}), ListingText::Utf8},
      {"GS NULL behind a letter", gs({'A', 0xB4, 'B', 0x92, ':', 0x07}), ListingText::Utf8},
      {"AC1 BSAVE behind a letter, plain ASCII", ac1({'Q', 0xA0}), ListingText::Utf8,
       testing::ListingRoundTrip::Refused},
      {"GS CSAVE, holding AC1's SAVE", gs({0xA3, '"', 'X', '"'}), ListingText::Utf8},
      {"AC1 LNULL, holding GS's NULL", ac1({0xA4, '1'}), ListingText::Utf8},
      // KEY is a statement of both, which the conversion makes a remark: the
      // text alone cannot tell which program it is.
      {"GS KEY alone", gs({0x9C}), ListingText::Utf8, testing::ListingRoundTrip::Refused},
      {"AC1 KEY alone", ac1({0x94}), ListingText::Utf8, testing::ListingRoundTrip::Refused},
  };
  for (const Row& row : rows) {
    std::string why;
    EXPECT_EQ(testing::listAndConvertBack(row.image, why, row.form), row.expected)
        << row.name << ": " << testing::hex(row.image) << "\n"
        << why;
  }
}

}  // namespace
}  // namespace korvatex

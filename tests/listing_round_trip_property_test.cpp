// Random programs of either dialect through the edit workflow with the
// defaults: list, then convert the listing. The result is the program the
// image converts into (blanks outside strings aside) for GS-Basic, the image
// itself for AC1-BASIC 6: the listing's first line says which dialect it
// is, and the writer escapes what its reader would read otherwise.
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

TEST(ListingRoundTripProperty, RandomImagesListAndConvertBack) {
  std::mt19937 random(1919);
  for (const bool ac1 : {false, true}) {
    int same = 0, failed = 0;
    for (int round = 0; round < 2000; ++round) {
      const Bytes image =
          testing::randomProgram(random, ac1 ? kAc1ProgramAddress : kGsProgramAddress, {6, 200, 1000});
      std::string why;
      const testing::ListingRoundTrip result = testing::listAndConvertBack(image, why);
      if (result == testing::ListingRoundTrip::Same) {
        ++same;
      } else if (failed++ < 3) {
        ADD_FAILURE() << (ac1 ? "AC1" : "GS") << " round " << round
                      << (result == testing::ListingRoundTrip::Refused ? " refused: " : " differs: ")
                      << testing::hex(image) << "\n"
                      << why;
      }
    }
    std::printf("%s images: %d of 2000 read back\n", ac1 ? "AC1-BASIC 6" : "GS-Basic", same);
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
      {"AC1 LOG( and no statement of its own", ac1({'A', 0xE2, 0xFF, 0x8C, '(', '2', ')'}),
       ListingText::Utf8},
      {"a GS array LOG(", gs({'A', 0xB4, 'L', 'O', 'G', '(', '2', ')'}), ListingText::Utf8},
      {"an AC1 array LN(", ac1({'A', 0xE2, 'L', 'N', '(', '2', ')'}), ListingText::Utf8},
      {"AC1 BSAVE behind a letter", ac1({'Q', 0xA0}), ListingText::Utf8},
      {"GS NULL behind a letter", gs({'A', 0xB4, 'B', 0x92}), ListingText::Utf8},
      // KEY is a statement of both, which the conversion makes a remark.
      {"GS KEY alone", gs({0x9C}), ListingText::Utf8},
      {"AC1 KEY alone", ac1({0x94}), ListingText::Utf8},
      // GOSUB A, KEY in a GS remark: once refused, the dialect unclear.
      {"GS remark holding a token", gs({0x8E, ' ', 'A', 0x94}), ListingText::Utf8},
      // The AC1 words that GS-Basic has not, among letters GS-Basic reads.
      {"AC1 MOD, XOR, DIV", ac1({'C', 0xE2, 'A', ' ', 0xE0, ' ', '3', 0xDC, '2', 0xDB, '1'}),
       ListingText::Utf8},
      {"AC1 USING, PI, ELSE", ac1({0x8C, 'A', 0xD4, '1', 0x9D, 0x98, 0xCE, '"', '#', '"', ';', 0xCF}),
       ListingText::Utf8},
      {"AC1 TIME$", ac1({0x98, 0xFF, 0xA7}), ListingText::Utf8},
      {"CIRC beside LEN", ac1({'C', 'I', 'R', 'C', 0xFF, 0x98}), ListingText::Utf8},
      // Typed in, these would be sorted, replaced or deleted: the first line
      // says the lines stand as stored.
      {"line numbers that do not ascend",
       testing::linkedProgram(kAc1ProgramAddress, {{20, {0x80}}, {10, {0x80}}, {10, {0x91}}}),
       ListingText::Utf8},
      {"a line without a body", testing::linkedProgram(kAc1ProgramAddress, {{10, {}}, {20, {0x80}}}),
       ListingText::Utf8},
      {"a body of blanks alone", testing::linkedProgram(kAc1ProgramAddress, {{10, {' '}}, {20, {0x80}}}),
       ListingText::Utf8},
      {"a GS body of blanks alone", gs({' ', ' '}), ListingText::Utf8},
      // Longer as text than the 254 characters a typed line once took.
      {"fifty PRINT tokens", gs(Bytes(50, 0x9E)), ListingText::Utf8},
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

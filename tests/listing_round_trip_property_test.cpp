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

#include "support/hex.h"
#include "support/listing_round_trip.h"
#include "support/random_programs.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ListingRoundTripProperty, RandomImagesListAndConvertBackOrAreRefused) {
  std::mt19937 random(1919);
  for (const bool ac1 : {false, true}) {
    int same = 0, refused = 0, told = 0, differs = 0;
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
        case testing::ListingRoundTrip::Told:
          ++told;
          break;
        case testing::ListingRoundTrip::Differs:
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

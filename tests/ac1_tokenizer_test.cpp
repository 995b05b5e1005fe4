// AC1-BASIC 6 text tokenised as the interpreter stores typed lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/ac1_tokenizer.h"
#include "convert/listing_reading.h"
#include "support/hex.h"
#include "support/output_records.h"
#include "support/stored_listing.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes body(const std::string& text, const std::vector<bool>* literal = nullptr) {
  std::array<std::uint8_t, 512> buffer{};
  BoundedWriter out(buffer);
  tokenizeAc1Body(MarkedText{text, literal, 0}, out);
  return Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(out.size()));
}

struct BodyCase {
  std::string text;
  Bytes bytes;
};

TEST(Ac1Tokenizer, KeywordsAreFoundLeftToRightFirstInTableOrder) {
  const BodyCase cases[] = {
      {"PRINT X", {0x98, ' ', 'X'}},                           // blanks kept as written
      {"FORI=1TO10", {0x81, 'I', 0xE2, '1', 0xD1, '1', '0'}},  // run together
      {"print x", {0x98, ' ', 'x'}},                           // letter case aside
      {"X=INT(Y)", {'X', 0xE2, 0xFF, 0x81, '(', 'Y', ')'}},    // functions: 0xFF and their byte
      {"INPUT A", {0x86, ' ', 'A'}},                           // the keyword table before INP
      {"A$=INKEY$", {'A', '$', 0xE2, 0xFF, 0xA1}},             //
      {"IF A THEN B ELSE C", {0x8C, ' ', 'A', ' ', 0xD4, ' ', 'B', ' ', 0x9D, ' ', 'C'}},
      {"FNEND", {0x8B}},                                              // before FN in table order
      {"MODE 2", {0xB4, ' ', '2'}},                                   // before MOD
      {"X=PI", {'X', 0xE2, 0xCF}},                                    // PI is a keyword here
      {"PRINT\"PRINT\"", {0x98, '"', 'P', 'R', 'I', 'N', 'T', '"'}},  // nothing in strings
      {"PRINT\"AB", {0x98, '"', 'A', 'B'}},                           // an open string runs to the end
      {"REM PRINT:X", {0x90, ' ', 'P', 'R', 'I', 'N', 'T', ':', 'X'}},
      {"'KEY 1", {0xA8, 'K', 'E', 'Y', ' ', '1'}},  // ' is a remark too
      {"DATA PI,\"A:B\":PRINT", {0x83, ' ', 'P', 'I', ',', '"', 'A', ':', 'B', '"', ':', 0x98}},
      {"pRiNt", {0x98}},              // letter case aside at the second character too
      {"X=", {'X', 0xE2}},            // a keyword of one character at the end
      {"X=\x9F", {'X', 0xE2, 0x9F}},  // and in front of a byte from 0x80 up
      {"P\x9FI", {'P', 0x9F, 'I'}},   // a byte from 0x80 up ends a keyword
      {"T", {'T'}},                   // a keyword's first letter at the end
  };
  for (const BodyCase& c : cases) EXPECT_EQ(testing::hex(body(c.text)), testing::hex(c.bytes)) << c.text;
}

// A marked byte is never part of a keyword, but it is what it is in the
// record: a marked quote opens a string, a marked ':' ends DATA, as for
// every walk over the record. Outside strings a tab is a blank.
TEST(Ac1Tokenizer, MarkedBytesAreTakenAsTheyStand) {
  const std::vector<bool> firstMarked = {true, false, false, false};
  EXPECT_EQ(body("PI=3", &firstMarked), (Bytes{'P', 'I', 0xE2, '3'}));
  const std::vector<bool> quote = {true, false, false, false, false, false, false};
  EXPECT_EQ(body("\"PRINT\"", &quote), (Bytes{'"', 'P', 'R', 'I', 'N', 'T', '"'}));
  const std::vector<bool> colon = {false, false, false, false, false, false, true, false, false};
  EXPECT_EQ(body("DATA A:PI", &colon), (Bytes{0x83, ' ', 'A', ':', 0xCF}));
  const std::vector<bool> remark = {true, false};
  EXPECT_EQ(body("\x90"
                 "A",
                 &remark),
            (Bytes{0x90, 'A'}));  // an escaped REM opens the remark
  EXPECT_EQ(body("PRINT\tX\"\t\""), (Bytes{0x98, ' ', 'X', '"', '\t', '"'}));
}

struct ListingCase {
  std::vector<std::string> lines;
  ConvertResult::Status status;
  std::size_t line;
};

TEST(Ac1Tokenizer, LineNumbersAreCheckedNamingTheLine) {
  const ListingCase cases[] = {
      {{"10 END", "PRINT"}, ConvertResult::Status::NoLineNumber, 2},
      {{"65530 END"}, ConvertResult::Status::LineNumberTooLarge, 1},
      {{"99999999999 END"}, ConvertResult::Status::LineNumberTooLarge, 1},
      {{"   ", "", "10 END"}, ConvertResult::Status::Ok, 0},
  };
  for (const ListingCase& c : cases) {
    OutputImage output;
    const ConvertResult r = testing::convertStoredListing(c.lines, TextDialect::Ac1, output);
    EXPECT_EQ(r.status, c.status) << c.lines.back();
    EXPECT_EQ(r.line, c.line) << c.lines.back();
  }
}

// The listing's two blanks behind the number belong to it; a third is the
// body's. Lines out of order stay where they are, and are named.
TEST(Ac1Tokenizer, RecordsAreLinkedFor0x6300) {
  OutputImage output;
  const std::vector<std::string> lines = {"    10  PRINT", "     5   END"};
  const ListingReading reading = readListing(lines, {}, TextDialect::Ac1, true);
  ASSERT_TRUE(writeReading(reading, TextDialect::Ac1, output).ok());
  EXPECT_EQ(testing::hex(Bytes(output.bytes.begin(), output.bytes.begin() + output.byteCount)),
            testing::hex(Bytes{0x06, 0x63, 0x0A, 0x00, 0x98, 0x00,       // 10 PRINT
                               0x0D, 0x63, 0x05, 0x00, ' ', 0x80, 0x00,  // 5 " END"
                               0x00, 0x00}));
  EXPECT_EQ(reading.unordered, std::vector<std::size_t>{2});
}

}  // namespace
}  // namespace korvatex

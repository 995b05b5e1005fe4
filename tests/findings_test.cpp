// The findings of a conversion: each kind found where it stands, with its
// BASIC line, and nothing where the converted program behaves as it did.
#include "check/findings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "support/byte_notation.h"
#include "support/hex.h"
#include "support/named_cases.h"
#include "support/program_files.h"
#include "support/sample_files.h"
#include "support/stored_listing.h"
#include "text/messages.h"
#include "views/listing_view.h"

namespace korvatex {
namespace {

using testing::byteSeq;
using testing::hex;
using Bytes = std::vector<std::uint8_t>;
using Kind = FindingKind;

// GS tokens of the fixtures.
constexpr int END = 0x80, DATA = 0x83, GOTO = 0x88, REM = 0x8E, NULL_ = 0x92, POKE = 0x95, DOKE = 0x96,
              KEY = 0x9C, CALL = 0x9D, PRINT = 0x9E, CLOAD = 0xA2, CSAVE = 0xA3, TIMES = 0xAE, DIVIDE = 0xAF,
              PLUS = 0xAC, EQUALS = 0xB4, PEEK = 0xC5, DEEK = 0xC6, SET = 0xD0, RESET = 0xD1, LOCATE = 0xD3,
              INKEY = 0xD5, TRON = 0xD7, TROFF = 0xD8;

using GsLine = testing::ProgramLine;
using testing::gsProgram;

struct Expected {
  std::uint16_t line;
  Kind kind;
  std::string text;
};

std::string describe(const std::vector<Finding>& findings) {
  std::string out;
  for (const Finding& f : findings) out += "  " + findingLine(f) + "\n";
  return out.empty() ? "  (none)\n" : out;
}

void expectFindings(const std::vector<Finding>& actual, const std::vector<Expected>& expected) {
  ASSERT_EQ(actual.size(), expected.size()) << describe(actual);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].lineNumber, expected[i].line) << describe(actual);
    EXPECT_EQ(actual[i].kind, expected[i].kind) << describe(actual);
    EXPECT_EQ(actual[i].text, expected[i].text) << describe(actual);
  }
}

std::vector<Finding> findingsOfTokens(const Bytes& file) {
  const SourceImage image = testing::imageOf(file);
  const Detection detection = detectSourceKind(image);
  EXPECT_EQ(detection.sourceKind, SourceKind::GsTokenized) << hex(file);
  OutputImage output;
  FindingCollector collector;
  EXPECT_TRUE(convertTokens(image, detection, output, &collector).ok());
  return collector.take();
}

std::vector<Finding> findingsOfListing(const std::vector<std::string>& lines) {
  OutputImage output;
  FindingCollector collector;
  EXPECT_TRUE(testing::convertStoredListing(lines, TextDialect::Gs, output, {}, &collector).ok());
  return collector.take();
}

const std::string kByteE2 =
    std::string(text::kFindingByteLead) + "E2" + text::kFindingByteTail + " (AC1-BASIC liest =)";
const std::string kByteE1 =
    std::string(text::kFindingByteLead) + "E1" + text::kFindingByteTail + " (AC1-BASIC liest >)";
const std::string kByteE4 = std::string(text::kFindingByteLead) + "E4" + text::kFindingByteTail;
const std::string kByteFF = std::string(text::kFindingByteLead) + "FF" + text::kFindingByteTail;
std::string address(const std::string& keyword, const std::string& hex4, bool workArea) {
  return keyword + text::kFindingAddressLead + hex4 + text::kFindingAddressIn +
         (workArea ? text::kFindingWorkArea : text::kFindingInterpreter) + text::kFindingAddressTail;
}
std::string ac1Name(const std::string& name) { return name + text::kFindingAc1Keyword; }
std::string noList(const std::string& keyword) { return keyword + text::kFindingNoArgumentList; }

struct TokenCase {
  const char* name;
  GsLine line;
  std::vector<Expected> expected;
};
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

// One record per case; every finding names the record's line.
const TokenCase kTokenCases[] = {
    // Bytes that are no GS token: copied, then read as AC1 tokens or nothing.
    {"ByteOutsideString",
     {760, byteSeq({PRINT, 0xE2, "0,7;", 0xE1, "(29,21)"})},
     {{760, Kind::UnknownByte, kByteE2}, {760, Kind::UnknownByte, kByteE1}}},
    {"ByteWithoutAc1Meaning",
     {20, byteSeq({PRINT, 0xE4, ";", 0xFF})},
     {{20, Kind::UnknownByte, kByteE4}, {20, Kind::UnknownByte, kByteFF}}},
    {"ByteInsideStringIsText", {30, byteSeq({PRINT, "\"", 0xE2, 0xFF, "\""})}, {}},
    {"ByteInRemarkNeverRuns", {40, byteSeq({REM, 0xE2})}, {}},
    {"ByteInSetList", {50, byteSeq({SET, "(1,", 0xE2, ")"})}, {{50, Kind::UnknownByte, kByteE2}}},
    // Tokens that the map gives another meaning.
    {"NullBecomesKey", {60, byteSeq({NULL_, "60"})}, {{60, Kind::ChangedMeaning, text::kFindingNullToKey}}},
    {"CloadBecomesLoad",
     {70, byteSeq({CLOAD, "\"X\""})},
     {{70, Kind::ChangedMeaning, text::kFindingCloadToLoad}}},
    {"CsaveBecomesSave",
     {80, byteSeq({CSAVE, TIMES, "\"X\""})},
     {{80, Kind::ChangedMeaning, text::kFindingCsaveToSave}}},
    {"RepeatedInOneLineOnce",
     {85, byteSeq({CSAVE, "\"X\":", CSAVE, "\"X\""})},
     {{85, Kind::ChangedMeaning, text::kFindingCsaveToSave}}},
    {"CsaveInStringIsText", {90, byteSeq({PRINT, "\"", CSAVE, "\""})}, {}},
    // Documented rewrites.
    {"KeyAloneBecomesRemark", {100, byteSeq({KEY})}, {{100, Kind::Rewritten, text::kFindingKeyToRemark}}},
    {"KeyHidesTheRestOfTheLine",
     {110, byteSeq({KEY, ":", GOTO, "10"})},
     {{110, Kind::Rewritten, text::kFindingKeyHidesRest}}},
    {"TronAndTroff",
     {120, byteSeq({TRON, ":", TROFF})},
     {{120, Kind::Rewritten, text::kFindingTronToTrace}, {120, Kind::Rewritten, text::kFindingTroffToTrace}}},
    // SET, RESET and LOCATE: the list opens with a '(' behind blanks at most.
    {"SetWithoutList", {130, byteSeq({SET, "1,2"})}, {{130, Kind::MissingArgumentList, noList("SET")}}},
    {"LocateWithoutList",
     {140, byteSeq({LOCATE, " 3,5:", RESET, " (1,2)"})},
     {{140, Kind::MissingArgumentList, noList("LOCATE")}}},
    {"ListsAreFine", {150, byteSeq({SET, "(1,2):", RESET, " (A,B):", LOCATE, "(3,5)"})}, {}},
    // Constant addresses in GS-Basic's interpreter (4000-5FFF) and work area (6000-60F6).
    {"PokeIntoWorkArea",
     {160, byteSeq({POKE, "24666,0"})},
     {{160, Kind::GsMemoryAddress, address("POKE", "605A", true)}}},
    {"DokeIntoInterpreter",
     {170, byteSeq({DOKE, " 16384,0"})},
     {{170, Kind::GsMemoryAddress, address("DOKE", "4000", false)}}},
    {"PeekAndDeekOfPointers",
     {180, byteSeq({"A", EQUALS, PEEK, "(24786)", PLUS, DEEK, "( 24822 )"})},
     {{180, Kind::GsMemoryAddress, address("PEEK", "60D2", true)},
      {180, Kind::GsMemoryAddress, address("DEEK", "60F6", true)}}},
    {"CallHexadecimal",
     {190, byteSeq({CALL, TIMES, "5FCC:", END})},
     {{190, Kind::GsMemoryAddress, address("CALL", "5FCC", false)}}},
    {"CallDecimal",
     {200, byteSeq({CALL, "16384"})},
     {{200, Kind::GsMemoryAddress, address("CALL", "4000", false)}}},
    {"AddressesOutsideGsMemory",
     {210, byteSeq({POKE, "24823,0:", POKE, "6144,0:", CALL, TIMES, "1F00:", CALL, "16383"})},
     {}},
    {"ExpressionIsNoConstant", {220, byteSeq({POKE, "24666", PLUS, "I,0"})}, {}},
    // Names that AC1-BASIC takes for its keywords.
    {"PiAsVariable",
     {5, byteSeq({"PI", EQUALS, "355", DIVIDE, "113"})},
     {{5, Kind::Ac1KeywordName, ac1Name("PI")}}},
    {"KeywordInsideAName",
     {230, byteSeq({"KAPITAL", EQUALS, "KAPITAL", PLUS, "1"})},
     {{230, Kind::Ac1KeywordName, ac1Name(std::string("PI") + text::kFindingInName + "KAPITAL")}}},
    {"NamesInStringsRemarksAndData",
     {240, byteSeq({PRINT, "\"PI ELSE\":", DATA, " PI,ELSE:", REM, " PI"})},
     {}},
    {"HexadecimalDigitsAreNoName", {250, byteSeq({CALL, TIMES, "1FCD"})}, {}},
    // The INKEY variable is copied as it stands.
    {"InkeyIsFine", {260, byteSeq({INKEY, " A$:", PRINT, "A$"})}, {}},
};

class TokenFindings : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenFindings, KindTextAndLine) {
  const TokenCase& c = GetParam();
  // A first line without findings: the case's line is not the first record.
  const Bytes file = gsProgram({{1, byteSeq({PRINT, "\"OK\""})}, c.line});
  SCOPED_TRACE(hex(file));
  expectFindings(findingsOfTokens(file), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TokenFindings, ::testing::ValuesIn(kTokenCases), testing::CaseName());

// A listing is read as GS-Basic reads a typed line and converted as an image
// is: the same kinds where they convert, and the line of the listing beside
// the BASIC line.
struct ListingCase {
  const char* name;
  std::string line;
  std::vector<Expected> expected;
};
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

const ListingCase kListingCases[] = {
    {"Null", "10 NULL 60", {{10, Kind::ChangedMeaning, text::kFindingNullToKey}}},
    {"KeyToRemark", "20 KEY", {{20, Kind::Rewritten, text::kFindingKeyToRemark}}},
    {"Csave", "30 CSAVE \"X\"", {{30, Kind::ChangedMeaning, text::kFindingCsaveToSave}}},
    {"Troff", "40 TROFF", {{40, Kind::Rewritten, text::kFindingTroffToTrace}}},
    {"SetWithoutList", "50 SET 1,2", {{50, Kind::MissingArgumentList, noList("SET")}}},
    {"SetWithList", "55 SET (1,2)", {}},
    {"Address", "60 POKE 24666,0", {{60, Kind::GsMemoryAddress, address("POKE", "605A", true)}}},
    {"CallHexadecimal", "65 CALL *5FCC", {{65, Kind::GsMemoryAddress, address("CALL", "5FCC", false)}}},
    {"Pi", "70 PI=3", {{70, Kind::Ac1KeywordName, ac1Name("PI")}}},
    {"ByteOutsideString", "80 A=1\xE4", {{80, Kind::UnknownByte, kByteE4}}},
    {"ByteInString", "90 PRINT \"\xE4\"", {}},
    {"RemarkIsCopied", "95 REM NULL PI \xE4", {}},
    {"DataItemsAreCopied",
     "96 DATA NULL,\"A:B\",\xE4 : NULL",
     {{96, Kind::ChangedMeaning, text::kFindingNullToKey}}},
    {"AfterEnd", "97 END : NULL", {{97, Kind::ChangedMeaning, text::kFindingNullToKey}}},
};

class ListingFindings : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ListingFindings, KindTextAndLine) {
  const ListingCase& c = GetParam();
  // An empty line and one of blanks write no record; the listing line still
  // counts them.
  const std::vector<Finding> found = findingsOfListing({"1 PRINT 1", "  ", c.line});
  expectFindings(found, c.expected);
  for (const Finding& f : found) EXPECT_EQ(f.listingLine, 3u);
}

INSTANTIATE_TEST_SUITE_P(Table, ListingFindings, ::testing::ValuesIn(kListingCases), testing::CaseName());

// The listing of an image, read back as GS-Basic text, has the image's
// findings: both come from the same converter's walk.
TEST(Findings, TheListingOfAnImageHasTheImagesFindings) {
  const Bytes file = gsProgram({
      {10, byteSeq({NULL_, "3:", KEY})},
      {20, byteSeq({TRON, ":", SET, "1,2"})},
      {30, byteSeq({POKE, "24666,0:", CSAVE, "\"X\""})},
      {40, byteSeq({"PI", EQUALS, "1", 0xE2})},
      {50, byteSeq({REM, " ", 0xE2, NULL_})},  // nothing in a remark
      {45, byteSeq({CALL, TIMES, "5FCC"})},    // out of order, kept
  });
  const std::vector<Finding> fromImage = findingsOfTokens(file);
  ASSERT_EQ(fromImage.size(), 9u) << describe(fromImage);

  std::string text;
  const SourceImage image = testing::imageOf(file);
  std::vector<std::string> lines = buildListing(image, detectSourceKind(image), ListingText::Utf8).lines;
  ASSERT_TRUE(lines.front().starts_with("#GS-Basic"));
  lines.erase(lines.begin());  // the mark line: the lines are read as GS-Basic here
  for (const std::string& line : lines) text += line + "\r\n";
  const SourceImage listingImage = testing::imageOf(Bytes(text.begin(), text.end()));
  const Detection detection = detectSourceKind(listingImage);
  ASSERT_EQ(detection.sourceKind, SourceKind::AsciiListing);
  const Listing listing = buildListing(listingImage, detection);
  OutputImage output;
  FindingCollector collector;
  ASSERT_TRUE(
      testing::convertStoredListing(listing.lines, TextDialect::Gs, output, listing.literal, &collector)
          .ok());
  const std::vector<Finding> fromText = collector.take();

  ASSERT_EQ(fromText.size(), fromImage.size()) << describe(fromText);
  for (std::size_t i = 0; i < fromImage.size(); ++i) {
    EXPECT_EQ(fromText[i].lineNumber, fromImage[i].lineNumber);
    EXPECT_EQ(fromText[i].kind, fromImage[i].kind);
    EXPECT_EQ(fromText[i].text, fromImage[i].text);
    EXPECT_NE(fromText[i].listingLine, 0u);
  }
}

// Findings come in program order, the records' order in the file.
TEST(Findings, ComeInProgramOrder) {
  const Bytes file = gsProgram(
      {{30, byteSeq({"PI", EQUALS, "1"})}, {10, byteSeq({NULL_})}, {20, byteSeq({POKE, "24666,0:", TRON})}});
  const std::vector<Finding> found = findingsOfTokens(file);
  ASSERT_EQ(found.size(), 4u) << describe(found);
  EXPECT_EQ(found[0].lineNumber, 30);
  EXPECT_EQ(found[1].lineNumber, 10);
  EXPECT_EQ(found[2].lineNumber, 20);
  EXPECT_EQ(found[2].kind, Kind::Rewritten);  // the token scan's findings of a line come first
  EXPECT_EQ(found[3].kind, Kind::GsMemoryAddress);
}

// The box lists at most 20 findings, then says how many more there are.
TEST(FindingsBox, AtMostTwentyLinesThenHowManyMore) {
  std::vector<Finding> findings;
  for (std::uint16_t i = 1; i <= 23; ++i) findings.push_back({i, 0, Kind::Rewritten, "T"});
  std::string expected;
  for (int i = 1; i <= 20; ++i) expected += "Zeile " + std::to_string(i) + ": T\r";
  EXPECT_EQ(findingsBoxText(findings), expected + "… und 3 weitere");

  findings.resize(20);
  expected.pop_back();  // no line after the last finding
  EXPECT_EQ(findingsBoxText(findings), expected);
}

// ---- the real programs ------------------------------------------------------

class SampleFindings : public testing::SampleFolderTest {
 protected:
  // Empty when the file does not convert.
  std::vector<Finding> findingsOf(const std::string& relative) {
    const auto [image, detection] = load(relative);
    OutputImage output;
    FindingCollector collector;
    if (detection.sourceKind != SourceKind::GsTokenized ||
        !convertTokens(image, detection, output, &collector).ok())
      return {};
    return collector.take();
  }
};

// b.galaxie: keywords of a later GS-Basic in line 760, and a jump into the
// interpreter in line 3080.
TEST_F(SampleFindings, Galaxie) {
  expectFindings(findingsOf("BASIC-Progr/b.galaxie.z80"),
                 {{760, Kind::UnknownByte, kByteE2},
                  {760, Kind::UnknownByte, kByteE1},
                  {3080, Kind::GsMemoryAddress, address("CALL", "5FCC", false)}});
}

// The programs with findings, by kind; every other GS-Basic program has none.
TEST_F(SampleFindings, OnlyTheseProgramsHaveFindings) {
  using Counts = std::map<Kind, int>;
  const std::map<std::string, Counts> withFindings = {
      {"BASIC-Progr/b.galaxie.z80", {{Kind::UnknownByte, 2}, {Kind::GsMemoryAddress, 1}}},
      {"BASIC-Progr/b.filter.z80", {{Kind::Ac1KeywordName, 5}}},
      {"Basic(2)/b.expansion.z80", {{Kind::ChangedMeaning, 1}}},
      {"Basic(2)/b.locator.z80", {{Kind::Ac1KeywordName, 6}}},
      {"afu-kassette/B.-DFUE-.z80", {{Kind::ChangedMeaning, 1}}},
      {"afu-kassette/B.BOWEAS.z80", {{Kind::ChangedMeaning, 1}}},
      {"afu-kassette/B.OSCAR.z80", {{Kind::Ac1KeywordName, 5}}},
      {"afu-kassette/B.RESOAN.z80", {{Kind::ChangedMeaning, 1}}},
      {"afu-kassette/B.ZF-PRO.z80", {{Kind::ChangedMeaning, 1}}},
      {"gemischt/b.zahlenumwandlung.z80", {{Kind::GsMemoryAddress, 1}}},
      {"spiele/B.Polterschnack.z80", {{Kind::Ac1KeywordName, 4}}},
      {"spiele/B.Unternehmenspiel.z80", {{Kind::Ac1KeywordName, 8}}},
  };
  int programs = 0;
  for (const std::string& relative : filesOfType('b')) {
    ++programs;
    Counts counts;
    const std::vector<Finding> found = findingsOf(relative);
    for (const Finding& f : found) ++counts[f.kind];
    const auto expected = withFindings.find(relative);
    EXPECT_EQ(counts, expected == withFindings.end() ? Counts{} : expected->second) << relative << "\n"
                                                                                    << describe(found);
  }
  EXPECT_GT(programs, 40);
}

}  // namespace
}  // namespace korvatex

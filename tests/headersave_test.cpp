// The tape file that convert --header writes: the name made from a path in
// the AC1's character set, where the name comes from, and the zero filling.
#include "output/headersave.h"

#include <gtest/gtest.h>

#include <string>

#include "image/detect_kind.h"
#include "image/tape_header.h"
#include "support/gs_fixtures.h"
#include "support/hex.h"
#include "support/program_files.h"

namespace korvatex {
namespace {

using testing::hex;
using Bytes = std::vector<std::uint8_t>;

std::string nameText(const TapeName& name) { return std::string(name.begin(), name.end()); }

std::string padded(std::string name) {
  name.resize(tape_header::kNameSize, ' ');
  return name;
}

struct NameCase {
  const char* path;
  const char* name;  // before the blank padding
  bool shortened;
};

// Upper case as the AC1 has it, at most 16 characters, the last extension
// and the folders dropped; every character outside ASCII one byte, and so
// is every byte that begins no valid UTF-8 character.
TEST(Headersave, NameFromPathInTheAc1CharacterSet) {
  const NameCase cases[] = {
      {"GAME.BAS", "GAME", false},
      {"dir\\sub/game.bas", "GAME", false},
      {"b.w}rfelspiel.z80", "B.W]RFELSPIEL", false},  // '}' u-umlaut becomes ']' U-umlaut
      {"x{y|z.txt", "X[Y\\Z", false},
      {"W\xC3\xBC"
       "rfel.txt",
       "W]RFEL", false},                                   // UTF-8 u-umlaut
      {"\xC3\x84rger \xC3\x96l.txt", "[RGER \\L", false},  // UTF-8 A-umlaut, O-umlaut
      {"\xE2\x82\xAC"
       "uro.txt",
       "_URO", false},  // the euro sign: three bytes, one placeholder
      {"Stra\xC3\x9F"
       "e.txt",
       "STRA~E", false},  // sharp s is the AC1's ~, which has no upper case
      {"a\tb.bas", "A_B", false},
      // Bytes that begin no valid character: each is one placeholder, and
      // the letter behind it is kept.
      {"a\xC3"
       "b.txt",
       "A_B", false},
      {"\xC3", "_", false},
      {"x\xFF\xFE"
       "y.txt",
       "X__Y", false},
      {"a\xE2\x82"
       "b.txt",
       "A__B", false},  // a three-byte sequence cut short: two bytes of none
      {"abcdefghijklmnop.bas", "ABCDEFGHIJKLMNOP", false},
      {"abcdefghijklmnopq.bas", "ABCDEFGHIJKLMNOP", true},
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
       "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4.txt",
       "[[[[[[[[[[[[[[[[", false},  // 16 characters of 32 bytes
      {".hidden", ".HIDDEN", false},
      {"", "", false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.path);
    const MadeTapeName made = tapeNameFromPath(c.path);
    EXPECT_EQ(nameText(made.name), padded(c.name));
    EXPECT_EQ(made.shortened, c.shortened);
  }
}

struct TextNameCase {
  const char* text;
  const char* name;  // before the blank padding; empty when refused
  TapeNameFault fault;
};

// A name the user gives keeps its letter case; the German letters become
// the AC1's codes; more than 16 characters, an empty name and a character
// the AC1 has not are refused, never cut or replaced.
TEST(Headersave, NameFromTextInTheAc1CharacterSet) {
  const TextNameCase cases[] = {
      {"Galaxie", "Galaxie", TapeNameFault::None},
      {"Stra\xC3\x9F"
       "e",
       "Stra~e", TapeNameFault::None},
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC", "[\\]{|}", TapeNameFault::None},
      {"W}RFEL 2", "W}RFEL 2", TapeNameFault::None},  // the AC1's own codes as they stand
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", TapeNameFault::None},
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
       "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4",
       "{{{{{{{{{{{{{{{{", TapeNameFault::None},
      {"ABCDEFGHIJKLMNOPQ", "", TapeNameFault::TooLong},
      {"", "", TapeNameFault::Empty},
      {"   ", "", TapeNameFault::Empty},  // blanks only name nothing either
      {" A", " A", TapeNameFault::None},  // a blank in a name is kept
      {"\xE2\x82\xAC"
       "uro",
       "", TapeNameFault::NotOnTheAc1},
      {"a\tb", "", TapeNameFault::NotOnTheAc1},
      {"a\xC3"
       "b",
       "", TapeNameFault::NotOnTheAc1},
  };
  for (const TextNameCase& c : cases) {
    SCOPED_TRACE(c.text);
    TapeNameFault fault = TapeNameFault::None;
    const std::optional<TapeName> name = tapeNameFromText(c.text, fault);
    EXPECT_EQ(fault, c.fault);
    ASSERT_EQ(name.has_value(), c.fault == TapeNameFault::None);
    if (name) {
      EXPECT_EQ(nameText(*name), padded(c.name));
    }
  }
}

struct ReplacedCase {
  const char* path;
  std::vector<std::string> replaced;  // each character once, in order
  const char* shown;                  // the name in the user's letters
};

// A name made from a file name says which characters became '_', and is
// shown in the user's letters: the AC1's umlaut codes as the umlauts, no
// trailing blanks, a byte of no character escaped.
TEST(Headersave, MadeNameNamesWhatItReplaced) {
  const ReplacedCase cases[] = {
      {"gr\xC3\xBC\xC3\x9F"
       "e.bas",
       {},
       "GR\xC3\x9C\xC3\x9F"
       "E"},
      {"\xD0\x98\xD0\x93\xD0\x98.bas", {"\xD0\x98", "\xD0\x93"}, "___"},  // Cyrillic I, G, I
      {"a\tb\xFF.bas", {"\\x09", "\\xFF"}, "A_B_"},
      {"abcdefghijklmnop\xE2\x82\xAC.bas", {}, "ABCDEFGHIJKLMNOP"},  // the euro sign was cut, not kept
  };
  for (const ReplacedCase& c : cases) {
    SCOPED_TRACE(c.path);
    const MadeTapeName made = tapeNameFromPath(c.path);
    EXPECT_EQ(made.replaced, c.replaced);
    EXPECT_EQ(tapeNameText(made.name), c.shown);
  }
}

// The input's own header name wins, unless it is blank; a header-less input
// is named after its file.
TEST(Headersave, NameComesFromTheInputsHeaderWhenItHasOne) {
  Bytes named = testing::withTapeHeader(testing::kGsImage);  // named "TEST"
  SourceImage image = testing::imageOf(named);
  EXPECT_EQ(nameText(headersaveName(image, detectSourceKind(image), "x/game.bas").name), padded("TEST"));

  std::fill_n(named.begin() + tape_header::kNameOffset, tape_header::kNameSize, ' ');
  image = testing::imageOf(named);
  EXPECT_EQ(nameText(headersaveName(image, detectSourceKind(image), "x/game.bas").name), padded("GAME"));

  image = testing::imageOf(testing::kGsImage);
  EXPECT_EQ(nameText(headersaveName(image, detectSourceKind(image), "x/game.bas").name), padded("GAME"));
}

// The data is filled to the next multiple of 32 and no further; the end
// address is that of the program's last byte, not of the filling. The
// program loads at 0x6300 and, as every BASIC file the AC1 writes, carries
// start address 0: the loader must not jump into BASIC text.
TEST(Headersave, ProgramIsFilledToAMultipleOf32) {
  struct SizeCase {
    std::uint32_t byteCount;
    std::size_t fileSize;
    std::uint16_t endAddress;
  };
  for (const SizeCase c : {SizeCase{13, 64, 0x630C}, SizeCase{32, 64, 0x631F}, SizeCase{33, 96, 0x6320}}) {
    SCOPED_TRACE(c.byteCount);
    OutputImage output;
    std::fill_n(output.bytes.begin(), c.byteCount, std::uint8_t{0x55});
    output.byteCount = c.byteCount;
    const Bytes file = headersaveFile(output, tapeNameFromPath("x").name);
    ASSERT_EQ(file.size(), c.fileSize);
    const SourceImage image = testing::imageOf(file);
    const std::optional<TapeHeaderFields> header = readTapeHeader(image);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->loadAddress, 0x6300);
    EXPECT_EQ(header->endAddress, c.endAddress);
    EXPECT_EQ(header->startAddress, 0x0000);
    for (std::size_t i = 32; i < file.size(); ++i)
      ASSERT_EQ(file[i], i < 32 + c.byteCount ? 0x55 : 0x00) << "offset " << i << ": " << hex(file);
  }
}

// An AC1 program whose first link, read as a GS-Basic link, points into the
// zeros behind the file: without the header's load address it would pass
// the GS walk first and be taken for GS-Basic.
TEST(Headersave, OutputIsRecognisedAsAc1EvenWhereTheGsWalkWouldPass) {
  OutputImage output;
  std::size_t offset = 0;
  const auto record = [&](std::uint16_t line, std::size_t bodySize) {
    const std::size_t next = offset + kRecordHeaderSize + bodySize + 1;
    const std::uint32_t link = kAc1ProgramAddress + static_cast<std::uint32_t>(next);
    output.bytes[offset] = static_cast<std::uint8_t>(link & 0xFF);  // link
    output.bytes[offset + 1] = static_cast<std::uint8_t>(link >> 8);
    output.bytes[offset + 2] = static_cast<std::uint8_t>(line);  // line number
    std::fill_n(output.bytes.begin() + static_cast<std::ptrdiff_t>(offset + kRecordHeaderSize), bodySize,
                std::uint8_t{'X'});  // body; the terminator is zero already
    offset = next;
  };
  record(10, 1);    // 6 bytes: the GS walk's first hop is 0x209 + 6 = 527
  record(20, 240);  // 246 bytes
  record(30, 240);  // 246 bytes
  output.byteCount = static_cast<std::uint32_t>(offset + 2);  // 500 with the end marker
  const Bytes file = headersaveFile(output, tapeNameFromPath("x").name);
  ASSERT_EQ(file.size(), 32u + 512u);

  SourceImage image = testing::imageOf(file);
  ASSERT_TRUE(linkChainReachesEnd(image, 32, kGsProgramAddress));  // the trap: 32 + 527 lies past the file
  Detection d = detectSourceKind(image);
  EXPECT_EQ(d.sourceKind, SourceKind::Ac1Tokenized);
  EXPECT_TRUE(d.hasTapeHeader);

  // The same bytes behind a header that loads at 0x60F7 keep the old order.
  Bytes gsHeader = file;
  gsHeader[0] = 0xF7;
  gsHeader[1] = 0x60;
  image = testing::imageOf(gsHeader);
  EXPECT_EQ(detectSourceKind(image).sourceKind, SourceKind::GsTokenized);
}

}  // namespace
}  // namespace korvatex

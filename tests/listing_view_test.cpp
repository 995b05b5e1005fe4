#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/hex.h"
#include "support/program_files.h"
#include "views/listing_view.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;
using testing::bytesOf;
using testing::concat;
using testing::hex;
using testing::imageOf;
using testing::memoryDumpPrefix;
using testing::tapeHeader;

using testing::linkedProgram;

Lines listingOf(const Bytes& file, SourceKind kind, bool header = false) {
  return buildListing(imageOf(file), {kind, header}).lines;
}

std::string describe(const Lines& lines) {
  std::string out;
  for (const std::string& l : lines) out += "[" + hex(bytesOf(l)) + "] \"" + l + "\"\n";
  return out;
}

TEST(ListingView, BodiesAreSpelledOutByTheImagesTable) {
  struct Case {
    SourceKind kind;
    Bytes body;
    std::string expected;  // behind "    10  "
  };
  const SourceKind gs = SourceKind::GsTokenized;
  const SourceKind ac1 = SourceKind::Ac1Tokenized;
  const Case cases[] = {
      {gs, {0x9E, 0x20, 0x41}, "PRINT A"},              // PRINT, blank, A
      {gs, {0x22, 0x9E, 0x22, 0x9E}, "\"\x9E\"PRINT"},  // a token inside a string stays a byte
      {gs, {0x22, 0x41, 0x9E}, "\"A\x9E"},              // a string without its closing quote
      {gs, {0x8E, 0x20, 0x9E}, "REM PRINT"},            // REM does not stop the spelling
      {gs, {0xDC}, "CIRCLE"},                           // the last GS token
      {gs, {0xDD}, "?"},                                // behind the GS table
      {gs, {0xD2}, "RENUMBER"},                         // an 8-character entry
      {gs, {0xFF, 0xA1}, "?CLEAR"},                     // 0xFF is no prefix in GS-Basic
      {gs, {0xFF, 0x41}, "?A"},                         // and the byte after it stands alone
      {ac1, {0xFF, 0xA1}, "INKEY$"},                    // function pair
      {ac1, {0xFF, 0xAA}, "VARPTR"},                    // the last function
      {ac1, {0xFF, 0xAB}, "?ERASE"},                    // no function: the prefix stands alone
      {ac1, {0xFF, 0x41, 0x42}, "?AB"},                 // and the byte behind it is read on its own
      {ac1, {0x41, 0xFF}, "A?"},                        // a prefix as the last byte
      {ac1, {0xE3}, "<"},                               // the last AC1 token
      {ac1, {0xE4}, "?"},                               // behind the AC1 table
      {ac1, {0xB8}, "RENUMBER"},                        //
      {ac1, {0x9A}, "FNRETURN"},                        //
      {ac1, {0xA1}, "RANDOMIZ"},                        // an 8-character entry
      {ac1, {0x22, 0xFF, 0xA1, 0x22}, "\"\xFF\xA1\""},  // no function pair inside a string
  };
  for (const Case& c : cases) {
    const std::uint16_t base = c.kind == ac1 ? kAc1ProgramAddress : kGsProgramAddress;
    const Lines lines = listingOf(linkedProgram(base, {{10, c.body}}), c.kind);
    ASSERT_EQ(lines.size(), 1u) << sourceKindName(c.kind) << " body " << hex(c.body);
    EXPECT_EQ(lines[0], "    10  " + c.expected) << sourceKindName(c.kind) << " body " << hex(c.body) << "\n"
                                                 << describe(lines);
  }
}

TEST(ListingView, LineNumbersAreRightAlignedInSixColumns) {
  const Lines lines = listingOf(linkedProgram(kGsProgramAddress, {{65535, {0x41}}, {0, {0x42}}, {10, {}}}),
                                SourceKind::GsTokenized);
  EXPECT_EQ(lines, (Lines{" 65535  A", "     0  B", "    10  "})) << describe(lines);
}

TEST(ListingView, AnOpenStringEndsWithItsLine) {
  const Lines lines = listingOf(linkedProgram(kGsProgramAddress, {{10, {0x9E, 0x22, 0x41}}, {20, {0x80}}}),
                                SourceKind::GsTokenized);
  EXPECT_EQ(lines, (Lines{"    10  PRINT\"A", "    20  END"})) << describe(lines);
}

TEST(ListingView, OffsetsFollowKindAndTapeHeader) {
  const Bytes gs = linkedProgram(kGsProgramAddress, {{10, {0x9E}}, {20, {0x80}}});
  const Bytes dump = concat(memoryDumpPrefix(), gs);
  const Lines expected = {"    10  PRINT", "    20  END"};
  EXPECT_EQ(listingOf(gs, SourceKind::GsTokenized), expected);
  EXPECT_EQ(listingOf(concat(tapeHeader(), gs), SourceKind::GsTokenized, true), expected);
  EXPECT_EQ(listingOf(dump, SourceKind::GsMemoryDump), expected);
  EXPECT_EQ(listingOf(concat(tapeHeader(), dump), SourceKind::GsMemoryDump, true), expected);
  const Bytes ac1 = linkedProgram(kAc1ProgramAddress, {{10, {0x98}}});  // AC1 PRINT
  EXPECT_EQ(listingOf(concat(tapeHeader(), ac1), SourceKind::Ac1Tokenized, true), Lines{"    10  PRINT"});
  // A dump whose program is empty shows nothing.
  EXPECT_TRUE(listingOf(concat(memoryDumpPrefix(), {0x00, 0x00}), SourceKind::GsMemoryDump).empty());
}

// A body of up to 510 bytes always fits the 4095-character line; at a
// longer one the listing stops, never cutting it, and names its line.
TEST(ListingView, ALongTokenisedLineStopsTheListing) {
  const Lines fits =
      listingOf(linkedProgram(kGsProgramAddress, {{10, Bytes(510, 0xD2)}}), SourceKind::GsTokenized);
  ASSERT_EQ(fits.size(), 1u);
  EXPECT_EQ(fits[0].size(), 8u + 510 * 8);
  EXPECT_EQ(fits[0].substr(fits[0].size() - 8), "RENUMBER");

  const Bytes longLine =
      linkedProgram(kGsProgramAddress, {{5, {0x80}}, {10, Bytes(600, 0xD2)}, {20, {0x80}}});
  for (const ListingText text : {ListingText::Raw, ListingText::Display, ListingText::Utf8}) {
    const Listing l = buildListing(imageOf(longLine), {SourceKind::GsTokenized, false}, text);
    // Listing text begins with its mark line.
    const bool marked = text == ListingText::Utf8;
    const Lines expected = marked ? Lines{"#GS-Basic", "     5  END"} : Lines{"     5  END"};
    EXPECT_EQ(l.lines, expected);
    EXPECT_TRUE(l.recordTooLong);
    EXPECT_EQ(l.failedLine, marked ? 2u : 1u);
    EXPECT_EQ(l.failedLineNumber, 10u);
  }
}

// Damaged chains end the walk; the lines shown so far stay.
TEST(ListingView, TheRecordWalkEndsOnDamagedChains) {
  struct Case {
    const char* name;
    SourceKind kind;
    Bytes file;
    Lines expected;
  };
  Bytes unterminated(kImageCapacity, 0x41);  // the second body runs to the block's end
  const Bytes first = {0x0A, 0x63, 0x0A, 0x00, 0x41, 0x42, 0x43, 0x44, 0x45, 0x00};  // link -> 10
  std::copy(first.begin(), first.end(), unterminated.begin());
  unterminated[10] = 0x00;  // second record: link 0x4100, line 0x4141, body 'A' to the end
  unterminated[11] = 0x41;

  const Case cases[] = {
      {"link to itself",
       SourceKind::GsTokenized,
       {
           0x00,
           0x61,
           0x0A,
           0x00,
           0x41,
           0x42,
           0x43,
           0x44,
           0x00,  // offset 0: link 0x6100 -> 9
           0x00,
           0x61,
           0x14,
           0x00,
           0x45,
           0x00,  // offset 9: link 0x6100 -> itself
           0x00,
           0x00,
       },
       {"    10  ABCD", "    20  E"}},
      {"loop back to an earlier record",
       SourceKind::GsTokenized,
       {
           0x00, 0x61, 0x0A, 0x00, 0x41, 0x42, 0x43, 0x44, 0x00,  // offset 0: link -> 9
           0x06, 0x61, 0x14, 0x00, 0x45, 0x00,                    // offset 9: link 0x6106 -> 15
           0x00, 0x61, 0x1E, 0x00, 0x46, 0x00,                    // offset 15: link 0x6100 -> 9
           0x00, 0x00,
       },
       {"    10  ABCD", "    20  E", "    30  F"}},
      {"link before the image",
       SourceKind::GsMemoryDump,
       concat(memoryDumpPrefix(), {0x00, 0x50, 0x0A, 0x00, 0x41, 0x00, 0x00, 0x00}),  // link 0x5000
       {"    10  A"}},
      {"link to address 1",
       SourceKind::GsTokenized,
       {0x01, 0x00, 0x0A, 0x00, 0x41, 0x00, 0x00, 0x00},
       {"    10  A"}},
      {"body without terminator", SourceKind::Ac1Tokenized, unterminated, {"    10  ABCDE"}},
  };
  for (const Case& c : cases) {
    const Lines lines = listingOf(c.file, c.kind);
    EXPECT_EQ(lines, c.expected) << c.name << "\n" << describe(lines);
  }
}

// Records need not lie in link order: 0 -> 20 -> 10 -> 30 is walked as linked.
TEST(ListingView, TheWalkFollowsLinksBackwards) {
  const Bytes file = {
      0x0B, 0x61, 0x0A, 0x00, 0x41, 0x41, 0x41, 0x41, 0x41, 0x00,  // offset 0: line 10, link -> 20
      0x15, 0x61, 0x1E, 0x00, 0x43, 0x43, 0x43, 0x43, 0x43, 0x00,  // offset 10: line 30, link -> 30
      0x01, 0x61, 0x14, 0x00, 0x42, 0x42, 0x42, 0x42, 0x42, 0x00,  // offset 20: line 20, link -> 10
      0x00, 0x00,                                                  // offset 30: end marker
  };
  EXPECT_EQ(listingOf(file, SourceKind::GsTokenized),
            (Lines{"    10  AAAAA", "    20  BBBBB", "    30  CCCCC"}));
}

TEST(TextSplit, LineEnds) {
  struct Case {
    std::string text;
    Lines expected;
  };
  const Case cases[] = {
      {"10 PRINT\r\n20 END\r\n", {"10 PRINT", "20 END"}},
      {"10 PRINT\r\n20 END", {"10 PRINT", "20 END"}},  // a last line without its end
      {"A\rB", {"A", "B"}},                            // a lone CR keeps the next byte
      {"A\nB\n", {"A", "B"}},                          // line feeds alone
      {"A\r\n\r\nB", {"A", "", "B"}},                  // two line ends give an empty line
      {"A\n\nB", {"A", "", "B"}},
      {"A\r\rB", {"A", "", "B"}},
      {"\r\n", {""}},
      {"", {}},
      {std::string("A\0B\r\n", 5), {"AB"}},  // a zero byte is left out, nothing else
      {std::string("\0\nC", 3), {"", "C"}},  // a line of a zero byte alone stays a line
  };
  for (const Case& c : cases) {
    const Listing listing = splitTextLines(bytesOf(c.text));
    EXPECT_FALSE(listing.splitFailed);
    EXPECT_EQ(listing.lines, c.expected) << "text " << hex(bytesOf(c.text)) << "\n"
                                         << describe(listing.lines);
  }
}

// The split looks at several bytes at once: a line end or a zero byte at
// any place of a long run of text is found all the same.
TEST(TextSplit, LineEndsAndZeroBytesAtEveryPlace) {
  for (std::size_t at = 0; at < 20; ++at) {
    const std::string before(at, 'A');
    for (const char* end : {"\r\n", "\n", "\r"}) {
      const Listing split = splitTextLines(bytesOf(before + end + "0123456789ABCDEF\x0E\x7F\xFF"));
      EXPECT_EQ(split.lines, (Lines{before, "0123456789ABCDEF\x0E\x7F\xFF"})) << at;
    }
    std::string zero = "0123456789ABCDEFGHIJ";
    zero[at] = '\0';
    EXPECT_EQ(splitTextLines(bytesOf(zero)).lines, Lines{zero.substr(0, at) + zero.substr(at + 1)}) << at;
  }
}

TEST(TextSplit, ALineOf4096CharactersStopsTheSplit) {
  const std::string longest(kMaxListingLine, 'A');
  Listing fits = splitTextLines(bytesOf("10 REM\r\n" + longest + "\r\nB"));
  EXPECT_FALSE(fits.splitFailed);
  ASSERT_EQ(fits.lines.size(), 3u);
  EXPECT_EQ(fits.lines[1], longest);

  for (const char* end : {"\r\nB\r\n", ""}) {
    const Listing tooLong = splitTextLines(bytesOf("10 REM\n20 END\n" + longest + "A" + end));
    EXPECT_TRUE(tooLong.splitFailed);
    EXPECT_EQ(tooLong.failedLine, 2u);
    EXPECT_EQ(tooLong.lines, (Lines{"10 REM", "20 END"}));
  }

  // Zero bytes are left out before the line is measured.
  const Listing withZeros = splitTextLines(bytesOf(std::string(2, '\0') + longest + std::string(1, '\0')));
  EXPECT_FALSE(withZeros.splitFailed);
  EXPECT_EQ(withZeros.lines, Lines{longest});

  // Many short lines ended by line feeds alone are no long line.
  std::string manyLines;
  for (int i = 0; i < 1000; ++i) manyLines += "10 A\n";
  const Listing split = splitTextLines(bytesOf(manyLines));
  EXPECT_FALSE(split.splitFailed);
  EXPECT_EQ(split.lines.size(), 1000u);
}

TEST(ListingView, ATextListingIsSplitBehindItsTapeHeader) {
  const Bytes text = bytesOf("10 PRINT\r\n20 END\r\n");
  EXPECT_EQ(listingOf(text, SourceKind::AsciiListing), (Lines{"10 PRINT", "20 END"}));
  EXPECT_EQ(listingOf(concat(tapeHeader(), text), SourceKind::AsciiListing, true),
            (Lines{"10 PRINT", "20 END"}));
}

TEST(ListingView, NothingWithoutALoadedFileOrAKind) {
  const Bytes gs = linkedProgram(kGsProgramAddress, {{10, {0x9E}}});
  SourceImage notLoaded = imageOf(gs);
  notLoaded.fileLoaded = false;
  EXPECT_TRUE(buildListing(notLoaded, {SourceKind::GsTokenized, false}).lines.empty());
  EXPECT_TRUE(listingOf(gs, SourceKind::None).empty());
}

}  // namespace
}  // namespace korvatex

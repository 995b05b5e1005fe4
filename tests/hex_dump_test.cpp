#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/hex.h"
#include "support/program_files.h"
#include "views/hex_dump.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Rows = std::vector<std::string>;
using testing::hex;
using testing::imageOf;
using testing::withTapeHeader;

// 'A', 'B', ... : n printable bytes that show as themselves.
Bytes letters(std::size_t n) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>('A' + i % 26);
  return out;
}

Rows dumpOf(const Bytes& file, SourceKind kind, bool header = false) {
  return buildHexDump(imageOf(file), {kind, header});
}

const std::string kZeroRowTail = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | ................";

TEST(HexDump, RowLayoutAndCharacterColumn) {
  const Bytes file = {
      0x0A, 0x63,  // link 0x630A
      0x7F, 0x1F,  // DEL shows as itself, a control byte as '.'
      0x80, 0x20,  // a token as '.', the blank as itself
      0xAB, 0x0C,  // upper-case hex digits
      0x41, 0xFF,  //
  };
  const Rows rows = dumpOf(file, SourceKind::Ac1Tokenized);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "6300:  0A 63 7F 1F 80 20 AB 0C 41 FF 00 00 00 00 00 00 | .c\x7F.. ..A.......")
      << hex(file);
  EXPECT_EQ(rows[0].size(), 73u);
}

TEST(HexDump, ATokenisedGsImageLeadsWithNineBytesAt60F7) {
  const Rows rows = dumpOf(letters(20), SourceKind::GsTokenized);
  const Rows expected = {
      "60F0:  ******************** 41 42 43 44 45 46 47 48 49 | ABCDEFGHI",
      "6100:  4A 4B 4C 4D 4E 4F 50 51 52 53 54 00 00 00 00 00 | JKLMNOPQRST.....",
      "6110:  " + kZeroRowTail,
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(rows[0].size(), 66u);
}

// Behind a tape header the program lies where it lies without one: the dump
// of a headered file is the dump of the same bytes without the header, for
// every kind, and the rows count the bytes behind the header only.
TEST(HexDump, ATapeHeaderChangesNeitherAddressesNorRows) {
  const Rows gs = dumpOf(withTapeHeader(letters(20)), SourceKind::GsTokenized, true);
  const Rows gsExpected = {
      "60F0:  ******************** 41 42 43 44 45 46 47 48 49 | ABCDEFGHI",
      "6100:  4A 4B 4C 4D 4E 4F 50 51 52 53 54 00 00 00 00 00 | JKLMNOPQRST.....",
      "6110:  " + kZeroRowTail,
  };
  EXPECT_EQ(gs, gsExpected);

  const Rows ac1 = dumpOf(withTapeHeader({0x0A, 0x63}), SourceKind::Ac1Tokenized, true);
  EXPECT_EQ(ac1, Rows{"6300:  0A 63 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | .c.............."});

  struct Case {
    SourceKind kind;
    std::size_t size;
  };
  const Case cases[] = {
      {SourceKind::GsTokenized, 9},   {SourceKind::GsTokenized, 41},  {SourceKind::GsMemoryDump, 260},
      {SourceKind::Ac1Tokenized, 16}, {SourceKind::Ac1Tokenized, 17}, {SourceKind::AsciiListing, 33},
  };
  for (const Case& c : cases) {
    const Bytes program = letters(c.size);
    EXPECT_EQ(dumpOf(withTapeHeader(program), c.kind, true), dumpOf(program, c.kind))
        << c.size << " bytes, " << sourceKindName(c.kind);
  }
  // The header alone: nothing behind it, no full row.
  EXPECT_TRUE(dumpOf(withTapeHeader({}), SourceKind::Ac1Tokenized, true).empty());
}

TEST(HexDump, AMemoryDumpShowsCell6000First) {
  Bytes dump(260, 0x00);
  dump[0] = 0xC3;    // cell 0x6000
  dump[247] = 0xAB;  // cell 0x60F7: the first record's link
  const Rows rows = dumpOf(dump, SourceKind::GsMemoryDump);
  ASSERT_EQ(rows.size(), 17u);
  EXPECT_EQ(rows[0].substr(0, 10), "6000:  C3 ");
  EXPECT_EQ(rows[15].substr(0, 7), "60F0:  ");
  EXPECT_EQ(rows[15].substr(7 + 7 * 3, 3), "AB ") << rows[15];
}

TEST(HexDump, RowCountComesFromTheFileSize) {
  struct Case {
    std::size_t size;
    SourceKind kind;
    std::size_t rows;
  };
  const Case cases[] = {
      {16, SourceKind::Ac1Tokenized, 1}, {17, SourceKind::Ac1Tokenized, 2}, {17, SourceKind::AsciiListing, 2},
      {1, SourceKind::GsMemoryDump, 1},  {16, SourceKind::GsTokenized, 2},  // the lead row comes on top
  };
  for (const Case& c : cases) {
    const Rows rows = dumpOf(letters(c.size), c.kind);
    EXPECT_EQ(rows.size(), c.rows) << c.size << " bytes, " << sourceKindName(c.kind);
  }
  const Rows seventeen = dumpOf(letters(17), SourceKind::Ac1Tokenized);
  ASSERT_EQ(seventeen.size(), 2u);
  EXPECT_EQ(seventeen[1], "6310:  51 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | Q...............");
}

// A full block runs past 0xFFFF; only the low 16 bits of the addresses show.
// Behind a header the block holds 32 bytes fewer: one row less per 16.
TEST(HexDump, AFullBlockWrapsItsAddressesAndReadsNothingBehindTheBlock) {
  const Rows rows = dumpOf(Bytes(kImageCapacity, 0x55), SourceKind::GsMemoryDump);
  ASSERT_EQ(rows.size(), 4096u);
  EXPECT_EQ(rows[2559].substr(0, 4), "FFF0");
  EXPECT_EQ(rows[2560].substr(0, 4), "0000");
  EXPECT_EQ(rows[4095], "5FF0:  55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 | UUUUUUUUUUUUUUUU");
  for (const std::string& row : rows) ASSERT_EQ(row.size(), 73u) << row;

  const Rows headered =
      dumpOf(withTapeHeader(Bytes(kImageCapacity - 32, 0x55)), SourceKind::Ac1Tokenized, true);
  ASSERT_EQ(headered.size(), 4094u);
  EXPECT_EQ(headered.front().substr(0, 4), "6300");
  EXPECT_EQ(headered.back(), "62D0:  55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 | UUUUUUUUUUUUUUUU");

  // A GsTokenized block without header: the lead row shifts the last row
  // 9 bytes past the block, 7 bytes of the file remain for it.
  const Rows gs = dumpOf(Bytes(kImageCapacity, 0x55), SourceKind::GsTokenized);
  ASSERT_EQ(gs.size(), 4097u);
  EXPECT_EQ(gs.back(), "60F0:  55 55 55 55 55 55 55 00 00 00 00 00 00 00 00 00 | UUUUUUU.........");
}

}  // namespace
}  // namespace korvatex

// The record GS-Basic stores for a typed line, byte for byte: what the text
// path hands to the image's converter.
#include "convert/gs_crunch.h"

#include "convert/listing_reading.h"
#include "keywords/ac1_keyword_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/byte_notation.h"
#include "support/hex.h"

namespace korvatex {
namespace {

using testing::byteSeq;
using testing::hex;
using Bytes = std::vector<std::uint8_t>;

// GS tokens of the cases.
constexpr int END = 0x80, FOR = 0x81, DATA = 0x83, INPUT = 0x84, GOTO = 0x88, IF = 0x8A, REM = 0x8E,
              PRINT = 0x9E, TAB = 0xA5, TO = 0xA6, EQUALS = 0xB4, AND = 0xB1, INP = 0xBB, CIRCLE = 0xDC;

struct Crunched {
  Bytes body;
  std::uint8_t bangs;
  std::optional<ForeignStatement> foreign;
};

Crunched crunch(const std::string& line, const std::vector<bool>* literal = nullptr) {
  const MarkedText text{line, literal, 0};
  const LineStart start = parseLineStart(text);
  std::array<std::uint8_t, 300> buffer{};
  BoundedWriter out(buffer);
  const GsBody read = crunchGsBody(text.from(start.bodyStart), start.bodyStart, out);
  return {Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(out.size())), read.bangs,
          read.foreign};
}

TEST(GsCrunch, BodiesAsGsBasicStoresThem) {
  const struct {
    const char* line;
    Bytes body;
  } cases[] = {
      {"10 FORI=1TO10", byteSeq({FOR, "I", EQUALS, "1", TO, "10"})},
      {"10 FOR I = 1 TO 10", byteSeq({FOR, "I", EQUALS, "1", TO, "10"})},  // blanks between words go
      {"10 TOTAL", byteSeq({TO, "TAL"})},
      {"10 RANDO(N)", byteSeq({"R", AND, "O(N)"})},
      {"10 ENDIF", byteSeq({END, IF})},
      {"10 INPUT A:X=INP(1)", byteSeq({INPUT, "A:X", EQUALS, INP, "(1)"})},
      {"10 GO TO 5", byteSeq({"GO", TO, "5"})},  // the blank keeps GO TO apart
      {"10 ?\"x  y\"", byteSeq({PRINT, "\"x  y\""})},
      {"10 print tab(3)", byteSeq({PRINT, TAB, "3)"})},
      {"10 circle60,30,10", byteSeq({CIRCLE, "60,30,10"})},
      {"10 a$=\"", byteSeq({"A$", EQUALS, "\""})},  // an unclosed string to the end
      {"10 REM  a:print", byteSeq({REM, "  a:print"})},
      {"10 DATA a, b:goto1", byteSeq({DATA, " a, b:", GOTO, "1"})},
      {"10 DATA \"a:b\" ,c", byteSeq({DATA, " \"a:b\" ,c"})},
      {"10 A\x01:B", byteSeq({"A\x01:B"})},
      {"10\tPRINT\tA", byteSeq({PRINT, "A"})},           // a tab is a blank
      {"10 PRINT\"\tA\"", byteSeq({PRINT, "\"\tA\""})},  // but in a string
      {"10", {}},
  };
  for (const auto& c : cases) {
    const Crunched r = crunch(c.line);
    EXPECT_EQ(hex(r.body), hex(c.body)) << c.line;
    EXPECT_EQ(r.bangs, 0) << c.line;
  }
}

// A '!' that begins a word within the first five positions of the line is
// marked for the AC1 statement "!"; it is stored as '!'.
TEST(GsCrunch, BangsNearTheLineStartAreMarked) {
  const struct {
    const char* line;
    Bytes body;
    std::uint8_t bangs;
  } cases[] = {
      {"1 !A", byteSeq({"!A"}), 0x01},      {"1!!", byteSeq({"!!"}), 0x03},
      {"1 A!", byteSeq({"A!"}), 0x00},  // inside the word A!
      {"1 A !", byteSeq({"A!"}), 0x02},     {"1000 !Y", byteSeq({"!Y"}), 0x00},
      {"1\"!\"", byteSeq({"\"!\""}), 0x00},
  };
  for (const auto& c : cases) {
    const Crunched r = crunch(c.line);
    EXPECT_EQ(hex(r.body), hex(c.body)) << c.line;
    EXPECT_EQ(r.bangs, c.bangs) << c.line;
  }
}

TEST(GsCrunch, LineNumbers) {
  const struct {
    const char* line;
    std::optional<std::uint32_t> number;
    std::size_t bodyStart;
  } cases[] = {
      {"10 PRINT", 10, 2},        {"  \t007X", 7, 6},
      {"PRINT", std::nullopt, 0}, {"70000", 65530, 5},  // kept at kMaxLineNumber + 1
      {"  ", std::nullopt, 2},
  };
  for (const auto& c : cases) {
    const LineStart start = parseLineStart(MarkedText{c.line});
    EXPECT_EQ(start.number, c.number) << c.line;
    EXPECT_EQ(start.bodyStart, c.bodyStart) << c.line;
  }
  // An escaped digit is no part of the number.
  const std::vector<bool> literal = {false, true};
  EXPECT_EQ(parseLineStart(MarkedText{"12", &literal, 0}).number, 1u);
}

// An escaped byte is stored as it stands and never part of a keyword, but
// what it is in the record it is to the reading: an escaped quote begins a
// string there, so it does here (PRINT behind it stays letters, as every
// walk over the record sees it), and an escaped REM token opens a remark.
TEST(GsCrunch, EscapedBytesAreWhatTheyAreInTheRecord) {
  const struct {
    const char* line;
    std::vector<bool> literal;
    Bytes body;
  } cases[] = {
      {"1 PI", {false, false, true, false}, byteSeq({"PI"})},
      {"1 pi", {false, false, true, false}, byteSeq({"pI"})},  // not made a capital
      {"1 A\"B:PRINT", {false, false, false, true}, byteSeq({"A\"B:PRINT"})},
      {"1 \x8E:A", {false, false, true}, byteSeq({REM, ":A"})},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(crunch(c.line, &c.literal).body), hex(c.body)) << c.line;
}

// Where a statement begins with one that only AC1-BASIC 6 has, GS-Basic
// would stop with a syntax error; an assignment to a name that begins so
// is GS-Basic.
TEST(GsCrunch, AnAc1OnlyStatementWhereAStatementBeginsIsNamed) {
  const struct {
    const char* line;
    const char* foreign;  // nullptr: none
    std::size_t at = 0;   // in the body behind the digits
  } cases[] = {
      {"10 CURSOR 8,2", "CURSOR", 1},
      {"10 A=1:SWAP A,B", "SWAP", 5},
      {"10 IF A THEN LPRINT A", "LPRINT", 11},
      {"10 'remark", "'", 1},
      {"10 RADIUS=2", nullptr},
      {"10 LINE(3)=1", nullptr},
      {"10 DEGREE = 90", nullptr},
      {"10 PRINT TRACE", nullptr},  // not where a statement begins
      {"10 A$=\"WHILE\"", nullptr},
      {"10 REM WHILE", nullptr},
      {"10 ELSE", nullptr},  // real GS-Basic programs hold it
  };
  for (const auto& c : cases) {
    const Crunched r = crunch(c.line);
    if (!c.foreign) {
      EXPECT_FALSE(r.foreign) << c.line;
      continue;
    }
    ASSERT_TRUE(r.foreign) << c.line;
    EXPECT_EQ(Ac1ScanOrder[r.foreign->keyword], c.foreign) << c.line;
    EXPECT_EQ(r.foreign->position, c.at) << c.line;
  }
}

}  // namespace
}  // namespace korvatex

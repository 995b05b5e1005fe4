#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "image/program_image.h"
#include "support/byte_notation.h"
#include "support/hex.h"
#include "support/output_image_check.h"
#include "support/output_records.h"
#include "support/stored_listing.h"
#include "views/listing_spacing.h"

namespace korvatex {
namespace {

using testing::usedOutput;

using testing::byteSeq;
using testing::hex;
using Bytes = std::vector<std::uint8_t>;

// GS-Basic text converted with its lines kept as written.
ConvertResult convertGs(std::span<const std::string> lines, OutputImage& out,
                        std::span<const std::vector<bool>> literal = {}) {
  return testing::convertStoredListing(lines, TextDialect::Gs, out, literal);
}

struct LineCase {
  std::string line;
  std::uint16_t lineNumber;
  Bytes body;
};

void expectRecords(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    OutputImage out = usedOutput();
    const std::vector<std::string> pane = {c.line};
    const ConvertResult r = convertGs(pane, out);
    ASSERT_TRUE(r.ok()) << c.line;
    ASSERT_TRUE(testing::isValidOutputImage(out)) << c.line;
    const std::vector<testing::ConvertedRecord> records = testing::convertedRecords(out);
    ASSERT_EQ(records.size(), 1u) << c.line;
    EXPECT_EQ(records[0].lineNumber, c.lineNumber) << c.line;
    EXPECT_EQ(hex(records[0].body), hex(c.body))
        << "line: [" << c.line << "] " << hex(testing::bytesOf(c.line));
  }
}

TEST(GsListingReading, LineNumbers) {
  expectRecords({
      {"10 PRINT", 10, {0x98}},
      {"65529 PRINT", 65529, {0x98}},  // the highest line number
      {"0 PRINT", 0, {0x98}},
      {"007 PRINT", 7, {0x98}},
      {"10PRINT", 10, {0x98}},  // the body begins behind the digits
      {"10", 10, {}},
      {"\t10 PRINT", 10, {0x98}},                    // control characters before the number are skipped
      {"10\tPRINT", 10, {0x98}},                     // a tab behind it is a blank
      {std::string("10 PRINT\0X", 10), 10, {0x98}},  // a zero byte ends the line, as in the line buffer
  });
}

// The line is read as GS-Basic reads a typed line: from left to right, at
// each position the first keyword of the whole GS-Basic table in table order;
// blanks between words are dropped. The AC1 bytes are those of the GS-Basic
// record, converted as an image's record is.
TEST(GsListingReading, LeftToRightAsGsBasicReadsATypedLine) {
  expectRecords({
      {"10 FOR I = 1 TO 10", 10, byteSeq({0x81, "I", 0xE2, "1", 0xD1, "10"})},
      {"10 FORI=1TO10", 10, byteSeq({0x81, "I", 0xE2, "1", 0xD1, "10"})},
      {"10 PRINT \"HELLO\"", 10, byteSeq({0x98, "\"HELLO\""})},
      {"10 PRINT\"A B  C\"", 10, byteSeq({0x98, "\"A B  C\""})},  // blanks in strings stay
      {"10 PRINT \"ABC", 10, byteSeq({0x98, "\"ABC"})},  // an unclosed string runs to the end as written
      {"20 A=1:PRINT A", 20, byteSeq({"A", 0xE2, "1:", 0x98, "A"})},
      {"10 GOTO100", 10, byteSeq({0x8A, "100"})},
      {"10 PRINT;X", 10, byteSeq({0x98, ";X"})},
      {"10 TOTAL", 10, byteSeq({0xD1, "TAL"})},                                 // TO T A L
      {"10 X=RANDO(N)", 10, byteSeq({"X", 0xE2, "R", 0xDE, "O(N)"})},           // R AND O(N)
      {"10 ENDIF", 10, byteSeq({0x80, 0x8C})},                                  // END IF
      {"10 INPUTX", 10, byteSeq({0x86, "X"})},                                  // INPUT before INP
      {"10 A=VPOKE", 10, byteSeq({"A", 0xE2, "V", 0x97})},                      // no exception: V POKE
      {"10 IF A THEN 20 ELSE 30", 10, byteSeq({0x8C, "A", 0xD4, "20ELSE30"})},  // ELSE is no GS keyword
      {"90 X = SGN (Y) + 1", 90, byteSeq({"X", 0xE2, 0xFF, 0x80, "(Y)", 0xD7, "1"})},
      {"10 LN X", 10, byteSeq({0xFF, 0x8C, "X"})},
      {"120 RENUMBER", 120, {0xB8}},
      {"10 CIRCLE60,30,10", 10, byteSeq({0xC8, "60,30,10"})},  // the later keywords too
      {"110 TAB(5);SPC(2)", 110, byteSeq({0xD0, "5);", 0xD3, "2)"})},
      {"10 PRINTTAB(5)", 10, byteSeq({0x98, 0xD0, "5)"})},
      {"80 ?\"X\"", 80, byteSeq({0x98, "\"X\""})},  // '?' is PRINT
      {"80 PRINT\"?\"", 80, byteSeq({0x98, "\"?\""})},
      {"90 printx", 90, byteSeq({0x98, "X"})},  // letters are capitals outside strings
      {"90 a$=\"a\"", 90, byteSeq({"A$", 0xE2, "\"a\""})},
      {"10 NULL 3", 10, byteSeq({0x94, "3"})},
      {"40 !X", 40, byteSeq({0x9C, "X"})},  // '!' near the line start is the AC1 statement
      {"1000 !Y", 1000, byteSeq({"!Y"})},   // the '!' stands at position 5
      {"0!A", 0, byteSeq({0x9C, "A"})},
      {"1 !C", 1, byteSeq({0x9C, "C"})},
      {"1 \"!\"", 1, byteSeq({"\"!\""})},
      {"10 A=1\x05:B=2", 10, byteSeq({"A", 0xE2, "1", 0x05, ":B", 0xE2, "2"})},  // control bytes are kept
      // A byte from 0x80 up is a GS-Basic byte: a token is mapped, others stay.
      {"10 A$=\"\xE4\" \xF6", 10, byteSeq({"A$", 0xE2, "\"", 0xE4, "\"", 0xF6})},
      {"10 A\x9E"
       "B",
       10, byteSeq({"A", 0x98, "B"})},
  });
}

TEST(GsListingReading, RemarksDataAndRewrites) {
  expectRecords({
      {"5 CALL 5", 5, byteSeq({0xAA, "5"})},
      {"5 CALL *1234", 5, byteSeq({0xAA, "&1234"})},
      {"5 CALL   *  5", 5, byteSeq({0xAA, "&5"})},
      {"5 KEY 1", 5, byteSeq({0xA8, "KEY1"})},  // as from an image: a remark
      {"5 INKEY A$", 5, byteSeq({"A$", 0xE2, 0xFF, 0xA1})},
      {"5 INKEY   A$ :X", 5, byteSeq({"A$", 0xE2, 0xFF, 0xA1, ":X"})},
      {"5 INKEY A$(I+1)", 5, byteSeq({"A$(I", 0xD7, "1)", 0xE2, 0xFF, 0xA1})},
      {"10 INKEY", 10, byteSeq({0xE2, 0xFF, 0xA1})},
      {"5 TRON", 5, byteSeq({0x9F, "1"})},
      {"5 TROFF", 5, byteSeq({0x9F, "0"})},
      // REM keeps the rest of the line, blanks and keywords as they stand.
      {"10 REM  TEST", 10, byteSeq({0x90, "  TEST"})},
      {"5 REM\"X", 5, byteSeq({0x90, "\"X"})},
      {"10 REM", 10, {0x90}},
      {"10 REM A:print", 10, byteSeq({0x90, " A:print"})},
      {"10 REMARK", 10, byteSeq({0x90, "ARK"})},
      // DATA keeps its items up to the next ':' outside strings.
      {"10 DATA", 10, {0x83}},
      {"10 DATA 1, 2,Toronto", 10, byteSeq({0x83, " 1, 2,Toronto"})},
      {"10 DATA 1,2: REM X", 10, byteSeq({0x83, " 1,2:", 0x90, " X"})},
      {"10 DATA \"A:B\",C : PRINT", 10, byteSeq({0x83, " \"A:B\",C :", 0x98})},
      {"10 DATA \"A:B", 10, byteSeq({0x83, " \"A:B"})},
      {"10 END : PRINT", 10, byteSeq({0x80, ":", 0x98})},
      {"10 STOP : RETURN : BYE X", 10, byteSeq({0x91, ":", 0x8F, ":", 0xCC, "X"})},
  });
}

// SET, RESET and LOCATE: a list opens only with a '(' behind the keyword, its
// tokens get their AC1 form, and only its closing ')' is removed.
TEST(GsListingReading, ArgumentLists) {
  expectRecords({
      {"5 SET (10,20)", 5, byteSeq({0xC9, "10,20"})},
      {"5 RESET(10,20)", 5, byteSeq({0xCA, "10,20"})},
      {"5 LOCATE (1,2): PRINT", 5, byteSeq({0xC6, "1,2:", 0x98})},
      {"5 LOCATE ( U + 10,R)", 5, byteSeq({0xC6, "U", 0xD7, "10,R"})},
      {"5 LOCATE (6,7)   : PRINT", 5, byteSeq({0xC6, "6,7:", 0x98})},  // blanks behind ')' are no bytes here
      {"5 LOCATE ( INT (X),1)", 5, byteSeq({0xC6, 0xFF, 0x81, "(X),1"})},
      {"5 SET ( INKEY ,1)", 5, byteSeq({0xC9, 0xFF, 0xA1, ",1"})},  // no special code reaches the output
      {"5 SET ( TRON , TROFF )", 5, byteSeq({0xC9, 0x9F, "1,", 0x9F, "0"})},
      {"5 SET ( CALL *5)", 5, byteSeq({0xC9, 0xAA, 0xD9, "5"})},  // no CALL rewrite inside
      {"5 SET (\"A:B\",1):X", 5, byteSeq({0xC9, "\"A:B\",1:X"})},
      {"5 SET (", 5, {0xC9}},  // an empty list keeps the token
      {"10 RESET (:PRINT", 10, byteSeq({0xCA, ":", 0x98})},
      {"5 SET (1,2", 5, byteSeq({0xC9, "1,2"})},      // unclosed: nothing removed
      {"5 SET (1,2)X", 5, byteSeq({0xC9, "1,2)X"})},  // the ')' is not the last byte
      {"5 SET X", 5, byteSeq({0xC9, "X"})},           // no '(': the token stays
      {"5 LOCATE A(1)", 5, byteSeq({0xC6, "A(1)"})},  // a '(' further on opens no list
      {"10 LOCATE", 10, {0xC6}},
  });
}

// A byte that came from an escape of listing text is taken as it stands:
// never part of a keyword, a string's quote or DATA's ':'.
TEST(GsListingReading, EscapedBytesAreTakenAsTheyStand) {
  struct Case {
    std::string line;
    std::vector<bool> literal;
    Bytes body;
  };
  const Case cases[] = {
      // 10 PR\49NT: the escaped I ends the keyword.
      {"10 PRINT", {0, 0, 0, 0, 0, 1, 0, 0}, byteSeq({"PRINT"})},
      // A token inside a remark, escaped, is the GS byte: mapped as from the image.
      {"10 REM \x9E", {0, 0, 0, 0, 0, 0, 0, 1}, byteSeq({0x90, " ", 0x98})},
      // An escaped ':' does not end the DATA items, an escaped blank stays.
      {"10 DATA A:B", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, byteSeq({0x83, " A:B"})},
      {"10 A =1", {0, 0, 0, 0, 1, 0, 0}, byteSeq({"A ", 0xE2, "1"})},
  };
  for (const Case& c : cases) {
    OutputImage out = usedOutput();
    const std::vector<std::string> pane = {c.line};
    const std::vector<std::vector<bool>> literal = {c.literal};
    ASSERT_TRUE(convertGs(pane, out, literal).ok()) << c.line;
    const std::vector<testing::ConvertedRecord> records = testing::convertedRecords(out);
    ASSERT_EQ(records.size(), 1u) << c.line;
    EXPECT_EQ(hex(records[0].body), hex(c.body)) << c.line;
  }
}

TEST(GsListingReading, TwoLinesGiveExactBytes) {
  OutputImage out = usedOutput();
  const std::vector<std::string> pane = {"10 PRINT", "20 END"};
  ASSERT_TRUE(convertGs(pane, out).ok());
  const Bytes expected = testing::kTwoLineProgram;
  EXPECT_EQ(out.byteCount, 14u);
  EXPECT_EQ(hex(out.program()), hex(expected));
  EXPECT_EQ(out.bytes[14], 0xAA) << "the byte behind the end marker is left as it was";
}

TEST(GsListingReading, EmptyLinesGiveNoRecord) {
  struct Case {
    std::vector<std::string> pane;
    std::vector<std::uint16_t> lineNumbers;
  };
  const Case cases[] = {
      {{"10 PRINT", ""}, {10}},
      {{"", "10 PRINT", "", "20 END"}, {10, 20}},
      {{"10 PRINT", "   ", "\t", "20 END", " \x1A"}, {10, 20}},  // blanks and control characters only
      {{""}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    OutputImage out = usedOutput();
    ASSERT_TRUE(convertGs(c.pane, out).ok());
    ASSERT_TRUE(testing::isValidOutputImage(out));
    std::vector<std::uint16_t> numbers;
    for (const auto& r : testing::convertedRecords(out)) numbers.push_back(r.lineNumber);
    EXPECT_EQ(numbers, c.lineNumbers);
    if (c.lineNumbers.empty()) {
      EXPECT_EQ(out.byteCount, 2u);
    }
  }
}

// A line that holds more than blanks needs a line number up to 65529, greater
// than the one before; otherwise nothing is written and the line of the file
// is named.
TEST(GsListingReading, LineNumbersAreChecked) {
  using Status = ConvertResult::Status;
  struct Case {
    std::vector<std::string> pane;
    Status status;
    std::size_t line;
  };
  const Case cases[] = {
      {{"10 PRINT", "PRINT X"}, Status::NoLineNumber, 2},
      {{"", "  A=1"}, Status::NoLineNumber, 2},
      {{"# KORVATEX", "10 PRINT"}, Status::NoLineNumber, 1},
      {{"10 PRINT", "", "65530 END"}, Status::LineNumberTooLarge, 3},
      {{"70000 PRINT"}, Status::LineNumberTooLarge, 1},
      {{"99999999999999999999 PRINT"}, Status::LineNumberTooLarge, 1},
  };
  for (const Case& c : cases) {
    OutputImage out = usedOutput();
    const ConvertResult r = convertGs(c.pane, out);
    EXPECT_EQ(r.status, c.status) << c.pane.back();
    EXPECT_EQ(r.line, c.line) << c.pane.back();
    EXPECT_EQ(out.byteCount, 0u) << c.pane.back();
  }
}

// A line must fit the 255-byte line buffer, and its record (line number,
// body, terminator) the 255-byte record buffer.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(GsListingReading, LinesThatDoNotFitTheBuffers) {
  struct Case {
    const char* what;
    std::string line;
    bool fits;
  };
  const Case cases[] = {
      {"254 characters, record of 255 bytes", "12 " + std::string(251, 'A'), true},
      {"254 characters, record of 255 bytes, no blank", "12" + std::string(252, 'A'), true},
      {"255 characters, the blank dropped: record of 255 bytes", "12 " + std::string(252, 'A'), true},
      {"254 characters, record of 256 bytes", "1" + std::string(253, 'A'), false},
      {"254 characters, a string, record of 256 bytes", "1\"" + std::string(252, 'A'), false},
      // Only the record counts, not the characters of the line.
      {"300 characters, record of 255 bytes", "12" + std::string(48, ' ') + std::string(250, 'A'), true},
      {"250 characters of PRINT, record of 53 bytes", "12 " + repeated("PRINT", 50), true},
  };
  for (const Case& c : cases) {
    OutputImage out = usedOutput();
    const std::vector<std::string> pane = {"0 PRINT", c.line, "60000 END"};
    const ConvertResult r = convertGs(pane, out);
    if (c.fits) {
      EXPECT_TRUE(r.ok()) << c.what;
      EXPECT_TRUE(testing::isValidOutputImage(out)) << c.what;
    } else {
      EXPECT_EQ(r.status, ConvertResult::Status::LineTooLong) << c.what;
      EXPECT_EQ(r.line, 2u) << c.what;
      EXPECT_EQ(out.byteCount, 0u) << c.what;
    }
  }
}

// Lines of a line number alone give 5-byte records (link, line number,
// terminator): 8038 of them and the end marker end exactly at 0xFFFF; one
// more does not fit.
TEST(GsListingReading, ProgramThatJustFitsAndOneLineMore) {
  for (const std::size_t count : {std::size_t{8038}, std::size_t{8039}}) {
    std::vector<std::string> pane;
    for (std::size_t i = 1; i <= count; ++i) pane.push_back(std::to_string(i));
    OutputImage out = usedOutput();
    const ConvertResult r = convertGs(pane, out);
    if (count == 8038) {
      ASSERT_TRUE(r.ok());
      EXPECT_EQ(out.byteCount, kMaxOutputBytes);
      EXPECT_TRUE(testing::isValidOutputImage(out));
    } else {
      EXPECT_EQ(r.status, ConvertResult::Status::DoesNotFit);
      EXPECT_EQ(r.line, 8039u);
      EXPECT_EQ(out.byteCount, 0u);
    }
    EXPECT_EQ(out.bytes.size(), kImageCapacity);
    EXPECT_TRUE(testing::untouchedFrom(out, kMaxOutputBytes));
  }
}

// Lines of a real program's listing (b.galaxie), run together as GS-Basic
// lists them: the spacing pass sets the keywords apart, and the tokenizer
// then gives the same bodies as the token converter gives from the program
// image.
TEST(GsListingReading, RealListingLinesAfterSpacing) {
  struct Case {
    std::string listed;
    std::string spaced;
    std::uint16_t lineNumber;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {"170 IFE$=CHR$(9)THENLOCATE(U+10,R):PRINT\"  \":U=U+1:IFU>24THENU=U-1",
       "170  IF E$ =  CHR$ (9) THEN  LOCATE (U + 10,R): PRINT \"  \":U = U + 1: IF U > 24 THEN U = U - 1",
       170,
       byteSeq({0x8C, "E$", 0xE2, 0xFF, 0x9D, "(9)", 0xD4, 0xC6, "U", 0xD7, "10,R:", 0x98, "\"  \":U", 0xE2,
                "U",  0xD7, "1:", 0x8C, "U",  0xE1,  "24", 0xD4, "U", 0xE2, "U",     0xD8, "1"})},
      {"230 LOCATE(U+10,R):B$=CHR$(PEEK(DEEK(6144)))",
       "230  LOCATE (U + 10,R):B$ =  CHR$ ( PEEK ( DEEK (6144)))", 230,
       byteSeq({0xC6, "U", 0xD7, "10,R:B$", 0xE2, 0xFF, 0x9D, "(", 0xFF, 0x92, "(", 0xFF, 0xA9, "(6144)))"})},
  };
  std::vector<std::string> pane;
  for (const Case& c : cases) pane.push_back(c.listed);
  EXPECT_EQ(spaceListing(pane, SpacingMode::Auto).changedLines, (std::vector<int>{0, 1}));
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(pane[i], cases[i].spaced);

  OutputImage out = usedOutput();
  ASSERT_TRUE(convertGs(pane, out).ok());
  ASSERT_TRUE(testing::isValidOutputImage(out));
  const std::vector<testing::ConvertedRecord> records = testing::convertedRecords(out);
  ASSERT_EQ(records.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(records[i].lineNumber, cases[i].lineNumber);
    EXPECT_EQ(hex(records[i].body), hex(cases[i].body)) << cases[i].spaced;
  }
}

}  // namespace
}  // namespace korvatex

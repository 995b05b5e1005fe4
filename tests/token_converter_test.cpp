#include "convert/token_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "image/program_image.h"
#include "support/byte_notation.h"
#include "support/hex.h"
#include "support/output_image_check.h"
#include "support/output_records.h"
#include "support/program_files.h"
#include "support/sample_files.h"

namespace korvatex {
namespace {

using testing::usedOutput;

using testing::byteSeq;
using testing::hex;
using Bytes = std::vector<std::uint8_t>;

using testing::isValidOutputImage;
std::vector<testing::ConvertedRecord> recordsOf(const OutputImage& out) {
  return testing::convertedRecords(out);
}

using GsLine = testing::ProgramLine;

enum class Layout { Plain, TapeHeader, MemoryDump, MemoryDumpBehindHeader };

// A GS-Basic program as a file holds it: optional tape header, for a dump the
// 247 memory cells in front of the program, then the records linked for
// 0x60F7 and the end marker.
SourceImage gsImage(const std::vector<GsLine>& lines, Layout layout, Detection& detection) {
  const bool header = layout == Layout::TapeHeader || layout == Layout::MemoryDumpBehindHeader;
  const bool dump = layout == Layout::MemoryDump || layout == Layout::MemoryDumpBehindHeader;
  Bytes file = testing::gsProgram(lines);
  if (dump) {
    // The cells behind the signature hold something else than zero: the
    // converter must skip them, not read past zeros.
    Bytes cells = testing::memoryDumpPrefix();
    std::fill(cells.begin() + 4, cells.end(), std::uint8_t{0x77});
    file = testing::concat(cells, file);
  }
  if (header) file = testing::withTapeHeader(file);
  detection.sourceKind = dump ? SourceKind::GsMemoryDump : SourceKind::GsTokenized;
  detection.hasTapeHeader = header;
  return testing::imageOf(file);
}

// The converted body of a one-line program.
Bytes convertedBody(const Bytes& gsBody) {
  Detection d;
  const SourceImage image = gsImage({{10, gsBody}}, Layout::Plain, d);
  OutputImage out = usedOutput();
  const ConvertResult r = convertTokens(image, d, out);
  EXPECT_TRUE(r.ok()) << hex(gsBody);
  EXPECT_TRUE(isValidOutputImage(out)) << hex(gsBody);
  const std::vector<testing::ConvertedRecord> records = recordsOf(out);
  if (records.size() != 1) {
    ADD_FAILURE() << "expected one record for " << hex(gsBody);
    return {};
  }
  EXPECT_EQ(records[0].lineNumber, 10);
  return records[0].body;
}

struct BodyCase {
  const char* what;
  Bytes gs;
  Bytes ac1;
};

void expectBodies(const std::vector<BodyCase>& cases) {
  for (const BodyCase& c : cases)
    EXPECT_EQ(hex(convertedBody(c.gs)), hex(c.ac1)) << c.what << "\n  GS body: " << hex(c.gs);
}

TEST(TokenConverter, MainByteRules) {
  expectBodies({
      {"characters are copied", byteSeq({"A=1"}), byteSeq({"A=1"})},
      {"empty body", {}, {}},
      {"tokens go through the map", byteSeq({0x9E, "A", 0xB4, "1", 0x89}),
       byteSeq({0x98, "A", 0xE2, "1", 0xAE})},
      {"NULL and KEY's map entry name the same AC1 KEY", byteSeq({0x92, "3"}), byteSeq({0x94, "3"})},
      {"CLOAD becomes LOAD", byteSeq({0xA2}), byteSeq({0xAF})},
      {"functions gain the 0xFF prefix", byteSeq({0xB6, "(X)", 0xAC, 0xCF}),
       byteSeq({0xFF, 0x80, "(X)", 0xD7, 0xFF, 0xA0})},
      {"LN becomes the function LOG", byteSeq({0xBF, "X"}), byteSeq({0xFF, 0x8C, "X"})},
      {"DEEK becomes FF A9", byteSeq({0xC6, "(1)"}), byteSeq({0xFF, 0xA9, "(1)"})},
      {"tokens inside a string are copied, KEY and INKEY too",
       byteSeq({0x9E, "\"", 0x9E, 0x9C, 0xD5, 0xB6, "\"", 0x9E}),
       byteSeq({0x98, "\"", 0x9E, 0x9C, 0xD5, 0xB6, "\"", 0x98})},
      {"REM text is converted like any other", byteSeq({0x8E, " ", 0x9E}), byteSeq({0x90, " ", 0x98})},
      {"CALL directly followed by * marks a hex address", byteSeq({0x9D, 0xAE, "1234"}),
       byteSeq({0xAA, "&1234"})},
      {"CALL, blanks, * is CALL& too, as from text", byteSeq({0x9D, "  ", 0xAE, "5"}), byteSeq({0xAA, "&5"})},
      {"CALL, blanks, no *: the blanks stay", byteSeq({0x9D, " 5"}), byteSeq({0xAA, " 5"})},
      {"CALL alone", byteSeq({0x9D, "5"}), byteSeq({0xAA, "5"})},
      {"KEY becomes a remark; the rest is still converted", byteSeq({0x9C, "1:", 0x9E}),
       byteSeq({0xA8, "KEY1:", 0x98})},
      {"TRON", byteSeq({0xD7}), byteSeq({0x9F, "1"})},
      {"TROFF", byteSeq({0xD8, ":", 0x80}), byteSeq({0x9F, "0:", 0x80})},
      {"bytes 0xDD..0xFF are no tokens and stay", byteSeq({0xDD, "A", 0xFE, 0xFF}),
       byteSeq({0xDD, "A", 0xFE, 0xFF})},
  });
}

TEST(TokenConverter, InkeyBecomesAssignmentOfInkeyString) {
  expectBodies({
      {"INKEY A$", byteSeq({0xD5, "A$"}), byteSeq({"A$", 0xE2, 0xFF, 0xA1})},
      {"a blank is copied", byteSeq({0xD5, " A$"}), byteSeq({" A$", 0xE2, 0xFF, 0xA1})},
      {"the statement behind ':' is converted", byteSeq({0xD5, "A$:", 0x8A, "A$", 0xB4, "\"\"", 0xA9, "190"}),
       byteSeq({"A$", 0xE2, 0xFF, 0xA1, ":", 0x8C, "A$", 0xE2, "\"\"", 0xD4, "190"})},
      {"INKEY at the end of the record", byteSeq({"X:", 0xD5}), byteSeq({"X:", 0xE2, 0xFF, 0xA1})},
      {"tokens in the variable get their plain AC1 form", byteSeq({0xD5, "A$(I", 0xAC, "1)"}),
       byteSeq({"A$(I", 0xD7, "1)", 0xE2, 0xFF, 0xA1})},
  });
}

TEST(TokenConverter, ArgumentListsLoseTheirParentheses) {
  expectBodies({
      {"SET(X,Y)", byteSeq({0xD0, "(X,Y)"}), byteSeq({0xC9, "X,Y"})},
      {"RESET(X,Y)", byteSeq({0xD1, "(X,Y)"}), byteSeq({0xCA, "X,Y"})},
      {"LOCATE(3,5) becomes CURSOR 3,5", byteSeq({0xD3, "(3,5)"}), byteSeq({0xC6, "3,5"})},
      {"blanks before the '(' go with it", byteSeq({0xD3, "  (3,5)"}), byteSeq({0xC6, "3,5"})},
      {"the statement behind ':' follows the main rules", byteSeq({0xD3, "(1,2):", 0x9E, "\"", 0x9E, "\""}),
       byteSeq({0xC6, "1,2:", 0x98, "\"", 0x9E, "\""})},
      {"operators inside the list are translated", byteSeq({0xD3, "(U", 0xAC, "10,R)"}),
       byteSeq({0xC6, "U", 0xD7, "10,R"})},
      {"functions inside the list gain their prefix", byteSeq({0xD0, "(", 0xB7, "(X),1)"}),
       byteSeq({0xC9, 0xFF, 0x81, "(X),1"})},
      {"KEY and CALL* inside the list get only their AC1 form",
       byteSeq({0xD0, "(", 0x9C, ",", 0x9D, 0xAE, ")"}), byteSeq({0xC9, 0x94, ",", 0xAA, 0xD9})},
      {"INKEY inside the list becomes the function INKEY$", byteSeq({0xD0, "(", 0xD5, ",1)"}),
       byteSeq({0xC9, 0xFF, 0xA1, ",1"})},
      {"TRON and TROFF inside the list", byteSeq({0xD0, "(", 0xD7, ",", 0xD8, ")"}),
       byteSeq({0xC9, 0x9F, "1,", 0x9F, "0"})},
      {"bytes 0xDD..0xFF inside the list stay", byteSeq({0xD0, "(", 0xF0, ",1)"}),
       byteSeq({0xC9, 0xF0, ",1"})},
  });
}

// A list is recognised only by a '(' right behind the keyword, and only its
// closing ')' is ever removed.
TEST(TokenConverter, ArgumentListsThatAreNotWellFormed) {
  expectBodies({
      {"the closing ) goes although blanks follow it; the blanks stay", byteSeq({0xD3, "(6,7)  :", 0x9E}),
       byteSeq({0xC6, "6,7  :", 0x98})},
      {"blanks behind ')' at the record's end", byteSeq({0xD0, "(1,2) "}), byteSeq({0xC9, "1,2 "})},
      {"no '(' at all: the token stays", byteSeq({0xD0, "X"}), byteSeq({0xC9, "X"})},
      {"no '(' before ':': the rest follows the main rules", byteSeq({0xD3, ":", 0x9E}),
       byteSeq({0xC6, ":", 0x98})},
      {"a '(' further on opens no list", byteSeq({0xD3, "A(1):", 0x9E}), byteSeq({0xC6, "A(1):", 0x98})},
      {"a list without ')' loses nothing", byteSeq({0xD3, "(1,2"}), byteSeq({0xC6, "1,2"})},
      {"an empty list keeps the keyword's token", byteSeq({0xD3, "("}), byteSeq({0xC6})},
      {"an empty list before ':'", byteSeq({0xD1, "(:", 0x9E}), byteSeq({0xCA, ":", 0x98})},
      {"a ')' that is not the last keeps its place", byteSeq({0xD0, "(1,2)X"}), byteSeq({0xC9, "1,2)X"})},
      {"a string inside a list is copied as it stands", byteSeq({0xD0, "(\"", 0x9E, "\")"}),
       byteSeq({0xC9, "\"", 0x9E, "\""})},
      {"a ':' inside a string does not end the list", byteSeq({0xD3, "(1,ASC(\":\"))"}),
       byteSeq({0xC6, "1,ASC(\":\")"})},
      // Nothing inside a string, a remark or DATA items is rewritten: the
      // list's last piece there is no ')' of the list.
      {"a string left open keeps its ')'", byteSeq({0xD0, "(1,\"a)"}), byteSeq({0xC9, "1,\"a)"})},
      {"a remark keeps its ')'", byteSeq({0xD0, "(1,2) ", 0x8E, "(X)"}),
       byteSeq({0xC9, "1,2) ", 0x90, "(X)"})},
      {"DATA items keep their ')'", byteSeq({0xD0, "(1,", 0x83, "2)"}), byteSeq({0xC9, "1,", 0x83, "2)"})},
  });
}

// Two lines, 10 PRINT and 20 END, in every file layout: the output is the
// same whatever the layout and whatever the block held before.
TEST(TokenConverter, TwoLineProgramInEveryLayout) {
  const Bytes expected = testing::kTwoLineProgram;
  for (Layout layout :
       {Layout::Plain, Layout::TapeHeader, Layout::MemoryDump, Layout::MemoryDumpBehindHeader}) {
    Detection d;
    const SourceImage image = gsImage({{10, {0x9E}}, {20, {0x80}}}, layout, d);
    OutputImage out = usedOutput();
    ASSERT_TRUE(convertTokens(image, d, out).ok());
    EXPECT_EQ(out.byteCount, 14u) << "layout " << static_cast<int>(layout);
    EXPECT_EQ(hex(out.program()), hex(expected)) << "layout " << static_cast<int>(layout);
  }
}

// The records are taken in file order; their links are only tested for 0.
TEST(TokenConverter, SourceLinksAreNotFollowed) {
  Detection d;
  SourceImage image = gsImage({{10, {0x9E}}, {20, {0x80}}, {30, {0x8E}}}, Layout::Plain, d);
  image.bytes[0] = 0x34;  // first link now points nowhere sensible: 0x1234
  image.bytes[1] = 0x12;
  image.bytes[6] = 0xF7;  // second link points back at the first record
  image.bytes[7] = 0x60;
  OutputImage out = usedOutput();
  ASSERT_TRUE(convertTokens(image, d, out).ok());
  ASSERT_TRUE(isValidOutputImage(out));
  const std::vector<testing::ConvertedRecord> records = recordsOf(out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].lineNumber, 10);
  EXPECT_EQ(records[1].lineNumber, 20);
  EXPECT_EQ(records[2].lineNumber, 30);
}

TEST(TokenConverter, RecordEndingInsideStringLeavesTheNextOutside) {
  Detection d;
  const SourceImage image =
      gsImage({{10, byteSeq({0x9E, "\"AB", 0x9E})}, {20, byteSeq({0x9E, "X"})}}, Layout::Plain, d);
  OutputImage out = usedOutput();
  ASSERT_TRUE(convertTokens(image, d, out).ok());
  const std::vector<testing::ConvertedRecord> records = recordsOf(out);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(hex(records[0].body), hex(byteSeq({0x98, "\"AB", 0x9E})));
  EXPECT_EQ(hex(records[1].body), hex(byteSeq({0x98, "X"})));
}

TEST(TokenConverter, ManyLinesKeepAValidImage) {
  std::vector<GsLine> lines;
  for (std::uint16_t n = 1; n <= 300; ++n)
    lines.push_back({static_cast<std::uint16_t>(n * 10),
                     byteSeq({0x9C, 0xD5, "A$:", 0xD3, "(1,2):", 0xB6, "(", n % 7 == 0 ? 0xDE : 'X', ")"})});
  Detection d;
  const SourceImage image = gsImage(lines, Layout::TapeHeader, d);
  OutputImage out = usedOutput();
  ASSERT_TRUE(convertTokens(image, d, out).ok());
  EXPECT_TRUE(isValidOutputImage(out));
  const std::vector<testing::ConvertedRecord> records = recordsOf(out);
  ASSERT_EQ(records.size(), lines.size());
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].lineNumber, lines[i].number);
}

// A memory dump whose records run to the very end of the 65,536-byte image
// without an end marker ends the program there.
TEST(TokenConverter, MemoryDumpWithoutEndMarkerEndsAtTheImageEnd) {
  struct Case {
    const char* what;
    std::size_t lastTerminatorsFromEnd;  // 0: the last body runs into the image's end
    Bytes lastBody;                      // of the last record kept
  };
  const Case cases[] = {
      {"a body cut by the image's end ends there", 0, byteSeq({"AAAA"})},
      {"the terminator is the image's last byte", 1, byteSeq({"AAA"})},
      {"a stray byte behind the last terminator holds no record", 2, byteSeq({"AA"})},
  };
  for (const Case& c : cases) {
    SourceImage image;
    image.fileLoaded = true;
    image.size = static_cast<std::uint32_t>(kImageCapacity);
    const Detection d{SourceKind::GsMemoryDump, false};
    image.bytes[0] = 0xC3;
    // Records of "LOCATE():" ten times shrink to half, so the dump fits the
    // output although it fills the whole image.
    const Bytes body = byteSeq({0xD3, "():", 0xD3, "():", 0xD3, "():", 0xD3, "():", 0xD3, "():",
                                0xD3, "():", 0xD3, "():", 0xD3, "():", 0xD3, "():", 0xD3, "():"});
    std::size_t pos = kMemoryDumpProgramOffset;
    std::size_t records = 0;
    const std::size_t end = kImageCapacity;
    while (pos + 4 + body.size() + 1 + 4 + 4 + 1 <= end) {
      image.bytes[pos] = 0x01;  // any link but 0
      image.bytes[pos + 1] = 0x61;
      image.bytes[pos + 2] = static_cast<std::uint8_t>(records + 1);
      image.bytes[pos + 3] = 0;
      std::copy(body.begin(), body.end(), image.bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4));
      image.bytes[pos + 4 + body.size()] = 0;
      pos += 4 + body.size() + 1;
      ++records;
    }
    // The last record: header, then 'A' up to the chosen distance from the end.
    image.bytes[pos] = 0x01;
    image.bytes[pos + 1] = 0x61;
    image.bytes[pos + 2] = 0xEE;
    image.bytes[pos + 3] = 0;
    const std::size_t bodyEnd = end - c.lastTerminatorsFromEnd;
    std::fill(image.bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4), image.bytes.end(), 'A');
    if (c.lastTerminatorsFromEnd >= 1) image.bytes[bodyEnd] = 0;
    if (c.lastTerminatorsFromEnd == 2) image.bytes[end - 1] = 'S';  // nonzero, too short for a record
    ASSERT_GE(bodyEnd, pos + 4);
    // The last body holds "A" from pos + 4 to bodyEnd: make it short.
    const std::size_t lastLength = bodyEnd - (pos + 4);
    ASSERT_LE(lastLength, 200u);

    OutputImage out = usedOutput();
    const ConvertResult r = convertTokens(image, d, out);
    ASSERT_TRUE(r.ok()) << c.what;
    ASSERT_TRUE(isValidOutputImage(out)) << c.what;
    const std::vector<testing::ConvertedRecord> kept = recordsOf(out);
    ASSERT_EQ(kept.size(), records + 1) << c.what;
    EXPECT_EQ(kept.back().lineNumber, 0xEE) << c.what;
    EXPECT_EQ(kept.back().body, Bytes(lastLength, 'A')) << c.what;
    EXPECT_EQ(hex(kept.front().body), hex(byteSeq({0xC6, ":", 0xC6, ":", 0xC6, ":", 0xC6, ":", 0xC6, ":",
                                                   0xC6, ":", 0xC6, ":", 0xC6, ":", 0xC6, ":", 0xC6, ":"})));
  }
}

// The image must end below address 0x10000: a single line of L characters
// gives 4 + L + 1 record bytes and the 2-byte end marker.
TEST(TokenConverter, ProgramThatJustFitsAndOneByteMore) {
  struct Case {
    std::size_t bodyLength;
    bool fits;
  };
  const Case cases[] = {{kMaxOutputBytes - 7, true}, {kMaxOutputBytes - 6, false}};
  for (const Case& c : cases) {
    Detection d;
    const SourceImage image = gsImage(
        {
            {10, Bytes(c.bodyLength, 'A')},
        },
        Layout::Plain, d);
    OutputImage out = usedOutput();
    const ConvertResult r = convertTokens(image, d, out);
    if (c.fits) {
      ASSERT_TRUE(r.ok());
      EXPECT_EQ(out.byteCount, kMaxOutputBytes);
      EXPECT_TRUE(isValidOutputImage(out));
      // The end marker fills the machine's last two addresses.
      EXPECT_EQ(out.bytes[0] | (out.bytes[1] << 8), 0xFFFE);
    } else {
      EXPECT_EQ(r.status, ConvertResult::Status::DoesNotFit);
      EXPECT_EQ(r.line, 10u);
      EXPECT_EQ(out.byteCount, 0u);
    }
  }
}

// KEY grows by three bytes: a program of many KEY lines outgrows the image.
TEST(TokenConverter, GrowingProgramDoesNotFit) {
  std::vector<GsLine> lines;
  for (std::uint16_t n = 1; n <= 1000; ++n)
    lines.push_back({static_cast<std::uint16_t>(n * 10), Bytes(20, 0x9C)});
  Detection d;
  const SourceImage image = gsImage(lines, Layout::Plain, d);
  OutputImage out = usedOutput();
  const ConvertResult r = convertTokens(image, d, out);
  // Each record becomes 4 + 80 + 1 = 85 bytes; 472 of them and the end
  // marker fit below 0x10000, the 473rd does not.
  EXPECT_EQ(r.status, ConvertResult::Status::DoesNotFit);
  EXPECT_EQ(r.line, 4730u);
  EXPECT_EQ(out.byteCount, 0u);
  EXPECT_EQ(out.bytes.size(), kImageCapacity);
  EXPECT_TRUE(testing::untouchedFrom(out, kMaxOutputBytes));
}

// A line of a real program: LOCATE(U+10,R) with its operator token inside
// the argument list, then CHR$(PEEK(DEEK(6144))).
class TokenConverterOfSamples : public testing::SampleFolderTest {};

TEST_F(TokenConverterOfSamples, RealSampleLine) {
  const auto [image, d] = load("BASIC-Progr/b.galaxie.z80");
  ASSERT_EQ(d.sourceKind, SourceKind::GsTokenized);

  OutputImage out = usedOutput();
  ASSERT_TRUE(convertTokens(image, d, out).ok());
  ASSERT_TRUE(isValidOutputImage(out));
  const std::vector<testing::ConvertedRecord> records = recordsOf(out);
  const auto line230 =
      std::find_if(records.begin(), records.end(), [](const auto& r) { return r.lineNumber == 230; });
  ASSERT_NE(line230, records.end());
  // Source: D3 "(U" AC "10,R):B$" B4 CC "(" C5 "(" C6 "(6144)))"
  EXPECT_EQ(hex(line230->body), hex(byteSeq({0xC6, "U", 0xD7, "10,R:B$", 0xE2, 0xFF, 0x9D, "(", 0xFF, 0x92,
                                             "(", 0xFF, 0xA9, "(6144)))"})));
}

}  // namespace
}  // namespace korvatex

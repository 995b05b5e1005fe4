// The listing text: the character table, the escapes, reading back, and the
// way record bodies and text lines are written with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_files.h"
#include "text/listing_text.h"
#include "views/body_text.h"
#include "views/listing_view.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One byte in one part of a line, and the listing text for it.
struct CharacterCase {
  std::uint8_t byte;
  TextPart part;
  std::string text;
};

// Every class of byte, in code and in text: each must come out as shown and
// read back into the same byte.
const CharacterCase kCharacters[] = {
    {'A', TextPart::Code, "A"},          // ASCII stands for itself
    {'A', TextPart::Text, "A"},          //
    {' ', TextPart::Text, " "},          //
    {'[', TextPart::Code, "["},          // program code keeps the ASCII form
    {'~', TextPart::Code, "~"},          //
    {'[', TextPart::Text, "\xC3\x84"},   // strings, remarks, DATA: the German letters
    {'\\', TextPart::Text, "\xC3\x96"},  //
    {']', TextPart::Text, "\xC3\x9C"},   //
    {'{', TextPart::Text, "\xC3\xA4"},   //
    {'|', TextPart::Text, "\xC3\xB6"},   //
    {'}', TextPart::Text, "\xC3\xBC"},   //
    {'~', TextPart::Text, "\xC3\x9F"},   //
    {'\\', TextPart::Code, "\\5C"},      // the escape character itself
    {0x01, TextPart::Text, "\\01"},      // control bytes
    {0x0D, TextPart::Text, "\\0D"},      // line ends
    {0x0A, TextPart::Code, "\\0A"},      //
    {0x09, TextPart::Text, "\\09"},      //
    {0x1F, TextPart::Text, "\\1F"},      //
    {0x7F, TextPart::Text, "\\7F"},      // DEL
    {0x80, TextPart::Text, "\\80"},      // graphics bytes, tokens inside remarks
    {0xB7, TextPart::Text, "\\B7"},      //
    {0xFF, TextPart::Code, "\\FF"},      // no token of the dialect
};

TEST(ListingText, EveryClassOfByteIsWrittenAndReadBack) {
  for (const CharacterCase& c : kCharacters) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    std::string text;
    appendListingCharacter(text, c.byte, c.part);
    EXPECT_EQ(text, c.text);
    DecodedLine decoded;
    ASSERT_EQ(decodeListingLine(text, decoded), DecodeStatus::Ok);
    EXPECT_EQ(decoded.bytes, std::string(1, static_cast<char>(c.byte)));
    // Only what came from an escape is taken as it stands.
    EXPECT_EQ(decoded.literal, std::vector<bool>{text[0] == '\\'});
  }
}

TEST(ListingText, TheWindowShowsTheGermanLettersInCodePage1252) {
  EXPECT_EQ(displayCharacter('[', TextPart::Text), 0xC4);
  EXPECT_EQ(displayCharacter('~', TextPart::Text), 0xDF);
  EXPECT_EQ(displayCharacter('[', TextPart::Code), '[');
  EXPECT_EQ(displayCharacter(0x81, TextPart::Text), 0x81);
}

struct DecodeCase {
  std::string text;
  DecodeStatus status;
  std::string bytes;
};

TEST(ListingText, ReadingBackTakesAsciiLettersAndEscapesAndRefusesTheRest) {
  const DecodeCase cases[] = {
      {"10 PRINT\"M\xC3\x9CSSEN\"", DecodeStatus::Ok, "10 PRINT\"M]SSEN\""},
      {"\\0d\\0A", DecodeStatus::Ok, "\r\n"},               // either letter case
      {"A[B", DecodeStatus::Ok, "A[B"},                     // [ and \xC4 are one AC1 byte
      {"\tX", DecodeStatus::Ok, "\tX"},                     // ASCII control characters as written
      {"\xC3\xA9", DecodeStatus::Unrepresentable, ""},      // e-acute
      {"\xE2\x82\xAC", DecodeStatus::Unrepresentable, ""},  // euro sign
      {"\\00", DecodeStatus::Unrepresentable, ""},          // a line holds no zero byte
      {"\xC3", DecodeStatus::Unrepresentable, ""},          // cut UTF-8
      {"A\\\\B", DecodeStatus::Ok, "A\\B"},                 // two backslashes are one
      {"\\", DecodeStatus::BadEscape, ""},
      {"\\4", DecodeStatus::BadEscape, ""},
      {"\\XY", DecodeStatus::BadEscape, ""},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.text);
    DecodedLine decoded;
    EXPECT_EQ(decodeListingLine(c.text, decoded), c.status);
    if (c.status == DecodeStatus::Ok) {
      EXPECT_EQ(decoded.bytes, c.bytes);
    }
  }
}

// The encoding is decided, in order: a byte order mark, valid UTF-8 (ASCII
// too, where a backslash begins an escape), the German letters of code page
// 1252 alone, else undecided (to be asked for).
TEST(ListingText, TheEncodingOfAText) {
  struct Row {
    const char* name;
    std::string text;
    TextEncoding encoding;
  } const rows[] = {
      {"UTF-8 beyond ASCII", "10 PRINT\"F\xC3\x9CR\"\r\n", TextEncoding::Utf8},
      {"UTF-8 with an escape", "10 PRINT\"\xC3\x96\\0E\"\r\n", TextEncoding::Utf8},
      {"plain ASCII", "10 PRINT\"F]R\"\r\n", TextEncoding::Utf8},
      {"plain ASCII with an escape", "10 PRINT\"\\FFNEN\"\r\n", TextEncoding::Utf8},
      {"German letters of code page 1252 only", "10 PRINT\"F\xFCR \xC4\xD6\xDC\xE4\xF6\xDF\"\r\n",
       TextEncoding::Cp1252},
      {"graphics bytes", "10 PRINT\"\x81\x82\"\r\n", TextEncoding::Undecided},
      {"a 1252 letter beside graphics bytes", "10 PRINT\"\xFC\x81\"\r\n", TextEncoding::Undecided},
      {"a 1252 letter and an e acute", "10 PRINT\"Gr\xFC\xDF\xE9\"\r\n", TextEncoding::Undecided},
      {"typographic quotes of 1252", "10 PRINT\x93Hallo\x94\r\n", TextEncoding::Undecided},
      {"a 1252 letter typed into UTF-8", "10 PRINT\"\xC3\xA4\"\r\n20 PRINT\"\xE4\"\r\n",
       TextEncoding::Undecided},
      {"a byte order mark in front of ASCII",
       "\xEF\xBB\xBF"
       "10 PRINT\"\\0C\"\r\n",
       TextEncoding::Utf8},
      {"a byte order mark, code page 1252 behind it",
       "\xEF\xBB\xBF"
       "10 PRINT\"\xFC\"\r\n",
       TextEncoding::Utf8},
      {"UTF-16, little endian",
       std::string("\xFF\xFE"
                   "1\0"
                   "0\0",
                   6),
       TextEncoding::Utf16Le},
      {"UTF-16, big endian",
       std::string("\xFE\xFF"
                   "\0"
                   "1",
                   4),
       TextEncoding::Utf16Be},
  };
  for (const Row& row : rows)
    EXPECT_EQ(decideTextEncoding(testing::Bytes(row.text.begin(), row.text.end())), row.encoding) << row.name;
}

// An undecided text is named by its first byte that is neither UTF-8 nor a
// German letter of code page 1252.
TEST(ListingText, TheByteThatLeavesTheEncodingUndecided) {
  const std::string text = "10 PRINT\"Gr\xFC\xDF\xE9\"";
  EXPECT_EQ(undecidedByteOffset(testing::Bytes(text.begin(), text.end())), text.find('\xE9'));
  const std::string mixed = "10 PRINT\"\xC3\xA4\xE4\"";  // UTF-8, then a 1252 letter
  EXPECT_EQ(undecidedByteOffset(testing::Bytes(mixed.begin(), mixed.end())), mixed.find('\xE4'));
}

TEST(ListingText, Utf16BecomesUtf8) {
  // "Ä1" and a character beyond the first plane, then a lone surrogate.
  const std::string le(
      "\xFF\xFE\xC4\x00"
      "1\x00"
      "\x3D\xD8\x00\xDE"
      "\x00\xD8",
      12);
  EXPECT_EQ(utf16ToUtf8(testing::Bytes(le.begin(), le.end()), false),
            "\xC3\x84"
            "1\xF0\x9F\x98\x80\xEF\xBF\xBD");
  const std::string be(
      "\xFE\xFF\x00"
      "A\x00",
      5);  // an odd last byte
  EXPECT_EQ(utf16ToUtf8(testing::Bytes(be.begin(), be.end()), true), "A\xEF\xBF\xBD");
}

// A plain-text line: strings, the rest behind REM and DATA items are text.
TEST(ListingText, TextLinesShowTheLettersOnlyInStringsRemarksAndData) {
  EXPECT_EQ(encodeTextLine("10 A[1]=2:PRINT\"[\":REM ]"), "10 A[1]=2:PRINT\"\xC3\x84\":REM \xC3\x9C");
  EXPECT_EQ(encodeTextLine("20 DATA {,}:B{=1"), "20 DATA \xC3\xA4,\xC3\xBC:B{=1");
  EXPECT_EQ(encodeTextLine("30 X\\2\x81"), "30 X\\5C2\\81");
}

std::string bodyText(const Bytes& body, bool ac1) {
  std::string text;
  BodyTextWriter().append(text, body, ac1 ? kAc1Basic : kGsBasic);
  return text;
}

struct BodyCase {
  const char* what;
  Bytes body;
  bool ac1;
  std::string text;
};

TEST(ListingText, RecordBodiesSpellKeywordsAndEscapeWhatIsNoToken) {
  const BodyCase cases[] = {
      {"GS PRINT and a string with a letter and a graphics byte",
       {0x9E, '"', 'F', '}', 'R', 0x81, '"'},
       false,
       "PRINT\"F\xC3\xBCR\\81\""},
      {"GS token inside a remark", {0x8E, ' ', 0x9E, '{'}, false, "REM \\9E\xC3\xA4"},
      {"GS DATA items up to the ':'", {0x83, '[', ':', 'A', '['}, false, "DATA\xC3\x84:A["},
      {"GS byte that is no token", {'A', 0xE1}, false, "A\\E1"},
      {"AC1 function and keyword", {'X', 0xE2, 0xFF, 0x81, '(', 'Y', ')'}, true, "X=INT(Y)"},
      {"AC1 prefix without a function", {0xFF, 0xAB}, true, "\\FFERASE"},
      {"AC1 ' is a remark", {0xA8, 'K', 'E', 'Y', 0x98}, true, "'KEY\\98"},
      // Letters that AC1-BASIC 6 would read as its keyword PI.
      {"AC1 variable PI", {'P', 'I', 0xE2, '3'}, true, "\\50I=3"},
      // FN and END would be read back as FNEND.
      {"AC1 tokens running into a longer keyword", {0xD2, 0x80}, true, "\\D2END"},
      {"AC1 lower-case letters of keywords", {'p', 'r', 'i', 'n', 't'}, true, "\\70r\\69nt"},
      // C I R C and LEN would be read back as CIRCLE and N.
      {"AC1 letters running into a keyword", {'C', 'I', 'R', 'C', 0xFF, 0x98}, true, "\\43IRCLEN"},
      {"GS letters running into a keyword", {'C', 'I', 'R', 'C', 0xC8}, false, "\\43IRCLEN"},
      {"GS lower case and '?', which GS-Basic would change", {'a', '?'}, false, "\\61\\3F"},
      {"GS blanks stay as they are", {0x9E, ' ', 'A'}, false, "PRINT A"},
  };
  for (const BodyCase& c : cases) EXPECT_EQ(bodyText(c.body, c.ac1), c.text) << c.what;
}

// The listing of a whole image, as `list --text=utf8` prints it.
TEST(ListingText, ImageListingUsesTheTextForm) {
  const Bytes ac1 = {0x0E, 0x63, 0x0A, 0x00, 0x98, '"', 'M', ']', 'S', 'S', 'E', 'N', '"', 0x00, 0x00, 0x00};
  // link 0x630E, line 10, PRINT "M]SSEN", terminator; end marker
  ASSERT_EQ(ac1.size(), 16u);
  const Listing l = buildListing(testing::imageOf(ac1), {SourceKind::Ac1Tokenized, false}, ListingText::Utf8);
  EXPECT_EQ(l.lines, (std::vector<std::string>{"#AC1-BASIC 6", "    10  PRINT\"M\xC3\x9CSSEN\""}));
  const Listing shown =
      buildListing(testing::imageOf(ac1), {SourceKind::Ac1Tokenized, false}, ListingText::Display);
  EXPECT_EQ(shown.lines, std::vector<std::string>{"    10  PRINT\"M\xDCSSEN\""});
  const Listing raw = buildListing(testing::imageOf(ac1), {SourceKind::Ac1Tokenized, false});
  EXPECT_EQ(raw.lines, std::vector<std::string>{"    10  PRINT\"M]SSEN\""});
}

// A plain-text listing written as listing text is read back into bytes; a
// character the AC1 cannot hold ends the lines before it.
TEST(ListingText, PlainTextListingIsReadBack) {
  const std::string good = "10 PRINT\"F\xC3\x9CR\\0D\"\r\n20 END\r\n";
  const Listing l =
      buildListing(testing::imageOf(Bytes(good.begin(), good.end())), {SourceKind::AsciiListing, false});
  EXPECT_TRUE(l.decoded);
  EXPECT_EQ(l.lines, (std::vector<std::string>{"10 PRINT\"F]R\r\"", "20 END"}));
  ASSERT_EQ(l.literal.size(), 2u);
  EXPECT_TRUE(l.literal[0][12]);

  const std::string bad = "10 PRINT\"\xC3\x84\"\r\n20 PRINT\"\xC3\xA9\"\r\n30 END\r\n";
  const Listing b =
      buildListing(testing::imageOf(Bytes(bad.begin(), bad.end())), {SourceKind::AsciiListing, false});
  EXPECT_EQ(b.decodeStatus, DecodeStatus::Unrepresentable);
  EXPECT_EQ(b.decodeFailedLine, 1u);
  EXPECT_EQ(b.lines, std::vector<std::string>{"10 PRINT\"[\""});
}

}  // namespace
}  // namespace korvatex

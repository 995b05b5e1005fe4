#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "image/byte_reader.h"
#include "text/cp1252.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

TEST(TextHelpers, PathsAndBlanks) {
  EXPECT_EQ(fileNameOfPath("C:\\games\\GAME.BAS"), "GAME.BAS");
  EXPECT_EQ(fileNameOfPath("/tmp/x/GAME.BAS"), "GAME.BAS");
  EXPECT_EQ(fileNameOfPath("GAME.BAS"), "GAME.BAS");
  EXPECT_EQ(folderOfPath("C:\\games\\GAME.BAS"), "C:\\games\\");
  EXPECT_EQ(skipBlanks(" \t\x01X", 0), 3u);
  EXPECT_EQ(skipBlanks(" \t\x01X", 0, 2), 2u);  // not past end
  EXPECT_EQ(skipSpaces("  \tX", 0), 2u);        // blanks only
}

// Reads past the span yield zero, a value straddling its end included.
TEST(ByteReader, ZeroOutsideTheSpan) {
  const std::uint8_t bytes[] = {0x34, 0x12, 0x56};
  ByteReader r(bytes);
  EXPECT_EQ(r.u16le(0), 0x1234);
  EXPECT_EQ(r.u16le(2), 0x0056);
  EXPECT_EQ(r.u8(3), 0);
  EXPECT_EQ(r.u16le(0), 0x1234);
}

// The program's texts are UTF-8 inside: a German letter is two bytes, the
// ellipsis three, and the front ends pass them on unchanged.
TEST(Texts, AreHeldInUtf8) {
  EXPECT_EQ(std::string(text::kOpenFailed),
            "Datei\xC3\xB6"
            "ffnen fehlgeschlagen!");
  EXPECT_EQ(std::string(text::kFindingsMoreLead), "\xE2\x80\xA6 und ");
}

// The pane's bytes as Windows' own 1252 table reads them, whatever the ANSI
// code page: the German letters, the punctuation of 0x80..0x9F, and the five
// undefined bytes as the control characters of the same value.
TEST(Cp1252, ThePanesBytesAsUnicode) {
  const struct {
    unsigned char byte;
    char16_t expected;
  } cases[] = {
      {0x41, u'A'},      {0xF6, u'\u00F6'}, {0xDC, u'\u00DC'}, {0xDF, u'\u00DF'}, {0x80, u'\u20AC'},
      {0x85, u'\u2026'}, {0x9F, u'\u0178'}, {0x81, u'\u0081'}, {0x9D, u'\u009D'}, {0xA0, u'\u00A0'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(cp1252CodePoint(c.byte)), static_cast<int>(c.expected)) << toHex(c.byte, 2);
}

}  // namespace
}  // namespace korvatex

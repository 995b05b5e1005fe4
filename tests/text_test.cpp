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

TEST(Cp1252, UmlautsAndPunctuationBecomeUtf8) {
  EXPECT_EQ(cp1252ToUtf8(text::kOpenFailed),
            "Datei\xC3\xB6"
            "ffnen fehlgeschlagen!");
  EXPECT_EQ(cp1252ToUtf8("\x80\x81"), "\xE2\x82\xAC\xEF\xBF\xBD");
  EXPECT_EQ(cp1252ToUtf8("\xFC\xE4\xDF"), "\xC3\xBC\xC3\xA4\xC3\x9F");
}

}  // namespace
}  // namespace korvatex

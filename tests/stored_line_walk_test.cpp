// The pieces of stored lines, which the listing views, the listing text
// writer, the converter and the findings all take from this one walk.
#include "keywords/stored_line_walk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/byte_notation.h"

namespace korvatex {
namespace {

using testing::byteSeq;

// One piece as <part><kind> and its bytes in hex, e.g. "Ck 9E" for PRINT in
// program code. Parts: C code, S string, R remark, D DATA items; kinds: c
// characters, k keyword token, f function token, n no token.
std::string describe(const Dialect& dialect, const std::vector<std::uint8_t>& body) {
  std::string out;
  StoredLineWalk walk(dialect, body);
  for (StoredPiece p; walk.next(p);) {
    if (!out.empty()) out += " | ";
    out += "CSRD"[static_cast<int>(p.part)];
    out += "ckfn"[static_cast<int>(p.kind)];
    for (std::size_t i = p.begin; i < p.end(); ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", body[i]);
      out += hex;
    }
  }
  return out;
}

TEST(StoredLineWalk, PiecesOfStoredLines) {
  struct Case {
    const char* what;
    const Dialect& dialect;
    std::vector<std::uint8_t> body;
    std::string pieces;
  };
  const Case cases[] = {
      {"a ':' in a string is text; REM takes the rest, a quote there opens a string to the end", kGsBasic,
       byteSeq({0x9E, " \"A:B\":", 0x8E, " x\"", 0xA9}),  // PRINT "A:B":REM x"THEN
       "Ck 9E | Cc 20 | Sc 22 41 3A 42 22 | Cc 3A | Ck 8E | Rc 20 78 | Sc 22 A9"},
      {"DATA items run to the ':' outside strings; a token there is an item's byte", kGsBasic,
       byteSeq({0x83, "1,\":\",", 0x8E, ":", 0x9E}),  // DATA 1,":",REM:PRINT
       "Ck 83 | Dc 31 2C | Sc 22 3A 22 | Dc 2C | Dk 8E | Cc 3A | Ck 9E"},
      {"DATA behind REM opens nothing", kGsBasic, byteSeq({0x8E, 0x83, ":A"}),  // REM DATA:A
       "Ck 8E | Rk 83 | Rc 3A 41"},
      {"GS-Basic has no function prefix", kGsBasic, byteSeq({0xFF, 0xA1, 0xDD}),  // ? CLEAR ?
       "Cn FF | Ck A1 | Cn DD"},
      {"an AC1 function is its prefix and its byte", kAc1Basic, byteSeq({"A", 0xE2, 0xFF, 0xA1}),  // A=INKEY$
       "Cc 41 | Ck E2 | Cf FF A1"},
      {"a prefix of no function stands alone, also as the last byte", kAc1Basic,
       byteSeq({0xFF, "A", 0xFF, 0xAB, 0xFF}), "Cn FF | Cc 41 | Cn FF | Ck AB | Cn FF"},
      {"AC1-BASIC 6's remark sign opens a remark too", kAc1Basic, byteSeq({0xA8, "X", 0xFF, 0x92}),
       "Ck A8 | Rc 58 | Rf FF 92"},
      {"a string open to the body's end", kAc1Basic, byteSeq({0x98, "\"A", 0xFF}), "Ck 98 | Sc 22 41 FF"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.dialect, c.body), c.pieces) << c.what;
}

}  // namespace
}  // namespace korvatex

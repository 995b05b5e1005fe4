#include "fixtures.h"

#include <windows.h>

#include <string>

#include "remote.h"
#include "support/program_files.h"

namespace driver {
namespace {

using korvatex::testing::Bytes;
using korvatex::testing::gsProgram;
using korvatex::testing::memoryDumpOf;
using korvatex::testing::ProgramLine;
using korvatex::testing::withTapeHeader;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Three GS-Basic lines linked for 0x60F7.
const Bytes kGsProgram = {
    0x05, 0x61,                                       // 60F7: link 0x6105
    0x0A, 0x00,                                       // line 10
    0x9E, 0x20, 0x22, 'H', 'A', 'L', 'L', 'O', 0x22,  // PRINT "HALLO"
    0x00,                                             // terminator
    0x10, 0x61,                                       // 6105: link 0x6110
    0x14, 0x00,                                       // line 20
    0x8E, 0x20, 'T',  'E', 'S', 'T',                  // REM TEST
    0x00,                                             // terminator
    0x16, 0x61,                                       // 6110: link 0x6116
    0x1E, 0x00,                                       // line 30
    0x80,                                             // END
    0x00,                                             // terminator
    0x00, 0x00,                                       // 6116: end marker
};

// Two AC1-BASIC lines linked for 0x6300.
const Bytes kAc1Program = {
    0x0A, 0x63,                   // 6300: link 0x630A
    0x0A, 0x00,                   // line 10
    0x98, 0x20, 0x22, 'A', 0x22,  // PRINT "A" (AC1 token 0x98)
    0x00,                         // terminator
    0x10, 0x63,                   // 630A: link 0x6310
    0x14, 0x00,                   // line 20
    0x80,                         // END
    0x00,                         // terminator
    0x00, 0x00,                   // 6310: end marker
};

// One AC1-BASIC line whose string holds the AC1's code of U-umlaut.
const Bytes kAc1GermanLetter = {
    0x0E, 0x63,                                      // 6300: link 0x630E
    0x0A, 0x00,                                      // line 10
    0x98, 0x22, 'M', ']', 'S', 'S', 'E', 'N', 0x22,  // PRINT"M]SSEN": ']' is U-umlaut there
    0x00,                                            // terminator
    0x00, 0x00,                                      // 630E: end marker
};

// Exactly 64 KB of text: 4,096 lines of 14 characters and CR LF.
Bytes fullText() {
  Bytes file;
  for (int i = 0; i < 4096; ++i) {
    const std::string number = std::to_string(10 * (i + 1));
    std::string line = number + std::string(14 - number.size() - 2, ' ') + "A1";
    line += "\r\n";
    file.insert(file.end(), line.begin(), line.end());
  }
  return file;
}

// 22 GS-Basic lines 10, 20, ... 220, each NULL 60: a finding each, two
// more than the box lists.
Bytes nullLines() {
  std::vector<ProgramLine> lines;
  for (std::uint16_t line = 10; line <= 220; line += 10) lines.push_back({line, {0x92, ' ', '6', '0'}});
  return gsProgram(lines);
}

}  // namespace

std::vector<FixtureFile> fixtureFiles() {
  return {
      {"gsimage.bas", kGsProgram},
      {"nulls.bas", nullLines()},
      {"gstape.z80", withTapeHeader(kGsProgram)},
      {"dump.bin", memoryDumpOf(kGsProgram)},
      {"ac1prog.abc", kAc1Program},
      {"umlaut.abc", kAc1GermanLetter},
      // PRINT runs on in lines 10 and 20: the window offers the spacing.
      {"listing.txt", text("10 PRINTA\r\n20 FORI=1TO10:PRINTI:NEXTI\r\n30 END\r\n")},
      {"full.txt", fullText()},
      // Keywords run together, though every PRINT is followed by a blank.
      {"fori.txt", text("10 FORI=1TO10:PRINT I\r\n20 NEXT I\r\n")},
      // AC1-BASIC 6 statements, unmarked: the window asks how to read it.
      {"cursor.txt", text("   140  CURSOR1,2:E$=INKEY$\r\n")},
      // The second line has no line number: the conversion is refused.
      {"nonumber.txt", text("10 PRINT A\r\nPRINT B\r\n")},
      {"unknown.bin", {'N', 'O', 0x00, 'T', 'E', 'X', 'T'}},  // a zero: not text
      {"toolong.bin", Bytes(65537, 'A')},
      {kUnicodeName, kGsProgram},
  };
}

bool writeFixtures(const std::string& folder) {
  for (const FixtureFile& f : fixtureFiles()) {
    const std::string path = folder + f.name;
    HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, f.bytes.data(), static_cast<DWORD>(f.bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != f.bytes.size()) return false;
  }
  return true;
}

}  // namespace driver

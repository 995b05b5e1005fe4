#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "image/detect_kind.h"
#include "image/detection_report.h"
#include "support/hex.h"
#include "support/program_files.h"
#include "support/random_programs.h"
#include "support/sample_files.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::hex;
using testing::imageOf;
using testing::withTapeHeader;

// 10 PRINT A, linked for 0x60F7, with its end marker.
const Bytes kGsOneLine = {
    0xFF, 0x60,        // link 0x60FF: the end marker at offset 8
    0x0A, 0x00,        // line 10
    0x9E, 0x20, 0x41,  // PRINT A
    0x00,              // terminator
    0x00, 0x00,        // end marker
};

// 10 PRINT A, linked for 0x6300.
const Bytes kAc1OneLine = {
    0x08, 0x63,        // link 0x6308
    0x0A, 0x00,        // line 10
    0x9E, 0x20, 0x41,  // PRINT A
    0x00,              // terminator
    0x00, 0x00,        // end marker
};

struct Case {
  const char* name;
  Bytes file;
  SourceKind kind;
  bool header;
};

void expectDetected(const Case& c) {
  const Detection d = detectSourceKind(imageOf(c.file));
  EXPECT_EQ(d.sourceKind, c.kind) << c.name << ": got " << sourceKindName(d.sourceKind) << " for "
                                  << hex(Bytes(c.file.begin(), c.file.begin() + std::min<std::ptrdiff_t>(
                                                                                    64, std::ssize(c.file))));
  EXPECT_EQ(d.hasTapeHeader, c.header) << c.name;
}

TEST(DetectKind, TapeHeaderAndTokenisedImages) {
  const Case cases[] = {
      {"empty file", {}, SourceKind::None, false},
      {"one GS line", kGsOneLine, SourceKind::GsTokenized, false},
      {"one GS line behind a BASIC header", withTapeHeader(kGsOneLine), SourceKind::GsTokenized, true},
      {"header of type C hides a valid program", withTapeHeader(kGsOneLine, 'C'), SourceKind::None, false},
      {"header with nothing behind it", withTapeHeader({}), SourceKind::None, true},
      {"one AC1 line", kAc1OneLine, SourceKind::Ac1Tokenized, false},
      {"one AC1 line behind a header", withTapeHeader(kAc1OneLine), SourceKind::Ac1Tokenized, true},
      {"first link 0x60F7 is never followed",
       {0xF7, 0x60, 0x0A, 0x00, 0x41, 0x00, 0x00, 0x00},  // link 0x60F7, line 10, "A"
       SourceKind::None,
       false},
      {"first link 0", {0x00, 0x00, 0x0A, 0x00, 0x41, 0x00, 0x00, 0x00}, SourceKind::None, false},
      // The end marker is missing; the link points just past the file.
      {"last link at the file's end",
       {0xFF, 0x60, 0x0A, 0x00, 0x9E, 0x20, 0x41, 0x00},  // link 0x60FF = offset 8 = size
       SourceKind::None,
       false},
      // Behind a header the zeros after the file serve as the end marker.
      {"last link at the file's end behind a header",
       withTapeHeader({0xFF, 0x60, 0x0A, 0x00, 0x9E, 0x20, 0x41, 0x00}), SourceKind::GsTokenized, true},
  };
  for (const Case& c : cases) expectDetected(c);
}

// One file for both walks: its first link 0x6310 is offset 16 for the AC1
// walk and offset 537 for the GS walk. Offsets 16..17 end the AC1 chain;
// offsets 537..538 hold a zero value for the GS walk, behind the byte at 536.
Bytes twoWalkFile(std::uint8_t byteBeforeGsEnd) {
  Bytes file(560, 0x41);
  const Bytes record = {
      0x10, 0x63,  // link 0x6310
      0x0A, 0x00,  // line 10
  };
  std::copy(record.begin(), record.end(), file.begin());
  file[15] = 0x00;  // terminator of the AC1 reading's record
  file[16] = file[17] = 0x00;
  file[536] = byteBeforeGsEnd;
  file[537] = file[538] = 0x00;
  return file;
}

TEST(DetectKind, AWalkThatMeetsAZeroAfterNoTerminatorFailsAndDetectionGoesOn) {
  expectDetected({"GS walk meets 0 behind 'A'", twoWalkFile(0x41), SourceKind::Ac1Tokenized, false});
  expectDetected({"GS walk meets 0 behind 0", twoWalkFile(0x00), SourceKind::GsTokenized, false});
}

// Records that link in a circle never reach an end marker; the walk must
// end them (without that this test would not finish).
TEST(DetectKind, CircularChainsFailTheWalk) {
  const Bytes selfLink = {
      0x00, 0x61, 0x0A, 0x00, 0x41, 0x42, 0x43, 0x44, 0x00,  // offset 0: link 0x6100 -> 9, line 10
      0x00, 0x61, 0x14, 0x00, 0x45, 0x00,                    // offset 9: link 0x6100 -> itself
      0x00, 0x00,                                            // an end marker nobody links to
  };
  const Bytes twoRecordLoop = {
      0x00, 0x61, 0x0A, 0x00, 0x41, 0x42, 0x43, 0x44, 0x00,  // offset 0: link -> 9
      0x06, 0x61, 0x14, 0x00, 0x45, 0x00,                    // offset 9: link 0x6106 -> 15
      0x00, 0x61, 0x1E, 0x00, 0x46, 0x00,                    // offset 15: link 0x6100 -> 9
      0x00, 0x00,
  };
  const Case cases[] = {
      {"link to itself", selfLink, SourceKind::None, false},
      {"two records in a loop", twoRecordLoop, SourceKind::None, false},
      {"two records in a loop behind a header", withTapeHeader(twoRecordLoop), SourceKind::None, true},
  };
  for (const Case& c : cases) expectDetected(c);
}

// A link back to an earlier record that the walk has not visited yet is no
// circle: the chain 0 -> 20 -> 10 -> 30 reaches its end marker.
TEST(DetectKind, ALinkBackwardsIsFollowed) {
  const Bytes file = {
      0x0B, 0x61, 0x0A, 0x00, 0x41, 0x42, 0x43, 0x44, 0x45, 0x00,  // offset 0: link 0x610B -> 20
      0x15, 0x61, 0x1E, 0x00, 0x43, 0x43, 0x43, 0x43, 0x43, 0x00,  // offset 10: link 0x6115 -> 30
      0x01, 0x61, 0x14, 0x00, 0x42, 0x42, 0x42, 0x42, 0x42, 0x00,  // offset 20: link 0x6101 -> 10
      0x00, 0x00,                                                  // offset 30: end marker
  };
  expectDetected({"0 -> 20 -> 10 -> 30", file, SourceKind::GsTokenized, false});
}

Bytes memoryDump(std::uint8_t linkHigh) {
  Bytes file(300, 0x00);
  const Bytes jumps = {0xC3, 0x5C, 0x40, 0xC3};  // the jump table at cell 0x6000
  std::copy(jumps.begin(), jumps.end(), file.begin());
  file[247] = 0x00;  // first record's link, low byte
  file[248] = linkHigh;
  return file;
}

TEST(DetectKind, MemoryDumpSignature) {
  Bytes shortDump = memoryDump(0x60);
  shortDump.resize(248);  // the file ends just before the link's high byte
  const Case cases[] = {
      {"high byte 0x60", memoryDump(0x60), SourceKind::GsMemoryDump, false},
      {"high byte 0x61", memoryDump(0x61), SourceKind::GsMemoryDump, false},
      {"high byte 0x5F", memoryDump(0x5F), SourceKind::None, false},
      {"high byte 0x62", memoryDump(0x62), SourceKind::None, false},
      {"file ends before offset 248", shortDump, SourceKind::None, false},
      {"behind a header", withTapeHeader(memoryDump(0x61)), SourceKind::GsMemoryDump, true},
  };
  for (const Case& c : cases) expectDetected(c);
}

TEST(DetectKind, TextTest) {
  const Bytes text = testing::bytesOf("10 PRINT A\r\n20 END\r\n");
  Bytes zeroInside = text;
  zeroInside[5] = 0;
  Bytes zeroLast = text;
  zeroLast.back() = 0;
  const Case cases[] = {
      {"plain text", text, SourceKind::AsciiListing, false},
      {"a zero inside", zeroInside, SourceKind::None, false},
      {"a zero as the last byte", zeroLast, SourceKind::None, false},
      // The header's own zero bytes are not examined.
      {"text behind a header", withTapeHeader(text), SourceKind::AsciiListing, true},
      {"a zero behind a header", withTapeHeader(zeroInside), SourceKind::None, true},
      {"a full block of text", Bytes(kImageCapacity, 'A'), SourceKind::AsciiListing, false},
      {"a full block behind a header", withTapeHeader(Bytes(kImageCapacity - 32, 'A')),
       SourceKind::AsciiListing, true},
  };
  for (const Case& c : cases) expectDetected(c);
}

// An AC1 program without header whose first record is followed by 521 or
// 522 bytes up to its end: the GS walk takes its first link (0x6300 + 8) for
// offset 8 + 521 and finds a zero there, directly behind a zero byte, so it
// succeeds too, with one record. The AC1 walk accounts for every record.
Bytes ac1ProgramOfSize(std::size_t size) {
  std::vector<testing::ProgramLine> lines = {{10, {0x98, 0x20, 0x41}}};  // 8 bytes: PRINT A
  std::size_t rest = size - 8 - 2;  // records behind it, end marker aside
  for (std::uint16_t number = 20; rest > 0; number += 10) {
    const std::size_t record = std::min<std::size_t>(rest, 200);
    lines.push_back({number, Bytes(record - kRecordHeaderSize - 1, 'X')});
    rest -= record;
  }
  return testing::linkedProgram(kAc1ProgramAddress, lines);
}

TEST(DetectKind, WhenBothWalksSucceedTheOneThatAccountsForTheFileWins) {
  // The last record must be long enough to be one: sizes where it is.
  for (const std::size_t size : {std::size_t{8 + 522}, std::size_t{8 + 523}}) {
    const Bytes file = ac1ProgramOfSize(size);
    ASSERT_EQ(file.size(), size);
    const SourceImage image = imageOf(file);
    const LinkWalk gs = walkLinks(image, 0, kGsProgramAddress);
    ASSERT_TRUE(gs.reachesEnd()) << size;  // the trap the fixture sets
    EXPECT_EQ(gs.records, 1u);
    expectDetected({"AC1 program the GS walk passes too", file, SourceKind::Ac1Tokenized, false});
  }
}

TEST(DetectKind, WalkComparison) {
  const auto walk = [](std::size_t records, bool atEnd, bool ascending) {
    LinkWalk w;
    w.stop = LinkWalk::Stop::EndMarker;
    w.records = records;
    w.endAtFileEnd = atEnd;
    w.ascending = ascending;
    return w;
  };
  struct Row {
    const char* name;
    LinkWalk a, b;
    bool bBetter;
  } const rows[] = {
      {"more records", walk(1, true, true), walk(3, false, false), true},
      {"fewer records", walk(3, false, false), walk(1, true, true), false},
      {"as many, end marker at the file's end", walk(2, false, true), walk(2, true, true), true},
      {"as many, both at the end, in order", walk(2, true, false), walk(2, true, true), true},
      {"a tie keeps the first", walk(2, true, true), walk(2, true, true), false},
  };
  for (const Row& row : rows) EXPECT_EQ(betterWalk(row.a, row.b), row.bBetter) << row.name;
}

// Random programs of either dialect, bodies of any bytes but zero, without a
// header: each is detected as what it is.
TEST(DetectKind, RandomProgramsAreDetectedAsTheirDialect) {
  std::mt19937 random(19);
  for (int round = 0; round < 20000; ++round) {
    const bool ac1 = round % 2 == 0;
    const Bytes file =
        testing::randomProgram(random, ac1 ? kAc1ProgramAddress : kGsProgramAddress, {8, 250, 100});
    const SourceKind kind = detectSourceKind(imageOf(file)).sourceKind;
    ASSERT_EQ(kind, ac1 ? SourceKind::Ac1Tokenized : SourceKind::GsTokenized)
        << "round " << round << ": " << hex(file);
  }
}

// For a file not recognised the detection names where each test failed.
TEST(DetectKind, WhyAFileIsNotRecognised) {
  const Bytes pastFile = {
      0x00, 0x61, 0x0A, 0x00, 0x41, 0x42, 0x43, 0x44, 0x00,  // offset 0: link 0x6100 -> 9, line 10
      0x00, 0x70, 0x14, 0x00, 0x45, 0x00,                    // offset 9: link 0x7000, past the file
  };
  const Bytes circle = {
      0x00, 0x61, 0x0A, 0x00, 0x41, 0x42, 0x43, 0x44, 0x00,  // offset 0: link 0x6100 -> 9
      0x00, 0x61, 0x14, 0x00, 0x45, 0x00,                    // offset 9: link 0x6100 -> itself
      0x00, 0x00,
  };
  const Bytes endNotBehindLine = {
      0x00, 0x61, 0x0A, 0x00, 0x41, 0x42, 0x43, 0x44, 0x45,  // offset 0: link -> 9, no terminator
      0x00, 0x00,                                            // offset 9: a zero link behind 'E'
  };
  Bytes dumpLike(300, 0x00);
  dumpLike[0] = 0xC3, dumpLike[1] = 0x5C, dumpLike[2] = 0x40, dumpLike[3] = 0xC3;  // the jump table
  dumpLike[248] = 0x62;  // the first link's high byte: no program at 0x60F7
  struct Row {
    const char* name;
    Bytes file;
    std::vector<std::string> why;
  } const rows[] = {
      {"empty file",
       {},
       {"GS-Basic-Kette (0x60F7): Satz 1, Verweis 0000 bei Offset 0x0000 liegt vor dem Programm",
        "AC1-BASIC-Kette (0x6300): Satz 1, Verweis 0000 bei Offset 0x0000 liegt vor dem Programm",
        "Speicherabzug-Signatur: Offset 0x0000 enthält 00", "Text: Datei leer"}},
      {"second link past the file",
       pastFile,
       {"GS-Basic-Kette (0x60F7): Satz 2, Verweis 7000 bei Offset 0x0009 zeigt hinter das Dateiende",
        "AC1-BASIC-Kette (0x6300): Satz 1, Verweis 6100 bei Offset 0x0000 liegt vor dem Programm",
        "Speicherabzug-Signatur: Offset 0x0000 enthält 00", "Text: Nullbyte bei Offset 0x0000"}},
      {"a circle",
       circle,
       {"GS-Basic-Kette (0x60F7): Satz 2, Verweis 6100 bei Offset 0x0009 führt im Kreis",
        "AC1-BASIC-Kette (0x6300): Satz 1, Verweis 6100 bei Offset 0x0000 liegt vor dem Programm",
        "Speicherabzug-Signatur: Offset 0x0000 enthält 00", "Text: Nullbyte bei Offset 0x0000"}},
      {"an end marker behind no line",
       endNotBehindLine,
       {"GS-Basic-Kette (0x60F7): Satz 2 bei Offset 0x0009: Endemarke ohne Zeilenende davor",
        "AC1-BASIC-Kette (0x6300): Satz 1, Verweis 6100 bei Offset 0x0000 liegt vor dem Programm",
        "Speicherabzug-Signatur: Offset 0x0000 enthält 00", "Text: Nullbyte bei Offset 0x0000"}},
      {"a dump's jump table without a program",
       dumpLike,
       {"GS-Basic-Kette (0x60F7): Satz 1, Verweis 5CC3 bei Offset 0x0000 liegt vor dem Programm",
        "AC1-BASIC-Kette (0x6300): Satz 1, Verweis 5CC3 bei Offset 0x0000 liegt vor dem Programm",
        "Speicherabzug-Signatur: Offset 0x00F8 enthält 62", "Text: Nullbyte bei Offset 0x0004"}},
      {"a header of another type",
       withTapeHeader(kGsOneLine, 'C'),
       {"Kopf nicht vom Typ B, nichts weiter geprüft"}},
      {"a program is recognised: nothing to say", kGsOneLine, {}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(detectionFailures(detectSourceKind(imageOf(row.file))), row.why) << row.name;
}

// A real program whose file ends before its end marker: behind the tape
// header the zeros after the file's end complete it.
class DetectKindOfSamples : public testing::SampleFolderTest {};

TEST_F(DetectKindOfSamples, RealProgramCutShortBehindItsHeader) {
  const Detection d = load("Basic(2)/b.expansion.z80").detection;
  EXPECT_EQ(d.sourceKind, SourceKind::GsTokenized) << sourceKindName(d.sourceKind);
  EXPECT_TRUE(d.hasTapeHeader);
}

}  // namespace
}  // namespace korvatex

// Tape recordings through the built command line: convert --wav and tape
// write them, every command reads them, damage refuses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/gs_fixtures.h"
#include "support/hex.h"
#include "support/program_files.h"
#include "tape/tape_reader.h"
#include "tape/tape_timing.h"
#include "tape/tape_writer.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::hex;
using testing::kConvertedGsImage;
using testing::kGsImage;

class TapeCliTest : public ::testing::Test {
 protected:
  testing::RunResult run(const std::vector<std::string>& args) const { return folder_.run(args); }
  void put(const std::string& name, const Bytes& bytes) const {
    testing::writeBytes(folder_.work() / name, bytes);
  }
  Bytes get(const std::string& name) const { return testing::readBytes(folder_.work() / name); }

  testing::WorkFolder folder_{"korvatex-tape-"};
};

// What the recording at name holds, read by the core.
tape::TapeReading readBack(const Bytes& wav) { return tape::readTapeWav(wav); }

// convert --wav writes the converted program's recording beside its input,
// and convert of the recording gives the program that convert writes.
TEST_F(TapeCliTest, ConvertWritesTheRecordingAndReadsItBack) {
  put("game.z80", testing::withTapeHeader(kGsImage));
  for (const std::string format : {"ac1", "turbo"}) {
    SCOPED_TRACE(format);
    const testing::RunResult w = run({"convert", "--wav", "--tape=" + format, "--force", "game.z80"});
    ASSERT_EQ(w.exitCode, 0) << w.err;
    EXPECT_EQ(w.out, "Speichern als WAV-Datei erledigt: game.wav\n");
    const tape::TapeReading r = readBack(get("game.wav"));
    ASSERT_TRUE(r.tape);
    EXPECT_EQ(std::string(r.tape->name.begin(), r.tape->name.end()), "TEST            ");  // the header's
    EXPECT_EQ(r.tape->loadAddress, 0x6300);

    const testing::RunResult c = run({"convert", "-o", "back.ABC", "--force", "game.wav"});
    ASSERT_EQ(c.exitCode, 0) << c.err;
    EXPECT_EQ(hex(get("back.ABC")), hex(kConvertedGsImage));
    const testing::RunResult d = run({"detect", "game.wav"});
    EXPECT_EQ(d.out, "game.wav: Ac1Tokenized +header\n");
  }
}

// tape writes an AC1-BASIC 6 program unchanged, as named, in the form asked
// for; a GS-Basic program it refuses.
TEST_F(TapeCliTest, TapeWritesAnAc1ProgramOnly) {
  put("game.ABC", kConvertedGsImage);
  const testing::RunResult w =
      run({"tape", "--tape=turbo", "--rate", "22050", "--bits", "16", "--name", "Galaxie x", "game.ABC"});
  ASSERT_EQ(w.exitCode, 0) << w.err;
  const Bytes wav = get("game.wav");
  EXPECT_EQ(hex(Bytes(wav.begin() + 22, wav.begin() + 36)),
            "01 00 22 56 00 00 44 AC 00 00 02 00 10 00");  // mono, 22050 Hz, 16 bits
  const tape::TapeReading r = readBack(wav);
  ASSERT_TRUE(r.tape);
  EXPECT_EQ(r.tape->format, tape::TapeFormat::Turbo);
  EXPECT_EQ(std::string(r.tape->name.begin(), r.tape->name.end()), "Galaxie x       ");
  EXPECT_EQ(hex(Bytes(r.tape->bytes.begin(), r.tape->bytes.begin() + 13)), hex(kConvertedGsImage));

  put("gs.z80", testing::withTapeHeader(kGsImage));
  const testing::RunResult refused = run({"tape", "gs.z80"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "korvatex: gs.z80: Kein AC1-BASIC-6-Programm, nicht als Band geschrieben (convert --wav "
            "konvertiert es zuerst)!\n");
}

// A block whose checksum fails refuses the recording, naming the block;
// --force takes it as read and names it as a notice.
TEST_F(TapeCliTest, ABadChecksumIsRefusedUnlessForced) {
  tape::TapeProgram program;
  program.bytes = kConvertedGsImage;
  program.name.fill(' ');
  Bytes wav = tape::tapeWavFile(program, tape::TapeFormat::Ac1, tape::AudioForm{44100, 8, 1});
  // The first bit of the string's 'H' (the program's byte 7) flipped: both
  // halves of its wave inverted (lead-in, sync, 'U', name field, gap, '<',
  // length, address in front of the program).
  const double start = 8.0 * (512 + 1 + 1 + 40 + 216 + 4 + 7) * tape::ac1::kWave;
  const auto sample = [](double t) {
    return tape::kWavHeaderSize + 44100 * tape::kQuietMs / 1000 + static_cast<std::size_t>(t * 44100 / 2e6);
  };
  for (std::size_t i = sample(start) + 1; i < sample(start + tape::ac1::kWave); ++i)
    wav[i] = static_cast<std::uint8_t>(256 - wav[i]);
  put("bad.wav", wav);

  const testing::RunResult refused = run({"convert", "-o", "bad.ABC", "bad.wav"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "korvatex: bad.wav: Prüfsummenfehler in Block 6300 (--force übernimmt ihn wie gelesen)\n");
  const testing::RunResult listed = run({"list", "bad.wav"});
  EXPECT_EQ(listed.exitCode, 1);

  const testing::RunResult forced = run({"convert", "--force", "-o", "bad.ABC", "bad.wav"});
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_EQ(forced.err, "korvatex: bad.wav: Prüfsummenfehler in Block 6300\n");
  Bytes taken = kConvertedGsImage;
  taken[7] = 0xC8;  // 'H' with its top bit set, as read
  EXPECT_EQ(hex(get("bad.ABC")), hex(taken));
}

struct UsageCase {
  std::vector<std::string> args;
  std::string firstLine;
};

// The options of a recording belong to --wav and to the tape command, and a
// name that the AC1 format cannot carry is refused.
TEST_F(TapeCliTest, UsageErrors) {
  put("game.z80", testing::withTapeHeader(kGsImage));
  const UsageCase cases[] = {
      {{"convert", "--tape=turbo", "game.z80"}, "--tape, --rate und --bits brauchen --wav"},
      {{"convert", "--rate", "22050", "game.z80"}, "--tape, --rate und --bits brauchen --wav"},
      {{"convert", "--wav", "--header", "game.z80"}, "--wav und --header schließen einander aus"},
      {{"convert", "--wav", "--name", "Max", "game.z80"},
       "--name: '<' und 'x' liest der AC1 im AC1-Format als Blockzeichen: Max"},
      {{"convert", "--wav", "--rate", "48000", "game.z80"}, "--rate: ungültiger Wert: 48000 (44100, 22050)"},
      {{"tape", "--bits", "24", "game.z80"}, "--bits: ungültiger Wert: 24 (8, 16)"},
  };
  for (const UsageCase& c : cases) {
    const testing::RunResult r = run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args.back();
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "korvatex: " + c.firstLine);
  }
  // The same name in Turbo-Tape, which has no such marks.
  EXPECT_EQ(run({"convert", "--wav", "--tape=turbo", "--name", "Max", "game.z80"}).exitCode, 0);
}

}  // namespace
}  // namespace korvatex

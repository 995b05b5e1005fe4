// Tape recordings: the signal as the monitors' save routines write it, the
// WAV file made of it, and reading either back into the program, damaged
// recordings included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "convert/token_converter.h"
#include "image/byte_reader.h"
#include "support/hex.h"
#include "support/named_cases.h"
#include "support/sample_files.h"
#include "tape/tape_reader.h"
#include "tape/tape_signal.h"
#include "tape/tape_timing.h"
#include "tape/tape_writer.h"
#include "tape/wav_file.h"

namespace korvatex::tape {
namespace {

using Bytes = std::vector<std::uint8_t>;

TapeName nameOf(const std::string& text) {
  TapeName n;
  n.fill(' ');
  std::copy_n(text.begin(), std::min(text.size(), n.size()), n.begin());
  return n;
}

// A made-up program of `size` bytes that uses every byte value.
Bytes madeProgram(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + (i >> 8));
  return b;
}

TapeProgram programOf(const Bytes& bytes, const std::string& name = "GALAXIE") {
  TapeProgram p;
  p.bytes = bytes;
  p.name = nameOf(name);
  return p;
}

// ---- The signal, read back by the definition of each format ---------------------

// The ideal signal's level at time t (in T from its start): a plain walk
// over the intervals, independent of the reader under test.
class IdealSignal {
 public:
  explicit IdealSignal(const EdgeIntervals& s) : s_(s) {
    double t = 0;
    for (std::uint32_t length : s.lengths) edges_.push_back(t += length);
  }
  bool highAt(double t) const {
    const auto passed = std::upper_bound(edges_.begin(), edges_.end(), t) - edges_.begin();
    return s_.firstHigh == (passed % 2 == 0);
  }

 private:
  const EdgeIntervals& s_;
  std::vector<double> edges_;
};

// The AC1 format's bytes: each bit a wave of 1349 T, its value the level in
// the wave's second half.
Bytes ac1Bytes(const EdgeIntervals& s) {
  const IdealSignal signal(s);
  double total = 0;
  for (std::uint32_t length : s.lengths) total += length;
  Bytes out;
  for (double start = 0; start + ac1::kWave <= total + 1; start += 8.0 * ac1::kWave) {
    std::uint8_t b = 0;
    for (int bit = 0; bit < 8; ++bit)
      b = static_cast<std::uint8_t>(b << 1 | signal.highAt(start + bit * ac1::kWave + 0.75 * ac1::kWave));
    out.push_back(b);
  }
  return out;
}

// Turbo-Tape's blocks as intervals: lead-in, sync, then 18 words whose bits
// are one interval of 499 T (1) or 250 and 253 T (0).
struct TurboBlock {
  std::size_t leadIn = 0;
  std::vector<std::uint16_t> words;
  std::size_t firstInterval = 0;  // of its lead-in
};

std::vector<TurboBlock> turboBlocks(const EdgeIntervals& s) {
  std::vector<TurboBlock> blocks;
  std::size_t i = 0;
  while (i < s.lengths.size()) {
    TurboBlock b;
    b.firstInterval = i;
    while (i < s.lengths.size() && s.lengths[i] == turbo::kLeadInHalfWave) ++i, ++b.leadIn;
    if (i + 2 > s.lengths.size()) break;
    EXPECT_EQ(s.lengths[i], turbo::kSyncHalfWave);
    EXPECT_EQ(s.lengths[i + 1], turbo::kSyncHalfWave);
    i += 2;
    for (std::size_t w = 0; w < turbo::kBlockWords; ++w) {
      std::uint16_t word = 0;
      for (int bit = 0; bit < 16; ++bit) {
        if (s.lengths[i] == turbo::kOneInterval) {
          word = static_cast<std::uint16_t>(word | 1u << bit);
          ++i;
        } else {
          EXPECT_EQ(s.lengths[i], turbo::kZeroFirstInterval);
          EXPECT_EQ(s.lengths[i + 1], turbo::kZeroSecondInterval);
          i += 2;
        }
      }
      b.words.push_back(word);
    }
    blocks.push_back(b);
  }
  return blocks;
}

// The AC1 format as Monitor 3.1 and V8 save a program of three bytes at
// 6300h: lead-in, sync, name field, gap, one block with its checksum, end.
TEST(Ac1TapeSignal, HoldsTheBytesTheSaveRoutineWrites) {
  const Bytes program = {0x10, 0x20, 0x30};
  const Bytes tape = ac1Bytes(ac1Signal(programOf(program, "GAL")));
  Bytes expected(512, 0x00);  // lead-in
  expected.push_back(0xE6);   // sync
  expected.push_back('U');    // name mark
  for (char c : std::string("GAL")) expected.push_back(static_cast<std::uint8_t>(c));
  expected.insert(expected.end(), 37, ' ');  // the rest of the 40-character name field
  expected.insert(expected.end(), 216, 0x00);
  const Bytes block = {'<',  0x03,         // length
                       0x00, 0x63,         // load address 6300h, low byte first
                       0x10, 0x20, 0x30,   // data
                       0xC3,               // 00h + 63h + 10h + 20h + 30h
                       'x',  0x00, 0x00};  // end, start address 0000h
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(testing::hex(tape), testing::hex(expected));
}

// The sync byte E6h behind the lead-in's last 0, in T: equal halves of
// neighbouring bits run together into one interval of 1349 T.
TEST(Ac1TapeSignal, SyncByteHalfWaves) {
  const EdgeIntervals s = ac1Signal(programOf({0x00}));
  EXPECT_TRUE(s.firstHigh);  // a 0: its first half above zero
  EXPECT_EQ(s.lengths[0], 673u);
  EXPECT_EQ(s.lengths[1], 676u);
  // Lead-in: 4096 bits, two intervals each; the last low half runs into the
  // sync's first. E6h = 1110 0110, then 'U' begins with a 0.
  const std::vector<std::uint32_t> around(s.lengths.begin() + 8190, s.lengths.begin() + 8204);
  const std::vector<std::uint32_t> expected = {673, 1349, 676,  673, 676, 673,  1349,
                                               676, 673,  1349, 676, 673, 1349, 676};
  EXPECT_EQ(around, expected);
}

// Turbo-Tape: the name block and the data blocks of a 33-byte program at
// 6300h, each with its 16-bit checksum; the last block carries the byte
// behind the end (end - load even) as 00h.
TEST(TurboTapeSignal, HoldsTheBlocksTheSaveRoutineWrites) {
  const Bytes program = madeProgram(33);
  const std::vector<TurboBlock> blocks = turboBlocks(turboSignal(programOf(program, "GALAXIE")));
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].leadIn, 2000u);
  EXPECT_EQ(blocks[1].leadIn, 14u);
  EXPECT_EQ(blocks[2].leadIn, 14u);

  Bytes name(32);
  for (std::size_t i = 0; i < 16; ++i) putU16le(&name[2 * i], blocks[0].words[i + 1]);
  const Bytes expectedName = {'N',  'N',  'N', 'N', 'N', 'N', 'N', 'N',                      // filler
                              'G',  'A',  'L', 'A', 'X', 'I', 'E', ' ', ' ', ' ', ' ', ' ',  // name
                              ' ',  ' ',  ' ', ' ', ':', ' ', 'B',                           // type
                              0x20, 0x63,                                                    // end 6320h
                              0x00, 0x63,                                                    // load 6300h
                              'L'};
  EXPECT_EQ(testing::hex(name), testing::hex(expectedName));
  EXPECT_EQ(blocks[0].words[0], 0x1896);
  EXPECT_EQ(blocks[1].words[0], 0x6300);
  EXPECT_EQ(blocks[2].words[0], 0x6320);
  EXPECT_EQ(blocks[2].words[1], program[32]);  // and 00h behind it
  for (const TurboBlock& b : blocks) {
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < 17; ++i) sum = static_cast<std::uint16_t>(sum + b.words[i]);
    EXPECT_EQ(b.words[17], sum);
  }
}

// ---- Samples at 44,100 Hz ---------------------------------------------------------

// The lengths of the runs of equal samples behind the quiet.
std::vector<std::size_t> runsOf(const Bytes& wav, std::size_t count) {
  const std::size_t quiet = 44100 * kQuietMs / 1000;
  std::vector<std::size_t> runs;
  std::size_t i = kWavHeaderSize + quiet;
  while (runs.size() < count && i < wav.size()) {
    std::size_t j = i;
    while (j < wav.size() && wav[j] == wav[i]) ++j;
    runs.push_back(j - i);
    i = j;
  }
  return runs;
}

// Each edge lies at the sample nearest its exact time: the half-waves of
// 673 and 676 T (14.84 and 14.91 samples) come as 15 or 14 samples, and
// the whole lead-in as long as its exact time.
TEST(TapeSamples, HalfWavesAt44100Hz) {
  const Bytes program = {0x00};
  const Bytes ac1 = tapeWavFile(programOf(program), TapeFormat::Ac1, AudioForm{44100, 8, 1});
  const std::vector<std::size_t> runs = runsOf(ac1, 8192);
  EXPECT_EQ(std::vector<std::size_t>(runs.begin(), runs.begin() + 6),
            (std::vector<std::size_t>{15, 15, 15, 14, 15, 15}));
  EXPECT_EQ(ac1[kWavHeaderSize + 44100 * kQuietMs / 1000], 128 + 96);  // the first half-wave above zero
  std::size_t leadIn = 0;
  for (std::size_t r : std::vector<std::size_t>(runs.begin(), runs.begin() + 8191)) leadIn += r;
  // 8191 half-waves, the last one running into the sync: 4095.5 waves of
  // 1349 T at 44,100 Hz are 121,822.5 samples.
  EXPECT_NEAR(static_cast<double>(leadIn), 4095.5 * 1349 * 44100 / 2e6, 1.0);

  // Turbo-Tape's lead-in: 1020 T are 22.49 samples.
  const Bytes turbo = tapeWavFile(programOf(program), TapeFormat::Turbo, AudioForm{44100, 8, 1});
  const std::vector<std::size_t> turboRuns = runsOf(turbo, 4);
  EXPECT_EQ(turboRuns, (std::vector<std::size_t>{22, 23, 22, 23}));
}

// The WAV header of 16-bit mono at 22,050 Hz, field by field.
TEST(WavFile, HeaderFields) {
  const Bytes h = wavHeader(AudioForm{22050, 16, 1}, 1000);
  const Bytes expected = {'R',  'I',  'F',  'F',  0x0C, 0x04, 0x00, 0x00,               // 36 + data
                          'W',  'A',  'V',  'E',  'f',  'm',  't',  ' ',  16, 0, 0, 0,  // fmt size
                          1,    0,                                                      // PCM
                          1,    0,                                                      // mono
                          0x22, 0x56, 0x00, 0x00,                                       // 22050 Hz
                          0x44, 0xAC, 0x00, 0x00,                                       // bytes per second
                          2,    0,                                                      // bytes per frame
                          16,   0,                                                      // bits
                          'd',  'a',  't',  'a',  0xE8, 0x03, 0x00, 0x00};              // 1000 bytes
  EXPECT_EQ(testing::hex(h), testing::hex(expected));
}

// ---- Reading recordings back -----------------------------------------------------

// How a recording is played back: at what rate it is read, how much faster
// than it was saved, inverted, as the left of two channels.
struct Playback {
  std::uint32_t rate = 44100;
  std::uint16_t bits = 8;
  double speed = 1.0;
  bool inverted = false;
  bool stereo = false;
};

// The WAV file of program as played back: rendered at rate / speed and
// labelled rate, so that it plays `speed` times as fast.
Bytes recording(const TapeProgram& program, TapeFormat format, const Playback& p) {
  const auto renderRate = static_cast<std::uint32_t>(p.rate / p.speed + 0.5);
  Bytes wav = tapeWavFile(program, format, AudioForm{renderRate, p.bits, 1});
  Bytes samples(wav.begin() + kWavHeaderSize, wav.end());
  const std::size_t width = p.bits / 8;
  if (p.inverted) {
    for (std::size_t i = 0; i < samples.size(); i += width) {
      if (width == 1) {
        samples[i] = static_cast<std::uint8_t>(256 - samples[i]);
      } else {
        const auto v = static_cast<std::int16_t>(samples[i] | samples[i + 1] << 8);
        putU16le(&samples[i], static_cast<std::uint16_t>(-v));
      }
    }
  }
  if (p.stereo) {  // the right channel carries something else entirely
    Bytes both;
    for (std::size_t i = 0; i < samples.size(); i += width) {
      both.insert(both.end(), samples.begin() + static_cast<std::ptrdiff_t>(i),
                  samples.begin() + static_cast<std::ptrdiff_t>(i + width));
      for (std::size_t k = 0; k < width; ++k) both.push_back(static_cast<std::uint8_t>(i * 7));
    }
    samples = both;
  }
  Bytes out = wavHeader(AudioForm{p.rate, p.bits, static_cast<std::uint16_t>(p.stereo ? 2 : 1)},
                        static_cast<std::uint32_t>(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

// The program read back: in the AC1 format its bytes, in Turbo-Tape whole
// blocks of 32, behind the program 00h.
void expectReadBack(const TapeReading& r, const TapeProgram& p, TapeFormat format) {
  ASSERT_TRUE(r.tape.has_value()) << (r.problems.empty() ? -1 : static_cast<int>(r.problems[0].fault));
  EXPECT_TRUE(r.problems.empty());
  EXPECT_EQ(r.tape->format, format);
  EXPECT_EQ(r.tape->name, p.name);
  EXPECT_EQ(r.tape->type, 'B');
  EXPECT_EQ(r.tape->loadAddress, p.loadAddress);
  EXPECT_EQ(r.tape->endAddress, p.loadAddress + p.bytes.size() - 1);
  ASSERT_GE(r.tape->bytes.size(), p.bytes.size());
  EXPECT_TRUE(std::equal(p.bytes.begin(), p.bytes.end(), r.tape->bytes.begin()));
  const std::size_t expectedSize =
      format == TapeFormat::Ac1 ? p.bytes.size() : (p.bytes.size() + 31) / 32 * 32;
  EXPECT_EQ(r.tape->bytes.size(), expectedSize);
  EXPECT_TRUE(std::all_of(r.tape->bytes.begin() + static_cast<std::ptrdiff_t>(p.bytes.size()),
                          r.tape->bytes.end(), [](std::uint8_t b) { return b == 0; }));
}

struct PlaybackCase {
  std::string name;
  Playback playback;
};
void PrintTo(const PlaybackCase& c, std::ostream* os) { *os << c.name; }

class TapeReadBack : public ::testing::TestWithParam<PlaybackCase> {};

// A recording of either format reads back into the program as it was
// saved, whatever the rate, depth, polarity, channel and speed within the
// window.
TEST_P(TapeReadBack, GivesTheProgram) {
  const Bytes bytes = madeProgram(700);
  const TapeProgram program = programOf(bytes);
  for (TapeFormat format : {TapeFormat::Ac1, TapeFormat::Turbo}) {
    SCOPED_TRACE(format == TapeFormat::Ac1 ? "AC1 format" : "Turbo-Tape");
    expectReadBack(readTapeWav(recording(program, format, GetParam().playback)), program, format);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TapeReadBack,
    ::testing::Values(PlaybackCase{"Written44100x8", {44100, 8}},
                      PlaybackCase{"Written44100x16", {44100, 16}},
                      PlaybackCase{"Written22050x8", {22050, 8}},
                      PlaybackCase{"Written22050x16", {22050, 16}}, PlaybackCase{"Lowest11025", {11025, 8}},
                      PlaybackCase{"Highest48000", {48000, 16}},
                      PlaybackCase{"InvertedFivePercentFast22050x16", {22050, 16, 1.05, true}},
                      PlaybackCase{"TenPercentSlow", {44100, 8, 0.9}},
                      PlaybackCase{"TenPercentFastInverted", {22050, 8, 1.1, true}},
                      PlaybackCase{"LeftOfStereo", {44100, 16, 1.0, false, true}}),
    testing::CaseName());

// Every GS-Basic sample, converted, reads back from either format at
// either written rate and depth into the converted program's bytes.
class TapeSamplesTest : public testing::SampleFolderTest {};

TEST_F(TapeSamplesTest, EveryConvertedSampleReadsBack) {
  if (IsSkipped()) return;
  std::size_t checked = 0;
  for (const std::string& relative : filesOfType('b')) {
    const testing::LoadedSample sample = load(relative);
    if (sample.detection.sourceKind != SourceKind::GsTokenized) continue;
    OutputImage output;
    if (!convertTokens(sample.image, sample.detection, output).ok()) continue;
    const Bytes bytes(output.program().begin(), output.program().end());
    const TapeProgram program = programOf(bytes, "SAMPLE");
    for (TapeFormat format : {TapeFormat::Ac1, TapeFormat::Turbo})
      for (std::uint32_t rate : {44100u, 22050u})
        for (std::uint16_t bits : {std::uint16_t{8}, std::uint16_t{16}}) {
          SCOPED_TRACE(relative + (format == TapeFormat::Ac1 ? " AC1 " : " Turbo ") + std::to_string(rate) +
                       " Hz " + std::to_string(bits) + " bits");
          expectReadBack(readTapeWav(tapeWavFile(program, format, AudioForm{rate, bits, 1})), program,
                         format);
        }
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

// ---- Damaged recordings --------------------------------------------------------

// The samples of a WAV file written at 44,100 Hz, 8 bits, and where the
// signal's time t (in T) lies among them.
std::size_t sampleAt(double t) {
  return kWavHeaderSize + 44100 * kQuietMs / 1000 + static_cast<std::size_t>(t * 44100 / 2e6);
}

// The time at which interval i of a signal begins.
double timeOf(const EdgeIntervals& s, std::size_t interval) {
  double t = 0;
  for (std::size_t i = 0; i < interval; ++i) t += s.lengths[i];
  return t;
}

Bytes rendered(const EdgeIntervals& s) {
  Bytes wav(kWavHeaderSize);
  renderSignal(s, AudioForm{44100, 8, 1}, wav);
  const Bytes h = wavHeader(AudioForm{44100, 8, 1}, static_cast<std::uint32_t>(wav.size() - kWavHeaderSize));
  std::copy(h.begin(), h.end(), wav.begin());
  return wav;
}

// Bit `bit` of turbo block `block` (0: the name block) made the other
// value: a flipped bit on the tape.
EdgeIntervals withTurboBitFlipped(EdgeIntervals s, std::size_t block, std::size_t bit) {
  const std::vector<TurboBlock> blocks = turboBlocks(s);
  std::size_t i = blocks[block].firstInterval + blocks[block].leadIn + 2;
  for (std::size_t k = 0; k < bit; ++k) i += s.lengths[i] == turbo::kOneInterval ? 1 : 2;
  const auto at = s.lengths.begin() + static_cast<std::ptrdiff_t>(i);
  if (*at == turbo::kOneInterval) {
    *at = turbo::kZeroSecondInterval;
    s.lengths.insert(at, turbo::kZeroFirstInterval);
  } else {
    *at = turbo::kOneInterval;
    s.lengths.erase(at + 1);
  }
  return s;
}

// The AC1 format's byte `byte`, bit `bit` (0: the first, most significant)
// flipped in the samples: both halves of its wave inverted.
Bytes withAc1BitFlipped(Bytes wav, std::size_t byte, int bit) {
  const double start = (8.0 * static_cast<double>(byte) + bit) * ac1::kWave;
  for (std::size_t i = sampleAt(start) + 1; i < sampleAt(start + ac1::kWave); ++i)
    wav[i] = static_cast<std::uint8_t>(256 - wav[i]);
  return wav;
}

// The bytes in front of the AC1 format's first data byte: lead-in, sync,
// 'U', name field, gap, '<', length, address.
constexpr std::size_t kAc1FirstData = 512 + 1 + 1 + 40 + 216 + 4;

struct DamageCase {
  std::string name;
  std::function<Bytes()> recording;
  TapeProblem problem;  // the first one named
  bool programKept;     // only a wrong checksum leaves the blocks to take
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const Bytes kDamaged = madeProgram(1000);  // AC1 blocks 6300, 6400, 6500, 6600; Turbo 32 blocks

Bytes ac1Wav() { return tapeWavFile(programOf(kDamaged), TapeFormat::Ac1, AudioForm{44100, 8, 1}); }
EdgeIntervals turboIntervals() { return turboSignal(programOf(kDamaged)); }

// Noise of amplitude `level` (of 127) over the samples from..to.
Bytes withNoise(Bytes wav, std::size_t from, std::size_t to, int level) {
  std::mt19937 random(29);
  std::uniform_int_distribution<int> noise(-level, level);
  for (std::size_t i = from; i < to && i < wav.size(); ++i)
    wav[i] = static_cast<std::uint8_t>(std::clamp(wav[i] + noise(random), 0, 255));
  return wav;
}

class TapeDamage : public ::testing::TestWithParam<DamageCase> {};

// A damaged recording gives the named fault, never a wrong program: a
// wrong checksum keeps the blocks as read (for --force) and names each.
TEST_P(TapeDamage, IsNamedNeverReadWrong) {
  const TapeReading r = readTapeWav(GetParam().recording());
  ASSERT_FALSE(r.problems.empty());
  EXPECT_EQ(r.problems[0], GetParam().problem) << "fault " << static_cast<int>(r.problems[0].fault) << " at "
                                               << std::hex << r.problems[0].at.value_or(0);
  EXPECT_EQ(r.tape.has_value(), GetParam().programKept);
  if (r.tape) {
    EXPECT_EQ(r.tape->badBlocks, std::vector<std::uint16_t>{*GetParam().problem.at});
    EXPECT_FALSE(std::equal(kDamaged.begin(), kDamaged.end(), r.tape->bytes.begin()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TapeDamage,
    ::testing::Values(
        DamageCase{"Ac1FlippedDataBit",
                   [] { return withAc1BitFlipped(ac1Wav(), kAc1FirstData + 256 + 4 + 5 + 4, 3); },
                   {TapeFault::BadChecksum, 0x6400},
                   true},
        DamageCase{"Ac1FlippedBlockMark",  // the second block's '<'
                   [] { return withAc1BitFlipped(ac1Wav(), kAc1FirstData + 256 + 1, 2); },
                   {TapeFault::NoBlockMark, 0x6400},
                   false},
        DamageCase{"Ac1BlockCut",  // a stretch of the third block gone
                   [] {
                     Bytes wav = ac1Wav();
                     const double from = 8.0 * (kAc1FirstData + 2 * (256 + 5)) * ac1::kWave;
                     wav.erase(
                         wav.begin() + static_cast<std::ptrdiff_t>(sampleAt(from)),
                         wav.begin() + static_cast<std::ptrdiff_t>(sampleAt(from + 8.0 * 256 * ac1::kWave)));
                     return wav;
                   },
                   {TapeFault::Cut, 0x6500},
                   false},
        DamageCase{"Ac1RecordingEndsEarly",
                   [] {
                     Bytes wav = ac1Wav();
                     wav.resize(sampleAt(8.0 * (kAc1FirstData + 600) * ac1::kWave));
                     return wav;
                   },
                   {TapeFault::Cut, 0x6500},
                   false},
        DamageCase{"Ac1NoiseBurst",
                   [] {
                     const Bytes wav = ac1Wav();
                     const std::size_t at = sampleAt(8.0 * (kAc1FirstData + 100) * ac1::kWave);
                     return withNoise(wav, at, at + 200, 127);
                   },
                   {TapeFault::Cut, 0x6300},
                   false},
        DamageCase{"TurboFlippedDataBit",
                   [] { return rendered(withTurboBitFlipped(turboIntervals(), 3, 40)); },
                   {TapeFault::BadChecksum, 0x6340},
                   true},
        DamageCase{"TurboFlippedNameBit",  // a letter of the name
                   [] { return rendered(withTurboBitFlipped(turboIntervals(), 0, 16 * 5 + 2)); },
                   {TapeFault::BadNameBlock, std::nullopt},
                   false},
        DamageCase{"TurboBlockCut",  // the fifth data block, lead-in to lead-in
                   [] {
                     const EdgeIntervals s = turboIntervals();
                     const std::vector<TurboBlock> blocks = turboBlocks(s);
                     Bytes wav = rendered(s);
                     wav.erase(wav.begin() +
                                   static_cast<std::ptrdiff_t>(sampleAt(timeOf(s, blocks[5].firstInterval))),
                               wav.begin() +
                                   static_cast<std::ptrdiff_t>(sampleAt(timeOf(s, blocks[6].firstInterval))));
                     return wav;
                   },
                   {TapeFault::MissingBlock, 0x6380},
                   false},
        DamageCase{"TurboRecordingEndsEarly",
                   [] {
                     const EdgeIntervals s = turboIntervals();
                     Bytes wav = rendered(s);
                     wav.resize(sampleAt(timeOf(s, turboBlocks(s)[10].firstInterval + 100)));
                     return wav;
                   },
                   {TapeFault::Cut, 0x6320 + 8 * 32},
                   false},
        DamageCase{"TooFast",
                   [] {
                     return recording(programOf(kDamaged), TapeFormat::Ac1, Playback{44100, 8, 1.25});
                   },
                   {TapeFault::WrongSpeed, std::nullopt},
                   false},
        DamageCase{"TooSlow",
                   [] {
                     return recording(programOf(kDamaged), TapeFormat::Turbo, Playback{44100, 8, 0.8});
                   },
                   {TapeFault::WrongSpeed, std::nullopt},
                   false},
        DamageCase{"OnlyNoise",
                   [] {
                     Bytes wav = wavHeader(AudioForm{44100, 8, 1}, 44100);
                     wav.resize(kWavHeaderSize + 44100, 128);
                     return withNoise(wav, kWavHeaderSize, wav.size(), 100);
                   },
                   {TapeFault::NoLeadIn, std::nullopt},
                   false}),
    testing::CaseName());

// Noise below the hysteresis moves no edge far enough to change a bit.
TEST(TapeNoise, ModerateNoiseReadsBack) {
  const TapeProgram program = programOf(kDamaged);
  for (TapeFormat format : {TapeFormat::Ac1, TapeFormat::Turbo}) {
    const Bytes wav = tapeWavFile(program, format, AudioForm{44100, 8, 1});
    expectReadBack(readTapeWav(withNoise(wav, kWavHeaderSize, wav.size(), 30)), program, format);
  }
}

// ---- WAV files this reader does not take -----------------------------------------

struct WavCase {
  std::string name;
  Bytes file;
  TapeFault fault;
};
void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

// A 44-byte PCM header with one field changed, and four samples behind it.
Bytes wavWith(std::size_t offset, Bytes field) {
  Bytes w = wavHeader(AudioForm{44100, 8, 1}, 4);
  std::copy(field.begin(), field.end(), w.begin() + static_cast<std::ptrdiff_t>(offset));
  w.insert(w.end(), {128, 200, 60, 128});
  return w;
}

Bytes firstBytes(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

class WavFaults : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavFaults, AreNamed) {
  const TapeReading r = readTapeWav(GetParam().file);
  EXPECT_FALSE(r.tape);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0].fault, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WavFaults,
    ::testing::Values(WavCase{"Empty", {}, TapeFault::NotWav},
                      WavCase{"NoRiff", wavWith(0, {'R', 'I', 'F', 'X'}), TapeFault::NotWav},
                      WavCase{"NoWave", wavWith(8, {'A', 'V', 'I', ' '}), TapeFault::NotWav},
                      WavCase{"FloatSamples", wavWith(20, {3, 0}), TapeFault::NotPcm},
                      WavCase{"TwentyFourBits", wavWith(34, {24, 0}), TapeFault::SampleBits},
                      WavCase{"Rate8000", wavWith(24, {0x40, 0x1F, 0, 0}), TapeFault::SampleRate},
                      WavCase{"NoDataChunk", wavWith(36, {'j', 'u', 'n', 'k'}), TapeFault::NoSamples},
                      WavCase{"DataSizePastTheEnd", wavWith(40, {0xFF, 0xFF, 0xFF, 0xFF}),
                              TapeFault::NoLeadIn},
                      WavCase{"HeaderCut", firstBytes(wavHeader(AudioForm{}, 0), 30), TapeFault::NotPcm}),
    testing::CaseName());

}  // namespace
}  // namespace korvatex::tape

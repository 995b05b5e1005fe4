// The AC1 format read as the monitors' load routine reads it: from an edge
// in the middle of a bit, wait three quarters of a wave (the routine: about
// two thirds), and the level behind the next edge is the next bit.
#include "tape/tape_reader.h"
#include "tape/tape_timing.h"

namespace korvatex::tape {
namespace {

// At most this many bits between the lead-in's start and the sync: the
// lead-in's 4096 and some.
constexpr std::size_t kSyncSearchBits = 6000;
// At most this many zero bytes behind the name (Monitor 3.1 writes 256).
constexpr std::size_t kMostGapBytes = 600;

// The wave length follows the recording slowly, as a tape's speed drifts.
constexpr double kWaveTracking = 0.05;

class BitReader {
 public:
  BitReader(const SignalEdges& edges, std::size_t from, double halfWave)
      : edges_(edges), at_(from), wave_(2 * halfWave) {}

  // False when the signal breaks off: no edge where the next bit's middle
  // must be.
  bool bit(bool& value) {
    const std::vector<double>& t = edges_.times;
    const double from = t[at_];
    std::size_t next = at_ + 1;
    while (next < t.size() && t[next] - from < 0.75 * wave_) ++next;
    if (next >= t.size() || t[next] - from > 1.5 * wave_) return false;
    wave_ += kWaveTracking * ((t[next] - from) - wave_);
    at_ = next;
    value = edges_.highAfter(next);
    return true;
  }

  bool byte(std::uint8_t& value) {
    value = 0;
    for (int i = 0; i < 8; ++i) {
      bool one = false;
      if (!bit(one)) return false;
      value = static_cast<std::uint8_t>((value << 1) | (one ? 1 : 0));
    }
    value ^= invert_;
    return true;
  }

  // Reads bits up to the sync byte; an inverted recording shows its
  // complement, and every byte behind it is inverted.
  bool sync() {
    std::uint8_t last = 0;
    for (std::size_t i = 0; i < kSyncSearchBits; ++i) {
      bool one = false;
      if (!bit(one)) return false;
      last = static_cast<std::uint8_t>((last << 1) | (one ? 1 : 0));
      if (i >= 8 && (last == ac1::kSync || last == static_cast<std::uint8_t>(~ac1::kSync))) {
        invert_ = last == ac1::kSync ? 0x00 : 0xFF;
        return true;
      }
    }
    return false;
  }

 private:
  const SignalEdges& edges_;
  std::size_t at_;
  double wave_;
  std::uint8_t invert_ = 0;
};

// The AC1 format carries no type: a program at one of the BASICs' addresses
// is taken for BASIC, anything else for none of the program's concern.
std::uint8_t typeFor(std::uint16_t loadAddress) {
  const bool basic = loadAddress == kGsProgramAddress || loadAddress == kAc1ProgramAddress ||
                     loadAddress == kGsMemoryDumpAddress;
  return basic ? tape_header::kTypeBasic : ' ';
}

}  // namespace

TapeReading readAc1Tape(const SignalEdges& edges, std::size_t leadIn, double halfWave) {
  BitReader in(edges, leadIn, halfWave);
  if (!in.sync()) return failedReading(TapeFault::NoSync);
  std::uint8_t b = 0;
  if (!in.byte(b) || b != ac1::kNameMark) return failedReading(TapeFault::NoName);

  DecodedTape tape;
  tape.format = TapeFormat::Ac1;
  tape.name.fill(' ');
  // The name: up to the field's end or the first zero (Monitor 3.1 writes
  // 6 or 16 characters), then zeros up to the first block.
  std::size_t i = 0;
  for (; i < ac1::kNameField; ++i) {
    if (!in.byte(b)) return failedReading(TapeFault::Cut);
    if (b == 0) break;
    if (i < tape.name.size()) tape.name[i] = b;
  }
  if (i == ac1::kNameField && !in.byte(b)) return failedReading(TapeFault::Cut);
  for (std::size_t gap = 0; b == 0; ++gap)
    if (gap > kMostGapBytes || !in.byte(b)) return failedReading(TapeFault::Cut);

  TapeReading reading;
  std::uint32_t expected = 0;  // the address behind the last block
  for (;;) {
    const std::optional<std::uint16_t> where =
        tape.bytes.empty() ? std::nullopt
                           : std::optional<std::uint16_t>(static_cast<std::uint16_t>(expected));
    if (b == ac1::kEndMark) break;
    if (b != ac1::kBlockMark) return failedReading(TapeFault::NoBlockMark, where);
    std::uint8_t length = 0, low = 0, high = 0;
    if (!in.byte(length) || !in.byte(low) || !in.byte(high)) return failedReading(TapeFault::Cut, where);
    const std::uint16_t address = static_cast<std::uint16_t>(low | (high << 8));
    const std::size_t size = length == 0 ? ac1::kBlockSize : length;
    if (tape.bytes.empty()) {
      tape.loadAddress = address;
      expected = address;
    }
    // The save routine writes one stretch of memory: a block elsewhere means
    // one was lost (or its header damaged).
    if (address != expected)
      return failedReading(TapeFault::MissingBlock, static_cast<std::uint16_t>(expected));
    if (expected + size > 0x10000) return failedReading(TapeFault::PastMemoryEnd, address);
    std::uint8_t sum = static_cast<std::uint8_t>(low + high);
    for (std::size_t k = 0; k < size; ++k) {
      if (!in.byte(b)) return failedReading(TapeFault::Cut, address);
      tape.bytes.push_back(b);
      sum = static_cast<std::uint8_t>(sum + b);
    }
    std::uint8_t check = 0;
    if (!in.byte(check)) return failedReading(TapeFault::Cut, address);
    if (check != sum) {
      tape.badBlocks.push_back(address);
      reading.problems.push_back(TapeProblem{TapeFault::BadChecksum, address});
    }
    expected += static_cast<std::uint32_t>(size);
    if (!in.byte(b)) return failedReading(TapeFault::Cut, static_cast<std::uint16_t>(expected));
  }
  if (tape.bytes.empty()) return failedReading(TapeFault::NoBlocks);
  std::uint8_t low = 0, high = 0;
  if (!in.byte(low) || !in.byte(high)) return failedReading(TapeFault::Cut);
  tape.startAddress = static_cast<std::uint16_t>(low | (high << 8));
  tape.endAddress = static_cast<std::uint16_t>(tape.loadAddress + tape.bytes.size() - 1);
  tape.type = typeFor(tape.loadAddress);
  reading.tape = std::move(tape);
  return reading;
}

}  // namespace korvatex::tape

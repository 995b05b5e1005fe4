// Turbo-Tape read as its load routine reads it: a bit begins at an edge; an
// edge within it (the routine looks about 380 T after the start) makes it a
// 0. The bits' starts are followed by a clock, so that an edge moved by
// noise or by the rounding to samples moves the reading less.
#include <algorithm>
#include <array>
#include <cmath>

#include "image/byte_reader.h"
#include "tape/tape_reader.h"
#include "tape/tape_timing.h"

namespace korvatex::tape {
namespace {

// A bit lasts about this long, 1 or 0 alike.
constexpr double kBitLength =
    (turbo::kOneInterval + turbo::kZeroFirstInterval + turbo::kZeroSecondInterval) / 2.0;
// The least lead-in before a block's sync, of the 14 written.
constexpr std::size_t kLeastLaterLeadIn = 6;
// How fast the bit clock follows the edges: the time of each bit's start
// is taken half from the clock, half from its edge, which keeps one sample's
// rounding from moving the clock by a whole sample at low rates.
constexpr double kPhaseTracking = 0.5;
constexpr double kLengthTracking = 0.05;

using Block = std::array<std::uint8_t, turbo::kBlockBytes>;

struct RawBlock {
  std::uint16_t word = 0;
  Block data{};
  bool checksumOk = false;
};

enum class BlockStatus { Read, NoSync, Cut };

class BlockReader {
 public:
  BlockReader(const SignalEdges& edges, std::size_t from, double halfWave)
      : t_(edges.times), at_(from), leadIn_(halfWave), bit_(kBitLength * halfWave / turbo::kLeadInHalfWave) {}

  BlockStatus block(RawBlock& out, std::size_t leastLeadIn) {
    std::size_t longOnes = 0;
    while (at_ + 1 < t_.size() && interval(at_) > 0.75 * leadIn_) {
      ++at_;
      ++longOnes;
    }
    if (at_ + 2 >= t_.size()) return BlockStatus::Cut;
    if (longOnes < leastLeadIn || !syncHalf(interval(at_)) || !syncHalf(interval(at_ + 1)))
      return BlockStatus::NoSync;
    at_ += 2;
    clock_ = t_[at_];
    std::array<std::uint16_t, turbo::kBlockWords> words{};
    for (std::uint16_t& w : words)
      if (!word(w)) return BlockStatus::Cut;
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) sum = static_cast<std::uint16_t>(sum + words[i]);
    out.word = words[0];
    for (std::size_t i = 0; i < turbo::kBlockBytes / 2; ++i) putU16le(&out.data[2 * i], words[i + 1]);
    out.checksumOk = sum == words.back();
    return BlockStatus::Read;
  }

 private:
  double interval(std::size_t i) const { return t_[i + 1] - t_[i]; }
  bool syncHalf(double d) const { return d > 0.3 * leadIn_ && d <= 0.75 * leadIn_; }

  bool bit(bool& one) {
    std::size_t next = at_ + 1;
    if (next >= t_.size()) return false;
    one = isOne(next);
    if (!one && ++next >= t_.size()) return false;
    const double error = t_[next] - (clock_ + bit_);
    if (std::fabs(error) > 0.5 * bit_) return false;  // the signal broke off or is garbled
    clock_ += bit_ + kPhaseTracking * error;
    bit_ += kLengthTracking * error;
    at_ = next;
    return true;
  }

  // Whether the edge at next ends a 1 or lies in the middle of a 0: the
  // edge behind it decides too, which keeps the rounding of edges to
  // samples at low rates from flipping bits. A 0's edges lie half a bit and
  // a bit from its start; a 1's edge a bit, and the next one half a bit or a
  // bit later.
  bool isOne(std::size_t next) const {
    const double d1 = t_[next] - clock_;
    if (next + 1 >= t_.size()) return d1 >= 0.75 * bit_;
    const double d2 = t_[next + 1] - clock_;
    const double asZero = std::fabs(d1 - 0.5 * bit_) + std::fabs(d2 - bit_);
    const double asOne =
        std::fabs(d1 - bit_) + std::min(std::fabs(d2 - 1.5 * bit_), std::fabs(d2 - 2 * bit_));
    return asOne < asZero;
  }

  bool word(std::uint16_t& value) {
    value = 0;
    for (int i = 0; i < 16; ++i) {
      bool one = false;
      if (!bit(one)) return false;
      if (one) value = static_cast<std::uint16_t>(value | (1u << i));
    }
    return true;
  }

  const std::vector<double>& t_;
  std::size_t at_;
  double leadIn_;
  double bit_;
  double clock_ = 0;  // where the bit being read began
};

}  // namespace

TapeReading readTurboTape(const SignalEdges& edges, std::size_t leadIn, double halfWave) {
  BlockReader in(edges, leadIn, halfWave);
  RawBlock name;
  switch (in.block(name, kLeastLaterLeadIn)) {
    case BlockStatus::Read:
      break;
    case BlockStatus::NoSync:
      return failedReading(TapeFault::NoSync);
    case BlockStatus::Cut:
      return failedReading(TapeFault::Cut);
  }
  if (name.word != turbo::kNameBlockWord)
    return failedReading(name.checksumOk ? TapeFault::NoName : TapeFault::BadNameBlock);
  const ByteReader header(name.data);
  DecodedTape tape;
  tape.format = TapeFormat::Turbo;
  std::copy_n(name.data.begin() + turbo::kNameOffset, turbo::kNameSize, tape.name.begin());
  tape.type = header.u8(turbo::kTypeOffset);
  tape.endAddress = header.u16le(turbo::kEndOffset);
  tape.loadAddress = header.u16le(turbo::kLoadOffset);
  if (!name.checksumOk || header.u8(turbo::kClosingOffset) != turbo::kClosing ||
      tape.endAddress < tape.loadAddress)
    return failedReading(TapeFault::BadNameBlock);

  TapeReading reading;
  for (std::uint32_t expected = tape.loadAddress; expected <= tape.endAddress;
       expected += turbo::kBlockBytes) {
    const std::uint16_t address = static_cast<std::uint16_t>(expected);
    RawBlock b;
    switch (in.block(b, kLeastLaterLeadIn)) {
      case BlockStatus::Read:
        break;
      case BlockStatus::NoSync:
        return failedReading(TapeFault::NoSync, address);
      case BlockStatus::Cut:
        return failedReading(TapeFault::Cut, address);
    }
    // A damaged block word shows in the checksum; a whole block in its
    // place that is not the one expected means one was lost.
    if (b.checksumOk && b.word != address) return failedReading(TapeFault::MissingBlock, address);
    if (!b.checksumOk) {
      tape.badBlocks.push_back(address);
      reading.problems.push_back(TapeProblem{TapeFault::BadChecksum, address});
    }
    const std::size_t room = 0x10000 - expected;
    tape.bytes.insert(tape.bytes.end(), b.data.begin(),
                      b.data.begin() + static_cast<std::ptrdiff_t>(std::min(room, b.data.size())));
  }
  reading.tape = std::move(tape);
  return reading;
}

}  // namespace korvatex::tape

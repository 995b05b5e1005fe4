// The AC1 format: a stream of bytes, one full wave a bit, with no gap
// between lead-in, name and blocks.
#include <algorithm>

#include "tape/tape_signal.h"
#include "tape/tape_timing.h"

namespace korvatex::tape {
namespace {

// Collects half-waves by level; two in a row at one level make one interval.
class HalfWaveWriter {
 public:
  // A level equal to the last one lengthens the last interval instead of opening a new one, since
  // the reader of EdgeIntervals flips the level after each length. A 0 bit is high 673, low 676,
  // and a 1 bit low 673, high 676, so a 0 followed by a 1 gives 673, 1349, 676.
  void half(bool high, std::uint32_t length) {
    if (!signal_.lengths.empty() && high == level_) {
      signal_.lengths.back() += length;
      return;
    }
    // Only the first level is stored; the later ones follow from the alternation.
    if (signal_.lengths.empty()) signal_.firstHigh = high;
    signal_.lengths.push_back(length);
    level_ = high;
  }

  void byte(std::uint8_t value) {
    for (int bit = 7; bit >= 0; --bit) {
      const bool one = (value >> bit) & 1;
      half(!one, ac1::kFirstHalfWave);
      half(one, ac1::kSecondHalfWave);
    }
  }

  EdgeIntervals take() { return std::move(signal_); }

 private:
  EdgeIntervals signal_;
  bool level_ = false;
};

}  // namespace

EdgeIntervals ac1Signal(const TapeProgram& program) {
  HalfWaveWriter w;
  for (std::size_t i = 0; i < ac1::kLeadInBytes; ++i) w.byte(0x00);
  w.byte(ac1::kSync);
  w.byte(ac1::kNameMark);
  for (std::size_t i = 0; i < ac1::kNameField; ++i) w.byte(i < program.name.size() ? program.name[i] : ' ');
  for (std::size_t i = 0; i < ac1::kNameGap; ++i) w.byte(0x00);

  std::size_t at = 0;
  while (at < program.bytes.size()) {
    // The last block may be short: 600 bytes go out as blocks of 256, 256 and 88.
    const std::size_t length = std::min(ac1::kBlockSize, program.bytes.size() - at);
    const std::uint16_t address = static_cast<std::uint16_t>(program.loadAddress + at);
    const std::uint8_t low = static_cast<std::uint8_t>(address & 0xFF);
    const std::uint8_t high = static_cast<std::uint8_t>(address >> 8);
    w.byte(ac1::kBlockMark);
    w.byte(static_cast<std::uint8_t>(length));  // 256 as 00h
    w.byte(low);
    w.byte(high);
    // The checksum covers the address and the data, modulo 256, but neither the mark nor the
    // length byte. A block at 6340h starts it at A3h (40h + 63h).
    std::uint8_t sum = static_cast<std::uint8_t>(low + high);
    for (std::size_t i = 0; i < length; ++i) {
      w.byte(program.bytes[at + i]);
      sum = static_cast<std::uint8_t>(sum + program.bytes[at + i]);
    }
    w.byte(sum);
    at += length;
  }
  // The start address follows the end mark low byte first, with no checksum behind it.
  w.byte(ac1::kEndMark);
  w.byte(static_cast<std::uint8_t>(program.startAddress & 0xFF));
  w.byte(static_cast<std::uint8_t>(program.startAddress >> 8));
  return w.take();
}

EdgeIntervals tapeSignal(const TapeProgram& program, TapeFormat format) {
  return format == TapeFormat::Turbo ? turboSignal(program) : ac1Signal(program);
}

}  // namespace korvatex::tape

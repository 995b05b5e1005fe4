// Bounded reads from a byte image. Every position outside the span reads as
// zero and sets a sticky flag, so a walk over untrusted bytes can never leave
// its buffer and a sequence of reads is checked once, at its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvatex {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t u8(std::size_t offset) {
    if (offset < bytes_.size()) return bytes_[offset];
    overran_ = true;
    return 0;
  }

  // A 16-bit little-endian value, low byte first.
  std::uint16_t u16le(std::size_t offset) {
    const std::uint16_t low = u8(offset);
    const std::uint16_t high = u8(offset + 1);
    return static_cast<std::uint16_t>(low | (high << 8));
  }

  std::size_t size() const { return bytes_.size(); }
  bool overran() const { return overran_; }

 private:
  std::span<const std::uint8_t> bytes_;
  bool overran_ = false;
};

// Stores a 16-bit value little-endian at out[0], out[1].
inline void putU16le(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value & 0xFF);
  out[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace korvatex

// Bounded reads from a byte image. Every position outside the span reads as
// zero, as the cells behind a loaded file do, so a walk over untrusted bytes
// can never leave its buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvatex {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t u8(std::size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }

  // A 16-bit little-endian value, low byte first.
  std::uint16_t u16le(std::size_t offset) const {
    const std::uint16_t low = u8(offset);
    const std::uint16_t high = u8(offset + 1);
    return static_cast<std::uint16_t>(low | (high << 8));
  }

  std::size_t size() const { return bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
};

// Stores a 16-bit value little-endian at out[0], out[1].
inline void putU16le(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value & 0xFF);
  out[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace korvatex

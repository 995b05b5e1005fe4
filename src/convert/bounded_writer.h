// A byte buffer of fixed capacity that both converters build their output
// in. A write past the capacity is refused and remembered, so a converter
// writes freely and checks once, at the end of a record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace korvatex {

class BoundedWriter {
 public:
  explicit BoundedWriter(std::span<std::uint8_t> buffer) : buffer_(buffer) {}

  void put(std::uint8_t byte) {
    if (size_ < buffer_.size())
      buffer_[size_++] = byte;
    else
      overflowed_ = true;
  }

  void put(std::span<const std::uint8_t> bytes) {
    const std::size_t n = std::min(bytes.size(), buffer_.size() - size_);
    // Mostly a few bytes: a loop, not a call of memcpy.
    for (std::size_t i = 0; i < n; ++i) buffer_[size_ + i] = bytes[i];
    size_ += n;
    if (n < bytes.size()) overflowed_ = true;
  }

  void put(std::string_view text) {
    put(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }

  // The bytes written so far.
  std::size_t size() const { return size_; }
  std::uint8_t at(std::size_t index) const { return buffer_[index]; }
  bool overflowed() const { return overflowed_; }

  // Removes the byte at index; the bytes behind it move up by one.
  void erase(std::size_t index) {
    if (index >= size_) return;
    for (std::size_t i = index; i + 1 < size_; ++i) buffer_[i] = buffer_[i + 1];
    --size_;
  }

 private:
  std::span<std::uint8_t> buffer_;
  std::size_t size_ = 0;
  bool overflowed_ = false;
};

}  // namespace korvatex

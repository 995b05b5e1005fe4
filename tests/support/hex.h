// Byte sequences as readable hex for failure messages.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvatex::testing {

// Turns bytes into upper-case digit pairs parted by blanks, high nibble first: {0x0A, 0xFF} gives
// "0A FF", no bytes an empty string.
inline std::string hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

inline std::string hex(const std::vector<std::uint8_t>& bytes) {
  // The explicit span picks the overload above; passing the vector itself would recurse without
  // end.
  return hex(std::span<const std::uint8_t>(bytes));
}

// The view carries its length, so zero bytes inside it are kept.
inline std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace korvatex::testing

/*
 * Repeats a 32-bit pattern through a buffer; memcpy lets the words start at an unaligned address.
 */
#include "text/fill.h"

#include <algorithm>
#include <cstring>

namespace korvatex {

void fill(std::span<std::uint8_t> buffer, std::size_t count, std::uint32_t value) {
  const std::size_t words = std::min(count, buffer.size()) / 4;
  for (std::size_t i = 0; i < words; ++i) std::memcpy(buffer.data() + 4 * i, &value, 4);
}

}  // namespace korvatex

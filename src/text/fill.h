#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvatex {

// Writes value into each whole 4-byte word within the first count bytes of
// buffer (in the machine's byte order); the last count % 4 bytes keep their
// contents. A count beyond the buffer is limited to it.
void fill(std::span<std::uint8_t> buffer, std::size_t count, std::uint32_t value);

}  // namespace korvatex

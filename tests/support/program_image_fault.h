// The invariants of a converted AC1-BASIC image, checked without a test
// framework (the fuzz targets use it too): records from offset 0, the first
// at address 0x6300, every link naming the record that follows, the last
// naming the end marker of two zero bytes, byteCount through it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "image/program_image.h"
#include "support/hex.h"

namespace korvatex::testing {

// Image bytes around offset, for the failure message.
inline std::string hexAround(std::span<const std::uint8_t> bytes, std::size_t offset) {
  const std::size_t from = offset < 8 ? 0 : offset - 8;
  const std::size_t to = std::min(bytes.size(), offset + 16);
  return "bytes from offset " + std::to_string(from) + ": " + hex(bytes.subspan(from, to - from));
}

inline std::string hex16(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "0x";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 15];
  return out;
}

// What is wrong with the program's bytes; empty when nothing is.
inline std::string programImageFault(std::span<const std::uint8_t> program) {
  const std::size_t count = program.size();
  const std::string byteCount = "byteCount " + std::to_string(count);
  if (count < 2) return byteCount + " holds no end marker";
  if (count > kMaxOutputBytes) return byteCount + " passes the 16-bit address space";
  std::size_t offset = 0;
  for (;;) {
    const std::string record = "record at offset " + std::to_string(offset);
    if (offset + 2 > count) return record + " runs past " + byteCount;
    const std::uint16_t link = static_cast<std::uint16_t>(program[offset] | (program[offset + 1] << 8));
    if (link == 0) {
      if (offset + 2 != count)
        return "end marker at offset " + std::to_string(offset) + " but " + byteCount + "; " +
               hexAround(program, offset);
      return {};
    }
    // The body ends at the first zero byte behind link and line number.
    std::size_t end = offset + kRecordHeaderSize;
    while (end < count && program[end] != 0) ++end;
    if (end >= count) return record + " has no terminator; " + hexAround(program, offset);
    const std::size_t next = end + 1;
    if (link != kAc1ProgramAddress + next)
      return record + ": link " + hex16(link) + ", the next record lies at " +
             hex16(static_cast<std::uint32_t>(kAc1ProgramAddress + next)) + "; " + hexAround(program, offset);
    offset = next;
  }
}

inline std::string outputImageFault(const OutputImage& output) {
  if (output.byteCount > output.bytes.size())
    return "byteCount " + std::to_string(output.byteCount) + " passes the block";
  return programImageFault(output.program());
}

}  // namespace korvatex::testing

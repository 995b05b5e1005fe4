// Checks the invariants of a converted AC1-BASIC image: records from offset
// 0, the first at address 0x6300, every link naming the record that follows,
// the last naming the end marker of two zero bytes, byteCount through it.
#pragma once

#include <gtest/gtest.h>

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

inline ::testing::AssertionResult isValidProgramImage(std::span<const std::uint8_t> program) {
  const std::size_t count = program.size();
  if (count < 2) return ::testing::AssertionFailure() << "byteCount " << count << " holds no end marker";
  if (count > kMaxOutputBytes)
    return ::testing::AssertionFailure() << "byteCount " << count << " passes the 16-bit address space";
  std::size_t offset = 0;
  for (;;) {
    if (offset + 2 > count)
      return ::testing::AssertionFailure()
             << "record at offset " << offset << " runs past byteCount " << count;
    const std::uint16_t link = static_cast<std::uint16_t>(program[offset] | (program[offset + 1] << 8));
    if (link == 0) {
      if (offset + 2 != count)
        return ::testing::AssertionFailure() << "end marker at offset " << offset << " but byteCount "
                                             << count << "; " << hexAround(program, offset);
      return ::testing::AssertionSuccess();
    }
    // The body ends at the first zero byte behind link and line number.
    std::size_t end = offset + kRecordHeaderSize;
    while (end < count && program[end] != 0) ++end;
    if (end >= count)
      return ::testing::AssertionFailure()
             << "record at offset " << offset << " has no terminator; " << hexAround(program, offset);
    const std::size_t next = end + 1;
    if (link != kAc1ProgramAddress + next)
      return ::testing::AssertionFailure() << "record at offset " << offset << ": link 0x" << std::hex << link
                                           << ", the next record lies at 0x" << (kAc1ProgramAddress + next)
                                           << std::dec << "; " << hexAround(program, offset);
    offset = next;
  }
}

inline ::testing::AssertionResult isValidOutputImage(const OutputImage& output) {
  if (output.byteCount > output.bytes.size())
    return ::testing::AssertionFailure() << "byteCount " << output.byteCount << " passes the block";
  return isValidProgramImage(output.program());
}

// An output block as an earlier conversion may have left it: every byte
// 0xAA and a stale byteCount, so a converter must set both anew.
constexpr std::uint8_t kUsedOutputByte = 0xAA;
inline OutputImage usedOutput() {
  OutputImage out;
  std::fill(out.bytes.begin(), out.bytes.end(), kUsedOutputByte);
  out.byteCount = 999;
  return out;
}

// True when no byte of a usedOutput() block from offset on was written.
inline ::testing::AssertionResult untouchedFrom(const OutputImage& out, std::size_t offset) {
  const auto written = std::find_if(out.bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.bytes.end(),
                                    [](std::uint8_t b) { return b != kUsedOutputByte; });
  if (written == out.bytes.end()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "bytes beyond the limit were written, first at offset " << (written - out.bytes.begin());
}

}  // namespace korvatex::testing

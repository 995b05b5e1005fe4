// The line numbers of the records of a well-formed output image.
#pragma once

#include <cstdint>
#include <vector>

#include "image/program_image.h"

namespace korvatex::fuzzing {

inline std::vector<std::uint16_t> outputLineNumbers(const OutputImage& output) {
  std::vector<std::uint16_t> numbers;
  const std::vector<std::uint8_t>& b = output.bytes;
  std::size_t pos = 0;
  while (pos + kRecordHeaderSize < output.byteCount && (b[pos] | b[pos + 1]) != 0) {
    numbers.push_back(static_cast<std::uint16_t>(b[pos + 2] | (b[pos + 3] << 8)));
    pos = static_cast<std::size_t>(b[pos] | (b[pos + 1] << 8)) - kAc1ProgramAddress;
  }
  return numbers;
}

}  // namespace korvatex::fuzzing

// The invariants of a converted AC1-BASIC image (program_image_fault.h) as
// GoogleTest assertions, and a used output block.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "image/program_image.h"
#include "support/program_image_fault.h"

namespace korvatex::testing {

inline ::testing::AssertionResult isValidProgramImage(std::span<const std::uint8_t> program) {
  const std::string fault = programImageFault(program);
  if (fault.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fault;
}

inline ::testing::AssertionResult isValidOutputImage(const OutputImage& output) {
  const std::string fault = outputImageFault(output);
  if (fault.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fault;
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

// Seeded random programs for the property tests: line records of any bytes
// but zero, linked for a load address.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "support/program_files.h"

namespace korvatex::testing {

struct RandomProgramShape {
  std::size_t maxLines;         // 1 to maxLines lines
  std::size_t maxBody;          // bodies of 1 to maxBody bytes from 01 to FF
  std::uint32_t maxNumberStep;  // each line number 1 to maxNumberStep above the one before
};

inline Bytes randomProgram(std::mt19937& random, std::uint16_t base, const RandomProgramShape& shape) {
  std::uniform_int_distribution<int> byte(1, 255);
  std::vector<ProgramLine> lines(random() % shape.maxLines + 1);
  std::uint16_t number = 0;
  for (ProgramLine& line : lines) {
    number = static_cast<std::uint16_t>(number + random() % shape.maxNumberStep + 1);
    line.number = number;
    line.body.resize(random() % shape.maxBody + 1);
    for (std::uint8_t& b : line.body) b = static_cast<std::uint8_t>(byte(random));
  }
  return linkedProgram(base, lines);
}

}  // namespace korvatex::testing

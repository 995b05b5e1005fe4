// The signal of a recording as the tape carries it: the times between its
// edges, in clock cycles of the AC1, the level changing at every edge.
#pragma once

#include <cstdint>
#include <vector>

#include "tape/tape_program.h"

namespace korvatex::tape {

struct EdgeIntervals {
  bool firstHigh = true;               // the level of the first interval: above zero
  std::vector<std::uint32_t> lengths;  // in T, each at least 1
};

// The signal a monitor's save routine writes for program: lead-in, sync,
// name, blocks, end marker (AC1 format) or name block and data blocks, each
// behind its lead-in and sync (Turbo-Tape). The program's bytes must fit below
// 0x10000 from its load address.
EdgeIntervals ac1Signal(const TapeProgram& program);
EdgeIntervals turboSignal(const TapeProgram& program);
EdgeIntervals tapeSignal(const TapeProgram& program, TapeFormat format);

}  // namespace korvatex::tape

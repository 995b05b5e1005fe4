// The edges of a recording: where the signal crosses its middle, found with
// a hysteresis so that noise around the middle makes none.
#pragma once

#include <vector>

#include "tape/wav_file.h"

namespace korvatex::tape {

struct SignalEdges {
  bool firstRising = true;    // the level behind edge i is high when firstRising == (i is even)
  std::vector<double> times;  // in T of the 2 MHz clock, ascending

  bool highAfter(std::size_t i) const { return firstRising == (i % 2 == 0); }
};

// The middle follows the signal's slow drift (a DC offset, hum); the
// hysteresis is a quarter of its mean distance from the middle. An edge
// lies where the signal last crossed the middle before it passed the
// hysteresis, interpolated between the two samples around the crossing.
SignalEdges findEdges(const WavAudio& audio);

}  // namespace korvatex::tape

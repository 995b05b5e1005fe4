// Finds the lead-in of a recording and hands it to its format's reader.
#include <cmath>

#include "tape/tape_reader.h"
#include "tape/tape_timing.h"
#include "tape/wav_file.h"

namespace korvatex::tape {
namespace {

// A lead-in: this many half-waves in a row, each within 30 % of their
// mean. Both formats write far more before their first block.
constexpr std::size_t kLeadInRun = 200;
constexpr double kRunSpread = 0.3;

struct LeadIn {
  std::size_t first = 0;  // its first edge
  std::size_t end = 0;    // the edge behind its last half-wave
  double halfWave = 0;    // mean length in T
};

std::optional<LeadIn> nextLeadIn(const SignalEdges& edges, std::size_t from) {
  const std::vector<double>& t = edges.times;
  std::size_t start = from;
  while (start + kLeadInRun < t.size()) {
    double sum = t[start + 1] - t[start];
    std::size_t count = 1;
    std::size_t i = start + 1;
    for (; i + 1 < t.size(); ++i) {
      const double d = t[i + 1] - t[i];
      const double mean = sum / static_cast<double>(count);
      if (std::fabs(d - mean) > kRunSpread * mean) break;
      sum += d;
      ++count;
    }
    if (count >= kLeadInRun) return LeadIn{start, i, sum / static_cast<double>(count)};
    start = i;
  }
  return std::nullopt;
}

bool withinWindow(double nominal, double measured) {
  const double speed = nominal / measured;  // above 1: played faster than saved
  return std::fabs(speed - 1) <= kSpeedTolerance;
}

TapeFault wavFault(WavFault fault) {
  switch (fault) {
    case WavFault::NotPcm:
      return TapeFault::NotPcm;
    case WavFault::SampleBits:
      return TapeFault::SampleBits;
    case WavFault::SampleRate:
      return TapeFault::SampleRate;
    case WavFault::NoData:
      return TapeFault::NoSamples;
    case WavFault::None:
    case WavFault::NotWav:
      break;
  }
  return TapeFault::NotWav;
}

}  // namespace

TapeReading readTapeWav(std::span<const std::uint8_t> wavFile) {
  WavFault fault = WavFault::None;
  const std::optional<WavAudio> audio = readWav(wavFile, fault);
  if (!audio) return failedReading(wavFault(fault));
  const SignalEdges edges = findEdges(*audio);

  constexpr double kAc1HalfWave = ac1::kWave / 2.0;
  std::optional<TapeReading> firstFailure;
  bool wrongSpeed = false;
  for (std::optional<LeadIn> leadIn = nextLeadIn(edges, 0); leadIn; leadIn = nextLeadIn(edges, leadIn->end)) {
    TapeReading reading;
    if (withinWindow(kAc1HalfWave, leadIn->halfWave))
      reading = readAc1Tape(edges, leadIn->first, leadIn->halfWave);
    else if (withinWindow(turbo::kLeadInHalfWave, leadIn->halfWave))
      reading = readTurboTape(edges, leadIn->first, leadIn->halfWave);
    else {
      wrongSpeed = true;
      continue;
    }
    // A lead-in without sync may be a part of a signal that is no lead-in
    // (a run of equal bits); the first one with a sync holds the program.
    const bool noSync = !reading.tape && reading.problems.size() == 1 &&
                        reading.problems[0].fault == TapeFault::NoSync && !reading.problems[0].at;
    if (!noSync) return reading;
    if (!firstFailure) firstFailure = std::move(reading);
  }
  // A lead-in out of the window tells more than a sync not found behind
  // some run of equal half-waves.
  if (wrongSpeed) return failedReading(TapeFault::WrongSpeed);
  if (firstFailure) return std::move(*firstFailure);
  return failedReading(TapeFault::NoLeadIn);
}

}  // namespace korvatex::tape

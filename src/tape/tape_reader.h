// Reading a recording back into its program: the WAV file's samples, their
// edges, the lead-in that tells the format and the speed, then the blocks
// with their checksums checked.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tape/signal_edges.h"
#include "tape/tape_program.h"

namespace korvatex::tape {

// Why a recording gives no program, or where it is damaged. Every fault but
// BadChecksum ends the reading.
enum class TapeFault : std::uint8_t {
  NotWav,         // no RIFF/WAVE file
  NotPcm,         // not integer PCM
  SampleBits,     // neither 8 nor 16 bits
  SampleRate,     // outside 11,025 to 48,000 Hz
  NoSamples,      // no data chunk with samples
  NoLeadIn,       // no lead-in of either format
  WrongSpeed,     // a lead-in, but faster or slower than the window allows
  NoSync,         // no sync behind a lead-in (at: the block expected)
  NoName,         // no name ('U' in the AC1 format, the name block in Turbo-Tape)
  BadNameBlock,   // a Turbo-Tape name block with a wrong checksum or layout
  NoBlocks,       // an end marker before any block
  BadChecksum,    // the block at `at` is not what was saved
  MissingBlock,   // the block at `at` is not where it belongs: a block was cut
  Cut,            // the recording ends, or its signal breaks off or is garbled, in the block at `at`
  NoBlockMark,    // neither a block nor the end behind the block at `at`
  PastMemoryEnd,  // a block runs past FFFFh
};

struct TapeProblem {
  TapeFault fault = TapeFault::NoLeadIn;
  std::optional<std::uint16_t> at;  // the block's load address, where one is meant
  friend bool operator==(const TapeProblem&, const TapeProblem&) = default;
};

// The program read, if any, and what went wrong: with a program, only the
// blocks whose checksum failed (their bytes as read); without one, the
// fault that ended the reading.
struct TapeReading {
  std::optional<DecodedTape> tape;
  std::vector<TapeProblem> problems;
};

// No program: the one fault that stopped the reading, and the block it
// was at, if any.
inline TapeReading failedReading(TapeFault fault, std::optional<std::uint16_t> at = std::nullopt) {
  return TapeReading{std::nullopt, {TapeProblem{fault, at}}};
}

// The speed window: a recording played up to this much faster or slower
// than it was saved is read; outside it the formats' lead-ins could be taken
// one for the other.
inline constexpr double kSpeedTolerance = 0.15;

// Reads the first program of the recording in a WAV file.
TapeReading readTapeWav(std::span<const std::uint8_t> wavFile);

// The readers of one format, from the lead-in that begins at edge
// `leadIn` with half-waves of `halfWave` T on average.
TapeReading readAc1Tape(const SignalEdges& edges, std::size_t leadIn, double halfWave);
TapeReading readTurboTape(const SignalEdges& edges, std::size_t leadIn, double halfWave);

}  // namespace korvatex::tape

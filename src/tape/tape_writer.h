// A program as the WAV file of its recording, as a monitor would have
// saved it onto tape.
#pragma once

#include <cstdint>
#include <vector>

#include "tape/tape_program.h"
#include "tape/tape_signal.h"
#include "tape/wav_file.h"

namespace korvatex::tape {

// The quiet before and after the signal, in milliseconds: a tape deck
// starts and stops within it.
inline constexpr std::uint32_t kQuietMs = 250;

// Appends the signal to out as samples of form (one channel): a square
// wave at three quarters of full scale, each edge at the sample nearest its
// exact time (so no error adds up along the recording), the quiet around it.
void renderSignal(const EdgeIntervals& signal, const AudioForm& form, std::vector<std::uint8_t>& out);

// The whole WAV file: header and rendered signal.
std::vector<std::uint8_t> tapeWavFile(const TapeProgram& program, TapeFormat format, const AudioForm& form);

}  // namespace korvatex::tape

// The converted program as the WAV file of its tape recording, and the
// rules for the name it carries; every front end that records asks here.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "output/headersave.h"
#include "tape/tape_program.h"
#include "tape/wav_file.h"

namespace korvatex {

struct TapeOutput {
  tape::TapeFormat format = tape::TapeFormat::Ac1;
  tape::AudioForm form;  // 44,100 Hz, 8 bits, mono unless told otherwise
};

// Whether name holds a byte that Monitor 3.1 may take for a block or end
// marker in the AC1 format ('<', 'x').
bool holdsBlockMarks(const TapeName& name);

// name with every such byte made '_': for a name made from a file, which the
// user did not choose.
TapeName withoutBlockMarks(TapeName name);

// The name a recording in output's format carries when the user chose
// none: made from the file, in the AC1 format without the block marks.
TapeName madeRecordingName(const TapeName& made, const TapeOutput& output);

// Why a name the user chose cannot go on a recording in output's format (it
// holds block marks and the format is AC1's), or nullptr when it can.
const char* recordingNameRefusal(const TapeName& chosen, const TapeOutput& output);

// The AC1-BASIC 6 program as a recording: loaded at 6300h, started nowhere
// (0000h), of type B.
std::vector<std::uint8_t> tapeRecordingOf(std::span<const std::uint8_t> program, const TapeName& name,
                                          const TapeOutput& output);

}  // namespace korvatex

/*
 * Turns program bytes and a tape name into the bytes of a WAV file, and keeps block and end marks
 * out of names in the AC1 format only. A name made from a file is repaired, a chosen one refused.
 * tapeRecordingOf checks no name itself, so a caller must settle it first.
 */
#include "output/tape_recording.h"

#include <algorithm>

#include "tape/tape_timing.h"
#include "tape/tape_writer.h"
#include "text/messages.h"

namespace korvatex {
namespace {

bool isBlockMark(std::uint8_t c) { return c == tape::ac1::kBlockMark || c == tape::ac1::kEndMark; }

}  // namespace

bool holdsBlockMarks(const TapeName& name) { return std::any_of(name.begin(), name.end(), isBlockMark); }

// Changes its own copy byte for byte, so the length stays: A<B becomes A_B.
TapeName withoutBlockMarks(TapeName name) {
  std::replace_if(name.begin(), name.end(), isBlockMark, std::uint8_t{'_'});
  return name;
}

TapeName madeRecordingName(const TapeName& made, const TapeOutput& output) {
  return output.format == tape::TapeFormat::Ac1 ? withoutBlockMarks(made) : made;
}

const char* recordingNameRefusal(const TapeName& chosen, const TapeOutput& output) {
  return output.format == tape::TapeFormat::Ac1 && holdsBlockMarks(chosen) ? text::kUsageNameHasMarks
                                                                           : nullptr;
}

std::vector<std::uint8_t> tapeRecordingOf(std::span<const std::uint8_t> program, const TapeName& name,
                                          const TapeOutput& output) {
  tape::TapeProgram p;
  p.bytes = program;
  p.loadAddress = kAc1ProgramAddress;
  p.startAddress = 0;
  p.name = name;
  p.type = tape_header::kTypeBasic;
  return tape::tapeWavFile(p, output.format, output.form);
}

}  // namespace korvatex

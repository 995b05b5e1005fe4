/*
 * Makes a tape recording of a program, and finds or replaces the name bytes that equal a block
 * mark or end mark of the tape format.
 */
#include "cli/tape_output.h"

#include <algorithm>

#include "tape/tape_timing.h"
#include "tape/tape_writer.h"

namespace korvatex::cli {
namespace {

bool isBlockMark(std::uint8_t c) { return c == tape::ac1::kBlockMark || c == tape::ac1::kEndMark; }

}  // namespace

bool holdsBlockMarks(const TapeName& name) { return std::any_of(name.begin(), name.end(), isBlockMark); }

// Works on its own copy; each mark becomes one '_', so the other characters keep their places.
TapeName withoutBlockMarks(TapeName name) {
  std::replace_if(name.begin(), name.end(), isBlockMark, std::uint8_t{'_'});
  return name;
}

// The name goes in as given, so replacing marks is up to the caller. Load address and type are the
// same for every program.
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

}  // namespace korvatex::cli

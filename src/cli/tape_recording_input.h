// An input that is a tape recording (a .wav file): read whole, decoded into
// the program it holds, and loaded as the tape file that program makes.
#pragma once

#include <string>
#include <string_view>

#include "cli/terminal.h"
#include "io/file_system.h"
#include "program/loaded_program.h"

namespace korvatex::cli {

// What becomes of a recording whose blocks do not all pass their checksum.
enum class DamagedTape {
  Refuse,  // each such block is named, the file is not loaded
  Take,    // (--force) each is named as a notice, its bytes taken as read
};

// Whether path names a recording: its extension is .wav, in any case.
bool isRecordingPath(std::string_view path);

// The largest recording read: over an hour of 16-bit stereo at 48 kHz.
inline constexpr std::uint64_t kMostRecordingBytes = std::uint64_t{1} << 30;

// Reads the recording at path and loads the program it holds into program,
// as a file with a tape header (a Headersave file) made of its name block.
// Every failure is reported with the path; false when nothing was loaded.
bool loadRecording(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedProgram& program,
                   DamagedTape damaged);

}  // namespace korvatex::cli

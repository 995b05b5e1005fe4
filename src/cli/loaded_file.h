// Loading one input file for a subcommand, with its failures reported.
#pragma once

#include <string>

#include "cli/tape_recording_input.h"
#include "cli/terminal.h"
#include "io/file_system.h"
#include "program/loaded_program.h"

namespace korvatex::cli {

// Loads path into program. A file that cannot be read is reported (the load
// failure's own text, and the system's reason when it gave one) and gives
// false; a file of kind None loads. A recording (.wav) loads as the program
// on its tape (cli/tape_recording_input.h).
bool loadFile(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedProgram& program,
              DamagedTape damaged = DamagedTape::Refuse);

// As loadFile, but a file of kind None is reported as not recognised and
// gives false too.
bool loadRecognisedFile(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedProgram& program);

// Each message on its own line, as an error of path.
void reportErrors(const std::string& path, const std::vector<std::string>& messages, Terminal& terminal);

}  // namespace korvatex::cli

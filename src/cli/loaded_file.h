// Loading one input file for a subcommand, with its failures reported.
#pragma once

#include <optional>
#include <string>

#include "cli/terminal.h"
#include "image/program_image.h"
#include "window/file_system.h"

namespace korvatex::cli {

struct LoadedFile {
  SourceImage image;
  Detection detection;
  std::optional<FileId> id;  // the file that was read
};

// Loads path and detects its kind. A file that cannot be read is reported
// (the load failure's own text, and the system's reason when it gave one)
// and gives false; a file of kind None loads.
bool loadFile(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedFile& loaded);

// As loadFile, but a file of kind None is reported as not recognised and
// gives false too.
bool loadRecognisedFile(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedFile& loaded);

}  // namespace korvatex::cli

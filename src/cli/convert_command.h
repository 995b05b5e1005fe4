#pragma once

#include <string>
#include <vector>

#include "cli/loaded_file.h"
#include "cli/terminal.h"
#include "views/pane_listing.h"
#include "window/file_system.h"

namespace korvatex::cli {

struct ConvertOptions {
  SpacingMode spacing = SpacingMode::Auto;
  std::string output;     // -o: the output path for a single input, "-" for stdout; empty when not given
  std::string directory;  // -d: the folder to write into; empty when not given
  bool force = false;     // replace existing output files
  bool quiet = false;     // print no findings
  std::vector<std::string> files;
};

// The output path of input: -o as given, else its name with ".ABC" for its
// last extension, in -d's folder or beside the input.
std::string destinationFor(const std::string& input, const ConvertOptions& options);

// Fills output from the loaded file: tokenised GS-Basic through the token
// converter, a plain-text listing through its pane lines (left in lines,
// which is empty for the other kinds) and the tokenizer. A file that cannot
// be converted is reported and gives false.
bool convertLoaded(const LoadedFile& loaded, SpacingMode spacing, const std::string& path, Terminal& terminal,
                   OutputImage& output, std::vector<std::string>& lines);

// Converts every file and writes each result; the findings of each go to
// stderr unless quiet is set. 0 when all were converted and
// written, else 1; a file that fails leaves its output untouched.
int runConvert(const ConvertOptions& options, FileSystem& fs, Terminal& terminal);

}  // namespace korvatex::cli

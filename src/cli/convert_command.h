#pragma once

#include <string>
#include <vector>

#include "cli/terminal.h"
#include "io/file_system.h"
#include "program/loaded_program.h"

namespace korvatex::cli {

struct ConvertOptions {
  TextDialect dialect = TextDialect::Auto;
  TextEncoding text = TextEncoding::Auto;  // --text: what a plain-text listing is read as
  std::string output;     // -o: the output path for a single input, "-" for stdout; empty when not given
  std::string directory;  // -d: the folder to write into; empty when not given
  bool force = false;     // replace existing output files
  bool header = false;    // write the Headersave tape header in front, ".z80" by default
  bool skipUnrecognised = false;   // files not recognised are skipped, not failures
  bool quiet = false;              // -q: print no findings
  std::vector<std::string> files;  // "-" reads stdin, which needs output
};

// The output path of input: -o as given, else its name with ".ABC" (".z80"
// with a header) for its last extension, in -d's folder or beside the input.
std::string destinationFor(const std::string& input, const ConvertOptions& options);

// Converts every file and writes each result; the findings of each go to
// stderr unless quiet is set, and a batch of several ends with the summary
// line. 0 when all were converted and written (files not recognised skipped
// under skipUnrecognised), else 1; a file that fails leaves its output
// untouched.
int runConvert(const ConvertOptions& options, FileSystem& fs, Terminal& terminal);

}  // namespace korvatex::cli

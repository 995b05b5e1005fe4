#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/terminal.h"
#include "io/file_system.h"
#include "output/headersave.h"
#include "output/tape_recording.h"
#include "program/loaded_program.h"

namespace korvatex::cli {

struct ConvertOptions {
  std::optional<TextDialect> dialect;      // --dialect; none: as a listing's first line says
  TextEncoding text = TextEncoding::Auto;  // --text: what a plain-text listing is read as
  std::string output;     // -o: the output path for a single input, "-" for stdout; empty when not given
  std::string directory;  // -d: the folder to write into; empty when not given
  bool force = false;     // replace existing output files
  bool header = false;    // write the Headersave tape header in front, ".z80" by default
  std::string name;       // --name as given; empty when not given
  std::optional<TapeName> tapeName;  // --name as the AC1 writes it
  bool skipUnrecognised = false;     // files not recognised are skipped, not failures
  std::optional<TapeOutput> wav;     // --wav: the recording instead, ".wav" by default
  bool onlyAc1Programs = false;      // the tape command: nothing is converted
  std::vector<std::string> files;    // "-" reads stdin, which needs output
};

// The output path of input: -o as given, else its name with ".ABC" (".z80"
// with a header, ".wav" for a recording) for its last extension, in -d's folder or beside the input.
// A path built from -d's folder takes the separator written in it, or
// separator when it shows none.
std::string destinationFor(const std::string& input, const ConvertOptions& options, char separator = '/');

// Converts every file and writes each result; the findings of each go to
// stderr unless the terminal is quiet, and a batch of several ends with the
// summary line. With -o - the program goes to stdout, but never to a
// terminal unless forced, and every report to stderr. 0 when all were converted and written (files not
// recognised skipped under skipUnrecognised), else 1; a file that fails leaves its output untouched.
int runConvert(const ConvertOptions& options, FileSystem& fs, Terminal& terminal);

}  // namespace korvatex::cli

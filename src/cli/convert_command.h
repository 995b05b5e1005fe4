#pragma once

#include <string>
#include <vector>

#include "cli/loaded_file.h"
#include "cli/terminal.h"
#include "views/pane_listing.h"
#include "window/file_system.h"

namespace korvatex::cli {

// The dialect a plain-text listing is written in.
enum class TextDialect {
  Gs,   // GS-Basic: spaced and tokenised into AC1-BASIC 6
  Ac1,  // AC1-BASIC 6: tokenised as AC1-BASIC 6 stores typed lines
};

struct ConvertOptions {
  SpacingMode spacing = SpacingMode::Auto;
  TextDialect dialect = TextDialect::Gs;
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

// Fills output from the loaded file: tokenised GS-Basic through the token
// converter, a plain-text listing through its pane lines (left in lines,
// which is empty for the other kinds) and the tokenizer, or with
// TextDialect::Ac1 through its text lines and the AC1-BASIC 6 tokenizer. A
// file that cannot be converted is reported and gives false.
bool convertLoaded(const LoadedFile& loaded, SpacingMode spacing, const std::string& path, Terminal& terminal,
                   OutputImage& output, std::vector<std::string>& lines,
                   TextDialect dialect = TextDialect::Gs);

// Converts every file and writes each result; the findings of each go to
// stderr unless quiet is set, and a batch of several ends with the summary
// line. 0 when all were converted and written (files not recognised skipped
// under skipUnrecognised), else 1; a file that fails leaves its output
// untouched.
int runConvert(const ConvertOptions& options, FileSystem& fs, Terminal& terminal);

}  // namespace korvatex::cli

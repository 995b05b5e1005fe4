/*
 * Loads each file, reports what was noticed while reading it, then prints its listing under a
 * heading. One LoadedProgram with fixed options serves all files, and a failure in one only turns
 * the exit code to 1.
 */
#include "cli/list_command.h"

#include "cli/file_headings.h"
#include "cli/loaded_file.h"

namespace korvatex::cli {

int runList(const std::vector<std::string>& files, SpacingMode spacing, ListingText text, FileSystem& fs,
            Terminal& terminal) {
  int exitCode = 0;
  FileHeadings headings(terminal, files.size());
  LoadedProgram::Options options;
  options.spacing = spacing;
  // A listing shows every byte: a text whose encoding cannot be decided is
  // listed raw, and said so.
  options.undecidedTextAsRaw = true;
  LoadedProgram loaded(options);
  for (const std::string& file : files) {
    if (!loadRecognisedFile(fs, file, terminal, loaded)) {
      exitCode = 1;
      continue;
    }
    for (const std::string& notice : loaded.readingNotices()) terminal.notice(file, notice);
    const PaneListing pane = loaded.paneListing(text);
    const std::vector<std::string> faults = LoadedProgram::listingFaults(pane);
    // Faults are reported ahead of the listing but do not hold it back: the lines that were made
    // are still printed.
    reportErrors(file, faults, terminal);
    headings.begin(file);
    for (const std::string& line : pane.listing.lines) terminal.line(line);
    if (!faults.empty()) exitCode = 1;
  }
  return exitCode;
}

}  // namespace korvatex::cli

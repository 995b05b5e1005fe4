/*
 * Loads, converts and prints file by file with one reused LoadedProgram; a failing file sets the
 * status to 1 and the loop goes on with the next.
 */
#include "cli/check_command.h"

#include "cli/loaded_file.h"
#include "text/messages.h"

namespace korvatex::cli {

void printFindings(const std::string& path, std::span<const Finding> findings, Terminal& terminal,
                   bool toStdout) {
  for (const Finding& finding : findings) terminal.utf8Line(findingNotice(path, finding), toStdout);
}

int runCheck(const std::vector<std::string>& files, const LoadedProgram::Options& options, FileSystem& fs,
             Terminal& terminal) {
  int exitCode = 0;
  LoadedProgram loaded(options);
  OutputImage output;
  for (const std::string& path : files) {
    if (!loadRecognisedFile(fs, path, terminal, loaded)) {
      exitCode = 1;
      continue;
    }
    const Conversion conversion = loaded.convert(output);
    // Reported before ok is tested, so that a failed conversion still tells its reasons.
    reportErrors(path, conversion.notices, terminal);
    reportErrors(path, conversion.errors, terminal);
    if (!conversion.ok) {
      exitCode = 1;
      continue;
    }
    const std::vector<Finding>& findings = conversion.findings;
    printFindings(path, findings, terminal, true);
    // The status is only ever raised, so a later file without findings cannot reset it.
    if (!findings.empty()) exitCode = 1;
  }
  return exitCode;
}

}  // namespace korvatex::cli

/*
 * Puts one loading path with its error reports behind the subcommands. loadFile picks between a
 * recording and an ordinary file, and loadRecognisedFile adds the demand that the kind is known.
 */
#include "cli/loaded_file.h"

#include "image/detection_report.h"

namespace korvatex::cli {

bool loadFile(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedProgram& program,
              DamagedTape damaged) {
  // The name alone decides, before anything is read; damaged has no effect on other files.
  if (isRecordingPath(path)) return loadRecording(fs, path, terminal, program, damaged);
  std::string reason;
  const LoadError error = program.load(fs, path, &reason);
  if (error == LoadError::None) return true;
  terminal.error(path, loadErrorMessage(error), {}, reason);
  return false;
}

bool loadRecognisedFile(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedProgram& program) {
  // Already reported by loadFile, so no second message here.
  if (!loadFile(fs, path, terminal, program)) return false;
  if (program.kind() == SourceKind::None) {
    terminal.error(path, notRecognisedMessage(program.detection()));
    return false;
  }
  return true;
}

void reportErrors(const std::string& path, const std::vector<std::string>& messages, Terminal& terminal) {
  for (const std::string& message : messages) terminal.error(path, message);
}

}  // namespace korvatex::cli

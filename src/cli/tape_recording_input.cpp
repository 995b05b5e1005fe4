/*
 * Takes a program off a tape recording. loadRecording reads the whole file with readWhole, decodes
 * it, reports the problems found, and loads the rebuilt tape file into the caller's program under
 * the recording's own path and identity.
 */
#include "cli/tape_recording_input.h"

#include <algorithm>
#include <vector>

#include "tape/tape_fault_text.h"
#include "tape/tape_reader.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex::cli {
namespace {

// Gives a failed read the wording of the matching load error; Ok is listed only to complete the
// switch, as the caller asks about failures alone.
std::string_view readFailure(FileRead::Status status) {
  switch (status) {
    case FileRead::Status::NotAFile:
      return loadErrorMessage(LoadError::NotAFile);
    case FileRead::Status::TooLong:  // it grew while it was read
      return loadErrorMessage(LoadError::ShortRead);
    case FileRead::Status::OpenFailed:
    case FileRead::Status::Ok:
      break;
  }
  return loadErrorMessage(LoadError::OpenFailed);
}

// The whole file: its size first (a read into no room), then its bytes.
bool readWhole(FileSystem& fs, const std::string& path, Terminal& terminal, std::vector<std::uint8_t>& bytes,
               std::optional<FileId>& id) {
  FileRead r = fs.readFile(path, {});
  if (r.status == FileRead::Status::TooLong) {
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (r.reportedSize > kMostRecordingBytes) {
      terminal.error(path, text::kTapeTooLong);
      return false;
    }
    bytes.resize(static_cast<std::size_t>(r.reportedSize));
    r = fs.readFile(path, bytes);
  }
  // Taken from the last read made, the one that filled the buffer.
  id = r.id;
  if (r.status != FileRead::Status::Ok) {
    terminal.error(path, readFailure(r.status), {}, r.reason);
    return false;
  }
  // Fewer bytes than the size reported a moment before: the file shrank between the two reads.
  if (r.bytesRead < bytes.size()) {
    terminal.error(path, loadErrorMessage(LoadError::ShortRead));
    return false;
  }
  return true;
}

}  // namespace

bool isRecordingPath(std::string_view path) {
  const std::string_view extension = text::kWavExtension;
  // Strictly longer, so a path that is just the extension is no recording.
  return path.size() > extension.size() &&
         equalsIgnoringAsciiCase(path.substr(path.size() - extension.size()), extension);
}

bool loadRecording(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedProgram& program,
                   DamagedTape damaged) {
  std::vector<std::uint8_t> recording;
  std::optional<FileId> id;
  if (!readWhole(fs, path, terminal, recording, id)) return false;
  const tape::TapeReading reading = tape::readTapeWav(recording);
  // Problems are errors when damage is refused or no tape came out at all; then a single one stops
  // the load.
  if (!reading.tape || damaged == DamagedTape::Refuse) {
    for (const tape::TapeProblem& problem : reading.problems) {
      // Only a bad checksum gets the hint about forcing.
      const bool takable = problem.fault == tape::TapeFault::BadChecksum;
      terminal.error(path, tape::tapeProblemText(problem) + (takable ? text::kTapeForceHint : ""));
    }
    if (!reading.problems.empty()) return false;
  }
  // Problems still left here belong to a tape that is taken despite its damage, so they become
  // notices.
  for (const tape::TapeProblem& problem : reading.problems)
    terminal.notice(path, tape::tapeProblemText(problem));

  // Relies on readTapeWav naming at least one problem whenever it gives no tape.
  const std::vector<std::uint8_t> file = tape::headersaveOf(*reading.tape);
  // The recording's identity stays with the program taken off it: no output
  // may replace the recording.
  const LoadError error = program.load(file, path, id);
  if (error == LoadError::None) return true;
  terminal.error(path, loadErrorMessage(error));
  return false;
}

}  // namespace korvatex::cli

#include "cli/tape_recording_input.h"

#include <algorithm>
#include <vector>

#include "tape/tape_fault_text.h"
#include "tape/tape_reader.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex::cli {
namespace {

// Serves one file's bytes, already read, under its name and with its
// identity; every other request goes to the file system behind it.
class OneFileSystem final : public FileSystem {
 public:
  OneFileSystem(FileSystem& files, std::string path, std::span<const std::uint8_t> bytes,
                std::optional<FileId> id)
      : files_(files), path_(std::move(path)), bytes_(bytes), id_(id) {}

  FileRead readFile(const std::string& path, std::span<std::uint8_t> dest) override {
    if (path != path_) return files_.readFile(path, dest);
    FileRead r;
    r.id = id_;
    r.reportedSize = bytes_.size();
    if (bytes_.size() > dest.size()) {
      r.status = FileRead::Status::TooLong;
      return r;
    }
    std::copy(bytes_.begin(), bytes_.end(), dest.begin());
    r.bytesRead = bytes_.size();
    r.status = FileRead::Status::Ok;
    return r;
  }
  bool pathExists(const std::string& path) override { return files_.pathExists(path); }
  PathInfo inspectPath(const std::string& path) override { return files_.inspectPath(path); }
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, Commit commit) override {
    return files_.createNewFile(path, commit);
  }
  bool copyPermissions(const std::string& from, const std::string& to) override {
    return files_.copyPermissions(from, to);
  }
  bool replaceFile(const std::string& from, const std::string& to) override {
    return files_.replaceFile(from, to);
  }
  MoveResult moveToNewName(const std::string& from, const std::string& to) override {
    return files_.moveToNewName(from, to);
  }
  bool removeFile(const std::string& path) override { return files_.removeFile(path); }
  std::string failureReason() const override { return files_.failureReason(); }

 private:
  FileSystem& files_;
  std::string path_;
  std::span<const std::uint8_t> bytes_;
  std::optional<FileId> id_;
};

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
    if (r.reportedSize > kMostRecordingBytes) {
      terminal.error(path, text::kTapeTooLong);
      return false;
    }
    bytes.resize(static_cast<std::size_t>(r.reportedSize));
    r = fs.readFile(path, bytes);
  }
  id = r.id;
  if (r.status != FileRead::Status::Ok) {
    terminal.error(path, readFailure(r.status), {}, r.reason);
    return false;
  }
  if (r.bytesRead < bytes.size()) {
    terminal.error(path, loadErrorMessage(LoadError::ShortRead));
    return false;
  }
  return true;
}

}  // namespace

bool isRecordingPath(std::string_view path) {
  const std::string_view extension = text::kWavExtension;
  return path.size() > extension.size() &&
         equalsIgnoringAsciiCase(path.substr(path.size() - extension.size()), extension);
}

bool loadRecording(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedProgram& program,
                   DamagedTape damaged) {
  std::vector<std::uint8_t> recording;
  std::optional<FileId> id;
  if (!readWhole(fs, path, terminal, recording, id)) return false;
  const tape::TapeReading reading = tape::readTapeWav(recording);
  if (!reading.tape || damaged == DamagedTape::Refuse) {
    for (const tape::TapeProblem& problem : reading.problems) {
      const bool takable = problem.fault == tape::TapeFault::BadChecksum;
      terminal.error(path, tape::tapeProblemText(problem) + (takable ? text::kTapeForceHint : ""));
    }
    if (!reading.problems.empty()) return false;
  }
  for (const tape::TapeProblem& problem : reading.problems)
    terminal.notice(path, tape::tapeProblemText(problem));

  const std::vector<std::uint8_t> file = tape::headersaveOf(*reading.tape);
  OneFileSystem decoded(fs, path, file, id);
  std::string reason;
  const LoadError error = program.load(decoded, path, &reason);
  if (error == LoadError::None) return true;
  terminal.error(path, loadErrorMessage(error), {}, reason);
  return false;
}

}  // namespace korvatex::cli

#include "output/save_output.h"

#include <algorithm>
#include <random>
#include <string>

#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr std::string_view kExtension = text::kOutputExtension;  // ".ABC"
constexpr std::string_view kParagraph = "\r\n\r\n";

// The length of name less its last count characters, or npos when it has no
// more than count. A path is UTF-8: the bytes that continue a character
// belong to it.
std::size_t lengthLessLastCharacters(std::string_view name, std::size_t count) {
  std::size_t end = name.size();
  for (std::size_t n = 0; n < count; ++n) {
    if (end == 0) return std::string_view::npos;
    do --end;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80);
  }
  return end == 0 ? std::string_view::npos : end;
}

bool endsWithOutputExtension(std::string_view path) {
  return path.size() >= kExtension.size() &&
         equalsIgnoringAsciiCase(path.substr(path.size() - kExtension.size()), kExtension);
}

// Long enough to be found at random, short enough to fit beside any name.
constexpr std::size_t kLongestTemporaryName = 12;
// A leftover is recognisable when the name has room for it.
constexpr std::string_view kTemporaryPrefix = "~";     // from 5 characters on
constexpr std::string_view kTemporarySuffix = ".tmp";  // at 12 characters
// How many temporary names are drawn before a write gives up.
constexpr int kTemporaryNameAttempts = 1000;

// One random generator per process, seeded once by the system.
std::uint64_t nextRandom() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator();
}

}  // namespace

std::string temporaryPathFor(std::string_view path, std::uint64_t random) {
  static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  constexpr std::uint64_t kBase = sizeof kAlphabet - 1;
  const std::size_t length = std::clamp<std::size_t>(fileNameOfPath(path).size(), 1, kLongestTemporaryName);
  const std::string_view prefix = length >= 5 ? kTemporaryPrefix : "";
  const std::string_view suffix = length == kLongestTemporaryName ? kTemporarySuffix : "";
  std::string name(folderOfPath(path));
  name += prefix;
  for (std::size_t i = prefix.size() + suffix.size(); i < length; ++i, random /= kBase)
    name += kAlphabet[random % kBase];
  name += suffix;
  return name;
}

bool namesAnyOf(const PathInfo& target, const std::set<FileId>& files) {
  return (target.id && files.count(*target.id)) || (target.resolved && files.count(*target.resolved));
}

bool nameTaken(const PathInfo& target) {
  return target.kind != PathInfo::Kind::Missing && target.kind != PathInfo::Kind::Unknown;
}

const char* saveRefusal(const PathInfo& target, const SaveGuard& guard) {
  if (namesAnyOf(target, guard.inputs)) return text::kOutputIsInput;
  if (namesAnyOf(target, guard.written)) return text::kOutputTwice;
  if (target.kind == PathInfo::Kind::Other) return text::kTargetNotAFile;
  if (!guard.replaceAllowed && nameTaken(target)) return text::kOutputExists;
  return nullptr;
}

std::string locateProgramDirectory(std::string_view exePath) { return std::string(folderOfPath(exePath)); }

std::string proposeOutputPath(std::string_view programDirectory, std::string_view namedAfter) {
  const std::string_view name = fileNameOfPath(namedAfter);
  // Four characters are dropped whatever they are (PROGRAM gives PRO). A name
  // of four characters or fewer would leave nothing, so such a name loses
  // only its extension, if it has one (A.B gives A, ABCD stays ABCD).
  const std::size_t kept = lengthLessLastCharacters(name, kExtension.size());
  const std::string_view base =
      kept != std::string_view::npos ? name.substr(0, kept) : withoutLastExtension(name);
  std::string proposal(programDirectory);
  proposal += base;
  proposal += kExtension;
  return proposal;
}

const char* outputExtension(OutputForm form) {
  switch (form) {
    case OutputForm::Headersave:
      return text::kHeadersaveExtension;
    case OutputForm::Recording:
      return text::kWavExtension;
    case OutputForm::Program:
      break;
  }
  return text::kOutputExtension;
}

std::string outputPathBeside(std::string_view inputPath, std::string_view extension) {
  std::string out(folderOfPath(inputPath));
  out += withoutLastExtension(fileNameOfPath(inputPath));
  out += extension;
  return out;
}

WriteStatus writeOutputFile(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes,
                            Overwrite overwrite, std::string* reason) {
  // Only a file that is replaced can be destroyed by a crash between the
  // rename and the write-back: then its successor must be on the disk before
  // it takes the name. A new name loses nothing, and saves the wait.
  const PathInfo target = fs.inspectPath(path);
  const bool replacing = target.kind != PathInfo::Kind::Missing;
  const FileSystem::Commit commit = replacing ? FileSystem::Commit::ToDisk : FileSystem::Commit::Ordinary;
  const auto failed = [&](WriteStatus status) {
    if (reason) *reason = fs.failureReason();
    return status;
  };

  std::string temporary;
  std::unique_ptr<OutputFile> file;
  for (int attempt = 0; !file; ++attempt) {
    // A name of one character has only 36 temporary names; when a folder
    // holds them all, the write fails instead of drawing for ever. So many
    // draws miss the last free name once in 10^12 tries.
    if (attempt == kTemporaryNameAttempts) return failed(WriteStatus::CreateFailed);
    temporary = temporaryPathFor(path, nextRandom());
    if (temporary == path) continue;  // a short name drawn as itself
    file = fs.createNewFile(temporary, commit);
    // Only a name that is taken is worth another attempt (leftovers of
    // killed runs, other writers); any other failure (no such folder, no
    // permission) would fail again.
    if (!file && !fs.pathExists(temporary)) return failed(WriteStatus::CreateFailed);
  }
  if (target.kind == PathInfo::Kind::RegularFile) fs.copyPermissions(path, temporary);

  const bool allWritten = file->write(bytes) == bytes.size();
  const bool closed = file->close();
  file.reset();  // the file must be closed before it can be removed or renamed
  WriteStatus status = WriteStatus::Written;
  if (!allWritten || !closed) {
    status = WriteStatus::WriteFailed;
  } else if (overwrite == Overwrite::Allowed) {
    if (!fs.replaceFile(temporary, path)) status = WriteStatus::ReplaceFailed;
  } else {
    switch (fs.moveToNewName(temporary, path)) {
      case FileSystem::MoveResult::Moved:
        break;
      case FileSystem::MoveResult::TargetExists:
        status = WriteStatus::TargetExists;
        break;
      case FileSystem::MoveResult::Failed:
        status = WriteStatus::ReplaceFailed;
        break;
    }
  }
  if (status == WriteStatus::Written) return status;
  const std::string why = fs.failureReason();  // before the removal's own
  fs.removeFile(temporary);
  if (reason) *reason = why;
  return status;
}

SaveOutcome saveOutput(SaveServices services, std::string_view programDirectory, std::string& savePath,
                       const OutputImage& output, std::optional<FileId> loadedFile) {
  savePath = proposeOutputPath(programDirectory, savePath);
  const auto refuse = [&](std::string_view message) {
    services.messages.showMessage(MessageOwner::MainWindow,
                                  std::string(message) + std::string(kParagraph) + savePath,
                                  text::kCaptionError, MessageStyle::Warning);
    return SaveOutcome::Failed;
  };

  // A name that was free when it was looked at must still be free when the
  // file takes it; a name the user agreed to may be replaced, unless the
  // rule of every save refuses it.
  Overwrite overwrite = Overwrite::Never;
  if (nameTaken(services.fs.inspectPath(savePath))) {
    overwrite = Overwrite::Allowed;
    const std::string question = savePath + std::string(kParagraph) + text::kAlreadyExists;
    switch (services.messages.showMessage(MessageOwner::MainWindow, question, text::kCaptionError,
                                          MessageStyle::Question)) {
      case MessageAnswer::Yes:
        break;
      case MessageAnswer::No:
        if (!services.dialogs.askSaveFile(savePath)) return SaveOutcome::Cancelled;
        if (!endsWithOutputExtension(savePath)) savePath += kExtension;
        break;
      default:  // Cancel, Escape, the close box
        return SaveOutcome::Cancelled;
    }
  }

  std::set<FileId> inputs;
  if (loadedFile) inputs.insert(*loadedFile);
  const std::set<FileId> written;  // the window writes one file at a time
  if (const char* refusal = saveRefusal(services.fs.inspectPath(savePath), SaveGuard{inputs, written, true}))
    return refuse(refusal);

  const std::size_t count = std::min<std::size_t>(output.byteCount, output.bytes.size());
  const std::span<const std::uint8_t> program(output.bytes.data(), count);
  std::string reason;
  if (writeOutputFile(services.fs, savePath, program, overwrite, &reason) != WriteStatus::Written) {
    std::string message = text::kSaveFailed + std::string(kParagraph) + savePath;
    if (!reason.empty()) message += std::string(kParagraph) + reason;
    services.messages.showMessage(MessageOwner::MainWindow, message, text::kCaptionError,
                                  MessageStyle::Warning);
    return SaveOutcome::Failed;
  }
  services.messages.showMessage(MessageOwner::MainWindow,
                                text::kSaveDone + std::string(kParagraph) + savePath, text::kCaptionDone,
                                MessageStyle::Information);
  return SaveOutcome::Written;
}

}  // namespace korvatex

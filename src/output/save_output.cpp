#include "output/save_output.h"

#include <algorithm>
#include <string>

#include "text/cp1252.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr std::string_view kExtension = text::kOutputExtension;  // ".ABC"
constexpr std::string_view kParagraph = "\r\n\r\n";

// The position of the dot that begins the last extension of a file name, or
// npos when it has none. Leading dots belong to the name (".profile" is a
// hidden file, not an empty name with an extension).
std::size_t lastExtensionDot(std::string_view name) {
  const std::size_t firstNonDot = name.find_first_not_of('.');
  if (firstNonDot == std::string_view::npos) return std::string_view::npos;
  const std::size_t dot = name.rfind('.');
  return (dot == std::string_view::npos || dot < firstNonDot) ? std::string_view::npos : dot;
}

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

std::string_view withoutLastExtension(std::string_view name) {
  const std::size_t dot = lastExtensionDot(name);
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

bool endsWithOutputExtension(std::string_view path) {
  return path.size() >= kExtension.size() &&
         equalsIgnoringAsciiCase(path.substr(path.size() - kExtension.size()), kExtension);
}

// A name for the temporary file beside path; the number makes it unique
// among several attempts.
std::string temporaryPathFor(const std::string& path, unsigned attempt) {
  return path + ".korvatex-" + std::to_string(attempt) + ".tmp";
}

// Enough attempts to step over leftovers of earlier runs; every attempt is
// an exclusive creation, so two writers never share a temporary file.
constexpr unsigned kTemporaryNameAttempts = 100;

}  // namespace

std::string locateProgramDirectory(std::string_view exePath) { return std::string(folderOfPath(exePath)); }

std::string proposeOutputPath(std::string_view programDirectory, std::string_view dialogPath) {
  const std::string_view name = fileNameOfPath(dialogPath);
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

std::string outputPathBeside(std::string_view inputPath) {
  std::string out(folderOfPath(inputPath));
  out += withoutLastExtension(fileNameOfPath(inputPath));
  out += kExtension;
  return out;
}

WriteStatus writeOutputFile(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes) {
  // Only a file that is replaced can be destroyed by a crash between the
  // rename and the write-back: then its successor must be on the disk before
  // it takes the name. A new name loses nothing, and saves the wait.
  const FileSystem::Commit commit =
      fs.pathExists(path) ? FileSystem::Commit::ToDisk : FileSystem::Commit::Ordinary;
  std::string temporary;
  std::unique_ptr<OutputFile> file;
  for (unsigned attempt = 0; attempt < kTemporaryNameAttempts && !file; ++attempt) {
    temporary = temporaryPathFor(path, attempt);
    file = fs.createNewFile(temporary, commit);
    // Only a name that is taken is worth another attempt; any other failure
    // (no such folder, no permission) would fail again.
    if (!file && !fs.pathExists(temporary)) return WriteStatus::CreateFailed;
  }
  if (!file) return WriteStatus::CreateFailed;

  const bool allWritten = file->write(bytes) == bytes.size();
  const bool closed = file->close();
  file.reset();  // the file must be closed before it can be removed or renamed
  if (!allWritten || !closed) {
    fs.removeFile(temporary);
    return WriteStatus::WriteFailed;
  }
  if (!fs.replaceFile(temporary, path)) {
    fs.removeFile(temporary);
    return WriteStatus::ReplaceFailed;
  }
  return WriteStatus::Written;
}

SaveOutcome saveOutput(SaveServices services, std::string_view programDirectory, std::string& dialogPath,
                       const OutputImage& output) {
  dialogPath = proposeOutputPath(programDirectory, dialogPath);

  if (services.fs.pathExists(dialogPath)) {
    const std::string question = dialogPath + std::string(kParagraph) + cp1252ToUtf8(text::kAlreadyExists);
    switch (services.messages.showMessage(MessageOwner::MainWindow, question,
                                          cp1252ToUtf8(text::kCaptionError), MessageStyle::Question)) {
      case MessageAnswer::Yes:
        break;
      case MessageAnswer::No:
        if (!services.dialogs.askSaveFile(dialogPath)) return SaveOutcome::Cancelled;
        if (!endsWithOutputExtension(dialogPath)) dialogPath += kExtension;
        break;
      default:  // Cancel, Escape, the close box
        return SaveOutcome::Cancelled;
    }
  }

  const std::size_t count = std::min<std::size_t>(output.byteCount, output.bytes.size());
  const std::span<const std::uint8_t> program(output.bytes.data(), count);
  if (writeOutputFile(services.fs, dialogPath, program) != WriteStatus::Written) {
    services.messages.showMessage(MessageOwner::MainWindow,
                                  cp1252ToUtf8(text::kSaveFailed) + std::string(kParagraph) + dialogPath,
                                  cp1252ToUtf8(text::kCaptionError), MessageStyle::Warning);
    return SaveOutcome::Failed;
  }
  services.messages.showMessage(MessageOwner::MainWindow,
                                cp1252ToUtf8(text::kSaveDone) + std::string(kParagraph) + dialogPath,
                                cp1252ToUtf8(text::kCaptionDone), MessageStyle::Information);
  return SaveOutcome::Written;
}

}  // namespace korvatex

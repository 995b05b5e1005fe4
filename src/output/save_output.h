#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "image/program_image.h"
#include "io/file_dialogs.h"
#include "io/file_system.h"
#include "io/message_service.h"
#include "text/messages.h"

namespace korvatex {

// The folder that holds the program's executable, with its trailing
// separator: exePath cut behind its last separator.
std::string locateProgramDirectory(std::string_view exePath);

// The proposal of the save flow: programDirectory, the file name of
// namedAfter less its last four characters, then ".ABC" (GAME.BAS gives
// GAME.ABC, PROGRAM gives PRO.ABC, FILE.TEXT gives FILE..ABC). A file name of
// four characters or fewer would leave no name at all; it loses only its last
// extension instead (A.B gives A.ABC), or is kept whole when it has none.
std::string proposeOutputPath(std::string_view programDirectory, std::string_view namedAfter);

// The command line's output name: the input path with its last extension
// replaced by extension (".ABC" unless given), or extension appended when it
// has none. The leading dot of a hidden file's name begins no extension.
std::string outputPathBeside(std::string_view inputPath, std::string_view extension = text::kOutputExtension);

// What a conversion writes: the program, the Headersave file of it, or its
// tape recording.
enum class OutputForm : std::uint8_t { Program, Headersave, Recording };

// The extension a file of form gets beside its input: .ABC, .z80 or .wav.
const char* outputExtension(OutputForm form);

// An AC1-BASIC 6 image is never converted, but wrapped into a header or a
// recording it is taken over as it is.
constexpr bool takesOverAc1Image(OutputForm form) { return form != OutputForm::Program; }

enum class WriteStatus { Written, CreateFailed, WriteFailed, ReplaceFailed, TargetExists };

enum class Overwrite {
  Allowed,  // an existing file of that name is replaced
  Never,    // the name must be free when the file takes it (TargetExists)
};

// The name of a temporary file beside path: random letters and digits, as
// long as path's own file name but at most 12 characters, so that it fits
// wherever that name fits; from 5 characters on it begins with "~", at 12
// it ends in ".tmp".
std::string temporaryPathFor(std::string_view path, std::uint64_t random);

// Writes bytes to path atomically: into a new temporary file in the same
// folder (created exclusively under a random name, another one while the
// name is taken), which then takes path's name in one step. A file that is
// replaced passes its permissions on. On failure path keeps its old contents
// and no temporary file is left behind; reason, when given, receives the
// system's words for the failure.
WriteStatus writeOutputFile(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes,
                            Overwrite overwrite = Overwrite::Allowed, std::string* reason = nullptr);

// True when writing at the path inspected would replace one of files, or
// write through a link to one of them.
bool namesAnyOf(const PathInfo& target, const std::set<FileId>& files);

// What a save must keep: the inputs (never replaced, whatever the user
// allows), the files written before in the same run, and whether an
// existing file may be replaced.
struct SaveGuard {
  const std::set<FileId>& inputs;
  const std::set<FileId>& written;
  bool replaceAllowed = false;
};

// Why nothing may be written at the path inspected (the refusal's text),
// or nullptr when it may, tested in this order: it leads to an input, to a
// file written before, to anything but a file or a link, or to an existing
// file that may not be replaced. Every front end that writes asks this one rule.
const char* saveRefusal(const PathInfo& target, const SaveGuard& guard);

// True when something stands at the path inspected (a name the system could
// not look at counts as free): the window asks before it writes there.
bool nameTaken(const PathInfo& target);

enum class SaveOutcome { Written, Cancelled, Failed };

struct SaveServices {
  FileSystem& fs;
  MessageService& messages;
  FileDialogs& dialogs;
};

// Names, confirms, writes and reports the converted program: proposes the
// path, asks before overwriting, offers the save dialog, writes exactly
// output.byteCount bytes and shows the completion or failure message.
// savePath names the file the proposal is made from on entry (the loaded
// input, or the file saved last), and holds the proposed or written path
// afterwards, from which the next save proposes. A failed write is reported as a warning naming
// the path and the system's reason; a cancelled question or save dialog
// shows nothing more. The loaded file (loadedFile) and a folder, device,
// FIFO or socket (PathInfo::Kind::Other) are never replaced: the user is told
// so. A path the system cannot inspect (Kind::Unknown) is not refused here:
// the write then succeeds or fails on its own.
SaveOutcome saveOutput(SaveServices services, std::string_view programDirectory, std::string& savePath,
                       const OutputImage& output, std::optional<FileId> loadedFile = std::nullopt);

}  // namespace korvatex

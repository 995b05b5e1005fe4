#pragma once

#include <span>
#include <string>
#include <string_view>

#include "image/program_image.h"
#include "text/messages.h"
#include "window/file_dialogs.h"
#include "window/file_system.h"
#include "window/message_service.h"

namespace korvatex {

// The folder that holds the program's executable, with its trailing
// separator: exePath cut behind its last separator.
std::string locateProgramDirectory(std::string_view exePath);

// The proposal of the save flow: programDirectory, the file name of
// dialogPath less its last four characters, then ".ABC" (GAME.BAS gives
// GAME.ABC, PROGRAM gives PRO.ABC, FILE.TEXT gives FILE..ABC). A file name of
// four characters or fewer would leave no name at all; it loses only its last
// extension instead (A.B gives A.ABC), or is kept whole when it has none.
std::string proposeOutputPath(std::string_view programDirectory, std::string_view dialogPath);

// The command line's output name: the input path with its last extension
// replaced by extension (".ABC" unless given), or extension appended when it
// has none. The leading dot of a hidden file's name begins no extension.
std::string outputPathBeside(std::string_view inputPath, std::string_view extension = text::kOutputExtension);

enum class WriteStatus { Written, CreateFailed, WriteFailed, ReplaceFailed };

// Writes bytes to path atomically: into a new temporary file in the same
// folder (created exclusively, under the next free name), then renamed over
// path. On failure path keeps its old contents and no temporary file is left
// behind.
WriteStatus writeOutputFile(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes);

enum class SaveOutcome { Written, Cancelled, Failed };

struct SaveServices {
  FileSystem& fs;
  MessageService& messages;
  FileDialogs& dialogs;
};

// Names, confirms, writes and reports the converted program: proposes the
// path, asks before overwriting, offers the save dialog, writes exactly
// output.byteCount bytes and shows the completion or failure message.
// dialogPath is the path of the loaded input on entry and the proposed or
// written path afterwards. A failed write is reported as a warning naming
// the path; a cancelled question or save dialog shows nothing more.
SaveOutcome saveOutput(SaveServices services, std::string_view programDirectory, std::string& dialogPath,
                       const OutputImage& output);

}  // namespace korvatex

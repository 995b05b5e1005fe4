#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "image/program_image.h"
#include "io/file_system.h"

namespace korvatex {

enum class LoadError {
  None,
  OpenFailed,  // "Dateiöffnen fehlgeschlagen!"
  TooLong,     // "Datei zu lang (max. 64KB)!"
  ShortRead,   // fewer bytes arrived than the file system reported
  NotAFile,    // a folder, device, FIFO or socket
};

// What a load learnt besides the bytes.
struct LoadDetails {
  std::optional<FileId> id;  // the file that was opened
  std::string reason;        // the system's words for an open that failed
};

// The message the user is shown for a load failure.
std::string_view loadErrorMessage(LoadError error);

// Reads the file at path into image: clears fileLoaded and the whole block,
// refuses files over 65,536 bytes, and reads the file to the block's start.
// On any failure the block is all zero and fileLoaded clear.
LoadError loadSourceFile(FileSystem& fs, const std::string& path, SourceImage& image,
                         LoadDetails* details = nullptr);

// As loadSourceFile, with bytes that the front end has read: more than
// 65,536 of them give TooLong and leave the block all zero.
LoadError loadSourceBytes(std::span<const std::uint8_t> bytes, SourceImage& image);

}  // namespace korvatex

// Standard input as a program file, from the platform's services: read to
// its end whatever mode it is in, and known by its file identity, so that no
// output replaces the file it was redirected from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/file_system.h"

namespace korvatex::cli {

struct StandardInput {
  std::vector<std::uint8_t> bytes;  // what arrived, at most limit + 1 bytes
  bool failed = false;              // a read failed: bytes may be any part of the stream
  std::string reason;               // the system's words for the failure
};

// Reads standard input to its end, but no more than limit + 1 bytes (one
// more than fits tells a program that is too long). A stream in
// non-blocking mode is waited on, never given up on for want of data.
StandardInput readStandardInput(std::size_t limit);

// The identity of the file standard input reads from (a pipe or device
// has one too); none when the system cannot tell, or it is closed.
std::optional<FileId> standardInputId();

// The identity of the regular file standard output writes to (`>> FILE`),
// so that a program is never appended to its own input; none for a pipe,
// terminal or device, which no input can be replaced through.
std::optional<FileId> standardOutputFileId();

}  // namespace korvatex::cli

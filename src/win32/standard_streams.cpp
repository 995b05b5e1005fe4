#include "cli/standard_streams.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/system_reasons.h"

namespace korvatex::cli {

// stdin is in binary mode (prepareConsole); a pipe on Windows has no
// non-blocking mode that the C runtime would pass on.
StandardInput readStandardInput(std::size_t limit) {
  StandardInput in;
  in.bytes.resize(limit + 1);
  errno = 0;
  const std::size_t got = std::fread(in.bytes.data(), 1, in.bytes.size(), stdin);
  if (std::ferror(stdin)) {
    in.failed = true;
    in.reason = errnoReasonText(errno != 0 ? errno : EIO);
  }
  in.bytes.resize(got);
  return in;
}

namespace {

std::optional<FileId> idOf(HANDLE stream) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(stream, &info)) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber,
                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

std::optional<FileId> standardInputId() { return idOf(GetStdHandle(STD_INPUT_HANDLE)); }

std::optional<FileId> standardOutputFileId() {
  const HANDLE stream = GetStdHandle(STD_OUTPUT_HANDLE);
  if (GetFileType(stream) != FILE_TYPE_DISK) return std::nullopt;  // a console, pipe or NUL
  return idOf(stream);
}

}  // namespace korvatex::cli

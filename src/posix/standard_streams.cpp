/*
 * Reads standard input into memory up to a limit, and identifies the files behind standard input
 * and output by device and inode number.
 */
#include "cli/standard_streams.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/system_reasons.h"

namespace korvatex::cli {

StandardInput readStandardInput(std::size_t limit) {
  StandardInput in;
  // One byte beyond limit is read, so a caller can tell input that is too long from input that
  // just fits: with limit 4, six waiting bytes give 5.
  in.bytes.resize(limit + 1);
  std::size_t got = 0;
  while (got < in.bytes.size()) {
    const ssize_t n = read(STDIN_FILENO, in.bytes.data() + got, in.bytes.size() - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A non-blocking stream whose writer is slower than the reader: wait
      // for its data (or its end) instead of failing.
      pollfd ready{STDIN_FILENO, POLLIN, 0};
      poll(&ready, 1, -1);
    } else if (errno != EINTR) {
      in.failed = true;
      in.reason = errnoReasonText(errno);
      break;
    }
  }
  in.bytes.resize(got);
  return in;
}

namespace {

FileId idOf(const struct stat& st) {
  return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

std::optional<FileId> standardInputId() {
  struct stat st;
  if (fstat(STDIN_FILENO, &st) != 0) return std::nullopt;
  return idOf(st);
}

std::optional<FileId> standardOutputFileId() {
  struct stat st;
  // A terminal or a pipe gets no identity here, only a regular file does.
  if (fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return idOf(st);
}

}  // namespace korvatex::cli

/*
 * Serves "-" from standard input and passes other paths on to files_. The stream can be read only
 * once, so the first read is kept in stdin_ and later ones copy from it.
 */
#include "cli/stdin_file_system.h"

#include <algorithm>

namespace korvatex::cli {

FileRead StdinFileSystem::readFile(const std::string& path, std::span<std::uint8_t> dest) {
  if (path != kStdinName) return files_.readFile(path, dest);
  if (!stdin_) stdin_ = readStandardInput(dest.size());
  FileRead r;
  r.id = standardInputId();
  if (stdin_->failed) {  // OpenFailed: what arrived may be any part of it
    r.reason = stdin_->reason;
    return r;
  }
  r.reportedSize = stdin_->bytes.size();
  // The extra byte tells: with room for 100, 101 kept bytes are too long, and the reported size is
  // then 101, however long the stream is.
  if (stdin_->bytes.size() > dest.size()) {
    r.status = FileRead::Status::TooLong;
    return r;
  }
  std::copy(stdin_->bytes.begin(), stdin_->bytes.end(), dest.begin());
  r.bytesRead = stdin_->bytes.size();
  r.status = FileRead::Status::Ok;
  return r;
}

PathInfo StdinFileSystem::inspectPath(const std::string& path) {
  if (path != kStdinName) return files_.inspectPath(path);
  PathInfo info;
  info.kind = PathInfo::Kind::Other;
  info.id = standardInputId();
  info.resolved = info.id;
  return info;
}

}  // namespace korvatex::cli

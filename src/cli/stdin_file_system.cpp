#include "cli/stdin_file_system.h"

#include <algorithm>

namespace korvatex::cli {

FileRead StdinFileSystem::readFile(const std::string& path, std::span<std::uint8_t> dest) {
  if (path != kStdinName) return files_.readFile(path, dest);
  if (!stdinBytes_) {
    // One byte more than fits tells a program that is too long from one
    // that fills the block exactly; the rest of such a stream is not read.
    std::vector<std::uint8_t> bytes(dest.size() + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in_);
    stdinFailed_ = std::ferror(in_) != 0;
    bytes.resize(got);
    stdinBytes_ = std::move(bytes);
  }
  FileRead r;
  if (stdinFailed_) return r;  // OpenFailed: what arrived may be any part of it
  r.reportedSize = stdinBytes_->size();
  if (stdinBytes_->size() > dest.size()) {
    r.status = FileRead::Status::TooLong;
    return r;
  }
  std::copy(stdinBytes_->begin(), stdinBytes_->end(), dest.begin());
  r.bytesRead = stdinBytes_->size();
  r.status = FileRead::Status::Ok;
  return r;
}

}  // namespace korvatex::cli

#include "window/std_file_system.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace korvatex {
namespace {

namespace fs = std::filesystem;

// Opens a file that must not exist yet, for binary writing.
std::FILE* openExclusive(const std::string& path) {
#ifdef _WIN32
  // The C runtime that MinGW links by default (msvcrt) knows no "x" mode,
  // so the exclusive creation goes through the lower-level open.
  const int fd = _open(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* f = _fdopen(fd, "wb");
  if (!f) _close(fd);
  return f;
#else
  return std::fopen(path.c_str(), "wbx");
#endif
}

// Pushes the written data to the disk, so that a rename that follows never
// puts an empty or partial file in the target's place after a crash.
bool commitToDisk(std::FILE* f) {
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

class StdOutputFile final : public OutputFile {
 public:
  StdOutputFile(std::FILE* f, FileSystem::Commit commit) : file_(f), commit_(commit) {}
  ~StdOutputFile() override { close(); }

  std::size_t write(std::span<const std::uint8_t> bytes) override {
    if (!file_ || bytes.empty()) return 0;
    return std::fwrite(bytes.data(), 1, bytes.size(), file_);
  }

  bool close() override {
    if (!file_) return ok_;
    ok_ = std::fflush(file_) == 0 && (commit_ == FileSystem::Commit::Ordinary || commitToDisk(file_));
    ok_ = std::fclose(file_) == 0 && ok_;
    file_ = nullptr;
    return ok_;
  }

 private:
  std::FILE* file_;
  FileSystem::Commit commit_;
  bool ok_ = true;
};

}  // namespace

FileRead StdFileSystem::readFile(const std::string& path, std::span<std::uint8_t> dest) {
  FileRead r;
  std::error_code ec;
  // Only a regular file has a size to check against; a folder or a device
  // counts as a file that cannot be opened.
  if (!fs::is_regular_file(path, ec)) return r;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return r;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return r;
  r.reportedSize = size;
  if (size > dest.size()) {
    std::fclose(f);
    r.status = FileRead::Status::TooLong;
    return r;
  }
  r.bytesRead = size == 0 ? 0 : std::fread(dest.data(), 1, static_cast<std::size_t>(size), f);
  std::fclose(f);
  r.status = FileRead::Status::Ok;
  return r;
}

bool StdFileSystem::pathExists(const std::string& path) {
  std::error_code ec;
  // symlink_status: a dangling link is still a name that is taken.
  return fs::exists(fs::symlink_status(path, ec));
}

std::unique_ptr<OutputFile> StdFileSystem::createNewFile(const std::string& path, Commit commit) {
  std::FILE* f = openExclusive(path);
  if (!f) return nullptr;
  // Unbuffered: a program reaches the file in one write, not cut at the
  // buffer's size.
  std::setvbuf(f, nullptr, _IONBF, 0);
  return std::make_unique<StdOutputFile>(f, commit);
}

bool StdFileSystem::replaceFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool StdFileSystem::removeFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

}  // namespace korvatex

/*
 * Reads, creates, replaces and removes files through the wide Win32 calls, turning each UTF-8 path
 * into UTF-16 first. Failures come back as a status, a null pointer, false or a short byte count.
 * New files are handed out as an object that owns its handle, and its close() tells whether the
 * data was flushed as the commit mode asks.
 */
#include "window/win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>

#include "window/win32/wide_text.h"

namespace korvatex::win32 {
namespace {

// Closes the handle when the scope ends.
class Handle {
 public:
  // Takes ownership; CreateFileW marks failure with INVALID_HANDLE_VALUE, not null, so that is the
  // empty state.
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  // Gives the handle up, so the destructor no longer closes it.
  HANDLE release() {
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return h;
  }

 private:
  HANDLE h_;
};

class Win32OutputFile final : public OutputFile {
 public:
  Win32OutputFile(HANDLE file, FileSystem::Commit commit) : file_(file), commit_(commit) {}
  // The result of close() is lost here; a caller that needs it calls close() first.
  ~Win32OutputFile() override { close(); }

  std::size_t write(std::span<const std::uint8_t> bytes) override {
    std::size_t done = 0;
    while (done < bytes.size() && file_ != INVALID_HANDLE_VALUE) {
      // At most 1 MiB per call: 2.5 MiB goes out as 1, 1 and 0.5. An error ends the loop, and the
      // count so far is returned.
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
      DWORD written = 0;
      if (!WriteFile(file_, bytes.data() + done, chunk, &written, nullptr) || written == 0) break;
      done += written;
    }
    return done;
  }

  bool close() override {
    if (file_ == INVALID_HANDLE_VALUE) return true;
    const bool flushed = commit_ == FileSystem::Commit::Ordinary || FlushFileBuffers(file_) != 0;
    // The handle is closed even when the flush failed.
    const bool closed = CloseHandle(file_) != 0;
    file_ = INVALID_HANDLE_VALUE;
    return flushed && closed;
  }

 private:
  HANDLE file_;
  FileSystem::Commit commit_;
};

}  // namespace

FileRead Win32FileSystem::readFile(const std::string& path, std::span<std::uint8_t> dest) {
  FileRead result;
  // Share mode 0: the open fails while another handle has the file open for reading or writing.
  Handle file(CreateFileW(fromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return result;  // OpenFailed

  DWORD high = 0;
  const DWORD low = GetFileSize(file.get(), &high);
  // 0xFFFFFFFF can also be the low half of a real size, such as 0x1FFFFFFFF, so the last error
  // decides.
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return result;
  result.reportedSize = (static_cast<std::uint64_t>(high) << 32) | low;
  if (result.reportedSize > dest.size()) {
    result.status = FileRead::Status::TooLong;
    return result;
  }
  std::size_t done = 0;
  while (done < result.reportedSize) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(result.reportedSize - done);
    if (!ReadFile(file.get(), dest.data() + done, want, &got, nullptr) || got == 0) break;
    done += got;
  }
  // A read that ends early still gives Ok, with bytesRead below reportedSize.
  result.bytesRead = done;
  result.status = FileRead::Status::Ok;
  return result;
}

// A directory search for the name itself answers for files and folders
// alike; the search is closed again at once.
bool Win32FileSystem::pathExists(const std::string& path) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(fromUtf8(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

std::unique_ptr<OutputFile> Win32FileSystem::createNewFile(const std::string& path, Commit commit) {
  // CREATE_NEW fails when the name is taken, so an existing file is never overwritten.
  Handle file(CreateFileW(fromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_ARCHIVE, nullptr));
  if (!file.valid()) return nullptr;
  return std::make_unique<Win32OutputFile>(file.release(), commit);
}

// The rename is written through, so the new file is on disk before the old
// name points at it.
bool Win32FileSystem::replaceFile(const std::string& from, const std::string& to) {
  return MoveFileExW(fromUtf8(from).c_str(), fromUtf8(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Win32FileSystem::removeFile(const std::string& path) { return DeleteFileW(fromUtf8(path).c_str()) != 0; }

}  // namespace korvatex::win32

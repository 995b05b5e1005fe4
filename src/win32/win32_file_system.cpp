#include "win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "io/pending_file.h"
#include "win32/wide_text.h"
#include "win32/win32_error_reasons.h"

namespace korvatex::win32 {
namespace {

// A file's identity: the volume's serial number and the file index.
std::optional<FileId> identityOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber,
                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Opens a name only to look at it: no access asked, every sharing allowed,
// folders too (backup semantics); a reparse point itself when asked.
HANDLE openForInspection(const std::wstring& path, bool reparsePointItself) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (reparsePointItself ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, flags, nullptr);
}

// Closes the handle when the scope ends.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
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
  ~Win32OutputFile() override { close(); }

  std::size_t write(std::span<const std::uint8_t> bytes) override {
    std::size_t done = 0;
    while (done < bytes.size() && file_ != INVALID_HANDLE_VALUE) {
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
  Handle file(CreateFileW(fromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    fail();
    result.reason = reason_;
    return result;  // OpenFailed
  }
  // Checked on the open handle: a device or pipe is no program file.
  result.id = identityOf(file.get());
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    result.status = FileRead::Status::NotAFile;
    return result;
  }

  DWORD high = 0;
  const DWORD low = GetFileSize(file.get(), &high);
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

PathInfo Win32FileSystem::inspectPath(const std::string& path) {
  PathInfo info;
  const std::wstring wide = fromUtf8(path);
  Handle name(openForInspection(wide, true));
  if (!name.valid()) {
    const DWORD error = GetLastError();
    fail();
    info.kind = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathInfo::Kind::Missing
                                                                               : PathInfo::Kind::Unknown;
    return info;
  }
  info.id = identityOf(name.get());
  info.resolved = info.id;
  BY_HANDLE_FILE_INFORMATION details;
  if (GetFileType(name.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(name.get(), &details) ||
      (details.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    info.kind = PathInfo::Kind::Other;
  } else if (details.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    info.kind = PathInfo::Kind::Link;
    Handle target(openForInspection(wide, false));
    info.resolved = target.valid() ? identityOf(target.get()) : std::nullopt;
  } else {
    info.kind = PathInfo::Kind::RegularFile;
  }
  return info;
}

// Shared for deletion, so that the console's control handler can remove it
// while it is still open (see win32/interrupt_cleanup.cpp).
std::unique_ptr<OutputFile> Win32FileSystem::createNewFile(const std::string& path, Commit commit) {
  Handle file(CreateFileW(fromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_ARCHIVE, nullptr));
  if (!file.valid()) {
    fail();
    return nullptr;
  }
  pending_file::set(path.c_str());
  return std::make_unique<Win32OutputFile>(file.release(), commit);
}

// Windows keeps what a file may be in its attributes; the folder's access
// rules apply to the new file as to the old.
bool Win32FileSystem::copyPermissions(const std::string& from, const std::string& to) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD attributes = GetFileAttributesW(fromUtf8(from).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail();
  if ((attributes & kKept) == 0) return true;
  if (!SetFileAttributesW(fromUtf8(to).c_str(), FILE_ATTRIBUTE_ARCHIVE | (attributes & kKept))) return fail();
  return true;
}

// The rename is written through, so the new file is on disk before the old
// name points at it.
bool Win32FileSystem::replaceFile(const std::string& from, const std::string& to) {
  if (!MoveFileExW(fromUtf8(from).c_str(), fromUtf8(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return fail();
  pending_file::clear();
  return true;
}

// Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
FileSystem::MoveResult Win32FileSystem::moveToNewName(const std::string& from, const std::string& to) {
  if (MoveFileExW(fromUtf8(from).c_str(), fromUtf8(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
    pending_file::clear();
    return MoveResult::Moved;
  }
  const DWORD error = GetLastError();
  fail();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? MoveResult::TargetExists
                                                                     : MoveResult::Failed;
}

bool Win32FileSystem::removeFile(const std::string& path) {
  if (!DeleteFileW(fromUtf8(path).c_str())) return fail();
  pending_file::clear();
  return true;
}

bool Win32FileSystem::fail() {
  reason_ = win32ReasonText(GetLastError());
  return false;
}

}  // namespace korvatex::win32

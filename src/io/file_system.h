// The file services the program uses: whole-file reads, the existence test,
// what a name stands for, and the steps from which a file is replaced
// atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace korvatex {

// Which file a name leads to, whatever the spelling of the path: the device
// and inode on POSIX, the volume serial number and file index on Windows.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
  friend auto operator<=>(const FileId&, const FileId&) = default;
};

struct FileRead {
  enum class Status { Ok, OpenFailed, TooLong, NotAFile };
  Status status = Status::OpenFailed;
  std::uint64_t reportedSize = 0;  // the size seen before reading
  std::size_t bytesRead = 0;       // what arrived; may fall short of it
  std::optional<FileId> id;        // of the file that was opened
  std::string reason;              // the system's words for an open that failed
};

// What a path names, the last symbolic link not followed.
struct PathInfo {
  enum class Kind {
    Missing,      // no such name
    RegularFile,  // a plain file
    Link,         // a symbolic link (or reparse point), dangling or not
    Other,        // a folder, device, FIFO or socket
    Unknown,      // the system could not tell (no permission on the folder, ...)
  };
  Kind kind = Kind::Missing;
  std::optional<FileId> id;        // the name's own file (for a link: the link)
  std::optional<FileId> resolved;  // what reading the path would reach
};

// A file open for writing; closed (and flushed) by close() or on destruction.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // The number of bytes written; fewer than given on failure.
  virtual std::size_t write(std::span<const std::uint8_t> bytes) = 0;
  // False when the data could not be committed.
  virtual bool close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading (without waiting for a FIFO's writer)
  // and checks the open file: anything but a regular file is NotAFile. Then
  // takes its size; when that is at most dest.size() bytes it reads the file
  // into the start of dest; when it is larger nothing is read and the status
  // is TooLong.
  virtual FileRead readFile(const std::string& path, std::span<std::uint8_t> dest) = 0;

  // True if a file or folder of that name exists; false on any error.
  virtual bool pathExists(const std::string& path) = 0;

  virtual PathInfo inspectPath(const std::string& path) = 0;

  // How a new file's data is committed when it is closed.
  enum class Commit {
    Ordinary,  // left to the system's write-back
    ToDisk,    // on the disk before close() returns
  };

  // Creates a file that must not exist yet; null when that fails. Until the
  // file is moved to its name or removed, an interrupted process removes it
  // (see pending_file.h).
  virtual std::unique_ptr<OutputFile> createNewFile(const std::string& path, Commit commit) = 0;

  // Gives the file at to the permissions (and where permitted the owner) of
  // the regular file at from. False when that failed; nothing else changes.
  virtual bool copyPermissions(const std::string& from, const std::string& to) = 0;

  // Renames from over to, replacing to when it exists, in one step.
  virtual bool replaceFile(const std::string& from, const std::string& to) = 0;

  enum class MoveResult { Moved, TargetExists, Failed };
  // Renames from to to in one step that fails when to exists, so two
  // writers can never both take a new name.
  virtual MoveResult moveToNewName(const std::string& from, const std::string& to) = 0;

  virtual bool removeFile(const std::string& path) = 0;

  // The system's words for the last call that failed (empty when it gave
  // none); UTF-8 on Windows, the locale's encoding elsewhere.
  virtual std::string failureReason() const = 0;
};

}  // namespace korvatex

// The file services the program uses: whole-file reads, the existence test,
// and the steps from which a file is replaced atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace korvatex {

struct FileRead {
  enum class Status { Ok, OpenFailed, TooLong };
  Status status = Status::OpenFailed;
  std::uint64_t reportedSize = 0;  // the size seen before reading
  std::size_t bytesRead = 0;       // what arrived; may fall short of it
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

  // Opens an existing file for reading and takes its size. When that is at
  // most dest.size() bytes it reads the file into the start of dest; when it
  // is larger nothing is read and the status is TooLong.
  virtual FileRead readFile(const std::string& path, std::span<std::uint8_t> dest) = 0;

  // True if a file or folder of that name exists; false on any error.
  virtual bool pathExists(const std::string& path) = 0;

  // How a new file's data is committed when it is closed.
  enum class Commit {
    Ordinary,  // left to the system's write-back
    ToDisk,    // on the disk before close() returns
  };

  // Creates a file that must not exist yet; null when that fails.
  virtual std::unique_ptr<OutputFile> createNewFile(const std::string& path, Commit commit) = 0;

  // Renames from over to, replacing to when it exists, in one step.
  virtual bool replaceFile(const std::string& from, const std::string& to) = 0;

  virtual bool removeFile(const std::string& path) = 0;
};

}  // namespace korvatex

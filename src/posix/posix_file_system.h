// The file services over POSIX, for the command line and the tests.
#pragma once

#include "io/file_system.h"

namespace korvatex {

class PosixFileSystem final : public FileSystem {
 public:
  FileRead readFile(const std::string& path, std::span<std::uint8_t> dest) override;
  bool pathExists(const std::string& path) override;
  PathInfo inspectPath(const std::string& path) override;
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, Commit commit) override;
  bool copyPermissions(const std::string& from, const std::string& to) override;
  bool replaceFile(const std::string& from, const std::string& to) override;
  MoveResult moveToNewName(const std::string& from, const std::string& to) override;
  bool removeFile(const std::string& path) override;
  std::string failureReason() const override { return reason_; }

 private:
  // Keeps the system's words for errno and returns false.
  bool fail();
  std::string reason_;
};

}  // namespace korvatex

// The file services over the C++ standard library, for the command line and
// the tests.
#pragma once

#include "window/file_system.h"

namespace korvatex {

class StdFileSystem final : public FileSystem {
 public:
  FileRead readFile(const std::string& path, std::span<std::uint8_t> dest) override;
  bool pathExists(const std::string& path) override;
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, Commit commit) override;
  bool replaceFile(const std::string& from, const std::string& to) override;
  bool removeFile(const std::string& path) override;
};

}  // namespace korvatex

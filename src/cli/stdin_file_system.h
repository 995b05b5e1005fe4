// "-" as an input file means standard input: a file system that reads it
// for that name and hands every other request to the platform's services.
#pragma once

#include <cstdio>
#include <optional>
#include <vector>

#include "window/file_system.h"

namespace korvatex::cli {

inline constexpr char kStdinName[] = "-";

class StdinFileSystem final : public FileSystem {
 public:
  StdinFileSystem(FileSystem& files, std::FILE* in) : files_(files), in_(in) {}

  // For "-": the bytes of stdin, read to its end on the first request and
  // kept, so "-" named twice gives the same program twice. More than
  // dest.size() bytes are TooLong, as for a file.
  FileRead readFile(const std::string& path, std::span<std::uint8_t> dest) override;

  bool pathExists(const std::string& path) override { return files_.pathExists(path); }
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, Commit commit) override {
    return files_.createNewFile(path, commit);
  }
  bool replaceFile(const std::string& from, const std::string& to) override {
    return files_.replaceFile(from, to);
  }
  bool removeFile(const std::string& path) override { return files_.removeFile(path); }

 private:
  FileSystem& files_;
  std::FILE* in_;
  std::optional<std::vector<std::uint8_t>> stdinBytes_;  // read once, up to one byte past the limit
  bool stdinFailed_ = false;
};

}  // namespace korvatex::cli

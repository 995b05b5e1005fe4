// "-" as an input file means standard input: a file system that reads it
// for that name and hands every other request to the platform's services.
#pragma once

#include <cstdio>
#include <optional>
#include <vector>

#include "io/file_system.h"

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
  // Standard input is no name in any folder: no output can be it.
  PathInfo inspectPath(const std::string& path) override {
    return path == kStdinName ? PathInfo{} : files_.inspectPath(path);
  }
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, Commit commit) override {
    return files_.createNewFile(path, commit);
  }
  bool copyPermissions(const std::string& from, const std::string& to) override {
    return files_.copyPermissions(from, to);
  }
  bool replaceFile(const std::string& from, const std::string& to) override {
    return files_.replaceFile(from, to);
  }
  MoveResult moveToNewName(const std::string& from, const std::string& to) override {
    return files_.moveToNewName(from, to);
  }
  bool removeFile(const std::string& path) override { return files_.removeFile(path); }
  std::string failureReason() const override { return files_.failureReason(); }

 private:
  FileSystem& files_;
  std::FILE* in_;
  std::optional<std::vector<std::uint8_t>> stdinBytes_;  // read once, up to one byte past the limit
  bool stdinFailed_ = false;
};

}  // namespace korvatex::cli

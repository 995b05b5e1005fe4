// "-" as an input file means standard input: a file system that reads it
// for that name and hands every other request to the platform's services.
#pragma once

#include <optional>

#include "cli/standard_streams.h"
#include "io/file_system.h"

namespace korvatex::cli {

inline constexpr char kStdinName[] = "-";

class StdinFileSystem final : public FileSystem {
 public:
  explicit StdinFileSystem(FileSystem& files) : files_(files) {}

  // For "-": the bytes of stdin, read to its end on the first request and
  // kept, so "-" named twice gives the same program twice. More than
  // dest.size() bytes are TooLong, as for a file; a failed read is
  // OpenFailed with the system's reason.
  FileRead readFile(const std::string& path, std::span<std::uint8_t> dest) override;

  bool pathExists(const std::string& path) override { return files_.pathExists(path); }
  // For "-": the file stdin reads from, by its identity, so that no output
  // replaces the file it was redirected from.
  PathInfo inspectPath(const std::string& path) override;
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
  std::optional<StandardInput> stdin_;  // read once, up to one byte past the limit
};

}  // namespace korvatex::cli

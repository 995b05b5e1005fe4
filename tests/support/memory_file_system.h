// An in-memory file system for the tests, with faults to inject: a file that
// cannot be created, a write that stops after some bytes, a rename that
// fails, a read that delivers less than the reported size. A file's identity
// is its path's, unless aliases make two paths one file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "io/file_system.h"

namespace korvatex::testing {

class MemoryFileSystem final : public FileSystem {
 public:
  using Bytes = std::vector<std::uint8_t>;

  std::map<std::string, Bytes> files;
  std::set<std::string> folders;           // existing folders, for pathExists
  std::set<std::string> unreadable;        // open for reading fails
  std::optional<std::size_t> shortReadBy;  // a read delivers this many bytes less
  bool failCreate = false;
  std::optional<std::size_t> failWriteAfter;  // a write stops after this many bytes
  bool failClose = false;
  bool failReplace = false;
  std::vector<std::string> created;                    // every path createNewFile was asked for
  std::set<std::string> devices;                       // names of devices, FIFOs and the like
  std::map<std::string, std::string> aliases;          // a second path of the same file
  std::string faultReason = "Eingabe-/Ausgabefehler";  // what a failing call says
  std::string reason;                                  // of the last failure

  FileRead readFile(const std::string& path, std::span<std::uint8_t> dest) override {
    FileRead r;
    auto it = files.find(path);
    if (it == files.end() || unreadable.count(path)) {
      r.reason = reason = faultReason;
      return r;
    }
    r.id = idOf(path);
    r.reportedSize = it->second.size();
    if (r.reportedSize > dest.size()) {
      r.status = FileRead::Status::TooLong;
      return r;
    }
    std::size_t n = it->second.size();
    if (shortReadBy) n -= std::min(n, *shortReadBy);
    std::copy_n(it->second.begin(), n, dest.begin());
    r.bytesRead = n;
    r.status = FileRead::Status::Ok;
    return r;
  }

  bool pathExists(const std::string& path) override {
    return files.count(path) || folders.count(path) || devices.count(path);
  }

  FileId idOf(const std::string& path) const {
    const auto alias = aliases.find(path);
    return FileId{1, std::hash<std::string>{}(alias == aliases.end() ? path : alias->second)};
  }

  PathInfo inspectPath(const std::string& path) override {
    PathInfo info;
    if (files.count(path))
      info.kind = PathInfo::Kind::RegularFile;
    else if (folders.count(path) || devices.count(path))
      info.kind = PathInfo::Kind::Other;
    else
      return info;
    info.id = info.resolved = idOf(path);
    return info;
  }

  bool copyPermissions(const std::string&, const std::string&) override { return true; }

  std::vector<Commit> commits;  // how each of them was to be committed

  std::unique_ptr<OutputFile> createNewFile(const std::string& path, Commit commit) override {
    created.push_back(path);
    commits.push_back(commit);
    if (failCreate || files.count(path)) return fail(nullptr);
    files[path];
    return std::make_unique<File>(*this, path);
  }

  bool replaceFile(const std::string& from, const std::string& to) override {
    if (failReplace || !files.count(from)) return fail(false);
    files[to] = std::move(files[from]);
    files.erase(from);
    return true;
  }

  MoveResult moveToNewName(const std::string& from, const std::string& to) override {
    if (pathExists(to)) return fail(MoveResult::TargetExists);
    return replaceFile(from, to) ? MoveResult::Moved : MoveResult::Failed;
  }

  bool removeFile(const std::string& path) override { return files.erase(path) > 0; }

  std::string failureReason() const override { return reason; }

 private:
  template <typename T>
  T fail(T result) {
    reason = faultReason;
    return result;
  }

  class File final : public OutputFile {
   public:
    File(MemoryFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
    std::size_t write(std::span<const std::uint8_t> bytes) override {
      std::size_t n = bytes.size();
      if (fs_.failWriteAfter) n = std::min(n, *fs_.failWriteAfter);
      if (n < bytes.size()) fs_.fail(0);
      Bytes& f = fs_.files[path_];
      f.insert(f.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      return n;
    }
    bool close() override { return !fs_.failClose || fs_.fail(false); }

   private:
    MemoryFileSystem& fs_;
    std::string path_;
  };
};

}  // namespace korvatex::testing

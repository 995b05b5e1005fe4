#include "posix/posix_file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io/pending_file.h"
#include "text/system_reasons.h"

namespace korvatex {
namespace {

FileId idOf(const struct stat& st) {
  return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Closes the descriptor when the scope ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The signals after which the command line removes its temporary file are
// held back while a file is created and remembered, so that no file is
// created that the handler does not know of.
class InterruptsHeld {
 public:
  InterruptsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~InterruptsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

class PosixOutputFile final : public OutputFile {
 public:
  PosixOutputFile(int fd, FileSystem::Commit commit) : fd_(fd), commit_(commit) {}
  ~PosixOutputFile() override { close(); }

  std::size_t write(std::span<const std::uint8_t> bytes) override {
    std::size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

  // Pushing the data to the disk before a rename means that a crash never
  // puts an empty or partial file in the target's place.
  bool close() override {
    if (fd_ < 0) return ok_;
    ok_ = commit_ == FileSystem::Commit::Ordinary || fsync(fd_) == 0;
    ok_ = ::close(fd_) == 0 && ok_;
    fd_ = -1;
    return ok_;
  }

 private:
  int fd_;
  FileSystem::Commit commit_;
  bool ok_ = true;
};

bool isPending(const std::string& path) {
  const char* pending = pending_file::get();
  return pending && path == pending;
}

}  // namespace

bool PosixFileSystem::fail() {
  reason_ = errnoReasonText(errno);
  return false;
}

FileRead PosixFileSystem::readFile(const std::string& path, std::span<std::uint8_t> dest) {
  FileRead r;
  // Opened first and checked through the open descriptor, so that the file
  // checked is the file read. O_NONBLOCK: a FIFO opens at once instead of
  // waiting for a writer; it has no effect on a regular file's reads.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st;
  if (file.get() < 0 || fstat(file.get(), &st) != 0) {
    fail();
    r.reason = reason_;
    return r;
  }
  r.id = idOf(st);
  if (!S_ISREG(st.st_mode)) {
    r.status = FileRead::Status::NotAFile;
    return r;
  }
  r.reportedSize = static_cast<std::uint64_t>(st.st_size);
  if (r.reportedSize > dest.size()) {
    r.status = FileRead::Status::TooLong;
    return r;
  }
  std::size_t done = 0;
  while (done < r.reportedSize) {
    const ssize_t n = ::read(file.get(), dest.data() + done, static_cast<std::size_t>(r.reportedSize) - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  r.bytesRead = done;
  r.status = FileRead::Status::Ok;
  return r;
}

// lstat: a dangling link is still a name that is taken.
bool PosixFileSystem::pathExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

PathInfo PosixFileSystem::inspectPath(const std::string& path) {
  PathInfo info;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    fail();
    info.kind = errno == ENOENT || errno == ENOTDIR ? PathInfo::Kind::Missing : PathInfo::Kind::Unknown;
    return info;
  }
  info.id = idOf(st);
  info.resolved = info.id;
  if (S_ISREG(st.st_mode)) {
    info.kind = PathInfo::Kind::RegularFile;
  } else if (S_ISLNK(st.st_mode)) {
    info.kind = PathInfo::Kind::Link;
    struct stat target;
    info.resolved.reset();
    if (stat(path.c_str(), &target) == 0) info.resolved = idOf(target);
  } else {
    info.kind = PathInfo::Kind::Other;
  }
  return info;
}

std::unique_ptr<OutputFile> PosixFileSystem::createNewFile(const std::string& path, Commit commit) {
  const InterruptsHeld held;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    fail();
    return nullptr;
  }
  pending_file::set(path.c_str());
  return std::make_unique<PosixOutputFile>(fd, commit);
}

// The owner first: changing it may clear permission bits. Only the
// permission bits are taken, never set-user-ID and the like.
bool PosixFileSystem::copyPermissions(const std::string& from, const std::string& to) {
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return fail();
  if (!S_ISREG(st.st_mode)) return true;
  if (chown(to.c_str(), st.st_uid, st.st_gid) != 0) {
    // Not permitted for another user's file: keep our own, but never leave
    // the group more than it had.
    if (chown(to.c_str(), static_cast<uid_t>(-1), st.st_gid) != 0) st.st_mode &= static_cast<mode_t>(~070);
  }
  if (chmod(to.c_str(), st.st_mode & 0777) != 0) return fail();
  return true;
}

bool PosixFileSystem::replaceFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return fail();
  if (isPending(from)) pending_file::clear();
  return true;
}

namespace {

// A rename that never replaces: renameat2 where the C library has it, else
// ENOSYS, so that the caller's link() fallback takes the name instead.
int renameNoReplace(const std::string& from, const std::string& to) {
#if KORVATEX_HAVE_RENAMEAT2 && KORVATEX_HAVE_RENAME_NOREPLACE
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
  (void)from;
  (void)to;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace

FileSystem::MoveResult PosixFileSystem::moveToNewName(const std::string& from, const std::string& to) {
  MoveResult result = MoveResult::Failed;
  if (renameNoReplace(from, to) == 0) {
    result = MoveResult::Moved;
  } else if (errno == EEXIST) {
    result = MoveResult::TargetExists;
  } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP) {
    // The file system knows no such rename: a hard link takes the new name
    // just as exclusively, and the temporary name is then given up.
    if (link(from.c_str(), to.c_str()) == 0) {
      unlink(from.c_str());
      result = MoveResult::Moved;
    } else if (errno == EEXIST) {
      result = MoveResult::TargetExists;
    } else if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP) {
      // Nor hard links (FAT): the name is claimed by an exclusive creation
      // and the finished file renamed over the claim.
      const int claim = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
      if (claim >= 0) {
        ::close(claim);
        if (std::rename(from.c_str(), to.c_str()) == 0) {
          result = MoveResult::Moved;
        } else {
          fail();
          unlink(to.c_str());
          return MoveResult::Failed;
        }
      } else if (errno == EEXIST) {
        result = MoveResult::TargetExists;
      }
    }
  }
  if (result == MoveResult::Failed) fail();
  if (result == MoveResult::TargetExists) reason_ = errnoReasonText(EEXIST);
  if (result == MoveResult::Moved && isPending(from)) pending_file::clear();
  return result;
}

bool PosixFileSystem::removeFile(const std::string& path) {
  if (unlink(path.c_str()) != 0) return fail();
  if (isPending(path)) pending_file::clear();
  return true;
}

}  // namespace korvatex

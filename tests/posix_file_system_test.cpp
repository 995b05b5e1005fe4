#include "posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "output/save_output.h"
#include "support/hex.h"
#include "text/messages.h"

namespace korvatex {
namespace {

namespace fs = std::filesystem;
using testing::hex;
using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed afterwards.
class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      dir_ = fs::temp_directory_path() / ("korvatex-test-" + std::to_string(random()));
      if (fs::create_directory(dir_)) return;
    }
    FAIL() << "no temporary folder";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  void put(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  Bytes get(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  PosixFileSystem files_;
};

TEST_F(PosixFileSystemTest, ReadsTheWholeFileIntoTheStartOfTheBuffer) {
  const Bytes content = {0xF7, 0x60, 0x0A, 0x00, 0x00, 0x0D, 0x0A, 0xFF};
  put("p.bin", content);
  Bytes dest(16, 0xEE);
  const FileRead r = files_.readFile(path("p.bin"), dest);
  EXPECT_EQ(r.status, FileRead::Status::Ok);
  EXPECT_EQ(r.reportedSize, content.size());
  EXPECT_EQ(r.bytesRead, content.size());
  EXPECT_EQ(Bytes(dest.begin(), dest.begin() + 8), content) << hex(dest);
  EXPECT_EQ(dest[8], 0xEE);  // nothing written behind the file
}

TEST_F(PosixFileSystemTest, EmptyFileReadsAsZeroBytes) {
  put("empty", {});
  Bytes dest(4);
  const FileRead r = files_.readFile(path("empty"), dest);
  EXPECT_EQ(r.status, FileRead::Status::Ok);
  EXPECT_EQ(r.reportedSize, 0u);
  EXPECT_EQ(r.bytesRead, 0u);
}

// A file that does not fit is refused before anything is read.
TEST_F(PosixFileSystemTest, FileLargerThanTheBufferIsTooLong) {
  put("big", Bytes(65537, 0x41));
  Bytes dest(65536, 0);
  const FileRead r = files_.readFile(path("big"), dest);
  EXPECT_EQ(r.status, FileRead::Status::TooLong);
  EXPECT_EQ(r.reportedSize, 65537u);
  EXPECT_EQ(dest[0], 0);

  put("fits", Bytes(65536, 0x41));
  EXPECT_EQ(files_.readFile(path("fits"), dest).status, FileRead::Status::Ok);
}

// A missing file cannot be opened, and the system says why; a folder opens
// but is no file to read.
TEST_F(PosixFileSystemTest, MissingFileAndFolderCannotBeRead) {
  Bytes dest(16);
  const FileRead missing = files_.readFile(path("missing"), dest);
  EXPECT_EQ(missing.status, FileRead::Status::OpenFailed);
  EXPECT_EQ(missing.reason, std::string(text::kReasonNoSuchFile));
  fs::create_directory(dir_ / "folder");
  EXPECT_EQ(files_.readFile(path("folder"), dest).status, FileRead::Status::NotAFile);
}

TEST_F(PosixFileSystemTest, PathExistsForFilesFoldersAndDanglingLinks) {
  put("file", {1});
  fs::create_directory(dir_ / "folder");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  EXPECT_TRUE(files_.pathExists(path("file")));
  EXPECT_TRUE(files_.pathExists(path("folder")));
  EXPECT_TRUE(files_.pathExists(path("dangling")));  // the name is taken
  EXPECT_FALSE(files_.pathExists(path("missing")));
  EXPECT_FALSE(files_.pathExists(path("missing/below")));
}

// Creation is exclusive: an existing file is neither opened nor emptied.
TEST_F(PosixFileSystemTest, CreateNewFileRefusesAnExistingFile) {
  put("taken", {1, 2, 3});
  EXPECT_EQ(files_.createNewFile(path("taken"), FileSystem::Commit::ToDisk), nullptr);
  EXPECT_EQ(get("taken"), (Bytes{1, 2, 3}));
}

TEST_F(PosixFileSystemTest, CreatedFileHoldsWhatWasWritten) {
  auto file = files_.createNewFile(path("new"), FileSystem::Commit::ToDisk);
  ASSERT_NE(file, nullptr);
  const Bytes content = {0x00, 0x0A, 0x0D, 0x1A, 0xFF};  // no byte is translated
  EXPECT_EQ(file->write(content), content.size());
  EXPECT_TRUE(file->close());
  EXPECT_EQ(get("new"), content);
}

TEST_F(PosixFileSystemTest, CreateNewFileInAMissingFolderFails) {
  EXPECT_EQ(files_.createNewFile(path("missing/new"), FileSystem::Commit::ToDisk), nullptr);
}

TEST_F(PosixFileSystemTest, ReplaceFileRenamesOverAnExistingTarget) {
  put("from", {1, 2});
  put("to", {9, 9, 9, 9});
  EXPECT_TRUE(files_.replaceFile(path("from"), path("to")));
  EXPECT_EQ(get("to"), (Bytes{1, 2}));
  EXPECT_EQ(entries(), (std::vector<std::string>{"to"}));
  EXPECT_FALSE(files_.replaceFile(path("from"), path("to")));  // the source is gone
}

TEST_F(PosixFileSystemTest, RemoveFileReportsWhetherThereWasOne) {
  put("x", {1});
  EXPECT_TRUE(files_.removeFile(path("x")));
  EXPECT_FALSE(files_.removeFile(path("x")));
}

// The whole atomic write on a real disk: a longer old file is replaced by
// exactly the new bytes, and only the target remains in the folder.
TEST_F(PosixFileSystemTest, WriteOutputFileReplacesTheTargetAndCleansUp) {
  put("GAME.ABC", Bytes(300, 0x55));
  const Bytes program = {0x06, 0x63, 0x0A, 0x00, 0x98, 0x00, 0x00, 0x00};
  EXPECT_EQ(writeOutputFile(files_, path("GAME.ABC"), program), WriteStatus::Written);
  EXPECT_EQ(get("GAME.ABC"), program) << hex(get("GAME.ABC"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"GAME.ABC"}));
}

// A folder in the target's place cannot be replaced: it stays, and the
// temporary file goes.
TEST_F(PosixFileSystemTest, WriteOutputFileOverAFolderFailsCleanly) {
  fs::create_directory(dir_ / "GAME.ABC");
  put("GAME.ABC/inside", {7});
  std::string reason;
  EXPECT_EQ(writeOutputFile(files_, path("GAME.ABC"), Bytes{0, 0}, Overwrite::Allowed, &reason),
            WriteStatus::ReplaceFailed);
  EXPECT_EQ(reason, std::string(text::kReasonIsAFolder));
  EXPECT_TRUE(fs::is_directory(dir_ / "GAME.ABC"));
  EXPECT_EQ(get("GAME.ABC/inside"), (Bytes{7}));
  EXPECT_EQ(entries(), (std::vector<std::string>{"GAME.ABC"}));
}

// The file read is the file checked: a name that keeps changing between a
// regular file and a FIFO (no writer) is read whole or refused, and no open
// ever waits for a FIFO's writer.
TEST_F(PosixFileSystemTest, InputSwappedForAFifoIsRefusedAtOnce) {
  const Bytes content = {0xF7, 0x60, 0x0A, 0x00};
  put("regular", content);
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  ASSERT_EQ(link(path("regular").c_str(), path("x").c_str()), 0);
  std::atomic<bool> done{false};
  std::thread swapper([&] {
    for (bool fifo = true; !done; fifo = !fifo) {
      link(path(fifo ? "fifo" : "regular").c_str(), path("next").c_str());
      std::rename(path("next").c_str(), path("x").c_str());
    }
  });
  int fifos = 0;
  for (int i = 0; i < 2000; ++i) {
    Bytes dest(16, 0);
    const FileRead r = files_.readFile(path("x"), dest);
    if (r.status == FileRead::Status::NotAFile) {
      ++fifos;
      continue;
    }
    ASSERT_EQ(r.status, FileRead::Status::Ok);
    ASSERT_EQ(Bytes(dest.begin(), dest.begin() + 4), content);
  }
  done = true;
  swapper.join();
  Bytes dest(16);
  EXPECT_EQ(files_.readFile(path("fifo"), dest).status, FileRead::Status::NotAFile);
  (void)fifos;  // how often the FIFO was met depends on the scheduler
}

// The same file under two names has one identity; a link is told apart
// from what it leads to.
TEST_F(PosixFileSystemTest, InspectPathTellsFilesApartByIdentity) {
  put("file", {1});
  fs::create_hard_link(dir_ / "file", dir_ / "hard");
  fs::create_symlink("file", dir_ / "soft");
  fs::create_directory(dir_ / "folder");
  const PathInfo file = files_.inspectPath(path("file"));
  const PathInfo hard = files_.inspectPath(path("./hard"));
  const PathInfo soft = files_.inspectPath(path("soft"));
  EXPECT_EQ(file.kind, PathInfo::Kind::RegularFile);
  ASSERT_TRUE(file.id && hard.id && soft.id && soft.resolved);
  EXPECT_EQ(*hard.id, *file.id);
  EXPECT_EQ(soft.kind, PathInfo::Kind::Link);
  EXPECT_NE(*soft.id, *file.id);
  EXPECT_EQ(*soft.resolved, *file.id);
  EXPECT_EQ(files_.inspectPath(path("folder")).kind, PathInfo::Kind::Other);
  EXPECT_EQ(files_.inspectPath(path("missing")).kind, PathInfo::Kind::Missing);
  EXPECT_EQ(files_.inspectPath(path("file/below")).kind, PathInfo::Kind::Missing);
}

// The move to a new name never replaces: not a file, not a dangling link.
TEST_F(PosixFileSystemTest, MoveToNewNameNeverReplaces) {
  put("from", {1, 2});
  put("taken", {9});
  fs::create_symlink("nowhere", dir_ / "dangling");
  EXPECT_EQ(files_.moveToNewName(path("from"), path("taken")), FileSystem::MoveResult::TargetExists);
  EXPECT_EQ(files_.moveToNewName(path("from"), path("dangling")), FileSystem::MoveResult::TargetExists);
  EXPECT_EQ(get("taken"), (Bytes{9}));
  EXPECT_EQ(files_.moveToNewName(path("from"), path("new")), FileSystem::MoveResult::Moved);
  EXPECT_EQ(get("new"), (Bytes{1, 2}));
  EXPECT_EQ(entries(), (std::vector<std::string>{"dangling", "new", "taken"}));
  EXPECT_EQ(files_.moveToNewName(path("from"), path("other")), FileSystem::MoveResult::Failed);
  EXPECT_EQ(files_.failureReason(), std::string(text::kReasonNoSuchFile));
}

TEST_F(PosixFileSystemTest, WriteOutputFileKeepsTheModeOfTheFileItReplaces) {
  put("GAME.ABC", {1});
  fs::permissions(dir_ / "GAME.ABC", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(writeOutputFile(files_, path("GAME.ABC"), Bytes{0, 0}), WriteStatus::Written);
  EXPECT_EQ(fs::status(dir_ / "GAME.ABC").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PosixFileSystemTest, WriteOutputFileWithoutOverwriteLeavesAnExistingFile) {
  put("GAME.ABC", {7, 7});
  std::string reason;
  EXPECT_EQ(writeOutputFile(files_, path("GAME.ABC"), Bytes{0, 0}, Overwrite::Never, &reason),
            WriteStatus::TargetExists);
  EXPECT_EQ(reason, std::string(text::kReasonExists));
  EXPECT_EQ(get("GAME.ABC"), (Bytes{7, 7}));
  EXPECT_EQ(entries(), (std::vector<std::string>{"GAME.ABC"}));
}

TEST_F(PosixFileSystemTest, WriteOutputFileIntoAMissingFolderCreatesNothing) {
  EXPECT_EQ(writeOutputFile(files_, path("missing/GAME.ABC"), Bytes{0, 0}), WriteStatus::CreateFailed);
  EXPECT_TRUE(entries().empty());
}

}  // namespace
}  // namespace korvatex

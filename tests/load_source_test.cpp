/*
 * Runs loadSourceFile on an in-memory file system and checks the SourceImage it leaves behind.
 * Each load under test reuses an image that a full-size load has filled with 0xEE, so an old byte
 * that survives shows up as non-zero. A successful load must give the file's bytes and then zeros
 * up to kImageCapacity, a failed one zeros throughout and fileLoaded off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/load_source.h"
#include "support/hex.h"
#include "support/memory_file_system.h"
#include "text/messages.h"

namespace korvatex {
namespace {

using testing::MemoryFileSystem;

constexpr char kPath[] = "C:\\progs\\GAME.BAS";

// Bytes 0, 1, 2, ... repeating, never all zero.
MemoryFileSystem::Bytes countingBytes(std::size_t n) {
  MemoryFileSystem::Bytes bytes(n);
  // Gives 1, 8, 15 and so on modulo 256. The factor 7 is odd, so 256 neighbouring bytes all differ
  // and a shifted copy would not compare equal.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bytes;
}

bool allZero(const SourceImage& image) {
  return std::all_of(image.bytes.begin(), image.bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// A previous load that left bytes everywhere a stale image could show through.
SourceImage imageAfterFullLoad() {
  MemoryFileSystem fs;
  fs.files[kPath] = MemoryFileSystem::Bytes(kImageCapacity, 0xEE);
  SourceImage image;
  // EXPECT and not ASSERT, because a fatal assertion can only stand in a function returning void.
  EXPECT_EQ(loadSourceFile(fs, kPath, image), LoadError::None);
  return image;
}

TEST(LoadSource, AcceptsFilesUpToTheBlockSize) {
  // At kImageCapacity the file fills the block, so the check for zeros behind it covers an empty
  // range.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{17}, kImageCapacity}) {
    SCOPED_TRACE(size);
    MemoryFileSystem fs;
    fs.files[kPath] = countingBytes(size);
    SourceImage image = imageAfterFullLoad();

    ASSERT_EQ(loadSourceFile(fs, kPath, image), LoadError::None);
    EXPECT_TRUE(image.fileLoaded);
    EXPECT_EQ(image.size, size);
    // Must stop the test on a mismatch: the comparisons below step through image.bytes by the
    // file's size and rely on the full block being there.
    ASSERT_EQ(image.bytes.size(), kImageCapacity);
    EXPECT_TRUE(std::equal(fs.files[kPath].begin(), fs.files[kPath].end(), image.bytes.begin()));
    // Behind the file everything reads as zero, whatever was loaded before.
    EXPECT_TRUE(std::all_of(image.bytes.begin() + static_cast<std::ptrdiff_t>(size), image.bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));
  }
}

TEST(LoadSource, FailuresLeaveTheBlockZeroAndNothingLoaded) {
  struct Case {
    const char* name;
    std::size_t fileSize;
    bool unreadable;
    bool missing;
    std::optional<std::size_t> shortReadBy;
    LoadError expected;
    const char* message;
  };
  const Case cases[] = {
      {"one byte too long", kImageCapacity + 1, false, false, std::nullopt, LoadError::TooLong,
       text::kFileTooLong},
      {"cannot be opened", 100, true, false, std::nullopt, LoadError::OpenFailed, text::kOpenFailed},
      {"does not exist", 100, false, true, std::nullopt, LoadError::OpenFailed, text::kOpenFailed},
      {"read one byte short", 100, false, false, 1, LoadError::ShortRead, text::kShortRead},
      {"read nothing", 100, false, false, 100, LoadError::ShortRead, text::kShortRead},
      {"full size read short", kImageCapacity, false, false, 16, LoadError::ShortRead, text::kShortRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs;
    if (!c.missing) fs.files[kPath] = countingBytes(c.fileSize);
    if (c.unreadable) fs.unreadable.insert(kPath);
    // Counts the bytes held back from the read: 100 on a file of 100 bytes delivers none, 1
    // delivers 99.
    fs.shortReadBy = c.shortReadBy;
    SourceImage image = imageAfterFullLoad();

    EXPECT_EQ(loadSourceFile(fs, kPath, image), c.expected);
    EXPECT_FALSE(image.fileLoaded);
    EXPECT_TRUE(allZero(image));
    // Looks up the text by the expected error, so it is checked independently of what the load
    // returned.
    EXPECT_EQ(loadErrorMessage(c.expected), c.message);
  }
}

// An empty file is no failure, also when the file system is set to fall
// short: nothing was expected, nothing is missing.
TEST(LoadSource, EmptyFileLoadsEvenWhenReadsFallShort) {
  MemoryFileSystem fs;
  fs.files[kPath] = {};
  fs.shortReadBy = 4;
  SourceImage image = imageAfterFullLoad();
  EXPECT_EQ(loadSourceFile(fs, kPath, image), LoadError::None);
  EXPECT_TRUE(image.fileLoaded);
  EXPECT_EQ(image.size, 0u);
  EXPECT_TRUE(allZero(image));
}

TEST(LoadSource, NoMessageWithoutAFailure) { EXPECT_TRUE(loadErrorMessage(LoadError::None).empty()); }

}  // namespace
}  // namespace korvatex

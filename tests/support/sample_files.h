// The real program files as AC1 users saved them, read from the folder that
// KORVATEX_SAMPLES names (beside the project, never inside it). Their names
// tell their tape type: b.* and B.* are GS-Basic programs, p.* and P.*
// machine code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "image/detect_kind.h"
#include "image/load_source.h"
#include "image/program_image.h"
#include "posix/posix_file_system.h"

namespace korvatex::testing {

struct LoadedSample {
  SourceImage image;
  Detection detection;
};

// The file at path, loaded and its kind detected; a file that does not load
// fails the test.
inline LoadedSample loadAndDetect(const std::string& path) {
  PosixFileSystem files;
  LoadedSample sample;
  const LoadError error = loadSourceFile(files, path, sample.image);
  EXPECT_EQ(error, LoadError::None) << path;
  sample.detection = detectSourceKind(sample.image);
  return sample;
}

// A test over the samples: skipped, saying so, where the folder is missing.
// A fixture that sets up more calls SampleFolderTest::SetUp() first and returns
// when IsSkipped().
class SampleFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("KORVATEX_SAMPLES");
    if (!dir || !*dir || !std::filesystem::is_directory(dir))
      GTEST_SKIP() << "sample folder not found (KORVATEX_SAMPLES=" << (dir ? dir : "") << "), skipped";
    root_ = dir;
  }

  // The file at relative (below the folder), loaded and its kind detected; a
  // file that does not load fails the test.
  LoadedSample load(const std::string& relative) const { return loadAndDetect((root_ / relative).string()); }

  // The .z80 files whose names begin with letter in either case, as paths
  // relative to the folder, sorted.
  std::vector<std::string> filesOfType(char letter) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && entry.path().extension() == ".z80" &&
          (name[0] == std::tolower(letter) || name[0] == std::toupper(letter)))
        found.push_back(std::filesystem::relative(entry.path(), root_).generic_string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  std::filesystem::path root_;
};

}  // namespace korvatex::testing

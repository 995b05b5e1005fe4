// Real program files as AC1 users saved them, read from the folder that
// KORVATEX_SAMPLES names (beside the project, never inside it). Their names
// tell their tape type: b.* and B.* are GS-Basic programs, p.* and P.*
// machine code. Two of the B files were damaged by their history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "image/load_source.h"
#include "support/hex.h"
#include "support/output_image_check.h"
#include "window/std_file_system.h"

namespace korvatex {
namespace {

namespace fs = std::filesystem;

// Shorter than its end address: the zeros behind the file's end serve as its
// end marker, so it is still recognised.
constexpr char kShortened[] = "Basic(2)/b.expansion.z80";
// A line without its terminator breaks the link chain: not recognised.
constexpr char kBrokenChain[] = "gemischt/b.variablen.z80";

class SamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("KORVATEX_SAMPLES");
    if (!dir || !*dir || !fs::is_directory(dir))
      GTEST_SKIP() << "sample folder not found (KORVATEX_SAMPLES=" << (dir ? dir : "") << "), skipped";
    root_ = dir;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".z80") continue;
      const std::string name = entry.path().filename().string();
      const std::string relative = fs::relative(entry.path(), root_).generic_string();
      if (name[0] == 'b' || name[0] == 'B') basic_.push_back(relative);
      if (name[0] == 'p' || name[0] == 'P') machineCode_.push_back(relative);
    }
    std::sort(basic_.begin(), basic_.end());
    std::sort(machineCode_.begin(), machineCode_.end());
  }

  Detection load(const std::string& relative, SourceImage& image) {
    const LoadError error = loadSourceFile(files_, (root_ / relative).string(), image);
    EXPECT_EQ(error, LoadError::None) << relative;
    return detectSourceKind(image);
  }

  fs::path root_;
  std::vector<std::string> basic_;
  std::vector<std::string> machineCode_;
  StdFileSystem files_;
};

// Every intact GS-Basic file is a tokenised program behind a tape header and
// converts into an image whose links and end marker the AC1 accepts.
TEST_F(SamplesTest, EveryIntactBasicFileConverts) {
  ASSERT_FALSE(basic_.empty()) << "no b.*.z80 files below " << root_;
  const std::set<std::string> damaged = {kShortened, kBrokenChain};
  for (const std::string& relative : basic_) {
    if (damaged.count(relative)) continue;
    SCOPED_TRACE(relative);
    SourceImage image;
    const Detection d = load(relative, image);
    EXPECT_EQ(d.sourceKind, SourceKind::GsTokenized);
    EXPECT_TRUE(d.hasTapeHeader);
    if (d.sourceKind != SourceKind::GsTokenized) continue;
    OutputImage output;
    const ConvertResult result = convertTokens(image, d, output);
    EXPECT_TRUE(result.ok()) << "failed at line " << result.line;
    if (result.ok()) {
      EXPECT_TRUE(testing::isValidOutputImage(output));
    }
  }
}

TEST_F(SamplesTest, DamagedFilesAreTreatedAsTheirDamageDemands) {
  ASSERT_TRUE(fs::exists(root_ / kShortened)) << kShortened << " missing below " << root_;
  ASSERT_TRUE(fs::exists(root_ / kBrokenChain)) << kBrokenChain << " missing below " << root_;
  SourceImage image;
  const Detection shortened = load(kShortened, image);
  EXPECT_EQ(shortened.sourceKind, SourceKind::GsTokenized);
  EXPECT_TRUE(shortened.hasTapeHeader);
  EXPECT_EQ(load(kBrokenChain, image).sourceKind, SourceKind::None);
}

// Machine code behind a tape header of type 'P' is not a BASIC program.
TEST_F(SamplesTest, MachineCodeFilesAreNotRecognised) {
  ASSERT_FALSE(machineCode_.empty()) << "no p.*.z80 files below " << root_;
  for (const std::string& relative : machineCode_) {
    SourceImage image;
    const Detection d = load(relative, image);
    EXPECT_EQ(d.sourceKind, SourceKind::None) << relative;
    EXPECT_FALSE(d.hasTapeHeader) << relative;
  }
}

}  // namespace
}  // namespace korvatex

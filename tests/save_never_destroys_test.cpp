// A save that fails never costs the user the file that was there: whether
// the creation fails, the write stops half-way, the data cannot be committed
// or the rename fails, the existing output keeps its bytes, no temporary
// file is left, and the user is told. Through the window, the command line,
// and once (as root) on a real file system that runs full.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/terminal.h"
#include "support/cli_runner.h"
#include "support/gs_fixtures.h"
#include "support/hex.h"
#include "support/memory_file_system.h"
#include "support/scripted_services.h"
#include "text/cp1252.h"
#include "text/messages.h"
#include "window/main_window.h"
#include "window/memory_listing_pane.h"
#include "window/memory_status_bar.h"

namespace korvatex {
namespace {

namespace fs = std::filesystem;
using testing::hex;
using testing::kGsImage;
using testing::MemoryFileSystem;
using testing::readBytes;
using testing::shellQuoted;
using testing::writeBytes;
using Bytes = std::vector<std::uint8_t>;

// What an earlier save left; longer than the new program, so a half-written
// replacement could not pass for it.
const Bytes kOldOutput = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE};

struct Fault {
  const char* name;
  std::function<void(MemoryFileSystem&)> inject;
};

const std::vector<Fault> kFaults = {
    {"creation fails", [](MemoryFileSystem& m) { m.failCreate = true; }},
    {"the write stops half-way", [](MemoryFileSystem& m) { m.failWriteAfter = 6; }},
    {"the data cannot be committed", [](MemoryFileSystem& m) { m.failClose = true; }},
    {"the rename fails", [](MemoryFileSystem& m) { m.failReplace = true; }},
};

// ---- the window -----------------------------------------------------------

class NullControls final : public DialogControls {
 public:
  void setEnabled(ControlId, bool) override {}
  void setCaption(ControlId, std::string_view) override {}
  void setHexHeaderVisible(bool) override {}
  void setTitle(std::string_view) override {}
  WindowRect windowRect() const override { return {200, 100, 671, 590}; }
  WindowLayout layout() const override { return {560, 6, 42, 474, 22}; }
  void moveWindow(const WindowRect&) override {}
  ScreenSize screenSize() const override { return {1279, 1023}; }
  void requestClose() override {}
  void endDialog(int) override {}
};

TEST(SaveNeverDestroys, WindowTellsTheUserAndKeepsTheOldFile) {
  const std::string input = "C:\\in\\GAME.BAS";
  const std::string output = "C:\\prog\\GAME.ABC";
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    NullControls controls;
    MemoryListingPane pane;
    MemoryStatusBar status;
    testing::ScriptedMessages messages;
    testing::ScriptedDialogs dialogs;
    MemoryFileSystem files;
    MainWindow window{MainWindowServices{controls, pane, status, messages, dialogs, files}, "C:\\prog\\"};
    window.initialise();
    files.files[input] = kGsImage;
    files.files[output] = kOldOutput;
    dialogs.openAnswers.push_back(input);
    window.command(static_cast<int>(ControlId::LoadButton), 0);
    ASSERT_TRUE(messages.shown.empty());

    fault.inject(files);
    messages.answers.push_back(MessageAnswer::Yes);  // overwrite: yes
    window.command(static_cast<int>(ControlId::ConvertButton), 0);

    EXPECT_EQ(hex(files.files[output]), hex(kOldOutput));
    EXPECT_EQ(files.files.size(), 2u) << "left behind: " << files.files.rbegin()->first;
    ASSERT_EQ(messages.shown.size(), 2u);  // the question, then the failure
    EXPECT_EQ(messages.shown[1].text, std::string(text::kSaveFailed) + "\r\n\r\n" + output);
    EXPECT_EQ(messages.shown[1].caption, text::kCaptionError);
    EXPECT_EQ(messages.shown[1].style, MessageStyle::Warning);
  }
}

// ---- the command line -------------------------------------------------------

// A stream that collects what is written to it.
class CapturedStream {
 public:
  CapturedStream() : file_(std::tmpfile()) {}
  ~CapturedStream() { std::fclose(file_); }
  std::FILE* get() const { return file_; }
  std::string text() const {
    std::fflush(file_);
    std::rewind(file_);
    std::string s;
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) s += static_cast<char>(c);
    return s;
  }

 private:
  std::FILE* file_;
};

TEST(SaveNeverDestroys, CommandLineFailsWithAMessageAndKeepsTheOldFile) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    MemoryFileSystem files;
    files.files["in/GAME.BAS"] = kGsImage;
    files.files["in/GAME.ABC"] = kOldOutput;
    fault.inject(files);
    CapturedStream out, err;
    cli::Terminal terminal(out.get(), err.get());
    cli::ConvertOptions options;
    options.force = true;
    options.files = {"in/GAME.BAS"};

    EXPECT_EQ(cli::runConvert(options, files, terminal), 1);
    EXPECT_EQ(err.text(), "korvatex: in/GAME.BAS: " + cp1252ToUtf8(text::kSaveFailed) + " in/GAME.ABC\n");
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(hex(files.files["in/GAME.ABC"]), hex(kOldOutput));
    EXPECT_EQ(files.files.size(), 2u) << "left behind: " << files.files.rbegin()->first;
  }
}

// Without --force an existing output is never replaced, not even tried.
TEST(SaveNeverDestroys, CommandLineRefusesAnExistingOutputWithoutForce) {
  MemoryFileSystem files;
  files.files["GAME.BAS"] = kGsImage;
  files.files["GAME.ABC"] = kOldOutput;
  CapturedStream out, err;
  cli::Terminal terminal(out.get(), err.get());
  cli::ConvertOptions options;
  options.files = {"GAME.BAS"};
  EXPECT_EQ(cli::runConvert(options, files, terminal), 1);
  EXPECT_EQ(err.text(), "korvatex: GAME.BAS: " + cp1252ToUtf8(text::kOutputExists) + " GAME.ABC\n");
  EXPECT_EQ(hex(files.files["GAME.ABC"]), hex(kOldOutput));
  EXPECT_TRUE(files.created.empty()) << "a file was created: " << files.created[0];
}

// ---- a real file system that runs full --------------------------------------

// A GS-Basic image of 40 lines of 250 characters: about 10 KB, and as much
// converted, since characters are copied unchanged.
Bytes largeProgram() {
  Bytes image;
  std::uint32_t address = 0x60F7;
  for (std::uint16_t line = 1; line <= 40; ++line) {
    address += 4 + 250 + 1;
    image.insert(image.end(), {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                               static_cast<std::uint8_t>(line), 0x00});
    image.insert(image.end(), 250, 'A');
    image.push_back(0x00);
  }
  image.insert(image.end(), {0x00, 0x00});
  return image;
}

TEST(SaveNeverDestroys, FullDiskKeepsTheOldFile) {
  if (geteuid() != 0) GTEST_SKIP() << "not root: the tmpfs that runs full cannot be mounted";
  std::random_device random;
  const fs::path root = fs::temp_directory_path() / ("korvatex-full-" + std::to_string(random()));
  ASSERT_TRUE(fs::create_directories(root / "disk"));
  if (mount("tmpfs", (root / "disk").c_str(), "tmpfs", 0, "size=16k") != 0) {
    const int error = errno;
    fs::remove_all(root);
    GTEST_SKIP() << "mount -t tmpfs not permitted here: " << std::strerror(error);
  }

  // 16 KB are four pages: the old output takes one, the filler two, and the
  // 10 KB of the new program cannot fit the one page that is left.
  const fs::path input = root / "GAME.BAS";
  const fs::path output = root / "disk" / "GAME.ABC";
  writeBytes(input, largeProgram());
  writeBytes(output, kOldOutput);
  writeBytes(root / "disk" / "filler", Bytes(8192, 0x55));
  const std::vector<fs::path> before = {root / "disk" / "GAME.ABC", root / "disk" / "filler"};

  const std::string command = shellQuoted(KORVATEX_CLI) + " convert --force -o " +
                              shellQuoted(output.string()) + " " + shellQuoted(input.string()) + " >" +
                              shellQuoted((root / "out").string()) + " 2>" +
                              shellQuoted((root / "err").string()) + " </dev/null";
  const int status = std::system(command.c_str());
  const Bytes kept = readBytes(output);
  std::vector<fs::path> after;
  for (const auto& e : fs::directory_iterator(root / "disk")) after.push_back(e.path());
  std::sort(after.begin(), after.end());
  const Bytes err = readBytes(root / "err");

  umount((root / "disk").c_str());
  fs::remove_all(root);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(
      std::string(err.begin(), err.end()),
      "korvatex: " + input.string() + ": " + cp1252ToUtf8(text::kSaveFailed) + " " + output.string() + "\n");
  EXPECT_EQ(hex(kept), hex(kOldOutput));
  EXPECT_EQ(after, before) << "a temporary file was left behind";
}

}  // namespace
}  // namespace korvatex

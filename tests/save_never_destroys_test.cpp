// A save that fails never costs the user the file that was there: whether
// the creation fails, the write stops half-way, the data cannot be committed
// or the rename fails, the existing output keeps its bytes, no temporary
// file is left, and the user is told. Through the window, the command line,
// and once (as root) on a real file system that runs full.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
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
#include "support/linux_only.h"
#include "support/memory_file_system.h"
#include "support/memory_listing_pane.h"
#include "support/memory_status_bar.h"
#include "support/program_files.h"
#include "support/save_faults.h"
#include "support/scripted_services.h"
#include "text/messages.h"
#include "window/main_window.h"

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

// ---- the window -----------------------------------------------------------

class NullControls final : public DialogControls {
 public:
  void setEnabled(Button, bool) override {}
  void setCaption(Button, std::string_view) override {}
  void setHexHeaderVisible(bool) override {}
  void setTitle(std::string_view) override {}
  WindowRect windowRect() const override { return {200, 100, 671, 590}; }
  WindowLayout layout() const override { return {560, 6, 42, 474, 22}; }
  void moveWindow(const WindowRect&) override {}
  ScreenSize screenSize() const override { return {1279, 1023}; }
  void requestClose() override {}
  void endDialog(int) override {}
};

// Whatever step of the save fails, the window tells the user (naming the
// path and the system's reason, no completion message), the old file keeps
// its bytes and no temporary file remains.
TEST(SaveNeverDestroys, WindowTellsTheUserAndKeepsTheOldFile) {
  const std::string input = "C:\\in\\GAME.BAS";
  const std::string output = "C:\\prog\\GAME.ABC";
  for (const testing::SaveFault& fault : testing::kSaveFaults) {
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
    window.click(Button::Load);
    ASSERT_TRUE(messages.shown.empty());

    fault.inject(files);
    messages.answers.push_back(MessageAnswer::Yes);  // overwrite: yes
    window.click(Button::Convert);

    EXPECT_EQ(hex(files.files[output]), hex(kOldOutput));
    EXPECT_EQ(files.files.size(), 2u) << "left behind: " << files.files.rbegin()->first;
    ASSERT_EQ(messages.shown.size(), 2u);  // the question, then the failure
    EXPECT_EQ(messages.shown[1].text,
              std::string(text::kSaveFailed) + "\r\n\r\n" + output + "\r\n\r\n" + files.faultReason);
    EXPECT_EQ(messages.shown[1].caption, text::kCaptionError);
    EXPECT_EQ(messages.shown[1].style, MessageStyle::Warning);
  }
}

// The loaded file is never the output, whatever the user answers; nor is a
// device, FIFO or folder of the output's name replaced. The user is told, and
// nothing changes.
TEST(SaveNeverDestroys, WindowNeverReplacesTheLoadedFileOrADevice) {
  struct Case {
    const char* what;
    std::string input;
    std::function<void(MemoryFileSystem&)> arrange;
    std::string_view message;
  };
  const std::string output = "C:\\prog\\GAME.ABC";
  const std::vector<Case> cases = {
      {"the loaded file is proposed as its own output", output, [](MemoryFileSystem&) {},
       text::kOutputIsInput},
      {"the proposal is another name of the loaded file", "C:\\in\\GAME.BAS",
       [&](MemoryFileSystem& m) {
         m.files[output] = kGsImage;
         m.aliases[output] = "C:\\in\\GAME.BAS";
       },
       text::kOutputIsInput},
      {"a device has the output's name", "C:\\in\\GAME.BAS",
       [&](MemoryFileSystem& m) { m.devices.insert(output); }, text::kTargetNotAFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NullControls controls;
    MemoryListingPane pane;
    MemoryStatusBar status;
    testing::ScriptedMessages messages;
    testing::ScriptedDialogs dialogs;
    MemoryFileSystem files;
    MainWindow window{MainWindowServices{controls, pane, status, messages, dialogs, files}, "C:\\prog\\"};
    window.initialise();
    files.files[c.input] = kGsImage;
    c.arrange(files);
    const auto before = files.files;
    dialogs.openAnswers.push_back(c.input);
    window.click(Button::Load);
    ASSERT_TRUE(messages.shown.empty());

    messages.answers.push_back(MessageAnswer::Yes);  // overwrite: yes
    window.click(Button::Convert);

    EXPECT_TRUE(files.files == before) << "a file changed";
    EXPECT_TRUE(files.created.empty()) << "a file was created: " << files.created[0];
    ASSERT_EQ(messages.shown.size(), 2u);  // the question, then the refusal
    EXPECT_EQ(messages.shown[1].text, std::string(c.message) + "\r\n\r\n" + output);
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
  for (const testing::SaveFault& fault : testing::kSaveFaults) {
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
    EXPECT_EQ(err.text(), "korvatex: in/GAME.BAS: " + std::string(text::kSaveFailed) +
                              " in/GAME.ABC: " + files.faultReason + "\n");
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
  EXPECT_EQ(err.text(), "korvatex: GAME.BAS: " + std::string(text::kOutputExists) + " GAME.ABC\n");
  EXPECT_EQ(hex(files.files["GAME.ABC"]), hex(kOldOutput));
  EXPECT_TRUE(files.created.empty()) << "a file was created: " << files.created[0];
}

// An input reached under another name (a link, another spelling) is never
// replaced by the output of the same run, --force or not.
TEST(SaveNeverDestroys, CommandLineNeverReplacesAnInputUnderAnotherName) {
  MemoryFileSystem files;
  files.files["GAME.BAS"] = kGsImage;
  files.files["GAME.ABC"] = kOldOutput;
  files.aliases["GAME.ABC"] = "other/OLD.BAS";
  files.files["other/OLD.BAS"] = {0x00};  // not recognised: this run writes nothing for it
  CapturedStream out, err;
  cli::Terminal terminal(out.get(), err.get());
  cli::ConvertOptions options;
  options.force = true;
  options.files = {"GAME.BAS", "other/OLD.BAS"};
  EXPECT_EQ(cli::runConvert(options, files, terminal), 1);
  EXPECT_TRUE(
      err.text().starts_with("korvatex: GAME.BAS: " + std::string(text::kOutputIsInput) + " GAME.ABC\n"))
      << err.text();
  EXPECT_EQ(hex(files.files["GAME.ABC"]), hex(kOldOutput));
  EXPECT_TRUE(files.created.empty()) << "a file was created: " << files.created[0];
}

// ---- a real file system that runs full --------------------------------------

// A GS-Basic image of 40 lines of 250 characters: about 10 KB, and as much
// converted, since characters are copied unchanged.
[[maybe_unused]] Bytes largeProgram() {
  std::vector<testing::ProgramLine> lines;
  for (std::uint16_t line = 1; line <= 40; ++line) lines.push_back({line, Bytes(250, 'A')});
  return testing::gsProgram(lines);
}

// ---- racing and interrupted runs ---------------------------------------------

// Starts korvatex in folder without a shell, stdin and stdout on /dev/null,
// stderr into errFile. With a gate (a pipe) the child waits until the gate's
// write end is closed everywhere, so that several children start together.
pid_t startCli(const fs::path& folder, const std::vector<std::string>& args, const fs::path& errFile,
               const int* gate = nullptr) {
  std::vector<std::string> words = {KORVATEX_CLI};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (gate) {
    close(gate[1]);
    char c;
    while (read(gate[0], &c, 1) < 0 && errno == EINTR) {
    }
  }
  const int null = open("/dev/null", O_RDWR);
  const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (null < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
  dup2(null, 0);
  dup2(null, 1);
  dup2(err, 2);
  setenv("LC_ALL", "C", 1);
  execv(KORVATEX_CLI, argv.data());
  _exit(127);
}

int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// The names in folder that are not among finals: temporary files.
std::vector<std::string> othersIn(const fs::path& folder, const std::vector<std::string>& finals) {
  std::vector<std::string> others;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (std::find(finals.begin(), finals.end(), name) == finals.end()) others.push_back(name);
  }
  return others;
}

#if KORVATEX_HAVE_INOTIFY && KORVATEX_HAVE_SYS_PIDFD_OPEN
// Watches a folder for new names, and the child that writes into it: stops
// the child each time it creates a name there, until it is caught while a
// temporary file of its own stands in the folder. Waits on the events, never
// on time, so the child runs at full speed in between, however slow the
// machine (a child stopped at random moments can be starved of any progress).
class WriteCatcher {
 public:
  // Watch before the child starts, or its first names may be missed.
  explicit WriteCatcher(const fs::path& folder) : folder_(folder), watch_(inotify_init1(IN_CLOEXEC)) {
    EXPECT_GE(watch_, 0) << std::strerror(errno);
    EXPECT_GE(inotify_add_watch(watch_, folder.c_str(), IN_CREATE), 0) << std::strerror(errno);
  }
  ~WriteCatcher() { close(watch_); }
  WriteCatcher(const WriteCatcher&) = delete;
  WriteCatcher& operator=(const WriteCatcher&) = delete;

  // True: the child is left stopped while a name not among known stands in
  // the folder. False when it ended first; status then holds how.
  bool stopMidWrite(pid_t pid, const std::vector<std::string>& known, int& status) {
    const int exited = testing::openPidfd(pid);
    EXPECT_GE(exited, 0) << std::strerror(errno);
    bool caught = false;
    for (;;) {
      pollfd fds[] = {{watch_, POLLIN, 0}, {exited, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        ADD_FAILURE() << "poll: " << std::strerror(errno);
        break;
      }
      if (fds[0].revents & POLLIN) {
        drainEvents();
        kill(pid, SIGSTOP);
        while (waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
        }
        if (!WIFSTOPPED(status)) break;  // it ended before the stop
        if (!othersIn(folder_, known).empty()) {
          caught = true;
          break;
        }
        kill(pid, SIGCONT);
        continue;
      }
      if (fds[1].revents & POLLIN) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
    }
    close(exited);
    drainEvents();  // what the child created before it was stopped or ended
    return caught;
  }

 private:
  void drainEvents() {
    alignas(inotify_event) char buffer[4096];
    pollfd fd{watch_, POLLIN, 0};
    while (poll(&fd, 1, 0) > 0 && read(watch_, buffer, sizeof buffer) > 0) {
    }
  }

  fs::path folder_;
  int watch_;
};

// A batch of identical inputs in work/, its output names and the bytes each
// output must hold whole.
struct Batch {
  std::vector<std::string> inputs;
  std::vector<std::string> finals;
  Bytes expected;
};

Batch makeBatch(const fs::path& work, int count) {
  Batch b;
  for (int i = 0; i < count; ++i) {
    b.inputs.push_back("p" + std::to_string(i) + ".BAS");
    b.finals.push_back("p" + std::to_string(i) + ".ABC");
    writeBytes(work / b.inputs.back(), largeProgram());
  }
  const int status = waitFor(startCli(work, {"convert", "-o", "reference.ABC", b.inputs[0]}, work / "err"));
  EXPECT_EQ(exitCodeOf(status), 0);
  b.expected = readBytes(work / "reference.ABC");
  EXPECT_GT(b.expected.size(), 10000u);
  return b;
}

std::vector<std::string> convertArgs(const Batch& b, const fs::path& out, bool force) {
  std::vector<std::string> args = {"convert", "-d", out.string()};
  if (force) args.push_back("-f");
  args.insert(args.end(), b.inputs.begin(), b.inputs.end());
  return args;
}

// Every final name that exists holds the whole program, never a part.
void expectWholeFiles(const fs::path& out, const Batch& b) {
  for (const std::string& name : b.finals) {
    if (!fs::exists(out / name)) continue;
    EXPECT_EQ(readBytes(out / name), b.expected) << name << " is not whole";
  }
}
#endif

// Two runs that write the same new name at the same moment without --force:
// exactly one writes it, the other is refused, and the file holds the
// winner's program.
TEST(SaveNeverDestroys, OfTwoWritersOfANewNameExactlyOneWins) {
  testing::WorkFolder folder("korvatex-race-");
  const fs::path work = folder.work();
  writeBytes(work / "a.BAS", kGsImage);
  writeBytes(work / "b.TXT", {'1', '0', ' ', 'E', 'N', 'D', '\r', '\n'});
  fs::create_directory(work / "out");
  ASSERT_EQ(exitCodeOf(waitFor(startCli(work, {"convert", "-o", "b.ref", "b.TXT"}, work / "err"))), 0);
  const Bytes fromB = readBytes(work / "b.ref");
  ASSERT_NE(hex(fromB), hex(testing::kConvertedGsImage));

  constexpr int kTrials = 100;
  std::vector<std::string> finals;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const std::string name = "T" + std::to_string(trial) + ".ABC";
    finals.push_back(name);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const pid_t a = startCli(work, {"convert", "-o", "out/" + name, "a.BAS"}, work / "err-a", gate);
    const pid_t b = startCli(work, {"convert", "-o", "out/" + name, "b.TXT"}, work / "err-b", gate);
    close(gate[0]);
    close(gate[1]);  // both start now
    const int codeA = exitCodeOf(waitFor(a));
    const int codeB = exitCodeOf(waitFor(b));
    ASSERT_TRUE((codeA == 0 && codeB == 1) || (codeA == 1 && codeB == 0)) << codeA << " and " << codeB;
    const Bytes written = readBytes(work / "out" / name);
    EXPECT_EQ(hex(written), hex(codeA == 0 ? testing::kConvertedGsImage : fromB));
    const Bytes loserErr = readBytes(work / (codeA == 0 ? "err-b" : "err-a"));
    EXPECT_EQ(std::string(loserErr.begin(), loserErr.end()),
              "korvatex: " + std::string(codeA == 0 ? "b.TXT" : "a.BAS") + ": " +
                  std::string(text::kOutputExists) + " out/" + name + "\n");
  }
  EXPECT_TRUE(othersIn(work / "out", finals).empty()) << "a temporary file was left behind";
}

// SIGKILL at the moment a temporary file exists, over and over: no final
// name ever holds a part of a program, each kill leaves exactly its one
// temporary file, and a later run writes every output all the same.
TEST(SaveNeverDestroys, KilledBatchLeavesNoPartialOutputAndLaterRunsWrite) {
#if !(KORVATEX_HAVE_INOTIFY && KORVATEX_HAVE_SYS_PIDFD_OPEN)
  GTEST_SKIP() << testing::kNoWriteWatching;
#else
  testing::WorkFolder folder("korvatex-kill-");
  const fs::path work = folder.work();
  const Batch batch = makeBatch(work, 20);
  const fs::path out = work / "out";
  fs::create_directory(out);
  ASSERT_EQ(exitCodeOf(waitFor(startCli(work, convertArgs(batch, out, false), work / "err"))), 0);

  int kills = 0;
  std::vector<std::string> known = batch.finals;  // and the leftovers of earlier kills
  WriteCatcher catcher(out);
  for (int run = 0; run < 200 && kills < 10; ++run) {
    const pid_t pid = startCli(work, convertArgs(batch, out, true), work / "err");
    int status = 0;
    if (catcher.stopMidWrite(pid, known, status)) {
      const std::vector<std::string> caught = othersIn(out, known);
      known.insert(known.end(), caught.begin(), caught.end());
      kill(pid, SIGKILL);
      status = waitFor(pid);
      ++kills;
    }
    expectWholeFiles(out, batch);
  }
  ASSERT_GT(kills, 0) << "no run was ever caught writing";
  EXPECT_EQ(othersIn(out, batch.finals).size(), static_cast<std::size_t>(kills));

  const std::vector<std::string> leftovers = othersIn(out, batch.finals);
  EXPECT_EQ(exitCodeOf(waitFor(startCli(work, convertArgs(batch, out, true), work / "err"))), 0);
  for (const std::string& name : batch.finals) EXPECT_EQ(readBytes(out / name), batch.expected) << name;
  EXPECT_EQ(othersIn(out, batch.finals), leftovers) << "the run changed the leftovers, or left more";
#endif
}

// SIGTERM while a temporary file exists: the run removes it and ends as
// terminated; the outputs are whole. (The outputs exist, so each is replaced
// and its successor committed to the disk first: the temporary files live
// long enough to be caught.)
TEST(SaveNeverDestroys, TerminatedBatchLeavesNoTemporaryFile) {
#if !(KORVATEX_HAVE_INOTIFY && KORVATEX_HAVE_SYS_PIDFD_OPEN)
  GTEST_SKIP() << testing::kNoWriteWatching;
#else
  testing::WorkFolder folder("korvatex-term-");
  const fs::path work = folder.work();
  const Batch batch = makeBatch(work, 20);
  const fs::path out = work / "out";
  fs::create_directory(out);
  ASSERT_EQ(exitCodeOf(waitFor(startCli(work, convertArgs(batch, out, false), work / "err"))), 0);

  int caught = 0;
  WriteCatcher catcher(out);
  for (int run = 0; run < 200 && caught < 5; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const pid_t pid = startCli(work, convertArgs(batch, out, true), work / "err");
    int status = 0;
    if (catcher.stopMidWrite(pid, batch.finals, status)) {
      kill(pid, SIGTERM);
      kill(pid, SIGCONT);
      status = waitFor(pid);
      ++caught;
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    }
    EXPECT_TRUE(othersIn(out, batch.finals).empty()) << "left behind: " << othersIn(out, batch.finals)[0];
    expectWholeFiles(out, batch);
  }
  EXPECT_GT(caught, 0) << "no run was ever caught writing";
#endif
}

TEST(SaveNeverDestroys, FullDiskKeepsTheOldFile) {
#if !(KORVATEX_HAVE_MOUNT)
  GTEST_SKIP() << testing::kNoMount;
#else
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
      "korvatex: " + input.string() + ": " + std::string(text::kSaveFailed) + " " + output.string() + "\n");
  EXPECT_EQ(hex(kept), hex(kOldOutput));
  EXPECT_EQ(after, before) << "a temporary file was left behind";
#endif
}

}  // namespace
}  // namespace korvatex

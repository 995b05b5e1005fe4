#include "output/save_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hex.h"
#include "support/memory_file_system.h"
#include "support/save_faults.h"
#include "support/scripted_services.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

using testing::hex;
using testing::MemoryFileSystem;
using testing::ScriptedDialogs;
using testing::ScriptedMessages;
using Bytes = std::vector<std::uint8_t>;

const std::string kProgramDirectory = "C:\\AC1\\";

// A one-line AC1-BASIC image: 10 PRINT.
const Bytes kProgram = {
    0x06, 0x63,  // link 0x6306, the end marker
    0x0A, 0x00,  // line 10
    0x98,        // PRINT
    0x00,        // terminator
    0x00, 0x00,  // end marker
};

OutputImage outputOf(const Bytes& program) {
  OutputImage out;
  std::copy(program.begin(), program.end(), out.bytes.begin());
  out.bytes[program.size()] = 0xEE;  // behind byteCount: must not be written
  out.byteCount = static_cast<std::uint32_t>(program.size());
  return out;
}

std::string questionFor(const std::string& path) {
  return path + "\r\n\r\n" + std::string(text::kAlreadyExists);
}
std::string doneFor(const std::string& path) { return std::string(text::kSaveDone) + "\r\n\r\n" + path; }

struct SaveRig {
  MemoryFileSystem fs;
  ScriptedMessages messages;
  ScriptedDialogs dialogs;
  std::string savePath = "D:\\progs\\GAME.BAS";

  SaveOutcome save(const Bytes& program = kProgram) {
    return saveOutput({fs, messages, dialogs}, kProgramDirectory, savePath, outputOf(program));
  }
};

// ---- naming -------------------------------------------------------------

struct ProposalCase {
  const char* directory;
  const char* savePath;
  const char* expected;
};

// The proposal drops the last four characters of the file name, whatever
// they are; a name too short for that loses only its extension.
struct RefusalCase {
  const char* what;
  PathInfo target;
  bool replaceAllowed;
  const char* refusal;  // nullptr: may be written
};

// The one rule both front ends ask before a save, in its order: an input is
// never replaced, nor an output of the same run, nor anything but a file or
// a link; an existing name only where replacing is allowed. A name the
// system could not look at counts as free (the write itself then fails
// safely).
TEST(SaveRefusal, OneRuleInOneOrder) {
  const FileId input{1, 10}, written{1, 20}, other{1, 30};
  const std::set<FileId> inputs{input}, outputs{written};
  using Kind = PathInfo::Kind;
  const RefusalCase cases[] = {
      {"a free name", {Kind::Missing, {}, {}}, false, nullptr},
      {"a name the system cannot look at", {Kind::Unknown, {}, {}}, false, nullptr},
      {"another file, not allowed", {Kind::RegularFile, other, other}, false, text::kOutputExists},
      {"another file, allowed", {Kind::RegularFile, other, other}, true, nullptr},
      {"a link to another file, not allowed", {Kind::Link, FileId{1, 40}, other}, false, text::kOutputExists},
      {"the input, allowed", {Kind::RegularFile, input, input}, true, text::kOutputIsInput},
      {"a link to the input", {Kind::Link, FileId{1, 40}, input}, true, text::kOutputIsInput},
      {"written before, allowed", {Kind::RegularFile, written, written}, true, text::kOutputTwice},
      {"a folder, allowed", {Kind::Other, other, other}, true, text::kTargetNotAFile},
      {"a folder, not allowed", {Kind::Other, other, other}, false, text::kTargetNotAFile},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    const char* refusal = saveRefusal(c.target, SaveGuard{inputs, outputs, c.replaceAllowed});
    EXPECT_EQ(refusal ? std::string(refusal) : "(none)", c.refusal ? std::string(c.refusal) : "(none)");
  }
}

TEST(ProposeOutputPath, NamesTheOutputAfterTheInput) {
  const ProposalCase cases[] = {
      {"C:\\AC1\\", "D:\\progs\\GAME.BAS", "C:\\AC1\\GAME.ABC"},
      {"C:\\AC1\\", "D:\\progs\\PROGRAM", "C:\\AC1\\PRO.ABC"},
      {"C:\\AC1\\", "D:\\progs\\FILE.TEXT", "C:\\AC1\\FILE..ABC"},
      {"C:\\AC1\\", "C:\\AC1\\OLD.ABC", "C:\\AC1\\OLD.ABC"},  // proposes itself
      {"C:\\", "GAME.BAS", "C:\\GAME.ABC"},
      {"/opt/korvatex/", "/home/ac1/b.galaxie.z80", "/opt/korvatex/b.galaxie.ABC"},
      {"C:\\AC1\\", "D:\\x.y\\ABCDE", "C:\\AC1\\A.ABC"},  // five characters leave one
      // Four characters or fewer: only the last extension goes.
      {"C:\\AC1\\", "D:\\progs\\ABCD", "C:\\AC1\\ABCD.ABC"},
      {"C:\\AC1\\", "D:\\progs\\A.B", "C:\\AC1\\A.ABC"},
      {"C:\\AC1\\", "D:\\progs\\X.Z8", "C:\\AC1\\X.ABC"},
      {"C:\\AC1\\", "D:\\progs\\AB", "C:\\AC1\\AB.ABC"},
      {"C:\\AC1\\", "D:\\progs\\.BAS", "C:\\AC1\\.BAS.ABC"},  // a hidden file's dot is no extension
      // Paths are UTF-8: characters are dropped, never the bytes of one.
      {"C:\\AC1\\", "D:\\Spiel\xC3\xBC.ab", "C:\\AC1\\Spiel.ABC"},                // u-umlaut
      {"C:\\AC1\\", "D:\\Spiel.\xD0\xB4\xD0\xB0\xD1\x82", "C:\\AC1\\Spiel.ABC"},  // Cyrillic
      {"C:\\AC1\\", "D:\\\xD0\xB4\xD0\xB0\xD1\x82", "C:\\AC1\\\xD0\xB4\xD0\xB0\xD1\x82.ABC"},
  };
  for (const ProposalCase& c : cases)
    EXPECT_EQ(proposeOutputPath(c.directory, c.savePath), c.expected) << "savePath " << c.savePath;
}

struct BesideCase {
  const char* input;
  const char* expected;
};

// The command line replaces the last extension of the name, never a dot of
// a folder, and appends ".ABC" to a name without one.
TEST(OutputPathBeside, ReplacesTheLastExtension) {
  const BesideCase cases[] = {
      {"GAME.BAS", "GAME.ABC"},
      {"progs/GAME.BAS", "progs/GAME.ABC"},
      {"FILE.TEXT", "FILE.ABC"},
      {"b.galaxie.z80", "b.galaxie.ABC"},
      {"PROGRAM", "PROGRAM.ABC"},
      {"old.v2/PROGRAM", "old.v2/PROGRAM.ABC"},
      {"C:\\AC1\\SPIEL.Z80", "C:\\AC1\\SPIEL.ABC"},
      {"C:\\old.v2\\SPIEL", "C:\\old.v2\\SPIEL.ABC"},
      {".hidden", ".hidden.ABC"},
      {"progs/.hidden.bas", "progs/.hidden.ABC"},
      {"name.", "name.ABC"},
      {"x.ABC", "x.ABC"},
  };
  for (const BesideCase& c : cases) EXPECT_EQ(outputPathBeside(c.input), c.expected) << "input " << c.input;
}

TEST(LocateProgramDirectory, CutsBehindTheLastSeparator) {
  EXPECT_EQ(locateProgramDirectory("C:\\Tools\\AC1\\korvatex.exe"), "C:\\Tools\\AC1\\");
  EXPECT_EQ(locateProgramDirectory("C:\\korvatex.exe"), "C:\\");
  EXPECT_EQ(locateProgramDirectory("/usr/local/bin/korvatex"), "/usr/local/bin/");
  EXPECT_EQ(locateProgramDirectory("korvatex"), "");
}

// ---- the save flow -----------------------------------------------------

// A new output is written without a question, exactly byteCount bytes, and
// the completion message names it.
TEST(SaveOutput, WritesANewFileAndReportsItsPath) {
  SaveRig rig;
  EXPECT_EQ(rig.save(), SaveOutcome::Written);
  const std::string path = "C:\\AC1\\GAME.ABC";
  EXPECT_EQ(rig.savePath, path);
  ASSERT_EQ(rig.fs.files.count(path), 1u);
  EXPECT_EQ(rig.fs.files[path], kProgram) << hex(rig.fs.files[path]);
  EXPECT_EQ(rig.fs.files.size(), 1u) << "a temporary file was left behind";
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  const testing::ShownMessage& done = rig.messages.shown[0];
  EXPECT_EQ(done.text, doneFor(path));
  EXPECT_EQ(done.caption, text::kCaptionDone);
  EXPECT_EQ(done.style, MessageStyle::Information);
  EXPECT_EQ(done.owner, MessageOwner::MainWindow);
  EXPECT_TRUE(rig.dialogs.saveStartPaths.empty());
}

// Yes overwrites; a longer old file is replaced, not merely overwritten at
// its start.
TEST(SaveOutput, YesReplacesTheExistingFileWithExactlyTheProgram) {
  SaveRig rig;
  const std::string path = "C:\\AC1\\GAME.ABC";
  rig.fs.files[path] = Bytes(100, 0x55);
  rig.messages.answers = {MessageAnswer::Yes};
  EXPECT_EQ(rig.save(), SaveOutcome::Written);
  EXPECT_EQ(rig.fs.files[path], kProgram) << hex(rig.fs.files[path]);
  ASSERT_EQ(rig.messages.shown.size(), 2u);
  const testing::ShownMessage& question = rig.messages.shown[0];
  EXPECT_EQ(question.text, questionFor(path));
  EXPECT_EQ(question.caption, text::kCaptionError);
  EXPECT_EQ(question.style, MessageStyle::Question);
  EXPECT_EQ(rig.messages.shown[1].text, doneFor(path));
  EXPECT_TRUE(rig.dialogs.saveStartPaths.empty());
}

// Cancel (also Escape or the close box, and Enter on the default button)
// writes nothing and shows nothing more; savePath keeps the proposal.
TEST(SaveOutput, CancelLeavesTheExistingFileAlone) {
  SaveRig rig;
  const std::string path = "C:\\AC1\\GAME.ABC";
  const Bytes old = {1, 2, 3};
  rig.fs.files[path] = old;
  // No scripted answer: the question answers Cancel.
  EXPECT_EQ(rig.save(), SaveOutcome::Cancelled);
  EXPECT_EQ(rig.fs.files[path], old);
  EXPECT_EQ(rig.fs.files.size(), 1u);
  EXPECT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.savePath, path);
  EXPECT_TRUE(rig.dialogs.saveStartPaths.empty());
}

TEST(SaveOutput, NoThenCancelledSaveDialogWritesNothing) {
  SaveRig rig;
  const std::string path = "C:\\AC1\\GAME.ABC";
  rig.fs.files[path] = {1, 2, 3};
  rig.messages.answers = {MessageAnswer::No};
  rig.dialogs.saveAnswers = {""};
  EXPECT_EQ(rig.save(), SaveOutcome::Cancelled);
  EXPECT_EQ(rig.fs.files.size(), 1u);
  EXPECT_EQ(rig.fs.files[path], (Bytes{1, 2, 3}));
  ASSERT_EQ(rig.dialogs.saveStartPaths.size(), 1u);
  EXPECT_EQ(rig.dialogs.saveStartPaths[0], path);  // the dialog starts with the proposal
  EXPECT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.savePath, path);
}

struct SaveDialogCase {
  const char* typed;
  const char* written;
};

// The chosen path gets ".ABC" unless it already ends in it, in any case.
TEST(SaveOutput, NoOpensTheSaveDialogAndCompletesTheExtension) {
  const SaveDialogCase cases[] = {
      {"E:\\OUT\\OTHER", "E:\\OUT\\OTHER.ABC"},     {"E:\\OUT\\other.abc", "E:\\OUT\\other.abc"},
      {"E:\\OUT\\Mixed.Abc", "E:\\OUT\\Mixed.Abc"}, {"E:\\OUT\\X.TXT", "E:\\OUT\\X.TXT.ABC"},
      {"E:\\OUT\\ABC", "E:\\OUT\\ABC.ABC"},
  };
  for (const SaveDialogCase& c : cases) {
    SCOPED_TRACE(c.typed);
    SaveRig rig;
    rig.fs.files["C:\\AC1\\GAME.ABC"] = {1, 2, 3};
    rig.messages.answers = {MessageAnswer::No};
    rig.dialogs.saveAnswers = {c.typed};
    EXPECT_EQ(rig.save(), SaveOutcome::Written);
    EXPECT_EQ(rig.savePath, c.written);
    EXPECT_EQ(rig.fs.files[c.written], kProgram);
    EXPECT_EQ(rig.fs.files["C:\\AC1\\GAME.ABC"], (Bytes{1, 2, 3}));
    ASSERT_EQ(rig.messages.shown.size(), 2u);
    EXPECT_EQ(rig.messages.shown[1].text, doneFor(c.written));
  }
}

// A file under the name chosen in the save dialog is replaced without a
// second question.
TEST(SaveOutput, ChosenExistingNameIsReplacedWithoutAsking) {
  SaveRig rig;
  rig.fs.files["C:\\AC1\\GAME.ABC"] = {1};
  rig.fs.files["E:\\OUT\\OTHER.ABC"] = Bytes(50, 0x77);
  rig.messages.answers = {MessageAnswer::No};
  rig.dialogs.saveAnswers = {"E:\\OUT\\OTHER.ABC"};
  EXPECT_EQ(rig.save(), SaveOutcome::Written);
  EXPECT_EQ(rig.fs.files["E:\\OUT\\OTHER.ABC"], kProgram);
  EXPECT_EQ(rig.messages.shown.size(), 2u);  // the first question and the completion
}

// The next save starts from the path written last: its base name in the
// program's folder.
TEST(SaveOutput, NextSaveProposesFromThePathWrittenLast) {
  SaveRig rig;
  rig.fs.files["C:\\AC1\\GAME.ABC"] = {1};
  rig.messages.answers = {MessageAnswer::No};
  rig.dialogs.saveAnswers = {"E:\\OUT\\OTHER"};
  ASSERT_EQ(rig.save(), SaveOutcome::Written);
  EXPECT_EQ(rig.save(), SaveOutcome::Written);
  EXPECT_EQ(rig.savePath, "C:\\AC1\\OTHER.ABC");
}

// The question for a second conversion of the same program answers Cancel
// when the user just presses Enter.
TEST(SaveOutput, SecondConversionAsksAndDefaultsToCancel) {
  SaveRig rig;
  ASSERT_EQ(rig.save(), SaveOutcome::Written);
  rig.messages.shown.clear();
  rig.savePath = "D:\\progs\\GAME.BAS";
  EXPECT_EQ(rig.save(Bytes{0x00, 0x00}), SaveOutcome::Cancelled);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].style, MessageStyle::Question);
  EXPECT_EQ(rig.fs.files["C:\\AC1\\GAME.ABC"], kProgram);
}

// A path that is a folder counts as existing.
TEST(SaveOutput, FolderOfTheProposedNameIsAskedAbout) {
  SaveRig rig;
  rig.fs.folders.insert("C:\\AC1\\GAME.ABC");
  EXPECT_EQ(rig.save(), SaveOutcome::Cancelled);
  EXPECT_EQ(rig.messages.shown.size(), 1u);
}

// ---- atomic writing ------------------------------------------------------

// Whatever step fails, the old file keeps its bytes and no temporary file
// remains.
TEST(WriteOutputFile, FailureLeavesTheTargetIntactAndNoTemporaryFile) {
  const std::string path = "C:\\AC1\\GAME.ABC";
  const Bytes old = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA};
  for (const testing::SaveFault& c : testing::kSaveFaults) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs;
    fs.files[path] = old;
    c.inject(fs);
    EXPECT_EQ(writeOutputFile(fs, path, kProgram), c.status);
    EXPECT_EQ(fs.files[path], old) << hex(fs.files[path]);
    EXPECT_EQ(fs.files.size(), 1u) << "left behind: " << fs.files.rbegin()->first;
  }
}

// The temporary file lies in the target's folder (so the rename stays on one
// volume), and a leftover under the first name is stepped over, untouched.
TEST(WriteOutputFile, TemporaryFileSitsBesideTheTargetAndAvoidsTakenNames) {
  MemoryFileSystem fs;
  const std::string path = "C:\\AC1\\GAME.ABC";
  ASSERT_EQ(writeOutputFile(fs, path, kProgram), WriteStatus::Written);
  ASSERT_EQ(fs.created.size(), 1u);
  const std::string first = fs.created[0];
  EXPECT_EQ(first.rfind("C:\\AC1\\", 0), 0u) << first;
  EXPECT_NE(first, path);
  EXPECT_EQ(first.find('\\', 7), std::string::npos) << "not directly in the folder: " << first;

  MemoryFileSystem again;
  again.files[first] = {0x42};
  ASSERT_EQ(writeOutputFile(again, path, kProgram), WriteStatus::Written);
  EXPECT_EQ(again.files[first], (Bytes{0x42}));
  EXPECT_EQ(again.files[path], kProgram);
  EXPECT_EQ(again.files.size(), 2u);
}

struct TemporaryNameCase {
  const char* path;
  std::size_t nameLength;  // of the temporary file
  const char* prefix;      // the folder and what the name begins with
  const char* suffix;
};

// A temporary name is never longer than the target's (so it fits wherever
// the target fits), at most 12 characters, and recognisable where there is
// room for it.
TEST(WriteOutputFile, TemporaryNameFitsWhereverTheTargetFits) {
  const std::string longest = std::string(251, 'L') + ".ABC";
  const TemporaryNameCase cases[] = {
      {"C:\\AC1\\GAME.ABC", 8, "C:\\AC1\\~", ""},
      {"out/b.galaxie.ABC", 12, "out/~", ".tmp"},
      {"X", 1, "", ""},
      {"dir/ABCD", 4, "dir/", ""},
      {"ABCDE", 5, "~", ""},
  };
  for (const TemporaryNameCase& c : cases) {
    for (std::uint64_t random : {0ull, 1ull, 0xFFFFFFFFFFFFFFFFull, 0x123456789ABCDEFull}) {
      SCOPED_TRACE(std::string(c.path) + " with " + std::to_string(random));
      const std::string temporary = temporaryPathFor(c.path, random);
      const std::string name(fileNameOfPath(temporary));
      EXPECT_EQ(name.size(), c.nameLength) << temporary;
      EXPECT_TRUE(temporary.starts_with(c.prefix)) << temporary;
      EXPECT_TRUE(temporary.ends_with(c.suffix)) << temporary;
    }
  }
  EXPECT_EQ(fileNameOfPath(temporaryPathFor(longest, 42)).size(), 12u);
  EXPECT_NE(temporaryPathFor("GAME.ABC", 1), temporaryPathFor("GAME.ABC", 2));
}

// Without overwriting, a name that another writer took meanwhile is left to
// it: nothing is replaced and the temporary file goes.
TEST(WriteOutputFile, NameTakenMeanwhileIsLeftAlone) {
  MemoryFileSystem fs;
  fs.files["OUT.ABC"] = {9};
  EXPECT_EQ(writeOutputFile(fs, "OUT.ABC", kProgram, Overwrite::Never), WriteStatus::TargetExists);
  EXPECT_EQ(fs.files["OUT.ABC"], (Bytes{9}));
  EXPECT_EQ(fs.files.size(), 1u);
}

// The save flow never replaces the loaded file, even when told to, and says
// so; a device of the proposed name is not replaced either.
TEST(SaveOutput, NeverReplacesTheLoadedFileOrADevice) {
  SaveRig rig;
  rig.savePath = "C:\\AC1\\OLD.ABC";
  rig.fs.files["C:\\AC1\\OLD.ABC"] = {5, 5};
  rig.messages.answers = {MessageAnswer::Yes};
  EXPECT_EQ(saveOutput({rig.fs, rig.messages, rig.dialogs}, kProgramDirectory, rig.savePath,
                       outputOf(kProgram), rig.fs.idOf("C:\\AC1\\OLD.ABC")),
            SaveOutcome::Failed);
  EXPECT_EQ(rig.fs.files["C:\\AC1\\OLD.ABC"], (Bytes{5, 5}));
  ASSERT_EQ(rig.messages.shown.size(), 2u);
  EXPECT_EQ(rig.messages.shown[1].text, std::string(text::kOutputIsInput) + "\r\n\r\nC:\\AC1\\OLD.ABC");

  SaveRig device;
  device.fs.devices.insert("C:\\AC1\\GAME.ABC");
  device.messages.answers = {MessageAnswer::Yes};
  EXPECT_EQ(device.save(), SaveOutcome::Failed);
  EXPECT_TRUE(device.fs.created.empty());
  ASSERT_EQ(device.messages.shown.size(), 2u);
  EXPECT_EQ(device.messages.shown[1].text, std::string(text::kTargetNotAFile) + "\r\n\r\nC:\\AC1\\GAME.ABC");
}

TEST(WriteOutputFile, WritesANewFileWhereNoneWas) {
  MemoryFileSystem fs;
  EXPECT_EQ(writeOutputFile(fs, "OUT.ABC", kProgram), WriteStatus::Written);
  EXPECT_EQ(fs.files["OUT.ABC"], kProgram);
  EXPECT_EQ(fs.files.size(), 1u);
}

// A file that is replaced has its successor committed to the disk before the
// rename; a new name needs no such wait, since a crash cannot destroy it.
TEST(WriteOutputFile, CommitsToDiskExactlyWhenAFileIsReplaced) {
  MemoryFileSystem fs;
  ASSERT_EQ(writeOutputFile(fs, "OUT.ABC", kProgram), WriteStatus::Written);
  ASSERT_EQ(writeOutputFile(fs, "OUT.ABC", kProgram), WriteStatus::Written);
  ASSERT_EQ(fs.commits.size(), 2u);
  EXPECT_EQ(fs.commits[0], FileSystem::Commit::Ordinary);
  EXPECT_EQ(fs.commits[1], FileSystem::Commit::ToDisk);
}

}  // namespace
}  // namespace korvatex

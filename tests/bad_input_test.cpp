// Damaged and unusual input through the built korvatex program: for each
// case the exit code, the message on stderr, and what is left in the folder.
// A refused input writes nothing and leaves every file that was there as it
// was, even with --force.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "image/program_image.h"
#include "support/cli_runner.h"
#include "support/gs_fixtures.h"
#include "support/hex.h"
#include "support/output_image_check.h"
#include "support/program_files.h"
#include "text/messages.h"

namespace korvatex {
namespace {

namespace fs = std::filesystem;
using testing::concat;
using testing::hex;
using testing::kConvertedGsImage;
using testing::kGsImage;
using testing::readText;
using testing::RunResult;
using testing::tapeHeader;
using testing::textOf;
using testing::writeBytes;
using Bytes = std::vector<std::uint8_t>;

// ---- fixtures -----------------------------------------------------------

// Records at 0x60F7: the second links to the third, the third back to the
// second. No zero link is ever reached.
const Bytes kCircularChain = {
    0xFD, 0x60, 0x0A, 0x00, 0x80, 0x00,  // 0x60F7: link 0x60FD, line 10, END
    0x03, 0x61, 0x14, 0x00, 0x80, 0x00,  // 0x60FD: link 0x6103, line 20, END
    0xFD, 0x60, 0x1E, 0x00, 0x80, 0x00,  // 0x6103: link 0x60FD, line 30, END
    0x00, 0x00,                          // an end marker nothing leads to
};

// The first link names a record far behind the file's end.
const Bytes kChainLeavesFile = {
    0x00, 0x70,              // link 0x7000, 3849 bytes on
    0x0A, 0x00, 0x80, 0x00,  // line 10, END
    0x00, 0x00,              // end marker
};

// The body runs into the end marker: the byte before it is no terminator.
const Bytes kRecordWithoutTerminator = {
    0x00, 0x61,                    // link 0x6100, offset 9
    0x0A, 0x00,                    // line 10
    0x9E, 0x20, 0x22, 0x41, 0x22,  // PRINT "A", and no 0x00
    0x00, 0x00,                    // end marker at offset 9
};

// A memory dump of 65,536 bytes whose records never meet an end marker:
// the signature, the cells up to 0x60F6, then records "n END" of 6 bytes.
// Each converts to 6 bytes, so only (40,192 - 2) / 6 of them fit.
constexpr std::size_t kDumpRecordSize = 6;
Bytes dumpWithoutEndMarker() {
  Bytes dump = testing::memoryDumpPrefix();
  dump.resize(kImageCapacity, 0x00);
  std::size_t pos = kMemoryDumpProgramOffset;
  for (std::uint16_t line = 1; pos < dump.size(); ++line, pos += kDumpRecordSize) {
    const std::size_t link = kGsProgramAddress + (pos - kMemoryDumpProgramOffset) + kDumpRecordSize;
    const Bytes record = {static_cast<std::uint8_t>(link),
                          static_cast<std::uint8_t>(link >> 8),
                          static_cast<std::uint8_t>(line),
                          static_cast<std::uint8_t>(line >> 8),
                          0x80,
                          0x00};
    for (std::size_t i = 0; i < record.size() && pos + i < dump.size(); ++i) dump[pos + i] = record[i];
  }
  return dump;
}
constexpr std::size_t kDumpLineThatDoesNotFit = (kMaxOutputBytes - 2) / kDumpRecordSize + 1;

// A GS image of 60 records of 200 KEY tokens each (12,300 bytes): every KEY
// becomes a remark sign and "KEY", so each record grows to 805 bytes and
// the 50th, line 500, no longer ends below address 0x10000.
constexpr std::size_t kKeysPerLine = 200;
Bytes programThatDoesNotFit() {
  std::vector<testing::ProgramLine> lines;
  for (std::uint16_t line = 10; line <= 600; line += 10)
    lines.push_back({line, Bytes(kKeysPerLine, 0x9C)});  // KEY
  return testing::gsProgram(lines);
}

const std::string kListingCrLf = "10 PRINT \"HI\"\r\n20 GOTO 10\r\n";

// ---- running the program --------------------------------------------------

// A fresh folder per case, removed afterwards.
class Folder : public testing::WorkFolder {
 public:
  Folder() : WorkFolder("korvatex-bad-") {}

  // Every file in the work folder with its bytes; folders map to "/".
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(work()))
      files[fs::relative(e.path(), work()).generic_string()] = e.is_directory() ? "/" : readText(e.path());
    return files;
  }
};

std::string failure(const std::string& file, const std::string& message) {
  return "korvatex: " + file + ": " + message + "\n";
}

const std::string kNotRecognised = "Keine tokenisierte Basic-Datei, nicht geladen!";

// ---- refused input --------------------------------------------------------

struct RefusedCase {
  std::string what;
  std::string file;  // the input's name in the work folder
  Bytes bytes;       // its contents, or nothing to leave it missing
  bool asFolder = false;
  std::string err;  // all of stderr
};

// The output an earlier run left beside the input; --force would replace it.
const Bytes kEarlierOutput = {0xDE, 0xAD, 0xBE, 0xEF};

TEST(BadInput, RefusedInputWritesNothingAndTouchesNothing) {
  const std::vector<RefusedCase> cases = {
      {"65,537 bytes", "big.BAS", Bytes(kImageCapacity + 1, 'A'), false,
       failure("big.BAS", std::string(text::kFileTooLong))},
      {"a missing file",
       "missing.BAS",
       {},
       false,
       failure("missing.BAS", std::string(text::kOpenFailed) + ": " + std::string(text::kReasonNoSuchFile))},
      {"a folder in place of a file",
       "folder.BAS",
       {},
       true,
       failure("folder.BAS", std::string(text::kInputNotAFile))},
      {"an empty file", "empty.BAS", Bytes{}, false, failure("empty.BAS", text::kFileEmpty)},
      {"a tape header with nothing behind it", "bare.z80", testing::withTapeHeader(Bytes{}), false,
       failure("bare.z80", text::kFileEmpty)},
      {"a tape header of type 'P' before a GS program", "code.z80", concat(tapeHeader('P'), kGsImage), false,
       failure("code.z80", kNotRecognised)},
      {"a circular link chain", "circle.BAS", kCircularChain, false, failure("circle.BAS", kNotRecognised)},
      {"a chain that leaves the file", "leaves.BAS", kChainLeavesFile, false,
       failure("leaves.BAS", kNotRecognised)},
      {"a record without terminator", "open.BAS", kRecordWithoutTerminator, false,
       failure("open.BAS", kNotRecognised)},
      {"a memory dump without end marker, 65,536 bytes", "dump.BIN", dumpWithoutEndMarker(), false,
       failure("dump.BIN", std::string(text::kProgramTooLong) + std::to_string(kDumpLineThatDoesNotFit))},
      {"a program whose conversion does not fit", "keys.BAS", programThatDoesNotFit(), false,
       failure("keys.BAS", std::string(text::kProgramTooLong) + "500")},
      {"a text line of 4,096 characters", "wide.TXT",
       textOf("10 PRINT \"A\"\r\n20 REM " + std::string(4089, 'X') + "\r\n30 END\r\n"), false,
       failure("wide.TXT", std::string(text::kListingLineTooLong) + "2")},
      {"a listing line whose record does not fit", "long.TXT",
       textOf("10 PRINT \"A\"\r\n20 REM " + std::string(293, 'X') + "\r\n"), false,
       failure("long.TXT",
               "Zeile zu lang: gespeichert 298 Bytes, h\xC3\xB6"
               "chstens 255, Zeile 2")},
      {"a zero byte in a text", "zero.TXT", textOf(std::string("10 PRINT \"A\"\r\n20 E\0ND\r\n", 23)), false,
       failure("zero.TXT", kNotRecognised)},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what + (c.bytes.size() <= 64 ? ": " + hex(c.bytes) : ""));
    Folder folder;
    if (c.asFolder)
      fs::create_directory(folder.work() / c.file);
    else if (c.file != "missing.BAS")
      writeBytes(folder.work() / c.file, c.bytes);
    const std::string output = fs::path(c.file).stem().string() + ".ABC";
    writeBytes(folder.work() / output, kEarlierOutput);
    const auto before = folder.snapshot();

    const RunResult r = folder.run({"convert", "--force", c.file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(folder.snapshot() == before) << "the folder changed";
  }
}

// A line whose record is longer than GS-Basic stores is named; nothing is
// converted.
TEST(BadInput, OverlongLineIsNamed) {
  Folder folder;
  writeBytes(folder.work() / "long.TXT",
             textOf("10 PRINT\"A\"\r\n20 PRINTX:REM " + std::string(293, 'X') + "\r\n"));
  const RunResult r = folder.run({"convert", "long.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, failure("long.TXT",
                           "Zeile zu lang: gespeichert 301 Bytes, h\xC3\xB6"
                           "chstens 255, Zeile 2"));
  EXPECT_FALSE(fs::exists(folder.work() / "long.ABC"));
}

// ---- unusual input that converts ------------------------------------------

struct ConvertedCase {
  std::string what;
  std::string file;
  Bytes bytes;
  std::string output;  // the name the output gets beside the input
};

TEST(BadInput, UnusualInputConvertsAndIsNamedSoundly) {
  // The CR LF listing converted is what the other line ends must give.
  Bytes expectedListing;
  {
    Folder folder;
    writeBytes(folder.work() / "crlf.TXT", textOf(kListingCrLf));
    const RunResult r = folder.run({"convert", "crlf.TXT"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string written = readText(folder.work() / "crlf.ABC");
    expectedListing.assign(written.begin(), written.end());
    OutputImage image;
    std::copy(expectedListing.begin(), expectedListing.end(), image.bytes.begin());
    image.byteCount = static_cast<std::uint32_t>(expectedListing.size());
    ASSERT_TRUE(testing::isValidOutputImage(image));
    ASSERT_GT(expectedListing.size(), 2u) << "the listing gave no records";
  }
  std::string crOnly = kListingCrLf, lfOnly = kListingCrLf;
  crOnly.erase(std::remove(crOnly.begin(), crOnly.end(), '\n'), crOnly.end());
  lfOnly.erase(std::remove(lfOnly.begin(), lfOnly.end(), '\r'), lfOnly.end());

  const std::vector<ConvertedCase> cases = {
      {"CR-only text", "cr.TXT", textOf(crOnly), "cr.ABC"},
      {"LF-only text", "lf.TXT", textOf(lfOnly), "lf.ABC"},
      {"a name without extension", "PROGRAM", kGsImage, "PROGRAM.ABC"},
      {"a name of four characters", "ABCD", kGsImage, "ABCD.ABC"},
      {"a name of three characters with extension", "A.B", kGsImage, "A.ABC"},
      {"a name of one character", "X", kGsImage, "X.ABC"},
  };
  for (const ConvertedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    writeBytes(folder.work() / c.file, c.bytes);
    const RunResult r = folder.run({"convert", c.file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, std::string(text::kSaveDone) + " " + c.output + "\n");
    const Bytes& expected = c.file.ends_with(".TXT") ? expectedListing : kConvertedGsImage;
    const std::string written = readText(folder.work() / c.output);
    const Bytes actual(written.begin(), written.end());
    EXPECT_EQ(hex(actual), hex(expected));
    const std::map<std::string, std::string> expectedFiles = {
        {c.file, std::string(c.bytes.begin(), c.bytes.end())}, {c.output, written}};
    EXPECT_TRUE(folder.snapshot() == expectedFiles) << "more than the output was written";
  }
}

// ---- output that cannot be written ------------------------------------------

TEST(BadInput, OutputIntoAMissingFolderFailsAndLeavesNothing) {
  Folder folder;
  writeBytes(folder.work() / "gs.BAS", kGsImage);
  const auto before = folder.snapshot();
  const RunResult r = folder.run({"convert", "-o", "nowhere/gs.ABC", "gs.BAS"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, failure("gs.BAS", std::string(text::kSaveFailed) +
                                         " nowhere/gs.ABC: " + std::string(text::kReasonNoSuchFile)));
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(folder.snapshot() == before) << "the folder changed";
}

// ---- files that must never be lost or misnamed ------------------------------

// Every name in the work folder, links and special files not followed: a
// regular file maps to its bytes, a folder to "/", a link to "-> target", a
// FIFO to "|", a device to "dev".
std::map<std::string, std::string> entriesOf(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const fs::file_status st = it->symlink_status();
    const std::string name = fs::relative(it->path(), folder).generic_string();
    switch (st.type()) {
      case fs::file_type::regular:
        entries[name] = readText(it->path());
        break;
      case fs::file_type::directory:
        entries[name] = "/";
        break;
      case fs::file_type::symlink:
        entries[name] = "-> " + fs::read_symlink(it->path()).string();
        break;
      case fs::file_type::fifo:
        entries[name] = "|";
        break;
      default:
        entries[name] = "dev";
        break;
    }
  }
  return entries;
}

std::string textOfBytes(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

const std::string kSavedUtf8 = std::string(text::kSaveDone) + " ";
const std::string kConverted = textOfBytes(kConvertedGsImage);
const Bytes kListing = textOf("10 PRINT\r\n20 END\r\n");

struct ProtectCase {
  std::string what;
  std::function<void(const fs::path& work)> arrange;
  std::vector<std::string> args;  // "{work}" stands for the work folder's absolute path
  int exitCode;
  std::string out;                             // all of stdout, "{work}" as above
  std::string err;                             // all of stderr, "{work}" as above
  std::map<std::string, std::string> changed;  // the entries the run may change, as they must be after it
};

std::string withWork(std::string text, const fs::path& work) {
  const std::string marker = "{work}";
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
    text.replace(at, marker.size(), work.string());
  return text;
}

void put(const fs::path& p, const Bytes& bytes) { writeBytes(p, bytes); }

// A batch's closing summary line ("1 konvertiert, ..."), which the shell
// tests check; these rows are about what happens to the files.
std::string withoutBatchSummary(const std::string& out) {
  const std::size_t last = out.rfind('\n', out.size() >= 2 ? out.size() - 2 : 0);
  const std::size_t from = last == std::string::npos ? 0 : last + 1;
  if (out.find(" konvertiert, ", from) == std::string::npos) return out;
  return out.substr(0, from);
}

// Runs one case in a work folder of its own: the folder is compared before
// and after, entry by entry, links and FIFOs not followed.
void expectProtected(const ProtectCase& c) {
  SCOPED_TRACE(c.what);
  Folder folder;
  const fs::path work = fs::canonical(folder.work());
  c.arrange(work);
  std::map<std::string, std::string> expected = entriesOf(work);
  for (const auto& [name, entry] : c.changed) expected[name] = entry;

  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(withWork(a, work));
  const RunResult r = folder.run(args);
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_EQ(withoutBatchSummary(r.out), withWork(c.out, work));
  EXPECT_EQ(r.err, withWork(c.err, work));
  EXPECT_TRUE(entriesOf(work) == expected) << "the folder holds more or less than it should";
}

// Inputs, links, devices and names: whatever stands where the output would
// go, the run writes only what it reports, and the message names the real
// path and the reason. The folder is compared before and after, entry by
// entry, links and FIFOs not followed.
TEST(BadInput, NoFileIsLostOrMisnamed) {
  const std::string longName(251, 'L');  // with ".ABC" the longest name a folder holds
  const std::vector<ProtectCase> cases = {
      // An output that would be an input of the same run.
      {"-f on an input named as its own output",
       [](const fs::path& w) { put(w / "X.ABC", kGsImage); },
       {"convert", "-f", "X.ABC"},
       1,
       "",
       failure("X.ABC", std::string(text::kOutputIsInput) + " X.ABC"),
       {}},
      {"the same without -f, and no hint at --force",
       [](const fs::path& w) { put(w / "X.ABC", kGsImage); },
       {"convert", "X.ABC"},
       1,
       "",
       failure("X.ABC", std::string(text::kOutputIsInput) + " X.ABC"),
       {}},
      {"-f -o naming the input",
       [](const fs::path& w) { put(w / "a.z80", kGsImage); },
       {"convert", "-f", "-o", "a.z80", "a.z80"},
       1,
       "",
       failure("a.z80", std::string(text::kOutputIsInput) + " a.z80"),
       {}},
      {"-d . -f on an input named as its own output",
       [](const fs::path& w) { put(w / "Y.ABC", kGsImage); },
       {"convert", "-d", ".", "-f", "Y.ABC"},
       1,
       "",
       failure("Y.ABC", std::string(text::kOutputIsInput) + " ./Y.ABC"),
       {}},
      {"a batch whose first output is its second input",
       [](const fs::path& w) {
         put(w / "a.txt", kListing);
         put(w / "a.ABC", kGsImage);
       },
       {"convert", "-f", "a.txt", "a.ABC"},
       1,
       "",
       failure("a.txt", std::string(text::kOutputIsInput) + " a.ABC") +
           failure("a.ABC", std::string(text::kOutputIsInput) + " a.ABC"),
       {}},
      {"an output that is a hard link of the input",
       [](const fs::path& w) {
         put(w / "h.z80", kGsImage);
         fs::create_hard_link(w / "h.z80", w / "h.ABC");
       },
       {"convert", "-f", "h.z80"},
       1,
       "",
       failure("h.z80", std::string(text::kOutputIsInput) + " h.ABC"),
       {}},
      {"an output that is a symbolic link to the input",
       [](const fs::path& w) {
         put(w / "s.z80", kGsImage);
         fs::create_symlink("s.z80", w / "s.ABC");
       },
       {"convert", "-f", "s.z80"},
       1,
       "",
       failure("s.z80", std::string(text::kOutputIsInput) + " s.ABC"),
       {}},

      // Only regular files are replaced.
      {"-f -o onto a FIFO",
       [](const fs::path& w) {
         put(w / "gs.BAS", kGsImage);
         mkfifo((w / "fifo").c_str(), 0600);
       },
       {"convert", "-f", "-o", "fifo", "gs.BAS"},
       1,
       "",
       failure("gs.BAS", std::string(text::kTargetNotAFile) + " fifo"),
       {}},
      {"-f onto a folder of the output's name",
       [](const fs::path& w) {
         put(w / "gs.BAS", kGsImage);
         fs::create_directory(w / "gs.ABC");
       },
       {"convert", "-f", "gs.BAS"},
       1,
       "",
       failure("gs.BAS", std::string(text::kTargetNotAFile) + " gs.ABC"),
       {}},
      {"a link to a FIFO is replaced as a link, never followed",
       [](const fs::path& w) {
         put(w / "gs.BAS", kGsImage);
         mkfifo((w / "fifo").c_str(), 0600);
         fs::create_symlink("fifo", w / "gs.ABC");
       },
       {"convert", "-f", "gs.BAS"},
       0,
       kSavedUtf8 + "gs.ABC\n",
       "",
       {{"gs.ABC", kConverted}}},

      // One run never replaces its own output, however its path is spelt.
      {"the second output spelt as an absolute path",
       [](const fs::path& w) {
         put(w / "b.z80", kGsImage);
         put(w / "b.txt", kListing);
       },
       {"convert", "-f", "b.z80", "{work}/b.txt"},
       1,
       kSavedUtf8 + "b.ABC\n",
       failure("{work}/b.txt", std::string(text::kOutputTwice) + " {work}/b.ABC"),
       {{"b.ABC", kConverted}}},
      {"the second output reached through a link to the folder",
       [](const fs::path& w) {
         put(w / "b.z80", kGsImage);
         put(w / "b.txt", kListing);
         fs::create_directory_symlink(".", w / "link");
       },
       {"convert", "-f", "b.z80", "link/b.txt"},
       1,
       kSavedUtf8 + "b.ABC\n",
       failure("link/b.txt", std::string(text::kOutputTwice) + " link/b.ABC"),
       {{"b.ABC", kConverted}}},

      // Inputs are checked on the open file.
      {"a FIFO as input, which no one writes",
       [](const fs::path& w) { mkfifo((w / "in.BAS").c_str(), 0600); },
       {"detect", "in.BAS"},
       1,
       "",
       failure("in.BAS", std::string(text::kInputNotAFile)),
       {}},

      // Temporary files.
      {"leftovers of killed runs of all kinds beside the output",
       [](const fs::path& w) {
         put(w / "gs.BAS", kGsImage);
         for (int i = 0; i < 150; ++i) put(w / ("gs.ABC.korvatex-" + std::to_string(i) + ".tmp"), {});
         for (int i = 0; i < 50; ++i) put(w / ("~" + std::to_string(1000000 + i)), {});
       },
       {"convert", "gs.BAS"},
       0,
       kSavedUtf8 + "gs.ABC\n",
       "",
       {{"gs.ABC", kConverted}}},
      {"every temporary name of a one-character output taken",
       [](const fs::path& w) {
         put(w / "gs.BAS", kGsImage);
         for (const char c : std::string_view("0123456789abcdefghijklmnopqrstuvwxyz"))
           put(w / std::string(1, c), {});
       },
       {"convert", "-o", "A", "gs.BAS"},
       1,
       "",
       failure("gs.BAS", std::string(text::kSaveFailed) + " A: " + std::string(text::kReasonExists)),
       {}},
      {"an output name of 255 bytes",
       [&](const fs::path& w) { put(w / (longName + ".BAS"), kGsImage); },
       {"convert", longName + ".BAS"},
       0,
       kSavedUtf8 + longName + ".ABC\n",
       "",
       {{longName + ".ABC", kConverted}}},

      // Messages name the real path.
      {"a UTF-8 name is printed as its bytes",
       [](const fs::path& w) { put(w / "Spiel \xC3\xBC 1.z80", kGsImage); },
       {"convert", "Spiel \xC3\xBC 1.z80"},
       0,
       kSavedUtf8 + "Spiel \xC3\xBC 1.ABC\n",
       "",
       {{"Spiel \xC3\xBC 1.ABC", kConverted}}},
      {"a line feed in a name is escaped",
       [](const fs::path& w) {
         put(w / "a\nb.BAS", kGsImage);
         put(w / "a\nb.ABC", kEarlierOutput);
       },
       {"convert", "a\nb.BAS"},
       1,
       "",
       "korvatex: a\\nb.BAS: " + std::string(text::kOutputExists) + " a\\nb.ABC\n",
       {}},
  };
  for (const ProtectCase& c : cases) expectProtected(c);
}

// The same for a character device in the output's place; only root may make
// one.
TEST(BadInput, CharacterDeviceInTheOutputsPlaceIsNeverWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "making a character device needs root";
  expectProtected({"-f -o onto a character device",
                   [](const fs::path& w) {
                     put(w / "gs.BAS", kGsImage);
                     // The number of /dev/null, which needs no makedev() of one C library.
                     struct stat null {};
                     ASSERT_EQ(stat("/dev/null", &null), 0);
                     ASSERT_EQ(mknod((w / "null").c_str(), S_IFCHR | 0666, null.st_rdev), 0);
                   },
                   {"convert", "-f", "-o", "null", "gs.BAS"},
                   1,
                   "",
                   failure("gs.BAS", std::string(text::kTargetNotAFile) + " null"),
                   {}});
}

// A replaced output keeps its permissions; a hard link to it is replaced,
// not written through (the other name keeps the old bytes).
TEST(BadInput, ReplacedOutputKeepsItsPermissions) {
  Folder folder;
  writeBytes(folder.work() / "gs.BAS", kGsImage);
  writeBytes(folder.work() / "gs.ABC", kEarlierOutput);
  fs::permissions(folder.work() / "gs.ABC", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_hard_link(folder.work() / "gs.ABC", folder.work() / "other.ABC");
  const RunResult r = folder.run({"convert", "-f", "gs.BAS"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(fs::status(folder.work() / "gs.ABC").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readText(folder.work() / "gs.ABC"), kConverted);
  EXPECT_EQ(readText(folder.work() / "other.ABC"), textOfBytes(kEarlierOutput));
}

}  // namespace
}  // namespace korvatex

// Damaged and unusual input through the built korvatex program: for each
// case the exit code, the message on stderr, and what is left in the folder.
// A refused input writes nothing and leaves every file that was there as it
// was, even with --force.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "image/program_image.h"
#include "support/cli_runner.h"
#include "support/gs_fixtures.h"
#include "support/hex.h"
#include "support/output_image_check.h"
#include "support/program_files.h"
#include "text/cp1252.h"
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
  Bytes image;
  std::uint32_t address = kGsProgramAddress;
  for (std::uint16_t line = 10; line <= 600; line += 10) {
    address += static_cast<std::uint32_t>(kRecordHeaderSize + kKeysPerLine + 1);
    image.insert(image.end(), {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                               static_cast<std::uint8_t>(line), static_cast<std::uint8_t>(line >> 8)});
    image.insert(image.end(), kKeysPerLine, 0x9C);  // KEY
    image.push_back(0x00);
  }
  image.insert(image.end(), {0x00, 0x00});
  return image;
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

std::string utf8(std::string_view cp1252) { return cp1252ToUtf8(cp1252); }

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
       failure("big.BAS", utf8(text::kFileTooLong))},
      {"a missing file", "missing.BAS", {}, false, failure("missing.BAS", utf8(text::kOpenFailed))},
      {"a folder in place of a file", "folder.BAS", {}, true, failure("folder.BAS", utf8(text::kOpenFailed))},
      {"an empty file", "empty.BAS", Bytes{}, false, failure("empty.BAS", kNotRecognised)},
      {"a tape header of type 'P' before a GS program", "code.z80", concat(tapeHeader('P'), kGsImage), false,
       failure("code.z80", kNotRecognised)},
      {"a circular link chain", "circle.BAS", kCircularChain, false, failure("circle.BAS", kNotRecognised)},
      {"a chain that leaves the file", "leaves.BAS", kChainLeavesFile, false,
       failure("leaves.BAS", kNotRecognised)},
      {"a record without terminator", "open.BAS", kRecordWithoutTerminator, false,
       failure("open.BAS", kNotRecognised)},
      {"a memory dump without end marker, 65,536 bytes", "dump.BIN", dumpWithoutEndMarker(), false,
       failure("dump.BIN", utf8(text::kProgramTooLong) + std::to_string(kDumpLineThatDoesNotFit))},
      {"a program whose conversion does not fit", "keys.BAS", programThatDoesNotFit(), false,
       failure("keys.BAS", utf8(text::kProgramTooLong) + "500")},
      {"a text line of 4,096 characters", "wide.TXT",
       textOf("10 PRINT \"A\"\r\n20 REM " + std::string(4089, 'X') + "\r\n30 END\r\n"), false,
       failure("wide.TXT", utf8(text::kListingLineTooLong) + "2")},
      {"a listing line too long for the tokenizer", "long.TXT",
       textOf("10 PRINT \"A\"\r\n20 REM " + std::string(293, 'X') + "\r\n"), false,
       failure("long.TXT", utf8(text::kLineTooLong) + "2")},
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

// Lines longer than the tokenizer takes are also too long for the spacing
// pass, which names the line; nothing is converted.
TEST(BadInput, OverlongLineIsNamedByTheSpacingPassToo) {
  Folder folder;
  writeBytes(folder.work() / "long.TXT",
             textOf("10 PRINT\"A\"\r\n20 PRINTX:REM " + std::string(293, 'X') + "\r\n"));
  const RunResult r = folder.run({"convert", "long.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, failure("long.TXT", utf8(text::kLineNotSpaced) + "2"));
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
    EXPECT_EQ(r.out, utf8(text::kSaveDone) + " " + c.output + "\n");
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
  EXPECT_EQ(r.err, failure("gs.BAS", utf8(text::kSaveFailed) + " nowhere/gs.ABC"));
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(folder.snapshot() == before) << "the folder changed";
}

}  // namespace
}  // namespace korvatex

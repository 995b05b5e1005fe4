// The program model both front ends hold: which files convert and how, the
// texts of what stops a conversion, and that convertible() never promises
// what convert() then refuses.
#include "program/loaded_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/gs_fixtures.h"
#include "support/hex.h"
#include "support/memory_file_system.h"
#include "support/output_records.h"
#include "support/program_files.h"
#include "text/messages.h"

namespace korvatex {
namespace {

using testing::hex;
using testing::kConvertedGsImage;
using testing::kGsImage;
using testing::textOf;
using Bytes = std::vector<std::uint8_t>;

// A plain-text line longer than GS-Basic's line buffer holds.
const std::string kOverlong = "20 FORI=1TO9:" + std::string(250, 'X');

struct Case {
  const char* what;
  Bytes file;
  TextDialect dialect;
  bool convertible;  // what the window's button shows before the attempt
  bool converts;
  std::vector<std::string> errors;
};

// Each kind goes its own way; a refusal names why, and the line. What
// convertible() allows may still fail in the tokenizer, never the reverse.
TEST(LoadedProgram, ConvertsWhatItCallsConvertibleAndNamesWhyNot) {
  const std::string ac1Text = "10 PRINT\"A\"\r\n5 END\r\n";
  const Case cases[] = {
      {"GS-Basic image", kGsImage, TextDialect::Gs, true, true, {}},
      {"the image as a memory dump", testing::memoryDumpOf(kGsImage), TextDialect::Gs, true, true, {}},
      {"plain-text listing", textOf("10 FORI=1TO9:NEXTI\r\n"), TextDialect::Gs, true, true, {}},
      {"AC1-BASIC image", kConvertedGsImage, TextDialect::Gs, false, false, {text::kNotConvertible}},
      {"nothing recognised", {0xC3, 0x00}, TextDialect::Gs, false, false, {text::kNotRecognised}},
      {"a line whose record does not fit",
       textOf("10 PRINT\r\n" + kOverlong + "\r\n" + kOverlong + "\r\n"),
       TextDialect::Gs,
       true,
       false,
       // Every line is named.
       {"Zeile zu lang: gespeichert 260 Bytes, h\xC3\xB6"
        "chstens 255, Zeile 2",
        "Zeile zu lang: gespeichert 260 Bytes, h\xC3\xB6"
        "chstens 255, Zeile 3"}},
      {"a text line too long for the listing",
       textOf("10 PRINT\r\n" + std::string(5000, 'A')),
       TextDialect::Gs,
       false,
       false,
       {std::string(text::kListingLineTooLong) + "2"}},
      {"AC1-BASIC 6 text, not spaced", textOf(ac1Text), TextDialect::Ac1, true, true, {}},
      {"a line without number",
       textOf("10 PRINT\r\nPRINT\r\n"),
       TextDialect::Gs,
       true,
       false,
       {std::string(text::kNoLineNumber) + "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::MemoryFileSystem fs;
    fs.files["P"] = c.file;
    LoadedProgram program(LoadedProgram::Options{SpacingMode::Auto, c.dialect});
    ASSERT_EQ(program.load(fs, "P"), LoadError::None);
    OutputImage output;
    const Conversion conversion = program.convert(output);
    EXPECT_EQ(conversion.ok, c.converts);
    EXPECT_EQ(conversion.errors, c.errors);
    EXPECT_EQ(program.convertible(), c.convertible);
    EXPECT_EQ(program.refusal().has_value(), !c.convertible);
    if (!c.convertible) {
      EXPECT_EQ(program.refusal(), c.errors.front());
    }
  }
}

// For a tape file an AC1-BASIC 6 image is taken over: its records through
// the end marker, byte for byte, with or without a header in front, and
// nothing to weigh as findings.
TEST(LoadedProgram, TakesOverAnAc1ImageWhenAsked) {
  for (const Bytes& file : {kConvertedGsImage, testing::withTapeHeader(kConvertedGsImage)}) {
    SCOPED_TRACE(file.size());
    testing::MemoryFileSystem fs;
    fs.files["P"] = file;
    LoadedProgram::Options options;
    options.takeOverAc1Image = true;
    LoadedProgram program(options);
    ASSERT_EQ(program.load(fs, "P"), LoadError::None);
    EXPECT_FALSE(program.refusal());
    OutputImage output;
    const Conversion conversion = program.convert(output);
    ASSERT_TRUE(conversion.ok);
    EXPECT_EQ(Bytes(output.program().begin(), output.program().end()), kConvertedGsImage);
    EXPECT_TRUE(conversion.findings.empty());
  }
}

// A listing is converted as written, never spaced, and its findings come
// from the same walk; AC1-BASIC 6 text has none to weigh, and -q asks for
// none.
TEST(LoadedProgram, ConvertsTheListingAsWrittenAndCollectsItsFindings) {
  testing::MemoryFileSystem fs;
  fs.files["P"] = textOf("10 FORI=1TO9:NEXTI\r\n20 CSAVE\"X\"\r\n");
  LoadedProgram program;
  ASSERT_EQ(program.load(fs, "P"), LoadError::None);
  EXPECT_NE(program.paneListing().listing.lines[0], "10 FORI=1TO9:NEXTI") << "the pane is spaced";
  OutputImage output;
  const Conversion conversion = program.convert(output);
  ASSERT_TRUE(conversion.ok);
  ASSERT_EQ(conversion.findings.size(), 1u);
  EXPECT_EQ(conversion.findings[0].listingLine, 2u);
  // FOR I = 1 TO 9 : NEXT I, read as GS-Basic reads the typed line.
  EXPECT_EQ(output.bytes[4], 0x81);
  EXPECT_TRUE(program.convert(output, FindingsWanted::No).findings.empty());

  LoadedProgram ac1(LoadedProgram::Options{SpacingMode::Auto, TextDialect::Ac1});
  ASSERT_EQ(ac1.load(fs, "P"), LoadError::None);
  const Conversion typed = ac1.convert(output);
  ASSERT_TRUE(typed.ok);
  EXPECT_TRUE(typed.findings.empty());
}

// Typed lines are stored as the BASIC stores them: by number, a repeated
// number replacing the earlier line, a number alone deleting it; each is
// named. A mark line that says so keeps them as written, silently.
TEST(LoadedProgram, TextLinesAreStoredAsTyped) {
  const struct {
    const char* text;
    std::vector<std::uint16_t> numbers;
    std::vector<std::string> notices;
  } cases[] = {
      {"10 PRINT\r\n5 END\r\n20 A=1\r\n20 A=2\r\n",
       {5, 10, 20},
       {std::string(text::kLineMoved) + "2", std::string(text::kLineReplaced) + "4"}},
      {"10 PRINT\r\n20 END\r\n10\r\n", {20}, {std::string(text::kLineDeleted) + "3"}},
      {"30 END\r\n30\r\n", {}, {std::string(text::kLineDeleted) + "2"}},
      {"#GS-Basic, Zeilen wie gespeichert\r\n10 PRINT\r\n5 END\r\n5\r\n", {10, 5, 5}, {}},
  };
  for (const auto& c : cases) {
    for (const TextDialect dialect : {TextDialect::Ac1, TextDialect::Gs}) {
      testing::MemoryFileSystem fs;
      fs.files["P"] = textOf(c.text);
      LoadedProgram::Options options;
      if (std::string_view(c.text).starts_with('#') && dialect == TextDialect::Ac1) continue;
      options.dialect = dialect;
      LoadedProgram program(options);
      ASSERT_EQ(program.load(fs, "P"), LoadError::None);
      OutputImage output;
      const Conversion conversion = program.convert(output);
      ASSERT_TRUE(conversion.ok) << c.text;
      EXPECT_EQ(conversion.notices, c.notices) << c.text;
      std::vector<std::uint16_t> numbers;
      for (const auto& record : testing::convertedRecords(output)) numbers.push_back(record.lineNumber);
      EXPECT_EQ(numbers, c.numbers) << c.text;
    }
  }
}

// Every line of a listing that cannot be read is named, as a compiler names
// its errors: the first twenty, then how many more; the file is refused
// once.
TEST(LoadedProgram, EveryBadLineIsNamed) {
  std::string lines = "10 PRINT\r\n";
  for (int n = 0; n < 25; ++n) lines += "PRINT\r\n";
  testing::MemoryFileSystem fs;
  fs.files["P"] = textOf(lines);
  LoadedProgram program;
  ASSERT_EQ(program.load(fs, "P"), LoadError::None);
  OutputImage output;
  const Conversion conversion = program.convert(output);
  EXPECT_FALSE(conversion.ok);
  ASSERT_EQ(conversion.errors.size(), 21u);
  EXPECT_EQ(conversion.errors[0], std::string(text::kNoLineNumber) + "2");
  EXPECT_EQ(conversion.errors[19], std::string(text::kNoLineNumber) + "21");
  EXPECT_EQ(conversion.errors[20], std::string(text::kFindingsMoreLead) + "5" + text::kFindingsMoreTail);

  // Listing text that does not read back: each character named with its code.
  fs.files["T"] = textOf("10 PRINT\"\xC3\xA9\"\r\n20 PRINT\r\n30 A$=\"\xE2\x82\xAC\"\r\n");
  ASSERT_EQ(program.load(fs, "T"), LoadError::None);
  EXPECT_EQ(program.convert(output).errors,
            (std::vector<std::string>{"Zeichen nicht darstellbar: \xC3\xA9 (U+00E9), Zeile 1",
                                      "Zeichen nicht darstellbar: \xE2\x82\xAC (U+20AC), Zeile 3"}));
}

// The window reads a text of no known encoding as its bytes and says so,
// also when it is read again in the other dialect; the command line
// refuses it.
TEST(LoadedProgram, ATextOfNoKnownEncodingIsReadRawWhereAsked) {
  testing::MemoryFileSystem fs;
  fs.files["P"] = textOf("10 PRINT\"\x81\"\r\n");
  LoadedProgram::Options options;
  options.undecidedTextAsRaw = true;
  LoadedProgram window(options);
  ASSERT_EQ(window.load(fs, "P"), LoadError::None);
  EXPECT_FALSE(window.refusal());
  const std::string notice = std::string(text::kReadRawLead) + "81 in Zeile 1";
  EXPECT_EQ(window.readingNotices(), std::vector<std::string>{notice});
  window.readAs(TextDialect::Ac1);
  EXPECT_EQ(window.readingNotices(), std::vector<std::string>{notice});

  LoadedProgram cli;
  ASSERT_EQ(cli.load(fs, "P"), LoadError::None);
  ASSERT_TRUE(cli.refusal());
  EXPECT_NE(cli.refusal()->find("Byte 0x81 in Zeile 1"), std::string::npos) << *cli.refusal();
}

// The first ten lines moved are named, then how many more.
TEST(LoadedProgram, AtMostTenStoredLinesAreNamed) {
  std::string text;
  for (int n = 30; n > 0; --n) text += std::to_string(n) + " END\r\n";
  testing::MemoryFileSystem fs;
  fs.files["P"] = textOf(text);
  LoadedProgram program;
  ASSERT_EQ(program.load(fs, "P"), LoadError::None);
  const std::vector<std::string> notices = program.readingNotices();
  ASSERT_EQ(notices.size(), 11u);
  EXPECT_EQ(notices[0], std::string(text::kLineMoved) + "2");
  EXPECT_EQ(notices[10], std::string(text::kFindingsMoreLead) + "19" + text::kFindingsMoreTail);
}

// A failed load leaves nothing loaded, but knows which file it opened; the
// system's reason comes only with a failed open.
TEST(LoadedProgram, FailedLoadLeavesNothingLoaded) {
  testing::MemoryFileSystem fs;
  fs.files["P"] = kGsImage;
  fs.files["BIG"] = Bytes(kImageCapacity + 1, 0x41);
  LoadedProgram program;
  ASSERT_EQ(program.load(fs, "P"), LoadError::None);
  std::string reason = "stale";
  EXPECT_EQ(program.load(fs, "BIG", &reason), LoadError::TooLong);
  EXPECT_FALSE(program.loaded());
  EXPECT_EQ(program.kind(), SourceKind::None);
  EXPECT_TRUE(program.fileId().has_value());
  EXPECT_EQ(reason, "");
  EXPECT_EQ(program.load(fs, "GONE", &reason), LoadError::OpenFailed);
  EXPECT_EQ(reason, fs.faultReason);
}

// Bytes handed over by a front end load as the same bytes read from a file
// do: the same kind, listing, hex dump and converted program, and the same
// refusal of a file that is too long, which then leaves nothing loaded.
TEST(LoadedProgram, LoadsFromBytesAsFromAFile) {
  const struct {
    const char* what;
    Bytes file;
    LoadError error;
  } cases[] = {
      {"GS-Basic image", kGsImage, LoadError::None},
      {"with a tape header", testing::withTapeHeader(kGsImage), LoadError::None},
      {"plain-text listing", textOf("10 FORI=1TO9:NEXTI\r\n"), LoadError::None},
      {"AC1-BASIC image", kConvertedGsImage, LoadError::None},
      {"empty", {}, LoadError::None},
      {"at most 64 KB", Bytes(kImageCapacity, 0x41), LoadError::None},
      {"a byte too many", Bytes(kImageCapacity + 1, 0x41), LoadError::TooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::MemoryFileSystem fs;
    fs.files["P.Z80"] = c.file;
    LoadedProgram fromFile;
    ASSERT_EQ(fromFile.load(fs, "P.Z80"), c.error);
    LoadedProgram fromBytes;
    // A program loaded before must not show through.
    ASSERT_EQ(fromBytes.load(kGsImage, "before"), LoadError::None);
    ASSERT_EQ(fromBytes.load(c.file, "P.Z80"), c.error);
    EXPECT_EQ(fromBytes.name(), "P.Z80");
    EXPECT_FALSE(fromBytes.fileId());
    EXPECT_EQ(fromBytes.loaded(), c.error == LoadError::None);
    EXPECT_EQ(fromBytes.image().size, fromFile.image().size);
    EXPECT_EQ(fromBytes.image().bytes, fromFile.image().bytes);
    EXPECT_EQ(fromBytes.kind(), fromFile.kind());
    EXPECT_EQ(fromBytes.listing().lines, fromFile.listing().lines);
    EXPECT_EQ(fromBytes.hexDump(), fromFile.hexDump());
    OutputImage a, b;
    const Conversion viaFile = fromFile.convert(a);
    const Conversion viaBytes = fromBytes.convert(b);
    EXPECT_EQ(viaBytes.ok, viaFile.ok);
    EXPECT_EQ(viaBytes.errors, viaFile.errors);
    EXPECT_TRUE(std::ranges::equal(b.program(), a.program()));
  }
}

}  // namespace
}  // namespace korvatex

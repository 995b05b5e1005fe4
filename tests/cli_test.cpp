// Runs the built korvatex program in a temporary folder and checks what it
// prints, what it writes and how it exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "korvatex_version.h"
#include "support/cli_runner.h"
#include "support/gs_fixtures.h"
#include "support/hex.h"
#include "support/program_files.h"
#include "text/messages.h"

namespace korvatex {
namespace {

namespace fs = std::filesystem;
using testing::hex;
using testing::kConvertedGsImage;
using testing::kGsImage;
using testing::RunResult;
using testing::textOf;
using testing::withTapeHeader;
using Bytes = std::vector<std::uint8_t>;

// ---- fixtures -----------------------------------------------------------

// A GS-Basic memory dump: cell 0x6000 on, the program at offset 247.
Bytes memoryDump() { return testing::memoryDumpOf(kGsImage); }

// ---- running the program --------------------------------------------------

class CliTest : public ::testing::Test {
 protected:
  // Runs korvatex with args inside the work folder, stdin closed off.
  RunResult run(const std::vector<std::string>& args) const { return folder_.run(args); }

  void put(const std::string& name, const Bytes& bytes) const { testing::writeBytes(work() / name, bytes); }

  Bytes get(const std::string& name) const { return testing::readBytes(work() / name); }

  bool exists(const std::string& name) const { return fs::exists(work() / name); }

  // The names in the work folder, sorted, folders with a trailing '/'.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(work()))
      names.push_back(fs::relative(e.path(), work()).generic_string() + (e.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path work() const { return folder_.work(); }

  testing::WorkFolder folder_{"korvatex-cli-"};
};

using Names = std::vector<std::string>;

const std::string kSaved = "Speichern als BASIC.5-Datei erledigt: ";
// "Dateiöffnen fehlgeschlagen!" as UTF-8.
const std::string kOpenFailedUtf8 =
    "Datei\xC3\xB6"
    "ffnen fehlgeschlagen!";
// What the system says about a missing file, behind the message.
const std::string kNoSuchFile = std::string(": ") + text::kReasonNoSuchFile;
const std::string kNotRecognisedOneLine = "Keine tokenisierte Basic-Datei, nicht geladen!";

// ---- detect -----------------------------------------------------------------

TEST_F(CliTest, DetectNamesTheKindOfEveryFile) {
  put("gs.BAS", kGsImage);
  put("tape.z80", withTapeHeader(kGsImage));
  put("dump.BIN", memoryDump());
  put("ac1.ABC", kConvertedGsImage);
  put("list.TXT", textOf("10 PRINT X\r\n"));
  put("tapetext.z80", withTapeHeader(textOf("10 PRINT X\r\n")));
  put("zero.BIN", {'A', 'B', 0x00, 'C'});
  put("empty", {});
  // Headers of other types (byte 12): the kind is None, the header is named.
  Bytes machine = withTapeHeader(kGsImage);
  machine[12] = 'P';
  put("p.z80", machine);
  machine[12] = 0x01;
  put("typeless.z80", machine);
  const RunResult r = run({"detect", "gs.BAS", "tape.z80", "dump.BIN", "ac1.ABC", "list.TXT", "tapetext.z80",
                           "zero.BIN", "empty", "p.z80", "typeless.z80"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "gs.BAS: GsTokenized\n"
            "tape.z80: GsTokenized +header\n"
            "dump.BIN: GsMemoryDump\n"
            "ac1.ABC: Ac1Tokenized\n"
            "list.TXT: AsciiListing\n"
            "tapetext.z80: AsciiListing +header\n"
            "zero.BIN: None\n"
            "empty: None\n"
            "p.z80: None +header (Typ P)\n"
            "typeless.z80: None +header (Typ 0x01)\n");
  EXPECT_EQ(r.err, "");
}

// A file that cannot be read is an error, in the system's own words, but the
// other files are still examined.
TEST_F(CliTest, DetectReportsUnreadableFilesAndGoesOn) {
  put("gs.BAS", kGsImage);
  put("big.BIN", Bytes(65537, 'A'));
  put("max.TXT", Bytes(65536, 'A'));
  const RunResult r = run({"detect", "missing.BAS", "gs.BAS", "big.BIN", "max.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "gs.BAS: GsTokenized\nmax.TXT: AsciiListing\n");
  EXPECT_EQ(r.err, "korvatex: missing.BAS: " + kOpenFailedUtf8 + kNoSuchFile +
                       "\n"
                       "korvatex: big.BIN: Datei zu lang (max. 64KB)!\n");
}

// ---- list and hexdump -----------------------------------------------------------

TEST_F(CliTest, ListSpellsOutATokenisedProgram) {
  put("gs.BAS", kGsImage);
  put("tape.z80", withTapeHeader(kGsImage));
  const std::string expected = "#GS-Basic\n    10  PRINT \"HI\"\n";
  for (const char* file : {"gs.BAS", "tape.z80"}) {
    const RunResult r = run({"list", file});
    EXPECT_EQ(r.exitCode, 0) << file << ": " << r.err;
    EXPECT_EQ(r.out, expected) << file;
  }
}

struct SpacingCase {
  const char* text;
  const char* mode;  // nullptr: the option left out
  const char* shown;
};

// Under auto the listing is spaced exactly when spacing changes the tokens of
// some line; always and never override that.
TEST_F(CliTest, ListShowsThePaneLinesUnderEachSpacingMode) {
  const SpacingCase cases[] = {
      {"10 PRINTX\r\n20 A=1\r\n", nullptr, "10  PRINT X\n20 A = 1\n"},
      {"10 PRINTX\r\n20 A=1\r\n", "auto", "10  PRINT X\n20 A = 1\n"},
      {"10 PRINTX\r\n20 A=1\r\n", "never", "10 PRINTX\n20 A=1\n"},
      {"10 FORI=1TO10:PRINT I\r\n", nullptr, "10  FOR I = 1 TO 10: PRINT  I\n"},
      {"10 PRINT X\r\n20 A = 1\r\n", "auto", "10 PRINT X\n20 A = 1\n"},
      {"10 PRINT X\r\n20 A=1\r\n", "always", "10  PRINT  X\n20 A = 1\n"},
      {"10 print x\r\n", "always", "10  PRINT  x\n"},
  };
  for (const SpacingCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " under " + (c.mode ? c.mode : "(default)"));
    put("list.TXT", textOf(c.text));
    std::vector<std::string> args = {"list"};
    if (c.mode) args.push_back(std::string("--spacing=") + c.mode);
    args.push_back("list.TXT");
    const RunResult r = run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.shown);
    EXPECT_EQ(r.err, "");
  }
}

// A text that is neither UTF-8 nor code page 1252 is listed as its bytes,
// and said so; bytes from 0x80 up that are no letter of the AC1 become
// escapes, so the listing reads back.
TEST_F(CliTest, ListShowsATextOfNoKnownEncodingAsItsBytes) {
  put("list.TXT", textOf("10 REM \xE4\xF6\x81\r\n"));
  const RunResult r = run({"list", "list.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "10 REM \\E4\\F6\\81\n");
  EXPECT_EQ(r.err,
            "korvatex: list.TXT: gelesen als Rohtext, Bytes unver\xC3\xA4ndert: Byte 0x81 in Zeile 1\n");

  // Nothing but German letters of code page 1252: a Windows editor's text.
  put("list.TXT", textOf("10 REM \xE4\xF6\xFC\r\n"));
  const RunResult w = run({"list", "list.TXT"});
  EXPECT_EQ(w.exitCode, 0) << w.err;
  EXPECT_EQ(w.out, "10 REM \xC3\xA4\xC3\xB6\xC3\xBC\n");
  EXPECT_EQ(w.err, "korvatex: list.TXT: gelesen als Windows-Text (cp1252)\n");
}

// A text line too long for the listing stops it: the lines before it are
// printed, the error names the line.
TEST_F(CliTest, ListStopsAtAnOverlongTextLine) {
  put("long.TXT", textOf("10 PRINT X\r\n20 REM " + std::string(5000, 'A') + "\r\n30 END\r\n"));
  const RunResult r = run({"list", "long.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "10 PRINT X\n");
  EXPECT_EQ(r.err, "korvatex: long.TXT: Fehler im ASCII-Listing? Zeile zu lang, Zeile 2\n");

  // A line that fits as bytes but not with its escapes.
  put("escapes.TXT", textOf("10 PRINT X\r\n20 REM " + std::string(2000, '\x81') + "\r\n"));
  const RunResult e = run({"list", "escapes.TXT"});
  EXPECT_EQ(e.exitCode, 1);
  EXPECT_EQ(e.out, "10 PRINT X\n");
  EXPECT_EQ(e.err,
            "korvatex: escapes.TXT: gelesen als Rohtext, Bytes unver\xC3\xA4ndert: Byte 0x81 in Zeile 2\n"
            "korvatex: escapes.TXT: Fehler im ASCII-Listing? Zeile zu lang, Zeile 2\n");
}

// A tokenised line longer than a text line is never cut, in any form of
// the listing and in either dialect: the listing stops in front of it.
TEST_F(CliTest, ListStopsAtARecordTooLongForATextLine) {
  // 600 x RENUMBER (GS 0xD2, AC1 0xB8): 4,808 characters.
  put("gs.BAS", testing::gsProgram({{5, {0x80}}, {10, Bytes(600, 0xD2)}, {20, {0x80}}}));
  put("ac1.ABC", testing::linkedProgram(kAc1ProgramAddress, {{5, {0x80}}, {10, Bytes(600, 0xB8)}}));
  for (const char* file : {"gs.BAS", "ac1.ABC"}) {
    for (const char* text : {"--text=utf8", "--text=raw", "--text=cp1252"}) {
      SCOPED_TRACE(std::string(file) + " " + text);
      const RunResult r = run({"list", text, file});
      EXPECT_EQ(r.exitCode, 1);
      // Listing text begins with the mark line of the program's dialect.
      const std::string mark = std::string(text) != "--text=utf8" ? ""
                               : std::string(file) == "gs.BAS"    ? "#GS-Basic\n"
                                                                  : "#AC1-BASIC 6\n";
      EXPECT_EQ(r.out, mark + "     5  END\n");
      EXPECT_EQ(r.err, "korvatex: " + std::string(file) +
                           ": Zeile zu lang f\xC3\xBC"
                           "r das Listing (max. 4095 Zeichen), nicht gelistet, Zeile 10\n");
    }
  }
}

TEST_F(CliTest, ListAndHexdumpRefuseUnrecognisedAndUnreadableFiles) {
  put("zero.BIN", {'A', 0x00});
  for (const char* command : {"list", "hexdump"}) {
    SCOPED_TRACE(command);
    RunResult r = run({command, "zero.BIN"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "korvatex: zero.BIN: " + kNotRecognisedOneLine + "\n");
    r = run({command, "missing"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "korvatex: missing: " + kOpenFailedUtf8 + kNoSuchFile + "\n");
  }
}

// The rows carry the AC1's addresses: a GS-Basic image leads with the short
// row of its first nine bytes at 0x60F7.
TEST_F(CliTest, HexdumpPrintsTheRows) {
  put("gs.BAS", kGsImage);
  const RunResult r = run({"hexdump", "gs.BAS"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "60F0:  ******************** 02 61 0A 00 9E 20 22 48 49 | .a... \"HI\n"
            "6100:  22 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | \"...............\n");
}

// ---- convert ------------------------------------------------------------------

TEST_F(CliTest, ConvertWritesBesideTheInputAndReportsThePath) {
  put("gs.BAS", kGsImage);
  const RunResult r = run({"convert", "gs.BAS"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kSaved + "gs.ABC\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(get("gs.ABC"), kConvertedGsImage) << hex(get("gs.ABC"));
  EXPECT_EQ(entries(), (Names{"gs.ABC", "gs.BAS"}));  // no temporary file left
}

struct ConvertCase {
  const char* name;
  Bytes input;
  std::vector<std::string> options;
  Bytes expected;
};

// Every convertible kind gives the AC1 image that the machine loads.
TEST_F(CliTest, ConvertProducesTheAc1Image) {
  const Bytes twoLines = {
      0x06, 0x63, 0x0A, 0x00, 0x98, 0x00,  // link 0x6306, 10 PRINT
      0x0C, 0x63, 0x14, 0x00, 0x80, 0x00,  // link 0x630C, 20 END
      0x00, 0x00,                          // end marker
  };
  const Bytes printX = {
      0x07, 0x63,  // link 0x6307
      0x0A, 0x00,  // line 10
      0x98, 'X',   // PRINT X
      0x00,        // terminator
      0x00, 0x00,  // end marker
  };
  const ConvertCase cases[] = {
      {"image behind a tape header", withTapeHeader(kGsImage), {}, kConvertedGsImage},
      {"memory dump", memoryDump(), {}, kConvertedGsImage},
      {"listing", textOf("10 PRINT\r\n20 END\r\n"), {}, twoLines},
      // Read as GS-Basic reads a typed line: keywords run together, '?' and
      // lower case give the same record.
      {"run-together listing", textOf("10 PRINTX\r\n"), {}, printX},
      {"lower case and '?'", textOf("10 ?x\r\n"), {}, printX},
  };
  for (const ConvertCase& c : cases) {
    SCOPED_TRACE(c.name);
    put("in.z80", c.input);
    std::vector<std::string> args = {"convert", "--force"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("in.z80");
    const RunResult r = run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(get("in.ABC"), c.expected) << "got " << hex(get("in.ABC")) << "\nwanted " << hex(c.expected);
  }
}

// An existing output is kept unless --force is given.
TEST_F(CliTest, ConvertRefusesAnExistingOutputWithoutForce) {
  put("gs.BAS", kGsImage);
  const Bytes old = {0x55, 0x55, 0x55};
  put("gs.ABC", old);
  RunResult r = run({"convert", "gs.BAS"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "korvatex: gs.BAS: Datei schon vorhanden, nicht \xC3\xBC"
            "berschrieben (--force erlaubt es): gs.ABC\n");
  EXPECT_EQ(get("gs.ABC"), old);

  for (const char* force : {"--force", "-f"}) {
    put("gs.ABC", old);
    r = run({"convert", force, "gs.BAS"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(get("gs.ABC"), kConvertedGsImage) << force;
    EXPECT_EQ(entries(), (Names{"gs.ABC", "gs.BAS"}));
  }
}

// "-o -" puts the program's bytes, and nothing else, on stdout.
TEST_F(CliTest, ConvertToStdoutWritesOnlyTheBytes) {
  put("gs.BAS", kGsImage);
  const RunResult r = run({"convert", "-o", "-", "gs.BAS"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Bytes(r.out.begin(), r.out.end()), kConvertedGsImage) << hex(Bytes(r.out.begin(), r.out.end()));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(entries(), (Names{"gs.BAS"}));
}

TEST_F(CliTest, ConvertWithOutputPathUsesItAsGiven) {
  put("gs.BAS", kGsImage);
  const RunResult r = run({"convert", "gs.BAS", "--output", "game.bin"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kSaved + "game.bin\n");
  EXPECT_EQ(get("game.bin"), kConvertedGsImage);
  EXPECT_EQ(entries(), (Names{"game.bin", "gs.BAS"}));
}

TEST_F(CliTest, ConvertIntoAFolder) {
  put("gs.BAS", kGsImage);
  put("list.TXT", textOf("10 PRINT\r\n20 END\r\n"));
  fs::create_directory(work() / "out");
  const RunResult r = run({"convert", "-d", "out", "gs.BAS", "list.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kSaved + "out/gs.ABC\n" + kSaved + "out/list.ABC\n" +
                       "2 konvertiert, 0 abgelehnt, 0 nicht erkannt\n");
  EXPECT_EQ(get("out/gs.ABC"), kConvertedGsImage);
  EXPECT_EQ(entries(), (Names{"gs.BAS", "list.TXT", "out/", "out/gs.ABC", "out/list.ABC"}));
}

// A file that cannot be converted is an error and writes nothing; the other
// files are converted all the same.
TEST_F(CliTest, ConvertFailuresWriteNothingAndDoNotStopTheRest) {
  put("a.BAS", kGsImage);
  put("ac1.BAS", kConvertedGsImage);
  put("zero.BIN", {'A', 0x00});
  put("z.BAS", kGsImage);
  const RunResult r = run({"convert", "a.BAS", "ac1.BAS", "zero.BIN", "missing.BAS", "z.BAS"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, kSaved + "a.ABC\n" + kSaved + "z.ABC\n" + "2 konvertiert, 2 abgelehnt, 1 nicht erkannt\n");
  EXPECT_EQ(r.err,
            "korvatex: ac1.BAS: Schon ein AC1-BASIC-Programm, wird nicht konvertiert!\n"
            "korvatex: zero.BIN: " +
                kNotRecognisedOneLine +
                "\n"
                "korvatex: missing.BAS: " +
                kOpenFailedUtf8 + kNoSuchFile + "\n");
  EXPECT_EQ(entries(), (Names{"a.ABC", "a.BAS", "ac1.BAS", "z.ABC", "z.BAS", "zero.BIN"}));
}

// Two inputs that lead to the same output name: the second never replaces
// the first one's result, --force or not.
TEST_F(CliTest, ConvertNeverOverwritesItsOwnOutput) {
  put("x.BAS", kGsImage);
  put("x.TXT", textOf("10 PRINT\r\n20 END\r\n"));
  const RunResult r = run({"convert", "--force", "x.BAS", "x.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, kSaved + "x.ABC\n" + "1 konvertiert, 1 abgelehnt, 0 nicht erkannt\n");
  EXPECT_EQ(r.err, "korvatex: x.TXT: Ausgabe schon aus einer anderen Datei geschrieben: x.ABC\n");
  EXPECT_EQ(get("x.ABC"), kConvertedGsImage);
}

// A listing line without line number or with one over 65529 is named by its
// line in the file, and nothing is written.
TEST_F(CliTest, ConvertRefusesBadLineNumbers) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"KORVATEX\r\n\r\nConverts programs.\r\n",
       "Keine Zeilennummer, Zeile 1\nkorvatex: bad.TXT: Keine Zeilennummer, Zeile 3"},
      // A first line that looks like a mark, naming no dialect.
      {"# KORVATEX\r\n\r\nConverts programs.\r\n",
       "Erste Zeile nennt keinen bekannten Dialekt (#GS-Basic oder #AC1-BASIC 6), Zeile 1"},
      {"10 PRINT\r\n70000 END\r\n", "Zeilennummer zu gro\xC3\x9F, Zeile 2"},
  };
  for (const Case& c : cases) {
    put("bad.TXT", textOf(c.text));
    const RunResult r = run({"convert", "bad.TXT"});
    EXPECT_EQ(r.exitCode, 1) << c.text;
    EXPECT_EQ(r.err, std::string("korvatex: bad.TXT: ") + c.message + "\n");
    EXPECT_FALSE(exists("bad.ABC")) << c.text;
  }
}

// Typed lines are stored as the BASIC stores them: a repeated number
// replaces the earlier line, and is named, as a notice; -q leaves the notice
// out.
TEST_F(CliTest, ConvertStoresLinesAsTyped) {
  put("order.TXT", textOf("10 PRINT\r\n   \r\n10 END\r\n5 STOP\r\n"));
  RunResult r = run({"convert", "order.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(
      r.err,
      "korvatex: order.TXT: Zeilennummer wiederholt, fr\xC3\xBChere Zeile ersetzt, Zeile 3\n"
      "korvatex: order.TXT: Zeilennummer nicht aufsteigend, Zeile nach ihrer Nummer einsortiert, Zeile 4\n");
  const Bytes expected = {0x06, 0x63, 0x05, 0x00, 0x91, 0x00,  // 5 STOP
                          0x0C, 0x63, 0x0A, 0x00, 0x80, 0x00,  // 10 END
                          0x00, 0x00};
  EXPECT_EQ(get("order.ABC"), expected) << hex(get("order.ABC"));
  r = run({"convert", "-q", "--force", "order.TXT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
}

// convert and check no longer space a listing: an old script that asks for
// it is told why, in every form it may give the option.
TEST_F(CliTest, ConvertAndCheckRefuseTheSpacingOptionAndSayWhy) {
  put("in.TXT", textOf("10 PRINT\r\n"));
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"convert", "--spacing=never", "in.TXT"},
                                             {"convert", "--spacing", "always", "in.TXT"},
                                             {"check", "--spacing=auto", "in.TXT"},
                                             {"check", "in.TXT", "--spacing"}}) {
    const RunResult r = run(args);
    EXPECT_EQ(r.exitCode, 2) << args[1];
    EXPECT_NE(r.err.find("kennen --spacing nicht mehr"), std::string::npos) << r.err;
    EXPECT_FALSE(exists("in.ABC"));
  }
}

// Lines that cannot be held are named by their line in the file.
TEST_F(CliTest, ConvertNamesTheLineThatCannotBeHeld) {
  put("long.TXT", textOf("10 PRINT X\r\n20 REM " + std::string(300, 'A') + "\r\n"));
  RunResult r = run({"convert", "long.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  // The record's length and the limit of a record.
  EXPECT_EQ(r.err,
            "korvatex: long.TXT: Zeile zu lang: gespeichert 305 Bytes, h\xC3\xB6"
            "chstens 255, Zeile 2\n");
  EXPECT_FALSE(exists("long.ABC"));
  r = run({"convert", "--dialect=ac1", "long.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "korvatex: long.TXT: Zeile zu lang: gespeichert 305 Bytes, h\xC3\xB6"
            "chstens 255, Zeile 2\n");
  EXPECT_FALSE(exists("long.ABC"));

  // The pane's spacing pass leaves such a line alone and says so; the
  // conversion never spaces.
  put("grows.TXT", textOf("10 PRINTX\r\n20 A=" + std::string(120, '1') + std::string(60, '+') + "\r\n"));
  r = run({"convert", "grows.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  r = run({"list", "grows.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "10  PRINT X\n20 A=" + std::string(120, '1') + std::string(60, '+') + "\n");
  EXPECT_EQ(r.err,
            "korvatex: grows.TXT: Zeile zu lang, keine Leerzeichen eingef\xC3\xBC"
            "gt, Zeile 2\n");

  put("split.TXT", textOf("10 PRINT X\r\n" + std::string(5000, 'A') + "\r\n"));
  r = run({"convert", "split.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "korvatex: split.TXT: Fehler im ASCII-Listing? Zeile zu lang, Zeile 2\n");
  EXPECT_FALSE(exists("split.ABC"));
}

// ---- check -------------------------------------------------------------------------

// GS-Basic image with one finding: 10 NULL 60.
const Bytes kGsImageWithNull = {
    0x00, 0x61,              // link 0x6100, the end marker
    0x0A, 0x00,              // line 10
    0x92, 0x20, 0x36, 0x30,  // NULL, blank, 60
    0x00,                    // terminator
    0x00, 0x00,              // end marker
};
const std::string kNullNotice = "Hinweis: NULL wird zu KEY, einem anderen Befehl in AC1-BASIC";

// check prints each finding as FILE:LINE: Hinweis: text in UTF-8 (LINE the
// BASIC line, the file's line for a listing) and writes nothing; exit 0
// without findings, 1 with some or with a file it cannot check.
TEST_F(CliTest, CheckPrintsTheFindingsOfEveryFile) {
  put("null.BAS", kGsImageWithNull);
  put("clean.BAS", kGsImage);
  put("list.TXT", textOf("10 PRINT\r\n\r\n20 PI=3\r\n"));
  put("ac1.ABC", kConvertedGsImage);

  RunResult r = run({"check", "clean.BAS"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");

  r = run({"check", "null.BAS", "clean.BAS", "list.TXT"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(r.out,
            "null.BAS:10: " + kNullNotice +
                "\nlist.TXT:3: Hinweis: PI ist in AC1-BASIC ein Schl\xC3\xBC"
                "sselwort: l\xC3\xA4"
                "uft wie gespeichert, wird bei neuer Eingabe der Zeile zum Befehl (ein AC1-BASIC-6-Text? "
                "--dialect=ac1 oder #AC1-BASIC 6 als erste Zeile)\n");
  EXPECT_EQ(r.err, "");

  r = run({"check", "clean.BAS", "ac1.ABC", "missing.BAS"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("korvatex: ac1.ABC: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("korvatex: missing.BAS: "), std::string::npos) << r.err;
  EXPECT_EQ(entries(), (Names{"ac1.ABC", "clean.BAS", "list.TXT", "null.BAS"}));

  // A name is written as every message writes it: a line feed in it cannot
  // start a line that looks like another file's finding.
  put("n\nkorvatex: other.BAS", kGsImageWithNull);
  r = run({"check", "n\nkorvatex: other.BAS"});
  EXPECT_EQ(r.out, "n\\nkorvatex: other.BAS:10: " + kNullNotice + "\n");
}

// convert prints the findings on stderr once the output is written; -q
// silences them, and the output is the same.
TEST_F(CliTest, ConvertPrintsTheFindingsUnlessQuiet) {
  put("null.BAS", kGsImageWithNull);
  RunResult r = run({"convert", "null.BAS"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kSaved + "null.ABC\n");
  EXPECT_EQ(r.err, "null.BAS:10: " + kNullNotice + "\n");
  const Bytes converted = get("null.ABC");

  for (const char* quiet : {"-q", "--quiet"}) {
    r = run({"convert", quiet, "--force", "null.BAS"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(get("null.ABC"), converted);
  }

  r = run({"convert", "-o", "-", "null.BAS"});  // stdout holds only the bytes
  EXPECT_EQ(Bytes(r.out.begin(), r.out.end()), converted);
  EXPECT_EQ(r.err, "null.BAS:10: " + kNullNotice + "\n");
}

// ---- usage ------------------------------------------------------------------------

struct UsageCase {
  std::vector<std::string> args;
};

// Usage errors exit 2, say so on stderr, print nothing on stdout and write
// nothing.
TEST_F(CliTest, UsageErrorsExitWithTwo) {
  put("gs.BAS", kGsImage);
  put("b.BAS", kGsImage);
  const UsageCase cases[] = {
      {{}},
      {{"frobnicate", "gs.BAS"}},
      {{"detect"}},
      {{"list"}},
      {{"list", "--spacing=sometimes", "gs.BAS"}},
      {{"hexdump"}},
      {{"convert"}},
      {{"convert", "-o", "-", "gs.BAS", "b.BAS"}},
      {{"convert", "-o", "x.ABC", "-d", ".", "gs.BAS"}},
      {{"convert", "-d", "no-such-folder", "gs.BAS"}},
      {{"convert", "--spacing", "gs.BAS"}},
      {{"convert", "--unknown", "gs.BAS"}},
      {{"convert", "-"}},  // stdin without -o
      {{"convert", "-d", ".", "-"}},
      {{"list", "--header", "gs.BAS"}},  // another command's options
      {{"detect", "--skip-unrecognised", "gs.BAS"}},
      {{"hexdump", "-v", "gs.BAS"}},
      {{"check"}},
      {{"check", "--spacing=sometimes", "gs.BAS"}},
      {{"convert", "-o", "", "gs.BAS"}},
      {{"convert", "-o", "", "gs.BAS", "b.BAS"}},
      {{"--bogus"}},
  };
  for (const UsageCase& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " " + a;
    SCOPED_TRACE("korvatex" + shown);
    const RunResult r = run(c.args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("korvatex: ", 0), 0u) << r.err;
    EXPECT_EQ(entries(), (Names{"b.BAS", "gs.BAS"}));
  }
}

struct UsageTextCase {
  std::vector<std::string> args;
  const char* firstLine;  // UTF-8
  const char* helpOf;     // the command whose --help the second line names
};

// Every usage error is told in German, CLI11's own included: the word the
// program does not know (not taken for a missing subcommand), the value it
// cannot take, what is missing; the second line names the help of the
// command it belongs to.
TEST_F(CliTest, UsageErrorsAreNamedInGerman) {
  put("gs.BAS", kGsImage);
  const UsageTextCase cases[] = {
      {{}, "kein Befehl angegeben, einer von: detect, list, hexdump, convert, check, tape", "korvatex"},
      {{"-q"}, "kein Befehl angegeben, einer von: detect, list, hexdump, convert, check, tape", "korvatex"},
      {{"frobnicate"}, "unbekannter Befehl: frobnicate", "korvatex"},
      {{"frobnicate", "gs.BAS"}, "unbekannter Befehl: frobnicate", "korvatex"},
      {{"--bogus"}, "unbekannte Option: --bogus", "korvatex"},
      // --help and --version stand alone; nothing behind them is dropped unread.
      {{"--version", "extra"},
       "\xC3\xBC"
       "berz\xC3\xA4hliges Argument: extra",
       "korvatex"},
      {{"-q", "--version", "gs.BAS"},
       "\xC3\xBC"
       "berz\xC3\xA4hliges Argument: gs.BAS",
       "korvatex"},
      {{"--help", "--version"},
       "\xC3\xBC"
       "berz\xC3\xA4hliges Argument: --version",
       "korvatex"},
      {{"-h", "convert"},
       "\xC3\xBC"
       "berz\xC3\xA4hliges Argument: convert",
       "korvatex"},
      {{"-q", "frobnicate"}, "unbekannter Befehl: frobnicate", "korvatex"},
      {{"convert", "--bogus", "gs.BAS"}, "unbekannte Option: --bogus", "korvatex convert"},
      {{"list", "--bogus", "gs.BAS"}, "unbekannte Option: --bogus", "korvatex list"},
      {{"list", "--header", "gs.BAS"}, "unbekannte Option: --header", "korvatex list"},
      {{"detect"}, "keine Datei angegeben", "korvatex detect"},
      {{"list", "--spacing=sometimes", "gs.BAS"},
       "--spacing: ung\xC3\xBCltiger Wert: sometimes (auto, always, never)",
       "korvatex list"},
      {{"list", "--text=latin1", "gs.BAS"},
       "--text: ung\xC3\xBCltiger Wert: latin1 (utf8, raw, cp1252)",
       "korvatex list"},
      {{"check", "--text=ebcdic", "gs.BAS"},
       "--text: ung\xC3\xBCltiger Wert: ebcdic (auto, utf8, cp1252, raw)",
       "korvatex check"},
      {{"convert", "--dialect=c64", "gs.BAS"},
       "--dialect: ung\xC3\xBCltiger Wert: c64 (gs, ac1)",
       "korvatex convert"},
      {{"convert", "--force=maybe", "gs.BAS"}, "--force: ung\xC3\xBCltiger Wert: maybe", "korvatex convert"},
      {{"convert", "gs.BAS", "-o"}, "--output: Wert fehlt", "korvatex convert"},
      {{"convert", "-o", "a.ABC", "-o", "b.ABC", "gs.BAS"}, "--output: zu viele Werte", "korvatex convert"},
      {{"convert", "-o", "", "gs.BAS"}, "--output: ein leerer Pfad nennt keine Datei", "korvatex convert"},
      {{"convert", "-o", "x.ABC", "-d", ".", "gs.BAS"},
       "-o und -d schlie\xC3\x9F"
       "en einander aus",
       "korvatex convert"},
      {{"convert", "-d", "out_x", "gs.BAS"},
       "--directory: Ordner nicht vorhanden: out_x",
       "korvatex convert"},
      {{"convert", "-o", "-", "gs.BAS", "gs.BAS"}, "-o OUT nimmt nur eine Datei", "korvatex convert"},
      {{"convert", "-"}, "ein Programm von stdin (-) braucht -o OUT", "korvatex convert"},
      {{"convert", "--name", "X", "gs.BAS"}, "--name braucht --header oder --wav", "korvatex convert"},
      {{"convert", "--header", "--name", "EIN SEHR LANGER NAME", "gs.BAS"},
       "--name: mehr als 16 Zeichen: EIN SEHR LANGER NAME",
       "korvatex convert"},
      {{"convert", "--header", "--name", "5\xE2\x82\xAC", "gs.BAS"},
       "--name: Zeichen, die der AC1 nicht hat: 5\xE2\x82\xAC",
       "korvatex convert"},
      {{"convert", "--header", "--name", "", "gs.BAS"}, "--name: leerer Name", "korvatex convert"},
      {{"convert", "--header", "--name", "   ", "gs.BAS"}, "--name: leerer Name", "korvatex convert"},
  };
  for (const UsageTextCase& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " " + a;
    SCOPED_TRACE("korvatex" + shown);
    const RunResult r = run(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("korvatex: ") + c.firstLine + "\nMehr mit '" + c.helpOf + " --help'\n");
    EXPECT_EQ(entries(), (Names{"gs.BAS"}));
  }
}

// ---- editing a program on the PC ------------------------------------------------

// An AC1-BASIC program whose string holds an AC1 u-umlaut (the code of '}')
// and a graphics byte, and whose code has a variable PI.
const Bytes kAc1Program = {
    0x11, 0x63,                                // link 0x6311
    0x0A, 0x00,                                // line 10
    0x98, 0x22, 0x46, 0x7D, 0x52, 0x81, 0x22,  // PRINT "F}R", graphics byte 0x81, quote
    0x3A, 0x50, 0x49, 0xE2, 0x33,              // :PI=3, PI as letters
    0x00,                                      // terminator
    0x00, 0x00,                                // end marker
};
// Its listing text: the mark line, the letter, the escape, the first letter
// of PI escaped.
const std::string kAc1ListingText = "#AC1-BASIC 6\n    10  PRINT\"F\xC3\xBCR\\81\":\\50I=3\n";

TEST_F(CliTest, ListWritesListingTextIntoAPipeAndRawBytesOnRequest) {
  put("p.ABC", kAc1Program);
  RunResult r = run({"list", "--text=utf8", "p.ABC"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kAc1ListingText);
  r = run({"list", "p.ABC"});  // stdout is a pipe here
  EXPECT_EQ(r.out, kAc1ListingText);
  r = run({"list", "--text=raw", "p.ABC"});
  EXPECT_EQ(r.out, "    10  PRINT\"F}R\x81\":PI=3\n");
  r = run({"list", "--text=cp1252", "p.ABC"});  // as the window's pane shows it
  EXPECT_EQ(r.out, "    10  PRINT\"F\xFCR\x81\":PI=3\n");
}

// list --text=utf8, edit, convert --dialect=ac1: the same program again.
TEST_F(CliTest, ConvertReadsAnAc1ListingBackIntoTheSameBytes) {
  put("p.ABC", kAc1Program);
  put("p.txt", textOf(run({"list", "--text=utf8", "p.ABC"}).out));
  const RunResult r = run({"convert", "--dialect=ac1", "-o", "back.ABC", "p.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(hex(get("back.ABC")), hex(kAc1Program));
}

// An AC1-BASIC 6 program listed and converted back with the defaults: the
// listing's first line says what it is.
TEST_F(CliTest, ConvertReadsTheDialectTheFirstLineNames) {
  const Bytes program = testing::linkedProgram(
      kAc1ProgramAddress,
      {{140, {0x81, 'I', 0xE2, '1', 0xD1, 'S', 'G', ':', 0xC6, 'U', ',', 'R'}},  // FORI=1TOSG:CURSORU,R
       {160, {'E', '$', 0xE2, 0xFF, 0xA1}}});                                    // E$=INKEY$
  put("g.ABC", program);
  put("g.txt", textOf(run({"list", "g.ABC"}).out));
  const RunResult r = run({"convert", "-o", "back.ABC", "g.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(hex(get("back.ABC")), hex(program));
}

// How a listing's dialect is decided, and the cases where a guess went
// wrong: --dialect, else the first line, else GS-Basic; a statement only
// AC1-BASIC 6 has, where GS-Basic would stop with a syntax error, refuses
// unmarked text. Each row converts one text with -q.
TEST_F(CliTest, TheDialectOfAListingIsDecidedNotGuessed) {
  const auto ac1 = [](Bytes body) {
    return testing::linkedProgram(kAc1ProgramAddress, {{10, std::move(body)}});
  };
  const std::string cursorRefused =
      "korvatex: m.txt: AC1-BASIC-6-Befehl CURSOR in Zeile 1, den GS-Basic nicht kennt: als AC1-BASIC 6 "
      "lesen "
      "mit --dialect=ac1 oder mit #AC1-BASIC 6 als erster Zeile\n";
  struct Row {
    const char* name;
    const char* text;
    std::vector<std::string> options;
    Bytes program;  // empty: refused
    std::string err;
  } const rows[] = {
      // Unmarked text is GS-Basic: names that begin with AC1-BASIC 6 words
      // stay letters.
      {"RADIUS=2", "10 RADIUS=2\r\n", {}, ac1({'R', 'A', 'D', 'I', 'U', 'S', 0xE2, '2'}), ""},
      {"DEGREE=90", "10 DEGREE=90\r\n", {}, ac1({'D', 'E', 'G', 'R', 'E', 'E', 0xE2, '9', '0'}), ""},
      {"LINE=3", "10 LINE=3\r\n", {}, ac1({'L', 'I', 'N', 'E', 0xE2, '3'}), ""},
      {"DIM LOG(5)", "10 DIM LOG(5)\r\n", {}, ac1({0x87, 'L', 'O', 'G', '(', '5', ')'}), ""},
      // Marked AC1-BASIC 6 text, with the words GS-Basic reads otherwise.
      {"marked: XOR", "#AC1-BASIC 6\r\n10 C=A XOR 3\r\n", {}, ac1({'C', 0xE2, 'A', ' ', 0xE0, ' ', '3'}), ""},
      {"marked: ELSE and PI",
       "#AC1-BASIC 6\r\n10 IF A THEN B=1 ELSE B=PI\r\n",
       {},
       ac1({0x8C, ' ', 'A', ' ', 0xD4, ' ', 'B', 0xE2, '1', ' ', 0x9D, ' ', 'B', 0xE2, 0xCF}),
       ""},
      {"marked, a line typed in without the columns",
       "#AC1-BASIC 6\r\n    10  PRINT\r\n20 PRINT  X\r\n",
       {},
       testing::linkedProgram(kAc1ProgramAddress, {{10, {0x98}}, {20, {0x98, ' ', ' ', 'X'}}}),
       ""},
      // The statement GS-Basic cannot hold, and the ways out.
      {"CURSOR unmarked", "10 CURSOR 8,2\r\n", {}, {}, cursorRefused},
      {"CURSOR behind THEN", "10 IF A THEN CURSOR 8,2\r\n", {}, {}, cursorRefused},
      {"CURSOR with --dialect=ac1",
       "10 CURSOR 8,2\r\n",
       {"--dialect=ac1"},
       ac1({0xC6, ' ', '8', ',', '2'}),
       ""},
      {"CURSOR marked", "#AC1-BASIC 6\r\n10 CURSOR 8,2\r\n", {}, ac1({0xC6, ' ', '8', ',', '2'}), ""},
      {"CURSOR with --dialect=gs: as the user says",
       "10 CURSOR 8,2\r\n",
       {"--dialect=gs"},
       ac1({'C', 'U', 'R', 'S', 0xDF, '8', ',', '2'}),  // CURS OR 8,2
       ""},
      // The option holds over the first line (with a notice, below).
      {"--dialect against the first line",
       "#GS-Basic\r\n10 PI=3\r\n",
       {"--dialect=ac1"},
       ac1({0xCF, 0xE2, '3'}),
       ""},
      {"--dialect=auto is gone",
       "10 END\r\n",
       {"--dialect=auto"},
       {},
       "korvatex: --dialect: --dialect=auto gibt es nicht mehr: die erste Zeile eines Listings nennt seinen "
       "Dialekt (#GS-Basic, #AC1-BASIC 6), ohne sie ist es GS-Basic; --dialect=gs oder --dialect=ac1 sagt "
       "ihn\nMehr mit 'korvatex convert --help'\n"},
      // An escaped quote is what it is in the record: PRINT behind it is in
      // the string, where nothing is converted.
      {"an escaped quote is a quote",
       "10 PRINT\"A\\22B\":PRINT 1\r\n",
       {},
       ac1({0x98, '"', 'A', '"', 'B', '"', ':', 'P', 'R', 'I', 'N', 'T', ' ', '1'}),
       ""},
      {"escapes in plain ASCII without a byte order mark",
       "10 PRINT\"\\0C\"\r\n",
       {},
       ac1({0x98, '"', 0x0C, '"'}),
       ""},
      {"a tab behind the line number", "10\tPRINT\r\n", {}, ac1({0x98}), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    put("m.txt", textOf(row.text));
    fs::remove(work() / "m.ABC");
    std::vector<std::string> args = {"-q", "convert", "-f", "-o", "m.ABC"};
    args.insert(args.end(), row.options.begin(), row.options.end());
    args.push_back("m.txt");
    const RunResult r = run(args);
    EXPECT_EQ(r.err, row.err);
    if (row.program.empty()) {
      EXPECT_NE(r.exitCode, 0);
      EXPECT_FALSE(exists("m.ABC"));
    } else {
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(hex(get("m.ABC")), hex(row.program));
    }
  }
  put("m.txt", textOf("#GS-Basic\r\n10 PI=3\r\n"));
  const RunResult r = run({"convert", "-f", "--dialect=ac1", "-o", "m.ABC", "m.txt"});
  EXPECT_EQ(r.err, "korvatex: m.txt: --dialect=ac1 gilt, nicht die erste Zeile #GS-Basic\n");
}

// check decides the dialect and the encoding as convert does.
TEST_F(CliTest, CheckTakesTheDialectAndTheTextAsConvertDoes) {
  put("m.txt", textOf("10 CURSOR 8,2\r\n"));
  RunResult r = run({"check", "m.txt"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("AC1-BASIC-6-Befehl CURSOR in Zeile 1"), std::string::npos) << r.err;
  r = run({"check", "--dialect=ac1", "m.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out + r.err, "");
  put("w.txt", textOf("10 PRINT\"\xFC\x81\"\r\n"));
  r = run({"check", "w.txt"});
  EXPECT_EQ(r.exitCode, 1);
  r = run({"check", "--text=cp1252", "w.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

// A first line that says the lines stand as stored keeps them so, silently.
TEST_F(CliTest, ConvertKeepsLinesAsStoredWhereTheFirstLineSaysSo) {
  put("p.txt", textOf("#AC1-BASIC 6, Zeilen wie gespeichert\r\n    20  PRINT\r\n    10  END\r\n"));
  const RunResult r = run({"convert", "-o", "p.ABC", "p.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(hex(get("p.ABC")), hex(testing::linkedProgram(kAc1ProgramAddress, {{20, {0x98}}, {10, {0x80}}})));
}

// A GS-Basic listing in UTF-8: the letters and escapes become AC1 bytes; a
// character the AC1 cannot hold is refused, naming the line.
TEST_F(CliTest, ConvertReadsListingTextAndRefusesWhatTheAc1CannotHold) {
  put("ok.txt", textOf("10 PRINT \"F\xC3\xBCR\\81\"\r\n"));
  RunResult r = run({"convert", "-o", "ok.ABC", "ok.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(hex(get("ok.ABC")),
            hex(Bytes{0x0C, 0x63, 0x0A, 0x00, 0x98, 0x22, 'F', '}', 'R', 0x81, 0x22, 0x00, 0x00, 0x00}));
  put("bad.txt", textOf("10 PRINT \"\xC3\x84\"\r\n20 PRINT \"\xE2\x82\xAC\"\r\n"));
  r = run({"convert", "bad.txt"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "korvatex: bad.txt: Zeichen nicht darstellbar: \xE2\x82\xAC (U+20AC), Zeile 2\n");
  EXPECT_FALSE(exists("bad.ABC"));
  // Listing text in plain ASCII carries the byte order mark.
  put("esc.txt", textOf("\xEF\xBB\xBF"
                        "10 PRINT \"\\0\"\r\n20 PRINT \"\\41\"\r\n"));
  r = run({"convert", "--dialect=ac1", "esc.txt"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "korvatex: esc.txt: Ung\xC3\xBCltige Escape-Folge (\\HH erwartet), Zeile 1\n");
}

// What the bytes of a GS-Basic listing are read as: decided from them, or as
// --text says. Each row converts one listing and names what it gives.
TEST_F(CliTest, ConvertReadsAListingInTheEncodingItIsIn) {
  // 10 PRINT"..." with the given string bytes, converted.
  const auto printing = [](const Bytes& string) {
    Bytes body = {0x98, 0x22};
    body.insert(body.end(), string.begin(), string.end());
    body.push_back(0x22);
    return testing::linkedProgram(kAc1ProgramAddress, {{10, body}});
  };
  const std::string cp1252Notice = "korvatex: l.txt: gelesen als Windows-Text (cp1252)\n";
  struct Row {
    const char* name;
    std::string text;
    std::vector<std::string> options;
    Bytes program;  // empty: refused
    std::string err;
  } const rows[] = {
      {"a Windows editor's text: its umlauts are the AC1's letters",
       "10 PRINT\"Tsch\xFC\xDF!\"\r\n",
       {},
       printing({'T', 's', 'c', 'h', '}', '~', '!'}),
       cp1252Notice},
      {"UTF-8 with one byte of code page 1252 typed in: refused, naming it",
       "10 PRINT\"F\xC3\xBCR\"\r\n20 PRINT\"\xE4\"\r\n30 END\r\n",
       {},
       {},
       "korvatex: l.txt: Kodierung nicht erkennbar: Byte 0xE4 in Zeile 2 ist weder UTF-8 noch ein deutscher "
       "Buchstabe in cp1252 (--text=raw oder --text=cp1252 sagt es)\n"},
      {"UTF-8 cut off in its last character",
       "10 PRINT\"\xC3\xBC\"\r\n20 REM \xC3",
       {},
       {},
       "korvatex: l.txt: Kodierung nicht erkennbar: Byte 0xC3 in Zeile 2 ist weder UTF-8 noch ein deutscher "
       "Buchstabe in cp1252 (--text=raw oder --text=cp1252 sagt es)\n"},
      {"a Windows editor's text with an e acute: refused, naming the byte",
       "10 PRINT\"Gr\xFC\xDF\xE9\"\r\n",
       {},
       {},
       "korvatex: l.txt: Kodierung nicht erkennbar: Byte 0xE9 in Zeile 1 ist weder UTF-8 noch ein deutscher "
       "Buchstabe in cp1252 (--text=raw oder --text=cp1252 sagt es)\n"},
      {"typographic quotes and a dash of code page 1252: refused",
       "10 PRINT\"\x93Gr\xFC\xDF\x94 \x96\"\r\n",
       {},
       {},
       "korvatex: l.txt: Kodierung nicht erkennbar: Byte 0x93 in Zeile 1 ist weder UTF-8 noch ein deutscher "
       "Buchstabe in cp1252 (--text=raw oder --text=cp1252 sagt es)\n"},
      {"UTF-16 behind its byte order mark (Notepad's Unicode)",
       std::string("\xFF\xFE"
                   "1\0"
                   "0\0"
                   " \0"
                   "?\0"
                   "\"\0"
                   "\xFC\0"
                   "\"\0",
                   16),
       {},
       printing({'}'}),
       ""},
      {"a byte order mark in front of code page 1252",
       "\xEF\xBB\xBF"
       "10 PRINT\"\xFC\"\r\n",
       {},
       {},
       "korvatex: l.txt: Zeichen nicht darstellbar: Byte 0xFC (kein UTF-8), Zeile 1\n"},
      {"raw graphics bytes: refused, --text=raw reads them",
       "10 PRINT\"\xAE\xCD\xAD\xC7\"\r\n",
       {},
       {},
       "korvatex: l.txt: Kodierung nicht erkennbar: Byte 0xAE in Zeile 1 ist weder UTF-8 noch ein deutscher "
       "Buchstabe in cp1252 (--text=raw oder --text=cp1252 sagt es)\n"},
      {"raw graphics bytes under --text=raw",
       "10 PRINT\"\xAE\xCD\xAD\xC7\"\r\n",
       {"--text=raw"},
       printing({0xAE, 0xCD, 0xAD, 0xC7}),
       ""},
      {"--text=raw keeps UTF-8 bytes as they are",
       "10 PRINT\"\xC3\xBC\"\r\n",
       {"--text=raw"},
       printing({0xC3, 0xBC}),
       ""},
      {"--text=cp1252 is told, not guessed: no notice",
       "10 PRINT\"\xFC\x81\"\r\n",
       {"--text=cp1252"},
       printing({'}', 0x81}),
       ""},
      {"--text=utf8 reads an escape in plain ASCII",
       "10 PRINT\"\\0C\"\r\n",
       {"--text=utf8"},
       printing({0x0C}),
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    put("l.txt", textOf(row.text));
    std::vector<std::string> args = {"convert", "-f", "-o", "l.ABC"};
    args.insert(args.end(), row.options.begin(), row.options.end());
    args.push_back("l.txt");
    fs::remove(work() / "l.ABC");
    const RunResult r = run(args);
    EXPECT_EQ(r.err, row.err);
    EXPECT_EQ(r.exitCode, row.program.empty() ? 1 : 0);
    if (row.program.empty()) {
      EXPECT_FALSE(exists("l.ABC"));
    } else {
      EXPECT_EQ(hex(get("l.ABC")), hex(row.program));
    }
  }
  // check reads the same way, and tells how.
  put("l.txt", textOf("10 PRINT\"\xE4\"\r\n"));
  const RunResult r = run({"check", "l.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, cp1252Notice);
}

// Plain ASCII is UTF-8: a backslash begins an escape, two are one
// backslash; --text=raw reads a raw listing's backslash as the AC1's Oe. The
// listing text of a program never has a byte order mark.
TEST_F(CliTest, PlainAsciiIsListingTextAndARawListingSaysSo) {
  const Bytes oeffnen = {0x0E, 0x63, 0x0A, 0x00, 0x98, 0x22, '\\', 'F',
                         'F',  'N',  'E',  'N',  0x22, 0x00, 0x00, 0x00};
  put("raw.txt", textOf("10 PRINT\"\\FFNEN\"\r\n"));
  RunResult r = run({"convert", "--text=raw", "-o", "raw.ABC", "raw.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(hex(get("raw.ABC")), hex(oeffnen));
  put("two.txt", textOf("10 PRINT\"\\\\FFNEN\"\r\n"));
  r = run({"convert", "-f", "-o", "raw.ABC", "two.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(hex(get("raw.ABC")), hex(oeffnen));

  // link, line 10, PRINT "HALLO" and the control byte 0C (clear screen)
  const Bytes program{0x0E, 0x63, 0x0A, 0x00, 0x98, 0x22, 'H',  'A',
                      'L',  'L',  'O',  0x0C, 0x22, 0x00, 0x00, 0x00};
  put("p.ABC", program);
  r = run({"list", "p.ABC"});
  EXPECT_EQ(r.out, "#AC1-BASIC 6\n    10  PRINT\"HALLO\\0C\"\n");
  // Even without its first line the escape reads back.
  put("p.txt", textOf(r.out.substr(r.out.find('\n') + 1)));
  r = run({"convert", "--dialect=ac1", "-o", "back.ABC", "p.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(hex(get("back.ABC")), hex(program));
}

TEST_F(CliTest, HelpAndVersion) {
  RunResult r = run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* word : {"detect", "list", "hexdump", "convert", "check"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word << " missing in:\n" << r.out;
  r = run({"convert", "--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("--force"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--dialect"), std::string::npos) << r.out;
  r = run({"list", "--help"});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option : {"--text", "utf8", "raw", "--spacing"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option << " missing in:\n" << r.out;
  r = run({"--version"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "korvatex " KORVATEX_VERSION "\n");
}

struct CommandHelpCase {
  const char* command;
  std::vector<const char*> shown;   // its own options and examples
  std::vector<const char*> absent;  // other commands' examples, CLI11's noise
};

// Each command's help shows its own options (-q among them) and its own
// examples only, without CLI11's type names and REQUIRED marks.
TEST_F(CliTest, EachCommandsHelpIsItsOwn) {
  const std::vector<const char*> noise = {"REQUIRED", "TEXT ...", "FILE TEXT"};
  const CommandHelpCase cases[] = {
      {"detect", {"-q,--quiet", "-v,--verbose", "korvatex detect -v"}, {"korvatex convert", "korvatex list"}},
      {"list",
       {"-q,--quiet", "--text", "korvatex list --text=utf8"},
       {"korvatex convert", "korvatex detect"}},
      {"hexdump", {"-q,--quiet", "korvatex hexdump"}, {"korvatex convert", "korvatex list"}},
      {"convert",
       {"-q,--quiet", "--name TEXT", "--header", "korvatex convert --header"},
       {"korvatex detect", "korvatex list", "korvatex check"}},
      {"check", {"-q,--quiet", "korvatex check"}, {"korvatex convert", "korvatex list"}},
  };
  for (const CommandHelpCase& c : cases) {
    SCOPED_TRACE(c.command);
    const RunResult r = run({c.command, "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    for (const char* text : c.shown)
      EXPECT_NE(r.out.find(text), std::string::npos) << text << " in:\n" << r.out;
    std::vector<const char*> absent = c.absent;
    absent.insert(absent.end(), noise.begin(), noise.end());
    for (const char* text : absent)
      EXPECT_EQ(r.out.find(text), std::string::npos) << text << " in:\n" << r.out;
  }
}

}  // namespace
}  // namespace korvatex

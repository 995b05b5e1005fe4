// The command line's shell habits, run as a user would: "-" for stdin,
// several files for list and hexdump, the batch summary, -q,
// --skip-unrecognised, and the tape header of convert --header.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/gs_fixtures.h"
#include "support/hex.h"
#include "support/program_files.h"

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

const std::string kSaved = "Speichern als BASIC.5-Datei erledigt: ";
const std::string kNotRecognisedOneLine = "Keine tokenisierte Basic-Datei, nicht geladen!";
// "übersprungen" / "Übersprungen" as UTF-8.
const std::string kSkippedUtf8 =
    "\xC3\xBC"
    "bersprungen";
const std::string kSkippedReportUtf8 =
    "\xC3\x9C"
    "bersprungen, keine tokenisierte Basic-Datei: ";

// A machine-code file as the AC1 saves it: a header of type 'P'.
Bytes machineCode() { return withTapeHeader({0xC3, 0x00, 0x40}, 'P'); }

class CliShellTest : public ::testing::Test {
 protected:
  RunResult run(const std::vector<std::string>& args) const { return folder_.run(args); }
  RunResult runWithStdin(const std::vector<std::string>& args, const Bytes& input) const {
    return folder_.runWithStdin(args, input);
  }
  void put(const std::string& name, const Bytes& bytes) const { testing::writeBytes(work() / name, bytes); }
  Bytes get(const std::string& name) const { return testing::readBytes(work() / name); }
  bool exists(const std::string& name) const { return fs::exists(work() / name); }
  fs::path work() const { return folder_.work(); }

  testing::WorkFolder folder_{"korvatex-shell-"};
};

std::string shown(const std::vector<std::string>& args) {
  std::string s = "korvatex";
  for (const std::string& a : args) s += " " + a;
  return s;
}

// ---- "-" and several files -------------------------------------------------------

struct StdinCase {
  std::vector<std::string> args;
  Bytes input;  // on stdin
  std::string out;
  std::string err;
  int exitCode;
};

// "-" reads the program from stdin for every subcommand, the same as from a
// file; a stream longer than 64 KB is refused as a file would be.
TEST_F(CliShellTest, DashReadsStandardInput) {
  const std::string listing = "#GS-Basic\n    10  PRINT \"HI\"\n";
  const StdinCase cases[] = {
      {{"detect", "-"}, withTapeHeader(kGsImage), "-: GsTokenized +header\n", "", 0},
      {{"detect", "-"}, {}, "-: None\n", "", 0},
      {{"list", "-"}, kGsImage, listing, "", 0},
      {{"list", "--spacing=always", "-"}, textOf("10 PRINTX\r\n"), "10  PRINT X\n", "", 0},
      {{"hexdump", "-"},
       kGsImage,
       "60F0:  ******************** 02 61 0A 00 9E 20 22 48 49 | .a... \"HI\n"
       "6100:  22 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | \"...............\n",
       "",
       0},
      // Named twice, stdin gives the same program twice.
      {{"detect", "-", "-"}, kGsImage, "-: GsTokenized\n-: GsTokenized\n", "", 0},
      {{"list", "-"}, {'A', 0x00}, "", "korvatex: -: " + kNotRecognisedOneLine + "\n", 1},
      {{"detect", "-"}, Bytes(65536, 'A'), "-: AsciiListing\n", "", 0},
      {{"detect", "-"}, Bytes(65537, 'A'), "", "korvatex: -: Datei zu lang (max. 64KB)!\n", 1},
  };
  for (const StdinCase& c : cases) {
    SCOPED_TRACE(shown(c.args) + " < " + std::to_string(c.input.size()) + " bytes");
    const RunResult r = runWithStdin(c.args, c.input);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(CliShellTest, ConvertFromStdinWritesTheNamedOutput) {
  RunResult r = runWithStdin({"convert", "-o", "game.ABC", "-"}, kGsImage);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kSaved + "game.ABC\n");
  EXPECT_EQ(get("game.ABC"), kConvertedGsImage) << hex(get("game.ABC"));

  r = runWithStdin({"convert", "-o", "-", "-"}, kGsImage);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Bytes(r.out.begin(), r.out.end()), kConvertedGsImage);

  // Without -o there is no name to write to: a usage error, nothing read.
  r = runWithStdin({"convert", "-"}, kGsImage);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("-o OUT"), std::string::npos) << r.err;
}

// Several files are each headed as head(1) heads them; a file that fails is
// reported, left out, and the others are shown all the same.
TEST_F(CliShellTest, ListAndHexdumpHeadEachOfSeveralFiles) {
  put("a.BAS", kGsImage);
  put("b.TXT", textOf("20 END\r\n"));
  put("zero.BIN", {'A', 0x00});
  RunResult r = run({"list", "a.BAS", "zero.BIN", "b.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out,
            "==> a.BAS <==\n"
            "#GS-Basic\n"
            "    10  PRINT \"HI\"\n"
            "\n"
            "==> b.TXT <==\n"
            "20 END\n");
  EXPECT_EQ(r.err, "korvatex: zero.BIN: " + kNotRecognisedOneLine + "\n");

  r = runWithStdin({"hexdump", "a.BAS", "-"}, kGsImage);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string rows =
      "60F0:  ******************** 02 61 0A 00 9E 20 22 48 49 | .a... \"HI\n"
      "6100:  22 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | \"...............\n";
  EXPECT_EQ(r.out, "==> a.BAS <==\n" + rows + "\n==> - <==\n" + rows);

  // A name is written as in every message: its line feed escaped.
  put("c\n.BAS", kGsImage);
  r = run({"list", "a.BAS", "c\n.BAS"});
  EXPECT_EQ(r.out,
            "==> a.BAS <==\n#GS-Basic\n    10  PRINT \"HI\"\n\n==> c\\n.BAS <==\n#GS-Basic\n    10  PRINT "
            "\"HI\"\n");

  // One file has no heading.
  r = run({"list", "a.BAS"});
  EXPECT_EQ(r.out, "#GS-Basic\n    10  PRINT \"HI\"\n");
}

// ---- batches: summary, -q, --skip-unrecognised -----------------------------------------

struct BatchCase {
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int exitCode;
};

TEST_F(CliShellTest, ConvertBatchSummaryQuietAndSkipping) {
  const std::string notRecognised = "korvatex: p.z80: " + kNotRecognisedOneLine + "\n";
  const std::string refusedAc1 = "korvatex: ac1.BAS: Schon ein AC1-BASIC-Programm, wird nicht konvertiert!\n";
  const BatchCase cases[] = {
      {{"convert", "-f", "a.BAS", "p.z80"},
       kSaved + "a.ABC\n1 konvertiert, 0 abgelehnt, 1 nicht erkannt\n",
       notRecognised,
       1},
      {{"convert", "-f", "--skip-unrecognised", "a.BAS", "p.z80"},
       kSaved + "a.ABC\n" + kSkippedReportUtf8 + "p.z80\n1 konvertiert, 0 abgelehnt, 1 " + kSkippedUtf8 +
           "\n",
       "",
       0},
      // Skipping never hides a file that was recognised and refused.
      {{"convert", "-f", "--skip-unrecognised", "a.BAS", "p.z80", "ac1.BAS"},
       kSaved + "a.ABC\n" + kSkippedReportUtf8 + "p.z80\n1 konvertiert, 1 abgelehnt, 1 " + kSkippedUtf8 +
           "\n",
       refusedAc1,
       1},
      // -q leaves the errors only, before the subcommand or among its options.
      {{"convert", "-f", "-q", "a.BAS", "p.z80", "ac1.BAS"}, "", notRecognised + refusedAc1, 1},
      {{"-q", "convert", "-f", "a.BAS", "p.z80"}, "", notRecognised, 1},
      {{"convert", "--quiet", "-f", "--skip-unrecognised", "a.BAS", "p.z80"}, "", "", 0},
      // A single file ends with no summary.
      {{"convert", "-f", "a.BAS"}, kSaved + "a.ABC\n", "", 0},
      {{"convert", "--skip-unrecognised", "p.z80"}, kSkippedReportUtf8 + "p.z80\n", "", 0},
  };
  put("a.BAS", kGsImage);
  put("p.z80", machineCode());
  put("ac1.BAS", kConvertedGsImage);
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(shown(c.args));
    const RunResult r = run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(get("a.ABC"), kConvertedGsImage);
  }
}

// ---- standard streams -------------------------------------------------------------

struct StreamCase {
  std::vector<std::string> args;
  std::string redirections;  // shell words behind the command
  Bytes out;
  std::string err;
  int exitCode;
};

// With -o - nothing but the program reaches stdout; standard input is an
// input like any other file (never replaced, its failures named with the
// system's reason); "--" ends the options; one file given twice is named as
// such.
TEST_F(CliShellTest, StandardStreamsAsTheShellUsesThem) {
  put("a.BAS", kGsImage);
  put("-x.BAS", kGsImage);
  put("ac1.BAS", kConvertedGsImage);
  put("p.z80", machineCode());
  const Bytes self = withTapeHeader(kGsImage);
  put("self.z80", self);
  fs::create_directory(work() / "cv");
  const StreamCase cases[] = {
      // Reports go to stderr once stdout carries the program.
      {{"convert", "--skip-unrecognised", "-o", "-", "p.z80"}, "", {}, kSkippedReportUtf8 + "p.z80\n", 0},
      {{"convert", "-o", "-", "a.BAS"}, "", kConvertedGsImage, "", 0},
      // stdout appended to an input is that input, as for cat; a file that
      // is no input takes the program.
      {{"convert", "-o", "-", "self.z80"},
       ">> self.z80",
       {},
       "korvatex: self.z80: Ausgabe w\xC3\xA4re die Eingabedatei, nicht geschrieben: -\n",
       1},
      {{"convert", "-o", "-", "-"},
       "< self.z80 >> ./self.z80",
       {},
       "korvatex: -: Ausgabe w\xC3\xA4re die Eingabedatei, nicht geschrieben: -\n",
       1},
      // stdin redirected from the output's own file: refused, --force or not.
      {{"convert", "-f", "--header", "-o", "self.z80", "-"},
       "< self.z80",
       {},
       "korvatex: -: Ausgabe w\xC3\xA4re die Eingabedatei, nicht geschrieben: self.z80\n",
       1},
      {{"convert", "-f", "-o", "./self.z80", "-"},
       "< self.z80",
       {},
       "korvatex: -: Ausgabe w\xC3\xA4re die Eingabedatei, nicht geschrieben: ./self.z80\n",
       1},
      // What went wrong with stdin is said.
      {{"detect", "-"},
       "< .",
       {},
       "korvatex: -: Datei\xC3\xB6"
       "ffnen fehlgeschlagen!: Ist ein Ordner\n",
       1},
      {{"detect", "-"},
       "<&-",
       {},
       "korvatex: -: Datei\xC3\xB6"
       "ffnen fehlgeschlagen!: Datenstrom nicht ge\xC3\xB6"
       "ffnet\n",
       1},
      // "--" ends the options: a file whose name begins with a dash.
      {{"detect", "--", "-x.BAS"}, "", textOf("-x.BAS: GsTokenized\n"), "", 0},
      {{"detect", "-q", "--", "a.BAS", "-x.BAS"},
       "",
       textOf("a.BAS: GsTokenized\n-x.BAS: GsTokenized\n"),
       "",
       0},
      // One file given twice, under one name or two.
      {{"convert", "-d", "cv", "a.BAS", "a.BAS"},
       "",
       textOf(kSaved + "cv/a.ABC\n1 konvertiert, 1 abgelehnt, 0 nicht erkannt\n"),
       "korvatex: a.BAS: Eingabe mehrfach angegeben, nur einmal konvertiert!\n",
       1},
      {{"convert", "-f", "-d", "cv", "a.BAS", "./a.BAS"},
       "",
       textOf(kSaved + "cv/a.ABC\n1 konvertiert, 1 abgelehnt, 0 nicht erkannt\n"),
       "korvatex: ./a.BAS: Eingabe mehrfach angegeben, nur einmal konvertiert!\n",
       1},
      // A file refused is refused again: it was not converted once.
      {{"convert", "-d", "cv", "ac1.BAS", "ac1.BAS"},
       "",
       textOf("0 konvertiert, 2 abgelehnt, 0 nicht erkannt\n"),
       "korvatex: ac1.BAS: Schon ein AC1-BASIC-Programm, wird nicht konvertiert!\n"
       "korvatex: ac1.BAS: Schon ein AC1-BASIC-Programm, wird nicht konvertiert!\n",
       1},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(shown(c.args) + " " + c.redirections);
    const RunResult r = folder_.runRedirected(c.args, c.redirections);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(Bytes(r.out.begin(), r.out.end()), c.out) << hex(Bytes(r.out.begin(), r.out.end()));
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(get("self.z80"), self);
  }
}

// A stdout closed by the shell stays closed: no file the program opens may
// take its place, so no report lands in an output file.
TEST_F(CliShellTest, ClosedStdoutTakesNoOutputFile) {
  put("a.BAS", kGsImage);
  const RunResult r = folder_.runRedirected({"convert", "a.BAS"}, ">&-");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "korvatex: -: Ausgabe unvollst\xC3\xA4ndig geschrieben!\n");
  EXPECT_EQ(get("a.ABC"), kConvertedGsImage);
}

// As gzip: a program's bytes are not written to a terminal unless forced.
TEST_F(CliShellTest, ProgramBytesAreRefusedOnATerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs script(1) for a terminal";
  put("a.BAS", kGsImage);
  struct TerminalCase {
    const char* command;
    int exitCode;
    bool refused;
  };
  for (const TerminalCase& c :
       {TerminalCase{"convert -o - a.BAS", 1, true}, TerminalCase{"convert -f -o - a.BAS", 0, false}}) {
    SCOPED_TRACE(c.command);
    const std::string log = (work() / "terminal.log").string();
    const std::string command = "cd " + testing::shellQuoted(work().string()) + " && LC_ALL=C script -qec " +
                                testing::shellQuoted(testing::shellQuoted(KORVATEX_CLI) + " " + c.command) +
                                " /dev/null </dev/null >" + testing::shellQuoted(log);
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode);
    const std::string shownThere = testing::readText(log);
    EXPECT_EQ(
        shownThere.find("korvatex: -: Programm nicht auf das Terminal geschrieben (--force erlaubt es)!") !=
            std::string::npos,
        c.refused)
        << shownThere;
  }
}

// True once the process waits in poll(), false once it has ended: it is
// waited on, never timed.
bool waitsInPollOrEnded(pid_t pid, int& status) {
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::ifstream syscallFile("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    if (syscallFile >> number) {
#ifdef SYS_poll
      if (number == SYS_poll) return true;
#endif
      if (number == SYS_ppoll) return true;
    }
    usleep(1000);
  }
}

// A standard input in non-blocking mode whose writer has not written yet
// is waited on: the program neither fails at once nor leaves its writer
// with a broken pipe.
TEST_F(CliShellTest, NonBlockingStdinIsWaitedOn) {
  if (!std::ifstream("/proc/self/syscall")) GTEST_SKIP() << "needs /proc/PID/syscall to see the program wait";
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  ASSERT_EQ(fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK), 0);
  const std::string out = (work() / "detect.out").string();
  const pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    dup2(pipeEnds[0], STDIN_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(outFd, STDOUT_FILENO);
    dup2(outFd, STDERR_FILENO);
    execl(KORVATEX_CLI, KORVATEX_CLI, "detect", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[0]);
  int status = 0;
  const bool waiting = waitsInPollOrEnded(pid, status);
  EXPECT_TRUE(waiting) << testing::readText(out);
  if (waiting) {
    const Bytes program = kGsImage;
    EXPECT_EQ(write(pipeEnds[1], program.data(), program.size()), static_cast<ssize_t>(program.size()));
    close(pipeEnds[1]);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
  } else {
    close(pipeEnds[1]);
  }
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  EXPECT_EQ(testing::readText(out), "-: GsTokenized\n");
}

// ---- convert --header ------------------------------------------------------------

// kConvertedGsImage (13 bytes) behind its tape header, named name.
Bytes headersaveOfConvertedImage(const std::string& name) {
  Bytes file = {
      0x00, 0x63,                       // load address 0x6300
      0x0C, 0x63,                       // end address 0x6300 + 13 - 1
      0x00, 0x00,                       // start address 0: BASIC is not started by the loader
      'A',  'C',  '1',  ' ', ' ', ' ',  // the free bytes, as the AC1 fills them
      'B',                              // type: BASIC
      0xD3, 0xD3, 0xD3,                 // marker
  };
  std::string padded = name;
  padded.resize(16, ' ');  // name, blank-padded to 16
  file.insert(file.end(), padded.begin(), padded.end());
  file.insert(file.end(), kConvertedGsImage.begin(), kConvertedGsImage.end());  // the program
  file.resize(32 + 32, 0x00);  // zeros up to a multiple of 32
  return file;
}

struct HeaderCase {
  std::vector<std::string> options;  // in front of -d out INPUT
  const char* input;
  Bytes bytes;
  const char* output;
  std::string name;  // in the written header, AC1 codes
  std::string err;
};

// The header carries --name, else the input header's name when it has one,
// else the file name's (a name cut to 16 characters is told, unless -q); an
// AC1-BASIC 6 program is wrapped as it is. The result is recognised, listed
// and shown with its header.
TEST_F(CliShellTest, ConvertHeaderWritesTheHeadersaveFile) {
  const std::string longName = "b.w}rfelspiel-und-mehr.bas";
  const HeaderCase cases[] = {
      // withTapeHeader names the program "TEST"
      {{}, "named.z80", withTapeHeader(kGsImage), "named.z80", "TEST", ""},
      {{}, "game.bas", kGsImage, "game.z80", "GAME", ""},
      // '}' is the AC1's u-umlaut: upper case ']'; cut at 16 characters,
      // told in the user's letters
      {{},
       longName.c_str(),
       kGsImage,
       "b.w}rfelspiel-und-mehr.z80",
       "B.W]RFELSPIEL-UN",
       "korvatex: " + longName +
           ": Name im Kopf auf 16 Zeichen gek\xC3\xBCrzt: \"B.W\xC3\x9CRFELSPIEL-UN\"\n"},
      // Characters the AC1 does not have become '_', each named once
      // (Cyrillic I, G, R, A and I again; a German sharp s is kept).
      {{},
       "\xD0\x98\xD0\x93\xD0\xA0\xD0\x90\xD0\x98\xC3\x9F.bas",
       kGsImage,
       "\xD0\x98\xD0\x93\xD0\xA0\xD0\x90\xD0\x98\xC3\x9F.z80",
       "_____~",
       "korvatex: \xD0\x98\xD0\x93\xD0\xA0\xD0\x90\xD0\x98\xC3\x9F.bas: Zeichen, die der AC1 nicht hat, im "
       "Namen "
       "durch _ ersetzt: \xD0\x98 \xD0\x93 \xD0\xA0 \xD0\x90 (Name \"_____\xC3\x9F\")\n"},
      {{"-q"}, longName.c_str(), kGsImage, "b.w}rfelspiel-und-mehr.z80", "B.W]RFELSPIEL-UN", ""},
      // --name wins over both, its umlaut and sharp s as the AC1's codes
      {{"--name",
        "W\xC3\xBC"
        "rfel gro\xC3\x9F"},
       "named.z80",
       withTapeHeader(kGsImage),
       "named.z80",
       "W}rfel gro~",
       ""},
      // An AC1-BASIC 6 program, bare or behind a header, keeps its bytes.
      {{}, "prog.ABC", kConvertedGsImage, "prog.z80", "PROG", ""},
      {{"--name", "NEU"}, "tape.z80", headersaveOfConvertedImage("ALT"), "tape.z80", "NEU", ""},
  };
  fs::create_directory(work() / "out");
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(shown(c.options) + " " + c.input);
    put(c.input, c.bytes);
    std::vector<std::string> args = {"convert", "--header", "-f"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-d", "out", c.input});
    RunResult r = run(args);
    const std::string output = std::string("out/") + c.output;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.options.empty() || c.options[0] != "-q" ? kSaved + output + "\n" : "");
    EXPECT_EQ(r.err, c.err);
    const Bytes wanted = headersaveOfConvertedImage(c.name);
    EXPECT_EQ(get(output), wanted) << "got    " << hex(get(output)) << "\nwanted " << hex(wanted);

    r = run({"detect", "-v", output});
    EXPECT_EQ(r.out, output + ": Ac1Tokenized +header\n  Kopf: Name \"" + c.name +
                         "\", Typ B, Anfangsadresse 0x6300, Endadresse 0x630C, Startadresse 0x0000\n");
    r = run({"list", output});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "#AC1-BASIC 6\n    10  PRINT \"HI\"\n");
  }
}

TEST_F(CliShellTest, ConvertHeaderFromStdinTakesTheOutputsName) {
  const RunResult r = runWithStdin({"convert", "--header", "-o", "spiel.z80", "-"}, kGsImage);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(get("spiel.z80"), headersaveOfConvertedImage("SPIEL"));
}

// The default output name of a .z80 input is the input itself: never
// replaced, not even with --force.
TEST_F(CliShellTest, ConvertHeaderNeverReplacesItsInput) {
  const Bytes input = withTapeHeader(kGsImage);
  put("game.z80", input);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"convert", "--header", "game.z80"},
                                               {"convert", "--header", "--force", "game.z80"},
                                               {"convert", "--force", "-o", "./game.z80", "game.z80"}}) {
    SCOPED_TRACE(shown(args));
    const RunResult r = run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("korvatex: game.z80: Ausgabe w\xC3\xA4re die Eingabedatei, nicht geschrieben"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(get("game.z80"), input);
  }
}

// ---- detect -v -------------------------------------------------------------------

// The header is shown for every file that has one, of whatever type; a file
// without one shows its kind only.
TEST_F(CliShellTest, DetectVerboseShowsTheHeader) {
  put("tape.z80", withTapeHeader(kGsImage));
  put("p.z80", machineCode());
  put("plain.BAS", kGsImage);
  Bytes control = withTapeHeader(kGsImage);
  control[16] = 0x1B;  // an escape byte in the name must not reach the terminal
  put("esc.z80", control);
  const RunResult r = run({"detect", "--verbose", "tape.z80", "p.z80", "plain.BAS", "esc.z80"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "tape.z80: GsTokenized +header\n"
            "  Kopf: Name \"TEST\", Typ B, Anfangsadresse 0x60F7, Endadresse 0x6100, Startadresse 0x0000\n"
            "p.z80: None +header (Typ P)\n"
            "  Kopf: Name \"TEST\", Typ P, Anfangsadresse 0x60F7, Endadresse 0x6100, Startadresse 0x0000\n"
            "  Kopf nicht vom Typ B, nichts weiter gepr\xC3\xBC"
            "ft\n"
            "plain.BAS: GsTokenized\n"
            "esc.z80: GsTokenized +header\n"
            "  Kopf: Name \".EST\", Typ B, Anfangsadresse 0x60F7, Endadresse 0x6100, Startadresse 0x0000\n");
}

}  // namespace
}  // namespace korvatex

#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/console_setup.h"
#include "cli/convert_command.h"
#include "cli/detect_command.h"
#include "cli/hexdump_command.h"
#include "cli/list_command.h"
#include "cli/platform_file_system.h"
#include "cli/stdin_file_system.h"
#include "cli/terminal.h"
#include "korvatex_version.h"
#include "text/messages.h"

namespace korvatex::cli {
namespace {

constexpr char kDescription[] =
    "Converts BASIC programs of the AC1 written in GS-Basic (a tokenised image, a memory dump or a\n"
    "plain-text listing) into AC1-BASIC 6 program files (.ABC), and shows programs as listing or\n"
    "hex dump.";

constexpr char kSpacingHelp[] =
    "Keyword spacing of a plain-text listing, as the window's pane shows it: auto (when some\n"
    "keywords run together), always, never. Conversion never spaces: it reads a listing as\n"
    "GS-Basic reads a typed line";

constexpr char kTextHelp[] =
    "How the listing is written: utf8 (the German letters of strings, remarks and DATA as letters,\n"
    "every byte without a printable character as an escape \\HH; reads back losslessly with\n"
    "convert), raw (the bytes as they are), cp1252 (as the window's pane: raw, the German letters in\n"
    "code page 1252). Default: utf8, on a terminal, into a pipe and into a file";

constexpr char kReadTextHelp[] =
    "What a plain-text listing is read as: auto (UTF-8 with a byte order mark or when valid, code page\n"
    "1252 when its only bytes beyond ASCII are German letters, else raw), utf8 (listing text, as\n"
    "`list --text=utf8` writes it), cp1252 (a Windows editor's text), raw (the AC1's bytes)";

constexpr char kDialectHelp[] =
    "Dialect of a plain-text listing: auto (AC1-BASIC 6 when its statements include some that only\n"
    "AC1-BASIC 6 has and none that only GS-Basic has, else GS-Basic), gs (GS-Basic, converted into\n"
    "AC1-BASIC 6), ac1 (AC1-BASIC 6, as `list --text=utf8` writes an .ABC; tokenised as AC1-BASIC 6\n"
    "stores typed lines)";

constexpr char kFooter[] =
    "A FILE of - reads standard input.\n"
    "\n"
    "Examples:\n"
    "  korvatex detect -v *.z80\n"
    "  korvatex list b.galaxie.z80\n"
    "  korvatex list --text=utf8 b.galaxie.ABC > galaxie.txt\n"
    "  korvatex convert --dialect=ac1 -o b.galaxie.ABC --force galaxie.txt\n"
    "  korvatex convert b.galaxie.z80          (writes b.galaxie.ABC)\n"
    "  korvatex convert --header GAME.TXT      (writes GAME.z80 with tape header)\n"
    "  korvatex convert -q -d out --force --skip-unrecognised *.z80\n"
    "  cat GAME.TXT | korvatex convert -o GAME.ABC -\n"
    "  korvatex check *.z80\n"
    "\n"
    "Exit status: 0 success, 1 a file failed (check: or has findings), 2 usage error.\n"
    "See korvatex(1) for more.";

std::string usageFailure(const CLI::App* app, const CLI::Error& e) {
  std::string name = app->get_name();
  for (const CLI::App* parent = app->get_parent(); parent; parent = parent->get_parent())
    name = parent->get_name() + " " + name;
  return "korvatex: " + std::string(e.what()) + "\nRun '" + name + " --help' for more information.\n";
}

// A word that names no subcommand or option, reported as the user typed it.
class UnknownWord : public CLI::ParseError {
 public:
  UnknownWord(std::string_view what, const std::string& word)
      : ParseError("UnknownWord", std::string(what) + ": " + word, CLI::ExitCodes::ExtrasError) {}
};

// An option that the command had once and no longer has, named with what
// took its place.
class RemovedOption : public CLI::ParseError {
 public:
  explicit RemovedOption(const std::string& what)
      : ParseError("RemovedOption", what, CLI::ExitCodes::ExtrasError) {}
};

// Takes --spacing, with or without a value, out of sight, so that an old
// script that gives it is told why it is refused.
CLI::Option* addRemovedSpacingOption(CLI::App& command, std::string& value) {
  return command.add_option("--spacing", value)->expected(0, 1)->group("");
}

// CLI11 takes an unknown first word for a missing subcommand ("A subcommand
// is required"); the user is told which word it did not know instead.
void checkFirstWord(const CLI::App& app, int argc, const char* const* argv) {
  int at = 1;
  while (at < argc && (std::string_view(argv[at]) == "-q" || std::string_view(argv[at]) == "--quiet")) ++at;
  if (at >= argc) return;
  const std::string first = argv[at];
  if (first == "-h" || first == "--help" || first == "--version") return;
  for (const CLI::App* sub : app.get_subcommands({}))
    if (sub->get_name() == first) return;
  throw UnknownWord(first.starts_with("-") ? "unknown option" : "unknown subcommand", first);
}

// What a subcommand could not place (it allows extras only to name them).
void checkNothingLeft(const CLI::App& command) {
  if (!command) return;
  const std::vector<std::string> left = command.remaining();
  if (left.empty()) return;
  throw UnknownWord(left.front().starts_with("-") ? "unknown option" : "unexpected argument", left.front());
}

CLI::Option* addSpacingOption(CLI::App& command, std::string& mode) {
  return command.add_option("--spacing", mode, kSpacingHelp)
      ->check(CLI::IsMember({"auto", "always", "never"}, CLI::ignore_case))
      ->type_name("MODE")
      ->default_str("auto");
}

// Only after the check above: one of the three names, in any letter case.
std::string lowerCase(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

SpacingMode spacingModeOf(std::string name) {
  name = lowerCase(name);
  if (name == "always") return SpacingMode::Always;
  if (name == "never") return SpacingMode::Never;
  return SpacingMode::Auto;
}

CLI::Option* addReadTextOption(CLI::App& command, std::string& form) {
  return command.add_option("--text", form, kReadTextHelp)
      ->check(CLI::IsMember({"auto", "utf8", "cp1252", "raw"}, CLI::ignore_case))
      ->type_name("FORM")
      ->default_str("auto");
}

// Only after the check above.
TextEncoding readTextOf(const std::string& name) {
  const std::string form = lowerCase(name);
  if (form == "utf8") return TextEncoding::Utf8;
  if (form == "cp1252") return TextEncoding::Cp1252;
  if (form == "raw") return TextEncoding::Raw;
  return TextEncoding::Auto;
}

// Only after the check above.
TextDialect dialectOf(const std::string& name) {
  const std::string form = lowerCase(name);
  if (form == "gs") return TextDialect::Gs;
  if (form == "ac1") return TextDialect::Ac1;
  return TextDialect::Auto;
}

// Only after the check above; without the option, listing text, which reads
// back into the program wherever it is written.
ListingText listTextOf(const std::string& name) {
  const std::string form = lowerCase(name);
  if (form.empty()) return ListingText::Utf8;
  if (form == "utf8") return ListingText::Utf8;
  if (form == "cp1252") return ListingText::Display;
  return ListingText::Raw;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv) {
  CLI::App app(kDescription, "korvatex");
  app.set_version_flag("--version", "korvatex " KORVATEX_VERSION);
  app.require_subcommand(1);
  app.allow_extras();
  app.failure_message(usageFailure);
  app.footer(kFooter);
  // -q may stand before the subcommand or among its options.
  bool quiet = false;
  app.add_flag("-q,--quiet", quiet,
               "Print errors only: no reports of written or skipped files, no summary, no findings");

  std::vector<std::string> detectFiles;
  bool detectVerbose = false;
  CLI::App* detect = app.add_subcommand(
      "detect",
      "Print \"FILE: KIND\" per file (None, AsciiListing, GsTokenized, GsMemoryDump, Ac1Tokenized),\n"
      "followed by \" +header\" when the file has a tape header");
  detect->add_flag("-v,--verbose", detectVerbose,
                   "Show the tape header's name, type and addresses for every file that has one,\n"
                   "and for a file not recognised where each test failed");
  detect->add_option("FILE", detectFiles, "Files to examine")->required();

  std::vector<std::string> listFiles;
  std::string listSpacing = "auto";
  std::string listText;
  CLI::App* list = app.add_subcommand("list", "Print the program as listing, one line per program line");
  addSpacingOption(*list, listSpacing);
  list->add_option("--text", listText, kTextHelp)
      ->check(CLI::IsMember({"utf8", "raw", "cp1252"}, CLI::ignore_case))
      ->type_name("FORM");
  list->add_option("FILE", listFiles, "The programs, each headed by ==> FILE <== when there are several")
      ->required();

  std::vector<std::string> hexFiles;
  CLI::App* hexdump = app.add_subcommand("hexdump", "Print the file as hex dump with the AC1's addresses");
  hexdump->add_option("FILE", hexFiles, "The programs, each headed by ==> FILE <== when there are several")
      ->required();

  ConvertOptions convertOptions;
  std::string removedSpacing;
  CLI::App* convert = app.add_subcommand(
      "convert",
      "Convert GS-Basic programs into AC1-BASIC 6 files, by default beside each input with\n"
      "the last extension replaced by .ABC");
  CLI::Option* convertSpacing = addRemovedSpacingOption(*convert, removedSpacing);
  std::string convertText = "auto";
  addReadTextOption(*convert, convertText);
  std::string convertDialect = "auto";
  convert->add_option("--dialect", convertDialect, kDialectHelp)
      ->check(CLI::IsMember({"auto", "gs", "ac1"}, CLI::ignore_case))
      ->type_name("DIALECT")
      ->default_str("auto");
  CLI::Option* outputOption = convert->add_option("-o,--output", convertOptions.output,
                                                  "Output file for a single FILE; - writes to stdout");
  convert->add_option("-d,--directory", convertOptions.directory, "Write the output files into this folder")
      ->check(CLI::ExistingDirectory)
      ->excludes(outputOption);
  convert->add_flag("-f,--force", convertOptions.force, "Replace existing output files");
  convert->add_flag("--header", convertOptions.header,
                    "Write the 32-byte tape header (Headersave) in front of the program, as\n"
                    "emulators and the AC1's loaders expect; the default extension is then .z80");
  convert->add_flag("--skip-unrecognised", convertOptions.skipUnrecognised,
                    "Skip files that are not recognised (machine code, data): report them as\n"
                    "skipped and leave them out of the exit status");
  convert
      ->add_option("FILE", convertOptions.files, "GS-Basic programs to convert; - reads stdin and needs -o")
      ->required();

  std::vector<std::string> checkFiles;
  CLI::App* check = app.add_subcommand(
      "check",
      "Print where the converted programs may not behave as they did, as \"FILE:LINE: Hinweis: text\"\n"
      "(LINE: the BASIC line, the file's line for a listing); nothing is written. Exit 1 with findings");
  CLI::Option* checkSpacing = addRemovedSpacingOption(*check, removedSpacing);
  std::string checkText = "auto";
  addReadTextOption(*check, checkText);
  check->add_option("FILE", checkFiles, "GS-Basic programs to check")->required();

  // -q, defined once above, may also stand among a command's options.
  for (CLI::App* command : {detect, list, hexdump, convert, check}) command->fallthrough()->allow_extras();

  try {
    checkFirstWord(app, argc, argv);
    app.parse(argc, argv);
    // An option a command does not know falls through to the main level.
    for (const CLI::App* command : {detect, list, hexdump, convert, check}) checkNothingLeft(*command);
    checkNothingLeft(app);
    if (convertSpacing->count() > 0 || checkSpacing->count() > 0)
      throw RemovedOption(text::kSpacingOptionGone);
    if (*convert && outputOption->count() > 0 && convertOptions.output.empty())
      throw CLI::ValidationError("--output", "an empty path names no file");
    if (*convert && !convertOptions.output.empty() && convertOptions.files.size() > 1)
      throw CLI::ValidationError("--output", "-o OUT takes a single FILE");
    if (*convert && convertOptions.output.empty() &&
        std::find(convertOptions.files.begin(), convertOptions.files.end(), kStdinName) !=
            convertOptions.files.end())
      throw CLI::ValidationError("FILE", "a program from stdin (-) needs -o OUT");
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? kExitOk : kExitUsage;
  }

  Terminal terminal(stdout, stderr);
  terminal.setQuiet(quiet);
  const std::unique_ptr<FileSystem> platformFs = makePlatformFileSystem();
  StdinFileSystem fs(*platformFs, stdin);
  int exitCode = kExitOk;
  if (*detect)
    exitCode = runDetect(detectFiles, detectVerbose, fs, terminal);
  else if (*list)
    exitCode = runList(listFiles, spacingModeOf(listSpacing), listTextOf(listText), fs, terminal);
  else if (*hexdump)
    exitCode = runHexdump(hexFiles, fs, terminal);
  else if (*convert) {
    convertOptions.dialect = dialectOf(convertDialect);
    convertOptions.text = readTextOf(convertText);
    convertOptions.quiet = quiet;
    exitCode = runConvert(convertOptions, fs, terminal);
  } else if (*check)
    exitCode = runCheck(
        checkFiles, LoadedProgram::Options{SpacingMode::Auto, TextDialect::Auto, readTextOf(checkText)}, fs,
        terminal);

  if (!terminal.finish()) {
    terminal.error("-", text::kOutputIncomplete);
    exitCode = kExitFailed;
  }
  return exitCode;
}

}  // namespace korvatex::cli

#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/convert_command.h"
#include "cli/detect_command.h"
#include "cli/hexdump_command.h"
#include "cli/list_command.h"
#include "cli/platform_file_system.h"
#include "cli/terminal.h"
#include "text/messages.h"

namespace korvatex::cli {
namespace {

constexpr char kDescription[] =
    "Converts BASIC programs of the AC1 written in GS-Basic (a tokenised image, a memory dump or a\n"
    "plain-text listing) into AC1-BASIC 6 program files (.ABC), and shows programs as listing or\n"
    "hex dump.";

constexpr char kSpacingHelp[] =
    "Keyword spacing of a plain-text listing: auto (when some PRINT runs into what follows it, as\n"
    "the window does), always, never";

constexpr char kFooter[] =
    "Examples:\n"
    "  korvatex detect *.z80\n"
    "  korvatex list b.galaxie.z80\n"
    "  korvatex convert b.galaxie.z80          (writes b.galaxie.ABC)\n"
    "  korvatex convert -d out --force *.z80\n"
    "  korvatex convert -o - GAME.TXT > GAME.ABC\n"
    "  korvatex check *.z80\n"
    "\n"
    "Exit status: 0 success, 1 a file failed (check: or has findings), 2 usage error.";

std::string usageFailure(const CLI::App* app, const CLI::Error& e) {
  std::string name = app->get_name();
  for (const CLI::App* parent = app->get_parent(); parent; parent = parent->get_parent())
    name = parent->get_name() + " " + name;
  return "korvatex: " + std::string(e.what()) + "\nRun '" + name + " --help' for more information.\n";
}

CLI::Option* addSpacingOption(CLI::App& command, std::string& mode) {
  return command.add_option("--spacing", mode, kSpacingHelp)
      ->check(CLI::IsMember({"auto", "always", "never"}, CLI::ignore_case))
      ->type_name("MODE")
      ->default_str("auto");
}

// Only after the check above: one of the three names, in any letter case.
SpacingMode spacingModeOf(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "always") return SpacingMode::Always;
  if (name == "never") return SpacingMode::Never;
  return SpacingMode::Auto;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv) {
  CLI::App app(kDescription, "korvatex");
  app.set_version_flag("--version", "korvatex " KORVATEX_VERSION);
  app.require_subcommand(1);
  app.failure_message(usageFailure);
  app.footer(kFooter);

  std::vector<std::string> detectFiles;
  CLI::App* detect = app.add_subcommand(
      "detect",
      "Print \"FILE: KIND\" per file (None, AsciiListing, GsTokenized, GsMemoryDump, Ac1Tokenized),\n"
      "followed by \" +header\" when the file has a tape header");
  detect->add_option("FILE", detectFiles, "Files to examine")->required();

  std::string listFile;
  std::string listSpacing = "auto";
  CLI::App* list = app.add_subcommand("list", "Print the program as listing, one line per program line");
  addSpacingOption(*list, listSpacing);
  list->add_option("FILE", listFile, "The program")->required();

  std::string hexFile;
  CLI::App* hexdump = app.add_subcommand("hexdump", "Print the file as hex dump with the AC1's addresses");
  hexdump->add_option("FILE", hexFile, "The program")->required();

  ConvertOptions convertOptions;
  std::string convertSpacing = "auto";
  CLI::App* convert = app.add_subcommand(
      "convert",
      "Convert GS-Basic programs into AC1-BASIC 6 files, by default beside each input with\n"
      "the last extension replaced by .ABC");
  addSpacingOption(*convert, convertSpacing);
  CLI::Option* outputOption = convert->add_option("-o,--output", convertOptions.output,
                                                  "Output file for a single FILE; - writes to stdout");
  convert->add_option("-d,--directory", convertOptions.directory, "Write the output files into this folder")
      ->check(CLI::ExistingDirectory)
      ->excludes(outputOption);
  convert->add_flag("-f,--force", convertOptions.force, "Replace existing output files");
  convert->add_flag("-q,--quiet", convertOptions.quiet, "Print no findings (see check)");
  convert->add_option("FILE", convertOptions.files, "GS-Basic programs to convert")->required();

  std::vector<std::string> checkFiles;
  std::string checkSpacing = "auto";
  CLI::App* check = app.add_subcommand(
      "check",
      "Print where the converted programs may not behave as they did, as \"FILE:LINE: Hinweis: text\"\n"
      "(LINE: the BASIC line, the file's line for a listing); nothing is written. Exit 1 with findings");
  addSpacingOption(*check, checkSpacing);
  check->add_option("FILE", checkFiles, "GS-Basic programs to check")->required();

  try {
    app.parse(argc, argv);
    if (*convert && !convertOptions.output.empty() && convertOptions.files.size() > 1)
      throw CLI::ValidationError("--output", "-o OUT takes a single FILE");
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? kExitOk : kExitUsage;
  }

  Terminal terminal(stdout, stderr);
  const std::unique_ptr<FileSystem> fs = makePlatformFileSystem();
  int exitCode = kExitOk;
  if (*detect)
    exitCode = runDetect(detectFiles, *fs, terminal);
  else if (*list)
    exitCode = runList(listFile, spacingModeOf(listSpacing), *fs, terminal);
  else if (*hexdump)
    exitCode = runHexdump(hexFile, *fs, terminal);
  else if (*convert) {
    convertOptions.spacing = spacingModeOf(convertSpacing);
    exitCode = runConvert(convertOptions, *fs, terminal);
  } else if (*check)
    exitCode = runCheck(checkFiles, spacingModeOf(checkSpacing), *fs, terminal);

  if (!terminal.finish()) {
    terminal.error("-", text::kOutputIncomplete);
    exitCode = kExitFailed;
  }
  return exitCode;
}

}  // namespace korvatex::cli

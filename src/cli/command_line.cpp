#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

std::string usageFailure(const CLI::App* app, const CLI::Error& e) {
  std::string name = app->get_name();
  for (const CLI::App* parent = app->get_parent(); parent; parent = parent->get_parent())
    name = parent->get_name() + " " + name;
  return "korvatex: " + std::string(e.what()) + "\nRun '" + name + " --help' for more information.\n";
}

CLI::Option* addSpacingOption(CLI::App& command, SpacingMode& mode) {
  static const std::map<std::string, SpacingMode> kNames{
      {"auto", SpacingMode::Auto}, {"always", SpacingMode::Always}, {"never", SpacingMode::Never}};
  return command.add_option("--spacing", mode, kSpacingHelp)
      ->transform(CLI::CheckedTransformer(kNames, CLI::ignore_case))
      ->default_str("auto");
}

}  // namespace

int runCommandLine(int argc, const char* const* argv) {
  CLI::App app(kDescription, "korvatex");
  app.set_version_flag("--version", "korvatex " KORVATEX_VERSION);
  app.require_subcommand(1);
  app.failure_message(usageFailure);

  std::vector<std::string> detectFiles;
  CLI::App* detect = app.add_subcommand(
      "detect", "Print \"FILE: KIND\" per file (None, AsciiListing, GsTokenized, GsMemoryDump, Ac1Tokenized),\n"
                "followed by \" +header\" when the file has a tape header");
  detect->add_option("FILE", detectFiles, "Files to examine")->required();

  std::string listFile;
  SpacingMode listSpacing = SpacingMode::Auto;
  CLI::App* list = app.add_subcommand("list", "Print the program as listing, one line per program line");
  addSpacingOption(*list, listSpacing);
  list->add_option("FILE", listFile, "The program")->required();

  std::string hexFile;
  CLI::App* hexdump = app.add_subcommand("hexdump", "Print the file as hex dump with the AC1's addresses");
  hexdump->add_option("FILE", hexFile, "The program")->required();

  ConvertOptions convertOptions;
  CLI::App* convert = app.add_subcommand(
      "convert", "Convert GS-Basic programs into AC1-BASIC 6 files, by default beside each input with\n"
                 "the last extension replaced by .ABC");
  addSpacingOption(*convert, convertOptions.spacing);
  CLI::Option* outputOption =
      convert->add_option("-o,--output", convertOptions.output, "Output file for a single FILE; - writes to stdout");
  convert->add_option("-d,--directory", convertOptions.directory, "Write the output files into this folder")
      ->check(CLI::ExistingDirectory)
      ->excludes(outputOption);
  convert->add_flag("-f,--force", convertOptions.force, "Replace existing output files");
  convert->add_option("FILE", convertOptions.files, "GS-Basic programs to convert")->required();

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
    exitCode = runList(listFile, listSpacing, *fs, terminal);
  else if (*hexdump)
    exitCode = runHexdump(hexFile, *fs, terminal);
  else if (*convert)
    exitCode = runConvert(convertOptions, *fs, terminal);

  if (!terminal.finish()) {
    terminal.error("-", text::kOutputIncomplete);
    exitCode = kExitFailed;
  }
  return exitCode;
}

}  // namespace korvatex::cli

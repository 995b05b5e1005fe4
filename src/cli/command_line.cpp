/*
 * Builds the CLI11 parser with its subcommands, checks the words given and runs the one command
 * chosen. Each builder function registers its options and returns a Command whose check and run
 * closures share one block of words that CLI11 fills while parsing. runCommandLine keeps a fixed
 * order: first word, parse, leftovers, pattern expansion, the command's check, then run. Problems
 * found up to the check end as one usage message and the usage exit status before a file system or
 * terminal object exists. Later failures are reported through the terminal and raise the exit
 * status instead.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/console_setup.h"
#include "cli/convert_command.h"
#include "cli/detect_command.h"
#include "cli/file_arguments.h"
#include "cli/hexdump_command.h"
#include "cli/list_command.h"
#include "cli/platform_file_system.h"
#include "cli/stdin_file_system.h"
#include "cli/terminal.h"
#include "cli/usage_error.h"
#include "korvatex_version.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex::cli {
namespace {

constexpr char kDescription[] =
    "Converts BASIC programs of the AC1 written in GS-Basic (a tokenised image, a memory dump or a\n"
    "plain-text listing) into AC1-BASIC 6 program files (.ABC), and shows programs as listing or\n"
    "hex dump.";

constexpr char kMainFooter[] =
    "Run 'korvatex COMMAND --help' for a command's options and examples.\n"
    "A FILE of - reads standard input; -- ends the options.\n"
    "\n"
    "Exit status: 0 success, 1 a file failed (check: or has findings), 2 usage error.\n"
    "See korvatex(1) for more.";

// One choice of an option: the word the user types and what it stands for.
template <typename T>
struct Choice {
  const char* name;
  T value;
};

constexpr Choice<SpacingMode> kSpacingModes[] = {
    {"auto", SpacingMode::Auto},
    {"always", SpacingMode::Always},
    {"never", SpacingMode::Never},
};

constexpr Choice<ListingText> kTextForms[] = {
    {"utf8", ListingText::Utf8},
    {"raw", ListingText::Raw},
    {"cp1252", ListingText::Display},
};

constexpr Choice<TextEncoding> kReadTextForms[] = {
    {"auto", TextEncoding::Auto},
    {"utf8", TextEncoding::Utf8},
    {"cp1252", TextEncoding::Cp1252},
    {"raw", TextEncoding::Raw},
};

constexpr Choice<TextDialect> kDialects[] = {
    {"gs", TextDialect::Gs},
    {"ac1", TextDialect::Ac1},
};

constexpr Choice<tape::TapeFormat> kTapeFormats[] = {
    {"ac1", tape::TapeFormat::Ac1},
    {"turbo", tape::TapeFormat::Turbo},
};

// The words are compared as text, not as numbers, so 044100 is refused although it has the same
// value.
constexpr Choice<std::uint32_t> kSampleRates[] = {
    {"44100", 44100},
    {"22050", 22050},
};

constexpr Choice<std::uint16_t> kSampleBits[] = {
    {"8", 8},
    {"16", 16},
};

// Takes the table as an array reference so that its length is deduced. The result points into the
// table, or is null when no name matches.
template <typename T, std::size_t N>
const Choice<T>* findChoice(const Choice<T> (&table)[N], const std::string& word) {
  for (const Choice<T>& choice : table)
    if (equalsIgnoringAsciiCase(word, choice.name)) return &choice;
  return nullptr;
}

// Why word is none of table's words, naming the words it would take; empty
// when it is one, in any letter case.
template <typename T, std::size_t N>
std::string choiceRefusal(const Choice<T> (&table)[N], const std::string& word) {
  if (findChoice(table, word)) return {};
  std::string names;
  // For the word foo and the dialect table this gives "foo (gs, ac1)" behind the message; the
  // comma goes in front of each name but the first.
  for (const Choice<T>& choice : table) names += std::string(names.empty() ? "" : ", ") + choice.name;
  return usageText(text::kUsageBadValue, word + " (" + names + ")");
}

// The option takes one of table's words; any other is refused.
template <typename T, std::size_t N>
CLI::Validator oneOf(const Choice<T> (&table)[N]) {
  // CLI11 calls this while parsing and takes an empty string as acceptance. The table is held by
  // reference until then, so it must have static storage, as the constant tables above do.
  return CLI::Validator([&table](const std::string& word) { return choiceRefusal(table, word); }, "");
}

// Only after the validator above has passed the word.
template <typename T, std::size_t N>
T valueOf(const Choice<T> (&table)[N], const std::string& word) {
  const Choice<T>* choice = findChoice(table, word);
  // The first row answers for a word that is in no table, so a pointer that may be null is not
  // dereferenced.
  return choice ? choice->value : table[0].value;
}

// What every command is run with.
struct Run {
  // Both are references to locals of runCommandLine, so a command must not keep them beyond its
  // run.
  FileSystem& fs;
  Terminal& terminal;
};

// A subcommand: its CLI11 app, the checks of its words that CLI11 cannot
// make, and the work it does once they passed.
struct Command {
  // The CLI::App owns its subcommands, so this pointer is valid as long as the main app lives.
  CLI::App* app = nullptr;
  std::vector<std::string>* files = nullptr;  // the FILE words, patterns expanded before run
  // Does nothing unless a command replaces it, so the caller can call it without a test. A check
  // may also fill in options that run then relies on.
  std::function<void()> check = [] {};
  std::function<int(Run&)> run;
};

// A command with its help footer and the option every command shares: -q,
// which may also stand before the command.
CLI::App* addCommand(CLI::App& app, const char* name, const char* description, const char* footer,
                     bool& quiet) {
  CLI::App* command = app.add_subcommand(name, description);
  command->footer(footer);
  // Without this CLI11 would raise its own error for a leftover word; so it lands in remaining(),
  // where checkNothingLeft turns it into a usage error.
  command->allow_extras();  // only to name what it does not know
  // Every command binds its flag to the same variable as the main app, so -q has one meaning
  // wherever it stands. The variable must outlive the parse.
  command->add_flag("-q,--quiet", quiet,
                    "Print errors only: no reports of written or skipped files, no summary, no findings");
  return command;
}

void addFiles(CLI::App& command, std::vector<std::string>& files, const char* description) {
  // The vector is bound by reference and filled during the parse, so it has to live in the words a
  // command shares with its closures. FILE is not marked as required; runCommandLine tests for
  // missing files itself.
  command.add_option("FILE", files, description)->type_name("");
}

// An option that takes one word of table; word's value on entry, when it
// has one, is shown as the default.
template <typename T, std::size_t N>
CLI::Option* addChoice(CLI::App& command, const char* name, std::string& word, const Choice<T> (&table)[N],
                       const char* typeName, const char* description) {
  CLI::Option* option = command.add_option(name, word, description)->check(oneOf(table))->type_name(typeName);
  // A word that starts empty means that the command works out its default later, as list does for
  // --text, and then help shows none.
  if (!word.empty()) option->default_str(word);
  return option;
}

CLI::Option* addSpacingOption(CLI::App& command, std::string& mode) {
  return addChoice(command, "--spacing", mode, kSpacingModes, "MODE",
                   "Keyword spacing of a plain-text listing, as the window's pane shows it: auto (when\n"
                   "some keywords run together), always, never. Conversion never spaces: it reads a\n"
                   "listing as GS-Basic reads a typed line");
}

// Takes --spacing, with or without a value, out of sight, so that an old
// script that gives it is told why it is refused.
CLI::Option* addRemovedSpacingOption(CLI::App& command, std::string& value) {
  // An expected count of 0 to 1 accepts the bare option as well, and the empty group name keeps it
  // out of the help.
  return command.add_option("--spacing", value)->expected(0, 1)->group("");
}

CLI::Option* addReadTextOption(CLI::App& command, std::string& form) {
  return addChoice(command, "--text", form, kReadTextForms, "FORM",
                   "What a plain-text listing is read as: auto (as its byte order mark says, UTF-8 or\n"
                   "UTF-16; else UTF-8 when valid, ASCII included; else code page 1252 when its only\n"
                   "bytes beyond ASCII are German letters; else refused), utf8 (listing text, as `list`\n"
                   "writes it), cp1252 (a Windows editor's text), raw (the AC1's bytes)");
}

void refuseRemovedSpacing(const CLI::Option& spacing) {
  // Asks whether the option was given, not what its value is, because a bare --spacing leaves the
  // value empty.
  if (spacing.count() > 0) throw UsageError(usageText(text::kSpacingOptionGone));
}

// --dialect=gs|ac1; auto, which guessed, is gone and named so.
CLI::Option* addDialectOption(CLI::App& command, std::string& word) {
  return command
      .add_option("--dialect", word,
                  "Dialect of a plain-text listing: gs (GS-Basic, converted into AC1-BASIC 6) or ac1\n"
                  "(AC1-BASIC 6, tokenised as it stores typed lines). Default: as the listing's first\n"
                  "line says (#GS-Basic, #AC1-BASIC 6, as `list` writes it), else GS-Basic; the option\n"
                  "holds over the first line")
      ->check(CLI::Validator(
          [](const std::string& given) {
            // Tested before the table, which no longer holds the word; otherwise auto would get
            // the general message for a bad value. The comparison ignores letter case, so AUTO is
            // told the same.
            if (equalsIgnoringAsciiCase(given, "auto")) return usageText(text::kDialectAutoGone);
            return choiceRefusal(kDialects, given);
          },
          ""))
      ->type_name("DIALECT");
}

std::optional<TextDialect> dialectOf(const std::string& word) {
  // An empty word means that --dialect was not given. It must stay apart from gs, because an
  // explicit dialect holds over the listing's first line and a default does not.
  if (word.empty()) return std::nullopt;
  return valueOf(kDialects, word);
}

// --name as the AC1 writes it; a name it cannot hold is a usage error.
TapeName checkedTapeName(const std::string& name) {
  TapeNameFault fault = TapeNameFault::None;
  // fault is set by the call and chooses the message. For an empty name the message goes without
  // the name, as there is nothing to quote.
  const std::optional<TapeName> tapeName = tapeNameFromText(name, fault);
  if (!tapeName)
    throw UsageError(usageText(tapeNameFaultText(fault), fault == TapeNameFault::Empty ? "" : name));
  return *tapeName;
}

// -o and -d, as convert and tape take them.
struct OutputWords {
  CLI::Option* output = nullptr;
  CLI::Option* directory = nullptr;
};

OutputWords addOutputOptions(CLI::App& command, ConvertOptions& options) {
  OutputWords w;
  w.output = command.add_option("-o,--output", options.output,
                                "Output file for a single FILE; - writes the program to stdout (not to a\n"
                                "terminal unless --force), and every report to stderr");
  w.output->type_name("OUT");
  w.directory =
      command.add_option("-d,--directory", options.directory, "Write the output files into this folder")
          ->type_name("DIR");
  command.add_flag("-f,--force", options.force, "Replace existing output files");
  return w;
}

void checkOutputWords(const OutputWords& w, const ConvertOptions& o) {
  // Counts tell whether an option was given even when its value is empty, which the strings alone
  // cannot show.
  if (w.output->count() > 0 && w.directory->count() > 0)
    throw UsageError(usageText(text::kUsageOutputAndDirectory));
  // An empty value would pass for a missing -o in the tests below and send the output to the
  // default place, so it is refused first.
  if (w.output->count() > 0 && o.output.empty())
    throw UsageError("--output: " + usageText(text::kUsageEmptyPath));
  if (w.directory->count() > 0 && !isDirectory(o.directory))
    throw UsageError("--directory: " + usageText(text::kUsageNoFolder, o.directory));
  // Runs on the expanded file list, so one pattern that stands for two files is refused together
  // with -o.
  if (!o.output.empty() && o.files.size() > 1) throw UsageError(usageText(text::kUsageOutputTakesOne));
  // Standard input has no file name to derive an output name from, so - among the files needs -o;
  // giving -d is not enough.
  if (o.output.empty() && std::find(o.files.begin(), o.files.end(), kStdinName) != o.files.end())
    throw UsageError(usageText(text::kUsageStdinNeedsOutput));
}

// The form of a recording, as convert --wav and tape take it.
struct TapeWords {
  // The defaults are words of the tables above, so they pass through the same lookup as typed ones
  // and appear as defaults in the help.
  std::string format = "ac1";
  std::string rate = "44100";
  std::string bits = "8";
  // Null until addTapeOptions has run; given() must not be called before that.
  CLI::Option* formatOption = nullptr;
  CLI::Option* rateOption = nullptr;
  CLI::Option* bitsOption = nullptr;

  // An option counts even when it repeats its default: --rate 44100 without --wav is still a tape
  // option given.
  bool given() const { return formatOption->count() + rateOption->count() + bitsOption->count() > 0; }
  TapeOutput output() const {
    TapeOutput t;
    // Meaningful after the parse, when the validators have passed the three words. Without any
    // option the result is the AC1 format at 44100 samples per second and 8 bits.
    t.format = valueOf(kTapeFormats, format);
    t.form.sampleRate = valueOf(kSampleRates, rate);
    t.form.bits = valueOf(kSampleBits, bits);
    return t;
  }
};

void addTapeOptions(CLI::App& command, TapeWords& w) {
  w.formatOption = addChoice(command, "--tape", w.format, kTapeFormats, "FORMAT",
                             "The tape format: ac1 (Monitor 3.1 L, SCCH V8 Q =; loads at 6300h), turbo\n"
                             "(Turbo-Tape as the archives hold it, for TURBO LOAD/COPY)");
  w.rateOption =
      addChoice(command, "--rate", w.rate, kSampleRates, "HZ", "Samples per second: 44100 or 22050");
  w.bitsOption = addChoice(command, "--bits", w.bits, kSampleBits, "BITS", "Bits per sample: 8 or 16 (mono)");
}

// --name as the tape carries it; in the AC1 format without the bytes that
// Monitor 3.1 may read as markers.
TapeName checkedRecordingName(const std::string& name, const TapeOutput& output) {
  // The general rules for a name come first, because the test for the recording needs the
  // converted name. That test also takes the output, since what is refused depends on the tape
  // format.
  const TapeName tapeName = checkedTapeName(name);
  if (const char* refusal = recordingNameRefusal(tapeName, output))
    throw UsageError(usageText(refusal, name));
  return tapeName;
}

Command detectCommand(CLI::App& app, bool& quiet) {
  struct Words {
    std::vector<std::string> files;
    bool verbose = false;
  };
  // CLI11 keeps references to these fields, and they are used long after this function has
  // returned. The closure's copy of the shared pointer keeps them alive, and with them the vector
  // that files points to.
  auto words = std::make_shared<Words>();
  Command c;
  c.app = addCommand(
      app, "detect",
      "Print \"FILE: KIND\" per file (None, AsciiListing, GsTokenized, GsMemoryDump, Ac1Tokenized),\n"
      "followed by \" +header\" when the file has a tape header",
      "Examples:\n"
      "  korvatex detect b.galaxie.z80\n"
      "  korvatex detect -v *.z80",
      quiet);
  c.app->add_flag("-v,--verbose", words->verbose,
                  "Show the tape header's name, type and addresses for every file that has one,\n"
                  "and for a file not recognised where each test failed");
  addFiles(*c.app, words->files, "Files to examine");
  c.files = &words->files;
  c.run = [words](Run& r) { return runDetect(words->files, words->verbose, r.fs, r.terminal); };
  return c;
}

Command listCommand(CLI::App& app, bool& quiet) {
  struct Words {
    std::vector<std::string> files;
    std::string spacing = "auto";
    // Left empty on purpose, so that run can tell a missing option from a chosen form.
    std::string text;
  };
  auto words = std::make_shared<Words>();
  Command c;
  c.app = addCommand(app, "list", "Print the program as listing, one line per program line",
                     "Examples:\n"
                     "  korvatex list b.galaxie.z80\n"
                     "  korvatex list --text=utf8 b.galaxie.ABC > galaxie.txt",
                     quiet);
  addSpacingOption(*c.app, words->spacing);
  addChoice(*c.app, "--text", words->text, kTextForms, "FORM",
            "How the listing is written: utf8 (a first line naming the dialect, #GS-Basic or\n"
            "#AC1-BASIC 6, with \", Zeilen wie gespeichert\" where the lines must stay as they stand;\n"
            "the German letters of strings, remarks and DATA as letters, every byte without a\n"
            "printable character and what the reader would read otherwise as an escape \\HH; reads\n"
            "back losslessly with convert), raw (the bytes as they are), cp1252 (as the window's\n"
            "pane: raw, the German letters in code page 1252). Default: utf8, on a terminal, into a\n"
            "pipe and into a file");
  addFiles(*c.app, words->files, "The programs, each headed by ==> FILE <== when there are several");
  c.files = &words->files;
  c.run = [words](Run& r) {
    // Without the option, listing text, which reads back into the program
    // wherever it is written.
    const ListingText text = !words->text.empty() ? valueOf(kTextForms, words->text) : ListingText::Utf8;
    return runList(words->files, valueOf(kSpacingModes, words->spacing), text, r.fs, r.terminal);
  };
  return c;
}

Command hexdumpCommand(CLI::App& app, bool& quiet) {
  auto files = std::make_shared<std::vector<std::string>>();
  Command c;
  c.app = addCommand(app, "hexdump", "Print the file as hex dump with the AC1's addresses",
                     "Examples:\n"
                     "  korvatex hexdump b.galaxie.z80\n"
                     "  korvatex hexdump b.galaxie.z80 | less",
                     quiet);
  addFiles(*c.app, *files, "The programs, each headed by ==> FILE <== when there are several");
  // A plain pointer, kept valid by the copy of the shared pointer in the run closure below.
  c.files = files.get();
  c.run = [files](Run& r) { return runHexdump(*files, r.fs, r.terminal); };
  return c;
}

Command convertCommand(CLI::App& app, bool& quiet) {
  struct Words {
    ConvertOptions options;
    std::string removedSpacing;
    std::string text = "auto";
    std::string dialect;
    CLI::Option* spacing = nullptr;
    OutputWords outputs;
    CLI::Option* name = nullptr;
    bool wav = false;
    TapeWords tape;
  };
  auto words = std::make_shared<Words>();
  // Only a short name for this function; the closures capture words itself, because a captured
  // reference would not keep the block alive.
  ConvertOptions& options = words->options;
  Command c;
  c.app = addCommand(app, "convert",
                     "Convert GS-Basic programs into AC1-BASIC 6 files, by default beside each input with\n"
                     "the last extension replaced by .ABC",
                     "A FILE of - reads standard input and needs -o.\n"
                     "\n"
                     "Examples:\n"
                     "  korvatex convert b.galaxie.z80          (writes b.galaxie.ABC)\n"
                     "  korvatex convert --header GAME.TXT      (writes GAME.z80 with tape header)\n"
                     "  korvatex convert --header --name \"Galaxie 2\" -o GALAXIE.z80 b.galaxie.ABC\n"
                     "  korvatex convert --dialect=ac1 -o b.galaxie.ABC --force galaxie.txt\n"
                     "  korvatex convert -q -d out --force --skip-unrecognised *.z80\n"
                     "  cat GAME.TXT | korvatex convert -o GAME.ABC -",
                     quiet);
  // The option pointer is kept so that the check can ask later whether the option was given.
  words->spacing = addRemovedSpacingOption(*c.app, words->removedSpacing);
  addReadTextOption(*c.app, words->text);
  addDialectOption(*c.app, words->dialect);
  words->outputs = addOutputOptions(*c.app, options);
  c.app->add_flag("--header", options.header,
                  "Write the 32-byte tape header (Headersave) in front of the program, as\n"
                  "emulators and the AC1's loaders expect; the default extension is then .z80.\n"
                  "An AC1-BASIC 6 program is taken over unchanged");
  words->name =
      c.app->add_option("--name", options.name,
                        "The name in the tape header: at most 16 characters of the AC1 (ASCII, the\n"
                        "German umlauts and sharp s); needs --header or --wav. Default: the input's\n"
                        "header name, else its file name in upper case");
  words->name->type_name("TEXT");
  c.app->add_flag("--wav", words->wav,
                  "Write the program as the WAV file of its tape recording instead, by default\n"
                  "with the extension .wav: the sound a real AC1 loads through its cassette input");
  addTapeOptions(*c.app, words->tape);
  c.app->add_flag("--skip-unrecognised", options.skipUnrecognised,
                  "Skip files that are not recognised (machine code, data): report them as\n"
                  "skipped and leave them out of the exit status");
  addFiles(*c.app, options.files, "GS-Basic programs to convert; - reads stdin and needs -o");
  c.files = &options.files;
  c.check = [words] {
    refuseRemovedSpacing(*words->spacing);
    ConvertOptions& o = words->options;
    checkOutputWords(words->outputs, o);
    // Asks for the options given rather than their values, which always hold something because of
    // the defaults.
    if (words->tape.given() && !words->wav) throw UsageError(usageText(text::kUsageTapeNeedsWav));
    if (words->wav && o.header) throw UsageError(usageText(text::kUsageWavAndHeader));
    // Set before the name is looked at: the tests below read o.wav to see whether a name is
    // allowed and which rules hold for it.
    if (words->wav) o.wav = words->tape.output();
    if (words->name->count() > 0 && !o.header && !o.wav)
      throw UsageError(usageText(text::kUsageNameNeedsHeaderOrWav));
    // A name for a recording has to pass the rules of its tape format as well, so --name with
    // --wav can be refused where the same name with --header is accepted.
    if (words->name->count() > 0)
      o.tapeName = o.wav ? checkedRecordingName(o.name, *o.wav) : checkedTapeName(o.name);
  };
  c.run = [words](Run& r) {
    ConvertOptions& o = words->options;
    // Translated only here, after the parse has validated both words. An absent --dialect becomes
    // an empty optional, an absent --text the automatic reading.
    o.dialect = dialectOf(words->dialect);
    o.text = valueOf(kReadTextForms, words->text);
    return runConvert(o, r.fs, r.terminal);
  };
  return c;
}

Command tapeCommand(CLI::App& app, bool& quiet) {
  struct Words {
    ConvertOptions options;
    OutputWords outputs;
    CLI::Option* name = nullptr;
    TapeWords tape;
  };
  auto words = std::make_shared<Words>();
  ConvertOptions& options = words->options;
  Command c;
  c.app = addCommand(app, "tape",
                     "Write AC1-BASIC 6 programs (an .ABC, or one with a tape header) as the WAV files of\n"
                     "their tape recordings, by default beside each input with the extension .wav",
                     "Examples:\n"
                     "  korvatex tape b.galaxie.ABC              (writes b.galaxie.wav)\n"
                     "  korvatex tape --tape=turbo --name GALAXIE -o galaxie.wav b.galaxie.z80\n"
                     "  korvatex tape --rate 22050 --bits 16 -o - b.galaxie.ABC | aplay",
                     quiet);
  words->outputs = addOutputOptions(*c.app, options);
  words->name =
      c.app->add_option("--name", options.name,
                        "The name on the tape: at most 16 characters of the AC1 (ASCII, the German\n"
                        "umlauts and sharp s). Default: the input's header name, else its file name\n"
                        "in upper case");
  words->name->type_name("TEXT");
  addTapeOptions(*c.app, words->tape);
  addFiles(*c.app, options.files, "AC1-BASIC 6 programs; - reads stdin and needs -o");
  c.files = &options.files;
  c.check = [words] {
    ConvertOptions& o = words->options;
    checkOutputWords(words->outputs, o);
    // A recording is this command's only output, so the tape form is set without a condition and
    // --name needs no companion option as it does for convert.
    o.wav = words->tape.output();
    // Set in the check, not in run: run passes the options on as they are and relies on the check
    // having been called first.
    o.onlyAc1Programs = true;
    if (words->name->count() > 0) o.tapeName = checkedRecordingName(o.name, *o.wav);
  };
  c.run = [words](Run& r) { return runConvert(words->options, r.fs, r.terminal); };
  return c;
}

Command checkCommand(CLI::App& app, bool& quiet) {
  struct Words {
    std::vector<std::string> files;
    std::string removedSpacing;
    std::string text = "auto";
    std::string dialect;
    CLI::Option* spacing = nullptr;
  };
  auto words = std::make_shared<Words>();
  Command c;
  c.app = addCommand(
      app, "check",
      "Print where the converted programs may not behave as they did, as \"FILE:LINE: Hinweis: text\"\n"
      "(LINE: the BASIC line, the file's line for a listing); nothing is written. Exit 1 with findings",
      "Examples:\n"
      "  korvatex check b.galaxie.z80\n"
      "  korvatex check *.z80",
      quiet);
  words->spacing = addRemovedSpacingOption(*c.app, words->removedSpacing);
  addReadTextOption(*c.app, words->text);
  addDialectOption(*c.app, words->dialect);
  addFiles(*c.app, words->files, "GS-Basic programs to check");
  c.files = &words->files;
  // The removed option is all there is to refuse here, since this command has no output options
  // that could contradict each other.
  c.check = [words] { refuseRemovedSpacing(*words->spacing); };
  c.run = [words](Run& r) {
    // Carries the same two choices that convert passes on, so a listing is checked under the
    // dialect and text form given for it.
    LoadedProgram::Options options;
    options.dialect = dialectOf(words->dialect);
    options.text = valueOf(kReadTextForms, words->text);
    return runCheck(words->files, options, r.fs, r.terminal);
  };
  return c;
}

// "detect, list, ...": the commands as the program defines them.
std::string commandNames(const CLI::App& app) {
  std::string names;
  // With an empty filter CLI11 returns all subcommands; called without an argument it would return
  // just those parsed, which is none before the parse.
  for (const CLI::App* sub : app.get_subcommands({})) names += (names.empty() ? "" : ", ") + sub->get_name();
  return names;
}

// CLI11 takes an unknown first word for a missing subcommand; the user is
// told which word it did not know instead. --help and --version stand
// alone: CLI11 would answer them and drop any word behind them unread.
void checkFirstWord(const CLI::App& app, int argc, const char* const* argv) {
  // Index 0 is the program name. Leading quiet flags are passed over, so in "korvatex -q --quiet
  // list" the word examined is the one at index 3.
  int at = 1;
  while (at < argc && (std::string_view(argv[at]) == "-q" || std::string_view(argv[at]) == "--quiet")) ++at;
  if (at >= argc) throw UsageError(usageText(text::kUsageNoCommand, commandNames(app)));
  const std::string first = argv[at];
  if (first == "-h" || first == "--help" || first == "--version") {
    // "korvatex --help list" is refused and names list, while "korvatex list --help" passes,
    // because there the first word is a command.
    if (at + 1 < argc) throw UsageError(usageText(text::kUsageUnexpectedWord, argv[at + 1]));
    return;
  }
  // Any other word in this place is refused, so a command's own options cannot stand before the
  // command.
  for (const CLI::App* sub : app.get_subcommands({}))
    if (sub->get_name() == first) return;
  throw UsageError(
      usageText(first.starts_with("-") ? text::kUsageUnknownOption : text::kUsageUnknownCommand, first));
}

// What a command could not place (it allows extras only to name them). The
// "--" that ends the options lands there too (CLI11 keeps it for a parent
// command): it is no unknown word.
void checkNothingLeft(const CLI::App& command) {
  for (const std::string& word : command.remaining()) {
    if (word == "--") continue;
    // A lone - has length 1 and is reported as an unexpected word, while -x is reported as an
    // unknown option. The first such word ends the loop by throwing.
    const bool option = word.size() > 1 && word.starts_with("-");
    throw UsageError(usageText(option ? text::kUsageUnknownOption : text::kUsageUnexpectedWord, word));
  }
}

std::string commandName(const CLI::App* app) {
  // Walks up to the main app and puts each parent's name in front, so the convert command gives
  // "korvatex convert", which fits into the hint on --help.
  std::string name = app->get_name();
  for (const CLI::App* parent = app->get_parent(); parent; parent = parent->get_parent())
    name = parent->get_name() + " " + name;
  return name;
}

// The usage error in German, and where help is found.
std::string usageFailure(const CLI::App* app, const CLI::Error& e) {
  return "korvatex: " + germanUsageText(e) + "\n" +
         usageText(text::kUsageSeeHelp, "'" + commandName(app) + " --help'") + "\n";
}

template <std::size_t N>
const Command* parsedCommand(const Command (&commands)[N]) {
  // An App converts to true once it was parsed on the command line. The result points into the
  // caller's array and is null when no command was reached.
  for (const Command& command : commands)
    if (*command.app) return &command;
  return nullptr;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv) {
  // Owns all the subcommands, and the commands below hold pointers to them, so it has to be
  // declared first and outlive them.
  CLI::App app(kDescription, "korvatex");
  app.set_version_flag("--version", "korvatex " KORVATEX_VERSION);
  // Leftover words at this level are collected too, and checkNothingLeft names them after the
  // parse.
  app.allow_extras();
  app.footer(kMainFooter);
  app.get_formatter()->label("REQUIRED", "");
  bool quiet = false;  // the one -q, before the command or among its options
  app.add_flag("-q,--quiet", quiet, "Print errors only (may also stand among a command's options)");

  // The elements of a braced list are evaluated from left to right, so this is also the order in
  // which the commands are registered and named in messages.
  const Command commands[] = {detectCommand(app, quiet),  listCommand(app, quiet),
                              hexdumpCommand(app, quiet), convertCommand(app, quiet),
                              checkCommand(app, quiet),   tapeCommand(app, quiet)};
  const Command* chosen = nullptr;
  std::vector<std::string> unmatchedPatterns;
  try {
    // Comes before the parse, which would otherwise report a wrong first word in its own way, and
    // inside the try so that its errors take the same path as those of CLI11.
    checkFirstWord(app, argc, argv);
    app.parse(argc, argv);
    checkNothingLeft(app);
    chosen = parsedCommand(commands);
    if (!chosen) throw UsageError(usageText(text::kUsageNoCommand, commandNames(app)));
    checkNothingLeft(*chosen->app);
    // Noted before the expansion, which may leave the list empty. A pattern that matches nothing
    // is then reported as such further down and not as a missing FILE.
    const bool fileNamed = !chosen->files->empty();
    // The checks see the files a pattern stands for, as where the shell
    // expands it: "-o OUT *.z80" is refused however the patterns came in.
    unmatchedPatterns = expandFileArguments(*chosen->files);
    // Contradicting options are reported ahead of a missing FILE, because the check comes first.
    chosen->check();
    if (!fileNamed) throw UsageError(usageText(text::kUsageNoFile));
  } catch (const CLI::ParseError& e) {
    // CLI11 signals help and version by throwing as well, with the success code; exit prints the
    // text and returns the status.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
      return app.exit(e);  // --help, --version
    // chosen may still be null when the parse itself threw, so the command is looked up again.
    // With none reached the hint names the main program's help.
    const Command* where = parsedCommand(commands);
    std::fputs(usageFailure(where ? where->app : &app, e).c_str(), stderr);
    return kExitUsage;
  }

  Terminal terminal(stdout, stderr);
  // Set after the parse, when the flag has its final value, and before the first report.
  terminal.setQuiet(quiet);
  const std::unique_ptr<FileSystem> platformFs = makePlatformFileSystem();
  // Wraps the platform file system by reference, so platformFs is declared first and destroyed
  // last.
  StdinFileSystem fs(*platformFs);
  Run run{fs, terminal};
  int exitCode = kExitOk;
  for (const std::string& pattern : unmatchedPatterns) {
    // An unmatched pattern makes the run fail but does not stop it; the files that were found are
    // still processed.
    terminal.error(pattern, text::kNoMatchingFile);
    exitCode = kExitFailed;
  }
  // The maximum keeps an earlier failure: after an unmatched pattern a command that returns 0
  // still leaves the failed status. With no file left the command is not run at all.
  if (!chosen->files->empty()) exitCode = std::max(exitCode, chosen->run(run));
  // Has to come after the last output, since only then is it known whether all of it was written.
  // Incomplete output makes the run fail even when the command itself succeeded.
  if (!terminal.finish()) {
    terminal.error("-", text::kOutputIncomplete);
    exitCode = kExitFailed;
  }
  return exitCode;
}

}  // namespace korvatex::cli

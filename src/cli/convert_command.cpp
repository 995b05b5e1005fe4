#include "cli/convert_command.h"

#include <set>

#include "check/findings.h"
#include "cli/batch_summary.h"
#include "cli/check_command.h"
#include "cli/command_line.h"
#include "cli/console_setup.h"
#include "cli/file_arguments.h"
#include "cli/loaded_file.h"
#include "cli/standard_streams.h"
#include "cli/stdin_file_system.h"
#include "image/detection_report.h"
#include "output/headersave.h"
#include "output/save_output.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex::cli {
namespace {

// --wav, --header or neither.
OutputForm outputFormOf(const ConvertOptions& options) {
  return options.wav ? OutputForm::Recording : options.header ? OutputForm::Headersave : OutputForm::Program;
}

constexpr std::string_view kStdout = "-";

// folder, then name behind the separator that folder ends in or shows last,
// else behind separator.
std::string joinPath(std::string_view folder, std::string_view name, char separator) {
  std::string path(folder);
  const std::size_t last = path.find_last_of("/\\");
  if (!path.empty() && last != path.size() - 1) path += last != std::string::npos ? path[last] : separator;
  path += name;
  return path;
}

}  // namespace

namespace {

class Converter {
 public:
  // Every input of the run is known before anything is written, so that no
  // output replaces an input that is still to be read.
  Converter(const ConvertOptions& options, FileSystem& fs, Terminal& terminal)
      : options_(options),
        fs_(fs),
        terminal_(terminal),
        loaded_(loadOptions(false)),
        stdoutFile_(options.output == kStdout ? standardOutputFileId() : std::nullopt) {
    for (const std::string& input : options.files) {
      const PathInfo info = fs_.inspectPath(input);
      if (info.resolved) inputs_.insert(*info.resolved);
    }
  }

  FileOutcome convert(const std::string& input) {
    // Before the input is opened (Windows would refuse to share it with the
    // stdout that writes it), and again below for the file that was read.
    if (stdoutIsAnInput()) return refuseStdout(input);
    // A recording is a container: the AC1-BASIC 6 program on it is taken
    // off the tape as it is.
    const bool recording = isRecordingPath(input);
    if (recording != recordingLoaded_) loaded_ = LoadedProgram(loadOptions(recording));
    recordingLoaded_ = recording;
    const bool loaded =
        loadFile(fs_, input, terminal_, loaded_, options_.force ? DamagedTape::Take : DamagedTape::Refuse);
    if (loaded_.fileId()) inputs_.insert(*loaded_.fileId());  // in case it was swapped since
    if (!loaded) return FileOutcome::Refused;
    // One file named twice (or under two names) is converted once.
    if (loaded_.fileId() && converted_.count(*loaded_.fileId())) {
      terminal_.error(input, text::kInputTwice);
      return FileOutcome::Refused;
    }
    if (loaded_.kind() == SourceKind::None) {
      if (options_.skipUnrecognised)
        terminal_.report(text::kSkippedNotRecognised, input);
      else
        terminal_.error(input, notRecognisedMessage(loaded_.detection()));
      return FileOutcome::NotRecognised;
    }
    if (options_.onlyAc1Programs && loaded_.kind() != SourceKind::Ac1Tokenized) {
      terminal_.error(input, text::kTapeNotAc1Program);
      return FileOutcome::Refused;
    }
    const Conversion conversion =
        loaded_.convert(output_, terminal_.quiet() ? FindingsWanted::No : FindingsWanted::Yes);
    for (const std::string& notice : conversion.notices)
      terminal_.notice(input, notice);  // like the findings
    reportErrors(input, conversion.errors, terminal_);
    if (!conversion.ok) return FileOutcome::Refused;
    const std::vector<std::uint8_t> bytes = fileBytes(input);
    if (options_.output == kStdout) {
      if (stdoutIsAnInput()) return refuseStdout(input);
      terminal_.bytes(bytes);
    } else if (!save(input, destinationFor(input, options_, defaultPathSeparator()), bytes))
      return FileOutcome::Refused;
    if (loaded_.fileId()) converted_.insert(*loaded_.fileId());
    printFindings(input, conversion.findings, terminal_, false);  // none under -q
    return FileOutcome::Converted;
  }

 private:
  // As cat: `-o - a.z80 >> a.z80` would append the program to its input.
  bool stdoutIsAnInput() const { return stdoutFile_ && inputs_.count(*stdoutFile_); }
  FileOutcome refuseStdout(const std::string& input) {
    terminal_.error(input, text::kOutputIsInput, kStdout);
    return FileOutcome::Refused;
  }

  // An AC1-BASIC 6 image is refused unless it is wrapped (in a header or a
  // recording) or taken off a recording.
  LoadedProgram::Options loadOptions(bool recording) const {
    return LoadedProgram::Options{SpacingMode::Auto, options_.dialect, options_.text, false,
                                  takesOverAc1Image(outputFormOf(options_)) || recording};
  }

  // The bytes to write: the program, or the tape file made of it, named by
  // --name or else after the input (a program from stdin after its output,
  // if it has one); a name made shorter is told.
  std::vector<std::uint8_t> fileBytes(const std::string& input) const {
    const std::span<const std::uint8_t> program = output_.program();
    if (!options_.header && !options_.wav) return {program.begin(), program.end()};
    const TapeName name = tapeName(input);
    if (options_.wav) return tapeRecordingOf(program, name, *options_.wav);
    return headersaveFile(output_, name);
  }

  TapeName tapeName(const std::string& input) const {
    if (options_.tapeName) return *options_.tapeName;
    const std::string& namedAfter =
        input != kStdinName ? input : (options_.output != kStdout ? options_.output : std::string());
    const MadeTapeName made = headersaveName(loaded_.image(), loaded_.detection(), namedAfter);
    for (const std::string& notice : tapeNameNotices(made)) terminal_.notice(input, notice);
    // A name the user did not choose must not break the recording's format.
    return options_.wav ? madeRecordingName(made.name, *options_.wav) : made.name;
  }

  // Files are told apart by identity, not by the spelling of their paths
  // ("b.ABC", "$PWD/b.ABC" and "link/b.ABC" are one file).
  bool save(const std::string& input, const std::string& destination, std::span<const std::uint8_t> bytes) {
    const char* refusal =
        saveRefusal(fs_.inspectPath(destination), SaveGuard{inputs_, written_, options_.force});
    if (refusal) {
      terminal_.error(input, refusal, destination);
      return false;
    }

    std::string reason;
    switch (writeOutputFile(fs_, destination, bytes, options_.force ? Overwrite::Allowed : Overwrite::Never,
                            &reason)) {
      case WriteStatus::Written:
        break;
      case WriteStatus::TargetExists:  // another writer took the name meanwhile
        terminal_.error(input, text::kOutputExists, destination);
        return false;
      default:
        terminal_.error(input, text::kSaveFailed, destination, reason);
        return false;
    }
    const PathInfo written = fs_.inspectPath(destination);
    if (written.id) written_.insert(*written.id);
    terminal_.report(options_.wav ? text::kSaveWavDone : text::kSaveDone, destination);
    return true;
  }

  const ConvertOptions& options_;
  FileSystem& fs_;
  Terminal& terminal_;
  LoadedProgram loaded_;
  bool recordingLoaded_ = false;  // loaded_ takes AC1-BASIC 6 images off recordings
  OutputImage output_;
  std::optional<FileId> stdoutFile_;  // the regular file -o - writes to
  std::set<FileId> inputs_;           // never replaced, --force or not
  std::set<FileId> written_;          // outputs of this run, so one input never replaces another's
  std::set<FileId> converted_;        // the inputs converted and written so far
};

}  // namespace

std::string destinationFor(const std::string& input, const ConvertOptions& options, char separator) {
  if (!options.output.empty()) return options.output;
  std::string beside = outputPathBeside(input, outputExtension(outputFormOf(options)));
  if (options.directory.empty()) return beside;
  return joinPath(options.directory, fileNameOfPath(beside), separator);
}

int runConvert(const ConvertOptions& options, FileSystem& fs, Terminal& terminal) {
  if (options.output == kStdout) {
    // As gzip: a program's bytes would only garble a terminal.
    if (stdoutIsTerminal() && !options.force) {
      terminal.error(kStdout, text::kProgramToTerminal);
      return kExitFailed;
    }
    terminal.keepStdoutForProgram();
  }
  Converter converter(options, fs, terminal);
  BatchSummary summary(options.skipUnrecognised);
  for (const std::string& input : options.files) summary.count(converter.convert(input));
  if (options.files.size() > 1) terminal.report(summary.line());
  return summary.exitCode();
}

}  // namespace korvatex::cli

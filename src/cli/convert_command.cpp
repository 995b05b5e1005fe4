#include "cli/convert_command.h"

#include <filesystem>
#include <set>

#include "check/findings.h"
#include "cli/check_command.h"
#include "cli/loaded_file.h"
#include "cli/pane_lines.h"
#include "convert/ascii_tokenizer.h"
#include "convert/token_converter.h"
#include "output/save_output.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex::cli {
namespace {

constexpr std::string_view kStdout = "-";

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  path += name;
  return path;
}

// The same output reached by two spellings of its path ("a/x.ABC" and
// "a/./x.ABC") counts once.
std::string comparablePath(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

std::string conversionFailure(const ConvertResult& result) {
  const std::string line = std::to_string(result.line);
  switch (result.status) {
    case ConvertResult::Status::DoesNotFit:
      return text::kProgramTooLong + line;
    case ConvertResult::Status::LineTooLong:
      return text::kLineTooLong + line;
    case ConvertResult::Status::Ok:
      break;
  }
  return {};
}

}  // namespace

bool convertLoaded(const LoadedFile& loaded, SpacingMode spacing, const std::string& path, Terminal& terminal,
                   OutputImage& output, std::vector<std::string>& lines) {
  lines.clear();
  ConvertResult result;
  switch (loaded.detection.sourceKind) {
    case SourceKind::GsTokenized:
    case SourceKind::GsMemoryDump:
      result = convertTokens(loaded.image, loaded.detection, output);
      break;
    case SourceKind::AsciiListing: {
      if (!paneLinesFor(loaded, spacing, path, terminal, lines)) return false;
      result = tokenizeListing(lines, output);
      break;
    }
    case SourceKind::Ac1Tokenized:
      terminal.error(path, text::kNotConvertible);
      return false;
    case SourceKind::None:
      terminal.error(path, text::kNotRecognised);
      return false;
  }
  if (!result.ok()) {
    terminal.error(path, conversionFailure(result));
    return false;
  }
  return true;
}

namespace {

class Converter {
 public:
  Converter(const ConvertOptions& options, FileSystem& fs, Terminal& terminal)
      : options_(options), fs_(fs), terminal_(terminal) {}

  bool convert(const std::string& input) {
    if (!loadRecognisedFile(fs_, input, terminal_, loaded_)) return false;
    if (!convertLoaded(loaded_, options_.spacing, input, terminal_, output_, lines_)) return false;
    if (options_.output == kStdout)
      terminal_.bytes(output_.program());
    else if (!save(input, destinationFor(input, options_)))
      return false;
    if (!options_.quiet)
      printFindings(input, listFindings(loaded_.image, loaded_.detection, lines_, output_), terminal_, false);
    return true;
  }

 private:
  bool save(const std::string& input, const std::string& destination) {
    const std::string key = comparablePath(destination);
    if (written_.count(key)) {
      terminal_.error(input, std::string(text::kOutputTwice) + " " + destination);
      return false;
    }
    if (!options_.force && fs_.pathExists(destination)) {
      terminal_.error(input, std::string(text::kOutputExists) + " " + destination);
      return false;
    }
    if (writeOutputFile(fs_, destination, output_.program()) != WriteStatus::Written) {
      terminal_.error(input, std::string(text::kSaveFailed) + " " + destination);
      return false;
    }
    written_.insert(key);
    terminal_.report(std::string(text::kSaveDone) + " " + destination);
    return true;
  }

  const ConvertOptions& options_;
  FileSystem& fs_;
  Terminal& terminal_;
  LoadedFile loaded_;
  OutputImage output_;
  std::vector<std::string> lines_;  // the pane lines of a listing
  std::set<std::string> written_;   // outputs of this run, so one input never replaces another's
};

}  // namespace

std::string destinationFor(const std::string& input, const ConvertOptions& options) {
  if (!options.output.empty()) return options.output;
  std::string beside = outputPathBeside(input);
  if (options.directory.empty()) return beside;
  return joinPath(options.directory, fileNameOfPath(beside));
}

int runConvert(const ConvertOptions& options, FileSystem& fs, Terminal& terminal) {
  Converter converter(options, fs, terminal);
  int exitCode = 0;
  for (const std::string& input : options.files)
    if (!converter.convert(input)) exitCode = 1;
  return exitCode;
}

}  // namespace korvatex::cli

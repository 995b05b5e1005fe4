#include "cli/convert_command.h"

#include <filesystem>
#include <set>

#include "cli/loaded_file.h"
#include "cli/pane_lines.h"
#include "convert/ac1_tokenizer.h"
#include "convert/ascii_tokenizer.h"
#include "convert/token_converter.h"
#include "output/save_output.h"
#include "views/body_text.h"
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

// Names the lines of a converted program that AC1-BASIC 6 would read
// differently were they typed in again (a variable PI becomes the constant).
// The program stays as converted; its listing text keeps such names apart.
void noteKeywordsInNames(const OutputImage& output, const std::string& path, Terminal& terminal) {
  const std::span<const std::uint8_t> program = output.program();
  std::size_t p = 0;
  while (p + kRecordHeaderSize < program.size()) {
    const std::size_t bodyStart = p + kRecordHeaderSize;
    std::size_t end = bodyStart;
    while (end < program.size() && program[end] != 0) ++end;
    if (end >= program.size()) break;
    if (!readsBackAsStored(program.subspan(bodyStart, end - bodyStart)))
      terminal.error(path, text::kKeywordInName + std::to_string(program[p + 2] | (program[p + 3] << 8)));
    p = end + 1;
  }
}

// Fills output from the loaded file: tokenised GS-Basic through the token
// converter, a plain-text listing through its pane lines and the tokenizer.
bool convertLoaded(const LoadedFile& loaded, const ConvertOptions& options, const std::string& path,
                   Terminal& terminal, OutputImage& output) {
  ConvertResult result;
  switch (loaded.detection.sourceKind) {
    case SourceKind::GsTokenized:
    case SourceKind::GsMemoryDump:
      result = convertTokens(loaded.image, loaded.detection, output);
      break;
    case SourceKind::AsciiListing: {
      std::vector<std::string> lines;
      if (options.dialect == TextDialect::Ac1) {
        std::vector<std::vector<bool>> literal;
        if (!textLinesFor(loaded, path, terminal, lines, literal)) return false;
        std::vector<std::size_t> unordered;
        result = tokenizeAc1Listing(lines, literal, output, &unordered);
        if (result.ok())
          for (std::size_t line : unordered)
            terminal.error(path, text::kLineNumberKept + std::to_string(line));
        break;
      }
      if (!paneLinesFor(loaded, options.spacing, path, terminal, lines)) return false;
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
    terminal.error(path, conversionFailureText(result));
    return false;
  }
  if (options.dialect == TextDialect::Gs || loaded.detection.sourceKind != SourceKind::AsciiListing)
    noteKeywordsInNames(output, path, terminal);
  return true;
}

class Converter {
 public:
  Converter(const ConvertOptions& options, FileSystem& fs, Terminal& terminal)
      : options_(options), fs_(fs), terminal_(terminal) {}

  bool convert(const std::string& input) {
    if (!loadRecognisedFile(fs_, input, terminal_, loaded_)) return false;
    if (!convertLoaded(loaded_, options_, input, terminal_, output_)) return false;
    if (options_.output == kStdout) {
      terminal_.bytes(output_.program());
      return true;
    }
    return save(input, destinationFor(input, options_));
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
  std::set<std::string> written_;  // outputs of this run, so one input never replaces another's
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

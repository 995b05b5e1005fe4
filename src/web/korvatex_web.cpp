// The page's engine: the core behind one call that takes a file's bytes and
// its name and answers with everything the page shows, as the command line's
// detect, list, hexdump, check and convert would print it for that file.
// The page only presents what comes back; every text is the core's.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/findings.h"
#include "image/detection_report.h"
#include "image/load_source.h"
#include "image/tape_header.h"
#include "korvatex_version.h"
#include "output/headersave.h"
#include "output/save_output.h"
#include "program/loaded_program.h"
#include "text/dialog_captions.h"
#include "text/message_line.h"
#include "text/messages.h"
#include "text/text_helpers.h"
#include "views/header_description.h"

namespace korvatex::web {
namespace {

using emscripten::val;

val linesOf(const std::vector<std::string>& lines) {
  val array = val::array();
  for (const std::string& line : lines) array.call<void>("push", line);
  return array;
}

// The options as the page's choices name them, which are the command
// line's values ("auto", "utf8", "cp1252", "raw"; "", "gs", "ac1").
TextEncoding textOption(const std::string& text) {
  if (text == "utf8") return TextEncoding::Utf8;
  if (text == "cp1252") return TextEncoding::Cp1252;
  if (text == "raw") return TextEncoding::Raw;
  return TextEncoding::Auto;
}

std::optional<TextDialect> dialectOption(const std::string& dialect) {
  if (dialect == "gs") return TextDialect::Gs;
  if (dialect == "ac1") return TextDialect::Ac1;
  return std::nullopt;
}

// Why text cannot be the header's name, as --name says it; empty when it can.
std::string nameFaultText(const std::string& name) {
  TapeNameFault fault = TapeNameFault::None;
  tapeNameFromText(name, fault);
  switch (fault) {
    case TapeNameFault::None:
      return {};
    case TapeNameFault::Empty:
      return text::kUsageNameEmpty;
    case TapeNameFault::TooLong:
      return std::string(text::kUsageNameTooLong) + " " + escapeControls(name);
    case TapeNameFault::NotOnTheAc1:
      return std::string(text::kUsageNameNotOnAc1) + " " + escapeControls(name);
  }
  return {};
}

// `detect -v`: the kind line, the header's fields, why not recognised.
void describe(const LoadedProgram& loaded, const std::string& name, val& result) {
  const std::optional<TapeHeaderFields> header = readTapeHeader(loaded.image());
  result.set("kind", std::string(sourceKindName(loaded.kind())) + headerMark(header));
  result.set("header", header ? describeTapeHeader(*header) : std::string());
  std::vector<std::string> why = detectionFailures(loaded.detection());
  for (std::string& line : why) line.insert(0, "  ");
  result.set("why", linesOf(why));
  result.set("notRecognised", loaded.kind() == SourceKind::None
                                  ? fileMessage(name, notRecognisedMessage(loaded.detection()))
                                  : std::string());
}

// `list`: the lines on stdout, the notices and faults on stderr.
void list(std::span<const std::uint8_t> bytes, const std::string& name, val& result) {
  LoadedProgram::Options options;
  options.undecidedTextAsRaw = true;
  LoadedProgram loaded(options);
  loaded.load(bytes, name);
  std::vector<std::string> messages;
  std::vector<std::string> lines;
  if (loaded.kind() != SourceKind::None) {
    for (const std::string& notice : loaded.readingNotices()) messages.push_back(fileMessage(name, notice));
    const PaneListing pane = loaded.paneListing(ListingText::Utf8);
    for (const std::string& fault : LoadedProgram::listingFaults(pane))
      messages.push_back(fileMessage(name, fault));
    lines = pane.listing.lines;
  }
  result.set("listing", linesOf(lines));
  result.set("listingMessages", linesOf(messages));
}

// `check`: the findings on stdout, how it was read and what refused it on
// stderr.
void check(const LoadedProgram& loaded, const std::string& name, val& result) {
  std::vector<std::string> findings;
  std::vector<std::string> messages;
  if (loaded.kind() != SourceKind::None) {
    OutputImage output;
    const Conversion conversion = loaded.convert(output);
    for (const std::string& notice : conversion.notices) messages.push_back(fileMessage(name, notice));
    for (const std::string& error : conversion.errors) messages.push_back(fileMessage(name, error));
    for (const Finding& finding : conversion.findings) findings.push_back(findingNotice(name, finding));
  }
  result.set("findings", linesOf(findings));
  result.set("checkMessages", linesOf(messages));
}

// `convert -o -`, with --header and --name when asked: the bytes, the name
// the download proposes, and what convert says on stderr.
void convert(std::span<const std::uint8_t> bytes, const std::string& name, const LoadedProgram::Options& base,
             bool header, const std::string& tapeName, val& result) {
  LoadedProgram::Options options = base;
  options.takeOverAc1Image = header;  // wrapped in a header, an AC1-BASIC 6 image is taken over
  LoadedProgram loaded(options);
  loaded.load(bytes, name);
  std::vector<std::string> messages;
  result.set("output", val::null());
  result.set("outputName", std::string());
  const auto done = [&] { result.set("convertMessages", linesOf(messages)); };
  if (loaded.kind() == SourceKind::None) {
    messages.push_back(fileMessage(name, notRecognisedMessage(loaded.detection())));
    return done();
  }
  OutputImage output;
  const Conversion conversion = loaded.convert(output);
  for (const std::string& notice : conversion.notices) messages.push_back(fileMessage(name, notice));
  for (const std::string& error : conversion.errors) messages.push_back(fileMessage(name, error));
  if (!conversion.ok) return done();
  std::vector<std::uint8_t> file;
  if (header) {
    TapeName chosen{};
    TapeNameFault fault = TapeNameFault::None;
    if (!tapeName.empty()) {
      if (const std::optional<TapeName> given = tapeNameFromText(tapeName, fault))
        chosen = *given;
      else {
        messages.push_back(nameFaultText(tapeName));
        return done();
      }
    } else {
      const MadeTapeName made = headersaveName(loaded.image(), loaded.detection(), name);
      for (const std::string& notice : tapeNameNotices(made)) messages.push_back(fileMessage(name, notice));
      chosen = made.name;
    }
    file = headersaveFile(output, chosen);
  } else {
    const std::span<const std::uint8_t> program = output.program();
    file.assign(program.begin(), program.end());
  }
  for (const Finding& finding : conversion.findings) messages.push_back(findingNotice(name, finding));
  const std::string outputPath =
      outputPathBeside(name, header ? text::kHeadersaveExtension : text::kOutputExtension);
  result.set("outputName", std::string(fileNameOfPath(outputPath)));
  result.set("output",
             val::global("Uint8Array").new_(emscripten::typed_memory_view(file.size(), file.data())));
  done();
}

// Everything the page shows of one file. options: text, dialect (the
// command line's values), header (bool), name (the header's name, or "").
val examine(const val& data, const std::string& name, const val& options) {
  const std::vector<std::uint8_t> bytes = emscripten::convertJSArrayToNumberVector<std::uint8_t>(data);
  val result = val::object();
  LoadedProgram::Options base;
  base.text = textOption(options["text"].as<std::string>());
  base.dialect = dialectOption(options["dialect"].as<std::string>());
  LoadedProgram loaded(base);
  const LoadError error = loaded.load(bytes, name);
  result.set("loadError",
             error == LoadError::None ? std::string() : fileMessage(name, loadErrorMessage(error)));
  if (error != LoadError::None) return result;
  describe(loaded, name, result);
  result.set("hexDump",
             linesOf(loaded.kind() != SourceKind::None ? loaded.hexDump() : std::vector<std::string>{}));
  list(bytes, name, result);
  check(loaded, name, result);
  convert(bytes, name, base, options["header"].as<bool>(), options["name"].as<std::string>(), result);
  return result;
}

std::string fileMessageOf(const std::string& file, const std::string& message) {
  return fileMessage(file, message);
}

// The texts the page shows before any file is loaded, in the core's words.
val texts() {
  val t = val::object();
  t.set("version", std::string(KORVATEX_VERSION));
  t.set("fileTooLong", std::string(text::kFileTooLong));
  t.set("openFailed", std::string(text::kOpenFailed));
  t.set("notConvertible", std::string(text::kNotConvertible));
  t.set("maxFileBytes", static_cast<double>(kImageCapacity));
  t.set("windowTitle", std::string(text::kWindowTitle));
  t.set("load", std::string(KORVATEX_CAPTION_LOAD));
  t.set("convert", std::string(KORVATEX_CAPTION_CONVERT));
  t.set("showHexDump", std::string(text::kShowHexDump));
  t.set("showListing", std::string(text::kShowListingAgain));
  t.set("hexHeader", std::string(KORVATEX_CAPTION_HEX_HEADER));
  t.set("tipLoad", std::string(text::kTipLoad));
  t.set("tipConvert", std::string(text::kTipConvert));
  t.set("openTitle", std::string(text::kOpenDialogTitle));
  t.set("error", std::string(text::kCaptionError));
  t.set("info", std::string(text::kCaptionInfo));
  return t;
}

}  // namespace
}  // namespace korvatex::web

EMSCRIPTEN_BINDINGS(korvatex) {
  emscripten::function("examine", &korvatex::web::examine);
  emscripten::function("texts", &korvatex::web::texts);
  emscripten::function("nameFault", &korvatex::web::nameFaultText);
  emscripten::function("fileMessage", &korvatex::web::fileMessageOf);
}

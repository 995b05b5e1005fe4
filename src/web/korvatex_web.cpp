// The page's engine: the core behind one call that takes a file's bytes and
// its name and answers with everything the page shows, as the command line's
// detect, list, hexdump, check and convert would print it for that file, and
// one that makes the file's recording as convert --wav writes it.
// The page only presents what comes back; every text is the core's.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "check/findings.h"
#include "image/detection_report.h"
#include "image/load_source.h"
#include "image/tape_header.h"
#include "korvatex_version.h"
#include "output/headersave.h"
#include "output/save_output.h"
#include "output/tape_recording.h"
#include "program/loaded_program.h"
#include "tape/tape_program.h"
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

// `detect -v`: the kind line, the header's fields, why not recognised.
void describe(const LoadedProgram& loaded, const std::string& name, val& result) {
  const std::optional<TapeHeaderFields> header = readTapeHeader(loaded.image());
  result.set("kind", kindText(loaded.kind(), header));
  result.set("header", header ? describeTapeHeader(*header) : std::string());
  result.set("why", linesOf(detectionFailureLines(loaded.detection())));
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

// `check`: the findings on stdout (what it says on stderr is the
// conversion's, which the page shows from there).
void check(const LoadedProgram& loaded, const std::string& name, val& result) {
  std::vector<std::string> findings;
  if (loaded.kind() != SourceKind::None) {
    OutputImage output;
    for (const Finding& finding : loaded.convert(output).findings)
      findings.push_back(findingNotice(name, finding));
  }
  result.set("findings", linesOf(findings));
}

// The page's choices for one file, as the command line's options name them.
struct Choices {
  LoadedProgram::Options load;  // --text, --dialect
  std::string tapeName;         // --name; empty: the name made from the file
  TapeOutput tape;              // --tape, --rate, --bits
};

Choices choicesOf(const val& options) {
  Choices c;
  c.load.text = textOption(options["text"].as<std::string>());
  c.load.dialect = dialectOption(options["dialect"].as<std::string>());
  c.tapeName = options["name"].as<std::string>();
  // Any other word is the command line's default, as TapeOutput holds it.
  if (options["tape"].as<std::string>() == "turbo") c.tape.format = tape::TapeFormat::Turbo;
  if (options["rate"].as<std::string>() == "22050") c.tape.form.sampleRate = 22050;
  if (options["bits"].as<std::string>() == "16") c.tape.form.bits = 16;
  return c;
}

// What convert writes: the program, with --header the Headersave file, with
// --wav the recording.
// What `convert -o -` in that form does with one file.
struct Written {
  std::string fileName;               // the name the download proposes; empty when refused
  std::vector<std::string> messages;  // what convert says on stderr
  std::vector<std::uint8_t> file;     // a recording only when it was asked to be made
};

// The name on the tape, as convert takes it: --name (refused when the AC1
// cannot carry it, or, in a recording of the AC1 format, when it holds the
// block marks), else the one made from the file, its notices told, in that
// recording without the block marks. None when refused, its reason told.
std::optional<TapeName> nameOnTape(const LoadedProgram& loaded, const std::string& name,
                                   const Choices& choices, OutputForm form,
                                   std::vector<std::string>& messages) {
  if (!choices.tapeName.empty()) {
    TapeNameFault fault = TapeNameFault::None;
    const std::optional<TapeName> given = tapeNameFromText(choices.tapeName, fault);
    if (!given) {
      messages.push_back(std::string(tapeNameFaultText(fault)) +
                         (fault == TapeNameFault::Empty ? "" : " " + escapeControls(choices.tapeName)));
      return std::nullopt;
    }
    if (const char* refusal =
            form == OutputForm::Recording ? recordingNameRefusal(*given, choices.tape) : nullptr) {
      messages.push_back(std::string(refusal) + " " + escapeControls(choices.tapeName));
      return std::nullopt;
    }
    return given;
  }
  const MadeTapeName made = headersaveName(loaded.image(), loaded.detection(), name);
  for (const std::string& notice : tapeNameNotices(made)) messages.push_back(fileMessage(name, notice));
  return form == OutputForm::Recording ? madeRecordingName(made.name, choices.tape) : made.name;
}

// `convert -o -` in form, with --name, --tape, --rate and --bits as chosen.
// A recording's samples (megabytes) are made only when render is set.
Written written(std::span<const std::uint8_t> bytes, const std::string& name, const Choices& choices,
                OutputForm form, bool render) {
  LoadedProgram::Options options = choices.load;
  // Wrapped in a header or a recording, an AC1-BASIC 6 image is taken over.
  options.takeOverAc1Image = takesOverAc1Image(form);
  LoadedProgram loaded(options);
  loaded.load(bytes, name);
  Written w;
  if (loaded.kind() == SourceKind::None) {
    w.messages.push_back(fileMessage(name, notRecognisedMessage(loaded.detection())));
    return w;
  }
  OutputImage output;
  const Conversion conversion = loaded.convert(output);
  for (const std::string& notice : conversion.notices) w.messages.push_back(fileMessage(name, notice));
  for (const std::string& error : conversion.errors) w.messages.push_back(fileMessage(name, error));
  if (!conversion.ok) return w;
  const std::span<const std::uint8_t> program = output.program();
  if (form == OutputForm::Program) {
    w.file.assign(program.begin(), program.end());
  } else {
    const std::optional<TapeName> tapeName = nameOnTape(loaded, name, choices, form, w.messages);
    if (!tapeName) return w;
    if (form == OutputForm::Headersave)
      w.file = headersaveFile(output, *tapeName);
    else if (render)
      w.file = tapeRecordingOf(program, *tapeName, choices.tape);
  }
  for (const Finding& finding : conversion.findings) w.messages.push_back(findingNotice(name, finding));
  const char* extension = outputExtension(form);
  w.fileName = std::string(fileNameOfPath(outputPathBeside(name, extension)));
  return w;
}

val bytesOf(const std::vector<std::uint8_t>& file) {
  return val::global("Uint8Array").new_(emscripten::typed_memory_view(file.size(), file.data()));
}

// Everything the page shows of one file. options: text, dialect, tape, rate,
// bits (the command line's words), header (bool), name (--name, or "").
// The recording is named and told, but made only when asked for.
val examine(const val& data, const std::string& name, const val& options) {
  const std::vector<std::uint8_t> bytes = emscripten::convertJSArrayToNumberVector<std::uint8_t>(data);
  val result = val::object();
  const Choices choices = choicesOf(options);
  LoadedProgram loaded(choices.load);
  const LoadError error = loaded.load(bytes, name);
  result.set("loadError",
             error == LoadError::None ? std::string() : fileMessage(name, loadErrorMessage(error)));
  if (error != LoadError::None) return result;
  describe(loaded, name, result);
  result.set("hexDump",
             linesOf(loaded.kind() != SourceKind::None ? loaded.hexDump() : std::vector<std::string>{}));
  list(bytes, name, result);
  check(loaded, name, result);
  const Written converted =
      written(bytes, name, choices,
              options["header"].as<bool>() ? OutputForm::Headersave : OutputForm::Program, true);
  result.set("output", converted.fileName.empty() ? val::null() : bytesOf(converted.file));
  result.set("outputName", converted.fileName);
  result.set("convertMessages", linesOf(converted.messages));
  const Written recorded = written(bytes, name, choices, OutputForm::Recording, false);
  result.set("recordingName", recorded.fileName);
  result.set("recordingMessages", linesOf(recorded.messages));
  return result;
}

// `convert --wav -o -`: the recording examine named, or null when refused.
val recording(const val& data, const std::string& name, const val& options) {
  const std::vector<std::uint8_t> bytes = emscripten::convertJSArrayToNumberVector<std::uint8_t>(data);
  const Written recorded = written(bytes, name, choicesOf(options), OutputForm::Recording, true);
  return recorded.fileName.empty() ? val::null() : bytesOf(recorded.file);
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
  t.set("maxFileBytes", static_cast<double>(kImageCapacity));
  t.set("windowTitle", std::string(text::kWindowTitle));
  t.set("load", std::string(KORVATEX_CAPTION_LOAD));
  t.set("convert", std::string(KORVATEX_CAPTION_CONVERT));
  t.set("showHexDump", std::string(text::kShowHexDump));
  t.set("showListing", std::string(text::kShowListingAgain));
  t.set("hexHeader", std::string(KORVATEX_CAPTION_HEX_HEADER));
  t.set("tipLoad", std::string(text::kTipLoad));
  t.set("tipConvert", std::string(text::kTipConvert));
  return t;
}

}  // namespace
}  // namespace korvatex::web

EMSCRIPTEN_BINDINGS(korvatex) {
  emscripten::function("examine", &korvatex::web::examine);
  emscripten::function("recording", &korvatex::web::recording);
  emscripten::function("texts", &korvatex::web::texts);
  emscripten::function("fileMessage", &korvatex::web::fileMessageOf);
}

/*
 * Holds one loaded program and carries it from bytes to converted output. Both ways of loading end
 * in one step that detects the kind, settles the text encoding and, for a plain-text listing,
 * fixes the dialect and reads the lines. That reading is kept and shared by the notices, the
 * refusal and the conversion, so they speak of the same lines. A conversion first asks for a plan,
 * which either names a road or closes it with errors; the refusal asks the same plan. Whatever
 * changes the detection must be followed by a new reading of the text.
 */
#include "program/loaded_program.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "convert/ac1_image_copy.h"
#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "image/detection_report.h"
#include "text/messages.h"
#include "text/text_helpers.h"
#include "views/hex_dump.h"

namespace korvatex {
namespace {

std::string namingLine(const char* message, std::size_t zeroBasedLine) {
  return message + std::to_string(zeroBasedLine + 1);
}

std::string undecidedAt(const Listing& listing) {
  return toHex(listing.undecidedByte, 2) + text::kUndecidedIn + std::to_string(listing.undecidedLine + 1);
}

// The notices of typed lines, the errors of a listing: so many are named.
constexpr std::size_t kNoticesShown = 10;
constexpr std::size_t kErrorsShown = 20;

// One message a line, the first shown of them, then how many more.
void addCapped(std::vector<std::string>& notices, std::vector<std::string> more, std::size_t kShown) {
  // With 23 messages and a limit of 20, the first 20 are moved over and one closing line counts
  // the other 3; with exactly 20 there is no closing line.
  const std::size_t shown = std::min(more.size(), kShown);
  notices.insert(notices.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.begin() + static_cast<std::ptrdiff_t>(shown)));
  if (more.size() > shown)
    notices.push_back(text::kFindingsMoreLead + std::to_string(more.size() - shown) +
                      text::kFindingsMoreTail);
}

}  // namespace

LoadError LoadedProgram::load(FileSystem& fs, const std::string& path, std::string* reason) {
  LoadDetails details;
  const LoadError error = loadSourceFile(fs, path, image_, &details);
  fileId_ = details.id;
  name_ = path;
  // A failure other than OpenFailed, or a success, empties the caller's string, so no words of an
  // earlier load stay in it.
  if (reason) *reason = error == LoadError::OpenFailed ? details.reason : std::string();
  // Runs after a failed load too: it replaces the detection, the lines and the reading that
  // belonged to the program held before.
  detect(error);
  return error;
}

LoadError LoadedProgram::load(std::span<const std::uint8_t> bytes, std::string name,
                              std::optional<FileId> id) {
  const LoadError error = loadSourceBytes(bytes, image_);
  fileId_ = id;
  name_ = std::move(name);
  detect(error);
  return error;
}

void LoadedProgram::detect(LoadError error) {
  detection_ = {};
  if (error == LoadError::None) detection_ = detectSourceKind(image_, options_.text);
  rawFallback_.clear();
  if (loaded() && detection_.textEncoding == TextEncoding::Undecided && options_.undecidedTextAsRaw) {
    // Read as its bytes from now on; the notice names what showed it.
    rawFallback_ = undecidedAt(listing());
    // listing() builds from detection_, so the undecided byte and its line had to be taken while
    // the encoding was still Undecided.
    detection_.textEncoding = TextEncoding::Raw;
  }
  readText();
}

// Starts by resetting all that it decides, so it can run again after a load, a change of dialect
// or clear(). The order matters: the lines give the mark, the mark may give the dialect, and the
// dialect governs the reading.
void LoadedProgram::readText() {
  textDialect_ = options_.dialect.value_or(TextDialect::Gs);
  dialectDefaulted_ = !options_.dialect;
  markReading_ = MarkReading::None;
  mark_ = {};
  text_ = {};
  reading_.reset();
  if (!loaded() || detection_.sourceKind != SourceKind::AsciiListing) return;
  text_ = listing();
  if (!text_.lines.empty()) markReading_ = readMarkLine(text_.lines.front(), mark_);
  if (markReading_ == MarkReading::Mark) {
    // The mark line is no program line; the lines keep their numbers.
    text_.lines.front().clear();
    if (!text_.literal.empty()) text_.literal.front().clear();
    // An option outranks the mark: with the option Gs and a mark naming Ac1 the text is read as
    // Gs, and readingNotices() reports the conflict.
    if (!options_.dialect) textDialect_ = mark_.dialect;
    dialectDefaulted_ = false;
  }
  // Without a reading, reading_ stays empty. plan() tests the same two conditions and closes the
  // text road on them, which is what lets convert() use reading_ unchecked.
  if (markReading_ == MarkReading::Unknown || !readingFaults(text_).empty()) return;
  reading_ = readListing(text_.lines, text_.literal, textDialect_,
                         markReading_ == MarkReading::Mark && mark_.asStored);
}

// The dialect is stored as the option, so it also governs files loaded later into this object,
// over their mark lines.
void LoadedProgram::readAs(TextDialect dialect) {
  options_.dialect = dialect;
  readText();
}

std::optional<std::string> LoadedProgram::markFault() const {
  if (markReading_ != MarkReading::Unknown) return std::nullopt;
  return std::string(text::kUnknownMark);
}

std::optional<std::string> LoadedProgram::foreignStatement() const {
  // Only a dialect taken by default is questioned; one named by the option or by the mark line
  // stands, even if the reading met a foreign keyword.
  if (!reading_ || !reading_->foreign || textDialect_ != TextDialect::Gs || !dialectDefaulted_)
    return std::nullopt;
  return text::kForeignStatementLead + std::string(Ac1ScanOrder[reading_->foreign->keyword]) +
         text::kForeignStatementIn + std::to_string(reading_->foreign->line) + text::kForeignStatementTail;
}

std::vector<std::string> LoadedProgram::readingNotices() const {
  std::vector<std::string> notices;
  if (detection_.sourceKind != SourceKind::AsciiListing) return notices;
  if (detection_.textEncodingGuessed && detection_.textEncoding == TextEncoding::Cp1252)
    notices.emplace_back(text::kReadAsCp1252);
  if (!rawFallback_.empty()) notices.push_back(text::kReadRawLead + rawFallback_);
  if (options_.dialect && markReading_ == MarkReading::Mark && mark_.dialect != *options_.dialect)
    notices.push_back(std::string("--dialect=") + (*options_.dialect == TextDialect::Ac1 ? "ac1" : "gs") +
                      text::kOptionOverMarkLead + markLine(mark_));
  if (!reading_) return notices;
  // The changes are gathered on their own so that the limit of ten counts them alone and not the
  // encoding and option notices already in the list.
  std::vector<std::string> changes;
  for (const StoredLineChange& change : reading_->changes) {
    const char* lead = change.kind == StoredLineChange::Kind::Moved      ? text::kLineMoved
                       : change.kind == StoredLineChange::Kind::Replaced ? text::kLineReplaced
                                                                         : text::kLineDeleted;
    changes.push_back(lead + std::to_string(change.line));
  }
  addCapped(notices, std::move(changes), kNoticesShown);
  return notices;
}

void LoadedProgram::clear() {
  image_.fileLoaded = false;
  detection_ = {};
  rawFallback_.clear();
  // With fileLoaded false this returns right after its resets, which leaves no mark, lines or
  // reading behind.
  readText();
}

Listing LoadedProgram::listing(ListingText text) const { return buildListing(image_, detection_, text); }

PaneListing LoadedProgram::paneListing(ListingText text) const {
  // AC1-BASIC 6 text is tokenised as it stands: never spaced.
  return buildPaneListing(image_, detection_, ac1Text() ? SpacingMode::Never : options_.spacing, text);
}

std::vector<std::string> LoadedProgram::readingFaults(const Listing& listing) {
  // An undecided text, a failed split and an overlong record each end the check with a single
  // message. Decode faults are gathered instead: 25 of them give 20 messages and one line for the
  // other 5.
  if (listing.undecided) return {text::kUndecidedLead + undecidedAt(listing) + text::kUndecidedTail};
  if (listing.splitFailed) return {namingLine(text::kListingLineTooLong, listing.failedLine)};
  if (listing.recordTooLong)
    return {text::kRecordTooLongForListing + std::to_string(listing.failedLineNumber)};
  std::vector<std::string> faults;
  for (const Listing::DecodeFault& fault : listing.decodeFaults)
    faults.push_back(fault.status == DecodeStatus::BadEscape
                         ? namingLine(text::kBadEscape, fault.line)
                         : text::kUnrepresentableLead + fault.what + text::kUnrepresentableIn +
                               std::to_string(fault.line + 1));
  std::vector<std::string> capped;
  addCapped(capped, std::move(faults), kErrorsShown);
  return capped;
}

// Not capped, unlike the reading faults: each overlong line gets its own message.
std::vector<std::string> LoadedProgram::spacingFaults(const SpacingResult& spacing) {
  std::vector<std::string> faults;
  for (int index : spacing.overlongLines)
    faults.push_back(namingLine(text::kLineNotSpaced, static_cast<std::size_t>(index)));
  return faults;
}

std::vector<std::string> LoadedProgram::listingFaults(const PaneListing& pane) {
  if (std::vector<std::string> faults = readingFaults(pane.listing); !faults.empty()) return faults;
  // An unspaced line would be tokenised with its keywords run together, a
  // program that looks converted but is not: such a listing is not complete.
  return spacingFaults(pane.spacing);
}

// The one decision on each kind: which road its conversion takes, and the
// faults that close that road before it starts.
struct LoadedProgram::Plan {
  enum class Road { Tokens, Text, Ac1Copy, Closed };
  Road road = Road::Closed;
  std::vector<std::string> errors;
};

// Both refusal() and convert() go by this, so a program refused in advance is refused with the
// same first error when converted. For a listing the checks run in order, mark, reading faults,
// foreign statement, and the first that finds something supplies the errors alone.
LoadedProgram::Plan LoadedProgram::plan() const {
  Plan plan;
  switch (detection_.sourceKind) {
    case SourceKind::GsTokenized:
    case SourceKind::GsMemoryDump:
      plan.road = Plan::Road::Tokens;
      break;
    case SourceKind::AsciiListing:
      plan.road = Plan::Road::Text;
      if (std::optional<std::string> mark = markFault())
        plan.errors.push_back(std::move(*mark));
      else if (std::vector<std::string> faults = readingFaults(text_); !faults.empty())
        plan.errors = std::move(faults);
      else if (std::optional<std::string> foreign = foreignStatement())
        plan.errors.push_back(*foreign + text::kForeignWaysOut);
      break;
    case SourceKind::Ac1Tokenized:
      if (options_.takeOverAc1Image)
        plan.road = Plan::Road::Ac1Copy;
      else
        plan.errors.push_back(text::kNotConvertible);
      break;
    case SourceKind::None:
      plan.errors.push_back(notRecognisedMessage(detection_));
      break;
  }
  // The text road is chosen before its faults are looked for, so an error found afterwards has to
  // close it here.
  if (!plan.errors.empty()) plan.road = Plan::Road::Closed;
  return plan;
}

std::optional<std::string> LoadedProgram::refusal() const {
  Plan p = plan();
  if (p.errors.empty()) return std::nullopt;
  return std::move(p.errors.front());
}

Conversion LoadedProgram::convert(OutputImage& output, FindingsWanted findings) const {
  const Plan p = plan();
  Conversion conversion;
  conversion.notices = readingNotices();
  conversion.errors = p.errors;
  ConvertResult result;
  FindingCollector collector;
  // With no observer the collector stays empty, and so do the findings of the result.
  ConversionObserver* observer = findings == FindingsWanted::Yes && !ac1Text() ? &collector : nullptr;
  switch (p.road) {
    case Plan::Road::Tokens:
      result = convertTokens(image_, detection_, output, observer);
      break;
    case Plan::Road::Text:
      result = writeReading(*reading_, textDialect_, output, observer);
      break;
    case Plan::Road::Ac1Copy:  // not converted from anything: no findings
      result = copyAc1Image(image_, detection_, output);
      break;
    case Plan::Road::Closed:
      // Leaves with ok still false and output untouched, but with the notices beside the errors.
      return conversion;
  }
  if (!result.ok()) {
    // A listing names every line it could not read.
    const bool everyLine = p.road == Plan::Road::Text && !reading_->failures.empty() &&
                           result.status != ConvertResult::Status::DoesNotFit;
    // When the program does not fit, the fault belongs to no single line, so result alone is
    // reported even if the reading kept failures of its own.
    std::vector<std::string> failures;
    for (const ConvertResult& failure : everyLine ? reading_->failures : std::vector<ConvertResult>{result})
      failures.push_back(conversionFailureText(failure));
    addCapped(conversion.errors, std::move(failures), kErrorsShown);
    return conversion;
  }
  conversion.ok = true;
  // Reached only on success: findings collected on a walk that failed are dropped with the
  // collector.
  conversion.findings = collector.take();
  // GS-Basic only for want of a first line: an AC1-BASIC 6 keyword left as
  // letters may say the text is AC1-BASIC 6.
  if (p.road == Plan::Road::Text && dialectDefaulted_) {
    // std::find_if, not std::ranges::find: the libc++ of Debian's emscripten
    // has no ranges algorithms yet.
    const auto keyword = std::find_if(conversion.findings.begin(), conversion.findings.end(),
                                      [](const Finding& f) { return f.kind == FindingKind::Ac1KeywordName; });
    // Only the first such finding gets the hint, so it appears once however many keywords were
    // found.
    if (keyword != conversion.findings.end()) keyword->text += text::kAc1TextHint;
  }
  return conversion;
}

std::vector<std::string> LoadedProgram::hexDump() const { return buildHexDump(image_, detection_); }

}  // namespace korvatex

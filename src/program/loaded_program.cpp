#include "program/loaded_program.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "convert/ac1_image_copy.h"
#include "convert/ac1_tokenizer.h"
#include "convert/ascii_tokenizer.h"
#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "image/detection_report.h"
#include "text/messages.h"
#include "views/hex_dump.h"

namespace korvatex {
namespace {

std::string namingLine(const char* message, std::size_t zeroBasedLine) {
  return message + std::to_string(zeroBasedLine + 1);
}

// The records of a converted program, each as its line number and its body
// without the blanks outside strings.
std::vector<std::pair<std::uint16_t, std::string>> recordsBlanksAside(const OutputImage& image) {
  std::vector<std::pair<std::uint16_t, std::string>> records;
  const std::span<const std::uint8_t> bytes = image.program();
  for (std::size_t at = 0; at + kRecordHeaderSize < bytes.size();) {
    std::pair<std::uint16_t, std::string> record{
        static_cast<std::uint16_t>(bytes[at + 2] | bytes[at + 3] << 8), {}};
    bool inString = false;
    std::size_t p = at + kRecordHeaderSize;
    for (; p < bytes.size() && bytes[p] != 0; ++p) {
      if (bytes[p] == '"') inString = !inString;
      if (bytes[p] != ' ' || inString) record.second += static_cast<char>(bytes[p]);
    }
    records.push_back(std::move(record));
    at = p + 1;
  }
  return records;
}

// "CURSOR in Zeile 140": the statement and the BASIC line it stands in.
std::string evidenceText(const StatementEvidence& evidence) {
  return std::string(evidence.keyword) + std::string(evidence.suffix) + text::kEvidenceInLine +
         std::to_string(evidence.lineNumber);
}

}  // namespace

LoadError LoadedProgram::load(FileSystem& fs, const std::string& path, std::string* reason) {
  LoadDetails details;
  const LoadError error = loadSourceFile(fs, path, image_, &details);
  fileId_ = details.id;
  detection_ = {};
  if (reason) *reason = error == LoadError::OpenFailed ? details.reason : std::string();
  if (error == LoadError::None) detection_ = detectSourceKind(image_, options_.text);
  chooseDialect();
  return error;
}

void LoadedProgram::chooseDialect() {
  textDialect_ = options_.dialect == TextDialect::Ac1 ? TextDialect::Ac1 : TextDialect::Gs;
  text_ = {};
  gsReading_.reset();
  ac1Reading_.reset();
  evidence_ = {};
  evidenceKinds_ = EvidenceKinds::All;
  readingsAgree_ = false;
  ambiguousLine_.reset();
  gsFindings_.clear();
  if (!loaded() || detection_.sourceKind != SourceKind::AsciiListing) return;
  text_ = listing();
  if (options_.dialect != TextDialect::Auto) return;
  // Each reading is made once: the evidence comes from it, and the
  // conversion takes it.
  gsReading_ = readGsListing(text_.lines, text_.literal, EvidenceWanted::Yes);
  ac1Reading_ = readAc1Listing(text_.lines, text_.literal, EvidenceWanted::Yes);
  evidence_ = {ac1Reading_->evidence, gsReading_->evidence};
  // Listing text that list wrote escapes a name that holds a keyword of the
  // other dialect; raw text and a listing typed in do not.
  const bool listed = std::ranges::all_of(text_.lines, hasListedLayout);
  evidenceKinds_ = listed && detection_.textEncoding == TextEncoding::Utf8 ? EvidenceKinds::All
                                                                           : EvidenceKinds::ButAnywhere;
  const EvidenceVerdict verdict = evidence_.verdict(evidenceKinds_);
  if (verdict == EvidenceVerdict::Ac1) textDialect_ = TextDialect::Ac1;
  if (verdict != EvidenceVerdict::Neither || readingFault(text_) || !listed) return;
  // Neither, in a listing that list wrote: the text of an AC1-BASIC 6
  // program converted from GS-Basic, where it holds no statement of its own,
  // is the very text of the GS-Basic program. Where both readings give the
  // same program blanks aside, the AC1-BASIC 6 reading, which keeps the
  // blanks as written (those of the image listed), gives it exactly; the
  // findings are those of the GS-Basic reading.
  auto gs = std::make_unique<OutputImage>();
  auto ac1 = std::make_unique<OutputImage>();
  FindingCollector collector;
  if (!convertGsReading(*gsReading_, *gs, &collector).ok() || !writeAc1Reading(*ac1Reading_, *ac1).ok())
    return;
  const auto gsRecords = recordsBlanksAside(*gs);
  const auto ac1Records = recordsBlanksAside(*ac1);
  if (gsRecords == ac1Records) {
    readingsAgree_ = true;
    gsFindings_ = collector.take();
    return;
  }
  const auto differs =
      std::mismatch(gsRecords.begin(), gsRecords.end(), ac1Records.begin(), ac1Records.end());
  ambiguousLine_ = differs.first != gsRecords.end() ? differs.first->first : differs.second->first;
}

std::optional<std::string> LoadedProgram::dialectFault() const {
  // Either reading gives a program, and one of them is not the one listed:
  // which, only the user knows (--dialect).
  if (ambiguousLine_) return text::kDialectUnclear + std::to_string(*ambiguousLine_);
  if (evidence_.verdict(evidenceKinds_) != EvidenceVerdict::Both) return std::nullopt;
  return text::kMixedDialects + evidenceText(*evidence_.ac1.statement) + ", " +
         evidenceText(*evidence_.gs.statement);
}

std::vector<std::string> LoadedProgram::readingNotices() const {
  std::vector<std::string> notices;
  if (detection_.sourceKind != SourceKind::AsciiListing) return notices;
  if (detection_.textEncodingGuessed && detection_.textEncoding == TextEncoding::Cp1252)
    notices.emplace_back(text::kReadAsCp1252);
  if (options_.dialect == TextDialect::Auto && textDialect_ == TextDialect::Ac1)
    if (const StatementEvidence* evidence = evidence_.deciding(EvidenceVerdict::Ac1, evidenceKinds_))
      notices.push_back(text::kReadAsAc1Text + evidenceText(*evidence));
  return notices;
}

void LoadedProgram::clear() {
  image_.fileLoaded = false;
  detection_ = {};
  chooseDialect();
}

Listing LoadedProgram::listing(ListingText text) const { return buildListing(image_, detection_, text); }

PaneListing LoadedProgram::paneListing(ListingText text) const {
  // AC1-BASIC 6 text is tokenised as it stands: never spaced.
  return buildPaneListing(image_, detection_, ac1Text() ? SpacingMode::Never : options_.spacing, text);
}

std::optional<std::string> LoadedProgram::readingFault(const Listing& listing) {
  if (listing.splitFailed) return namingLine(text::kListingLineTooLong, listing.failedLine);
  if (listing.recordTooLong) return text::kRecordTooLongForListing + std::to_string(listing.failedLineNumber);
  if (listing.decodeStatus != DecodeStatus::Ok)
    return namingLine(
        listing.decodeStatus == DecodeStatus::BadEscape ? text::kBadEscape : text::kUnrepresentable,
        listing.decodeFailedLine);
  return std::nullopt;
}

std::vector<std::string> LoadedProgram::spacingFaults(const SpacingResult& spacing) {
  std::vector<std::string> faults;
  for (int index : spacing.overlongLines)
    faults.push_back(namingLine(text::kLineNotSpaced, static_cast<std::size_t>(index)));
  return faults;
}

std::vector<std::string> LoadedProgram::listingFaults(const PaneListing& pane) {
  if (std::optional<std::string> fault = readingFault(pane.listing)) return {std::move(*fault)};
  // An unspaced line would be tokenised with its keywords run together, a
  // program that looks converted but is not: such a listing is not complete.
  return spacingFaults(pane.spacing);
}

// The one decision on each kind: which road its conversion takes, and the
// faults that close that road before it starts.
struct LoadedProgram::Plan {
  enum class Road { Tokens, GsText, Ac1Text, Ac1Copy, Closed };
  Road road = Road::Closed;
  std::vector<std::string> errors;
};

LoadedProgram::Plan LoadedProgram::plan() const {
  Plan plan;
  switch (detection_.sourceKind) {
    case SourceKind::GsTokenized:
    case SourceKind::GsMemoryDump:
      plan.road = Plan::Road::Tokens;
      break;
    case SourceKind::AsciiListing:
      if (std::optional<std::string> fault = dialectFault()) {
        plan.errors.push_back(std::move(*fault));
        break;
      }
      // GS-Basic text that both readings give alike is tokenised as
      // AC1-BASIC 6, for its blanks.
      plan.road = ac1Text() || readingsAgree_ ? Plan::Road::Ac1Text : Plan::Road::GsText;
      if (std::optional<std::string> fault = readingFault(text_)) plan.errors.push_back(std::move(*fault));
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
  ConversionObserver* observer = findings == FindingsWanted::Yes && !ac1Text() ? &collector : nullptr;
  std::optional<ListingReading> own;        // a text reading made for this conversion
  const ListingReading* reading = nullptr;  // the text reading converted, if any
  switch (p.road) {
    case Plan::Road::Tokens:
      result = convertTokens(image_, detection_, output, observer);
      break;
    case Plan::Road::GsText:
    case Plan::Road::Ac1Text: {
      // GS-Basic text that both readings give alike is written as its
      // AC1-BASIC 6 reading, for its blanks, with the findings of its
      // GS-Basic reading. A reading not made while choosing the dialect is
      // made here.
      const bool ac1 = p.road == Plan::Road::Ac1Text;
      const std::optional<ListingReading>& kept = ac1 ? ac1Reading_ : gsReading_;
      if (!kept)
        own = ac1 ? readAc1Listing(text_.lines, text_.literal, EvidenceWanted::No)
                  : readGsListing(text_.lines, text_.literal, EvidenceWanted::No);
      reading = own ? &*own : &*kept;
      result = ac1 ? writeAc1Reading(*reading, output) : convertGsReading(*reading, output, observer);
      break;
    }
    case Plan::Road::Ac1Copy:  // not converted from anything: no findings
      result = copyAc1Image(image_, detection_, output);
      break;
    case Plan::Road::Closed:
      return conversion;
  }
  if (!result.ok()) {
    // A typed GS-Basic line has a limit of its own; the message names it.
    const bool typed = p.road == Plan::Road::GsText && result.line >= 1 && result.line <= text_.lines.size();
    conversion.errors.push_back(conversionFailureText(
        result, typed ? std::optional<std::size_t>(text_.lines[result.line - 1].size()) : std::nullopt));
    return conversion;
  }
  if (reading)
    for (std::size_t line : reading->unordered)
      conversion.notices.push_back(text::kLineNumberKept + std::to_string(line));
  conversion.ok = true;
  conversion.findings = readingsAgree_ && observer ? gsFindings_ : collector.take();
  return conversion;
}

std::vector<std::string> LoadedProgram::hexDump() const { return buildHexDump(image_, detection_); }

}  // namespace korvatex

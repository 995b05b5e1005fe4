#include "program/loaded_program.h"

#include <utility>

#include "convert/ac1_image_copy.h"
#include "convert/ac1_tokenizer.h"
#include "convert/ascii_tokenizer.h"
#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "text/messages.h"
#include "views/hex_dump.h"

namespace korvatex {
namespace {

std::string namingLine(const char* message, std::size_t zeroBasedLine) {
  return message + std::to_string(zeroBasedLine + 1);
}

}  // namespace

LoadError LoadedProgram::load(FileSystem& fs, const std::string& path, std::string* reason) {
  LoadDetails details;
  const LoadError error = loadSourceFile(fs, path, image_, &details);
  fileId_ = details.id;
  detection_ = {};
  if (reason) *reason = error == LoadError::OpenFailed ? details.reason : std::string();
  if (error == LoadError::None) detection_ = detectSourceKind(image_);
  return error;
}

void LoadedProgram::clear() {
  image_.fileLoaded = false;
  detection_ = {};
}

Listing LoadedProgram::listing(ListingText text) const { return buildListing(image_, detection_, text); }

PaneListing LoadedProgram::paneListing(ListingText text) const {
  return buildPaneListing(image_, detection_, options_.spacing, text);
}

std::optional<std::string> LoadedProgram::readingFault(const Listing& listing) {
  if (listing.splitFailed) return namingLine(text::kListingLineTooLong, listing.failedLine);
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
  Listing lines;  // the text read, for the two text roads
};

LoadedProgram::Plan LoadedProgram::plan() const {
  Plan plan;
  switch (detection_.sourceKind) {
    case SourceKind::GsTokenized:
    case SourceKind::GsMemoryDump:
      plan.road = Plan::Road::Tokens;
      break;
    case SourceKind::AsciiListing:
      plan.road = ac1Text() ? Plan::Road::Ac1Text : Plan::Road::GsText;
      plan.lines = listing();
      if (std::optional<std::string> fault = readingFault(plan.lines))
        plan.errors.push_back(std::move(*fault));
      break;
    case SourceKind::Ac1Tokenized:
      if (options_.takeOverAc1Image)
        plan.road = Plan::Road::Ac1Copy;
      else
        plan.errors.push_back(text::kNotConvertible);
      break;
    case SourceKind::None:
      plan.errors.push_back(text::kNotRecognised);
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
  conversion.errors = p.errors;
  ConvertResult result;
  FindingCollector collector;
  ConversionObserver* observer = findings == FindingsWanted::Yes && !ac1Text() ? &collector : nullptr;
  std::vector<std::size_t> unordered;
  switch (p.road) {
    case Plan::Road::Tokens:
      result = convertTokens(image_, detection_, output, observer);
      break;
    case Plan::Road::GsText:
      result = tokenizeListing(p.lines.lines, output, GsListingInput{p.lines.literal, observer, &unordered});
      break;
    case Plan::Road::Ac1Text:
      result = tokenizeAc1Listing(p.lines.lines, p.lines.literal, output, &unordered);
      break;
    case Plan::Road::Ac1Copy:  // not converted from anything: no findings
      result = copyAc1Image(image_, detection_, output);
      break;
    case Plan::Road::Closed:
      return conversion;
  }
  if (!result.ok()) {
    conversion.errors.push_back(conversionFailureText(result));
    return conversion;
  }
  for (std::size_t line : unordered)
    conversion.notices.push_back(text::kLineNumberKept + std::to_string(line));
  conversion.ok = true;
  conversion.findings = collector.take();
  return conversion;
}

std::vector<std::string> LoadedProgram::hexDump() const { return buildHexDump(image_, detection_); }

}  // namespace korvatex

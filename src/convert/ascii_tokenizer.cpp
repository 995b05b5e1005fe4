#include "convert/ascii_tokenizer.h"

#include <optional>

#include "convert/bounded_writer.h"
#include "convert/gs_crunch.h"
#include "convert/marked_text.h"
#include "convert/token_converter.h"
#include "keywords/dialect.h"
#include "text/text_helpers.h"

namespace korvatex {

ListingReading readGsListing(std::span<const std::string> lines, std::span<const std::vector<bool>> literal,
                             EvidenceWanted evidence) {
  ListingReading reading;
  reading.reserveFor(lines);
  std::optional<std::uint32_t> previous;
  // The body of a line of kMaxTokenizerLine characters, whole: tokens are
  // never longer than their text.
  std::vector<std::uint8_t> body(kMaxTokenizerLine);
  std::vector<std::size_t> tokens;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!reading.failure.ok() && (evidence == EvidenceWanted::No || reading.evidence.settled())) break;
    const std::string& line = lines[i];
    const MarkedText whole{line, literal.empty() ? nullptr : &literal[i], 0};
    std::optional<std::size_t> tokenisedFrom;
    BoundedWriter out(body);
    tokens.clear();
    const auto fail = [&](ConvertResult::Status status) { reading.failure = {status, i + 1}; };
    if (reading.failure.ok() && givesRecord(line)) {  // else empty, or blanks only
      // The line buffer holds zero-terminated text.
      const MarkedText text{std::string_view(line).substr(0, line.find('\0')), whole.literal, 0};
      const GsLineStart start = gsLineStart(text);
      if (line.size() > kMaxTokenizerLine) {
        fail(ConvertResult::Status::LineTooLong);
      } else if (!start.number) {
        fail(ConvertResult::Status::NoLineNumber);
      } else if (*start.number > kMaxLineNumber) {
        fail(ConvertResult::Status::LineNumberTooLarge);
      } else {
        if (previous && *start.number <= *previous) reading.unordered.push_back(i + 1);
        previous = start.number;
        // The record GS-Basic stores for the line: line number, body, terminator.
        const std::uint8_t bangs = crunchGsBody(text.from(start.bodyStart), start.bodyStart, out, &tokens);
        if (text.bytes.size() == line.size()) tokenisedFrom = start.bodyStart;
        if (2 + out.size() + 1 > kMaxTokenizerRecord) {
          fail(ConvertResult::Status::LineTooLong);
        } else {
          reading.add(i + 1, static_cast<std::uint16_t>(*start.number), bangs,
                      std::span(body).first(out.size()));
        }
      }
    }
    if (evidence == EvidenceWanted::Yes && !reading.evidence.settled())
      keepFirst(reading.evidence,
                lineEvidence(kGsBasic, whole, tokenisedFrom, std::span(body).first(out.size()), tokens));
  }
  return reading;
}

ConvertResult convertGsReading(const ListingReading& reading, OutputImage& output,
                               ConversionObserver* observer) {
  ProgramWriter program(output);
  if (!program.hasRoom()) return {ConvertResult::Status::DoesNotFit, 0};
  for (const ListingReading::Record& r : reading.records) {
    // Converted as a record of an image is.
    if (!appendGsRecord(program, r.number, reading.body(r), r.bangs, r.line, observer)) {
      output.byteCount = 0;
      return {ConvertResult::Status::DoesNotFit, r.line};
    }
  }
  if (!reading.failure.ok()) return reading.failure;
  program.finish();
  return {};
}

ConvertResult tokenizeListing(std::span<const std::string> lines, OutputImage& output,
                              const GsListingInput& input) {
  const ListingReading reading = readGsListing(lines, input.literal, EvidenceWanted::No);
  const ConvertResult result = convertGsReading(reading, output, input.observer);
  if (input.unordered && result.ok())
    input.unordered->insert(input.unordered->end(), reading.unordered.begin(), reading.unordered.end());
  return result;
}

bool givesRecord(std::string_view line) {
  const std::string_view text = line.substr(0, line.find('\0'));
  return skipBlanks(text, 0) < text.size();
}

}  // namespace korvatex

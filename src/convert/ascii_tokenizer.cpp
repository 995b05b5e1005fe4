#include "convert/ascii_tokenizer.h"

#include <array>
#include <optional>

#include "convert/bounded_writer.h"
#include "convert/gs_crunch.h"
#include "convert/marked_text.h"
#include "convert/token_converter.h"
#include "text/text_helpers.h"

namespace korvatex {

ConvertResult tokenizeListing(std::span<const std::string> lines, OutputImage& output,
                              const GsListingInput& input) {
  ProgramWriter program(output);
  if (!program.hasRoom()) return {ConvertResult::Status::DoesNotFit, 0};
  const auto failure = [&](ConvertResult::Status status, std::size_t index) {
    output.byteCount = 0;
    return ConvertResult{status, index + 1};
  };
  std::array<std::uint8_t, kMaxTokenizerRecord> record{};
  std::optional<std::uint32_t> previous;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!givesRecord(line)) continue;  // empty, or blanks only
    if (line.size() > kMaxTokenizerLine) return failure(ConvertResult::Status::LineTooLong, i);
    // The line buffer holds zero-terminated text.
    const MarkedText text{std::string_view(line).substr(0, line.find('\0')),
                          input.literal.empty() ? nullptr : &input.literal[i], 0};
    const GsLineStart start = gsLineStart(text);
    if (!start.number) return failure(ConvertResult::Status::NoLineNumber, i);
    if (*start.number > kMaxLineNumber) return failure(ConvertResult::Status::LineNumberTooLarge, i);
    if (previous && *start.number <= *previous && input.unordered) input.unordered->push_back(i + 1);
    previous = start.number;
    const auto number = static_cast<std::uint16_t>(*start.number);

    // The record GS-Basic stores for the line.
    BoundedWriter gs(record);
    gs.put(static_cast<std::uint8_t>(number & 0xFF));
    gs.put(static_cast<std::uint8_t>(number >> 8));
    const std::uint8_t bangs = crunchGsBody(text.from(start.bodyStart), start.bodyStart, gs);
    gs.put(0);
    if (gs.overflowed()) return failure(ConvertResult::Status::LineTooLong, i);

    // Converted as a record of an image is.
    if (!appendGsRecord(program, number, std::span(record).subspan(2, gs.size() - 3), bangs, i + 1,
                        input.observer))
      return failure(ConvertResult::Status::DoesNotFit, i);
  }
  program.finish();
  return {};
}

bool givesRecord(std::string_view line) {
  const std::string_view text = line.substr(0, line.find('\0'));
  return skipBlanks(text, 0) < text.size();
}

}  // namespace korvatex

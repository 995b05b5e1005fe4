#include "convert/listing_spacing.h"

#include <algorithm>
#include <cstdint>

#include "convert/ascii_tokenizer.h"
#include "convert/bounded_writer.h"

namespace korvatex {
namespace {

// The tokenizer's body of line without the blanks outside strings. The
// buffer holds any body: a body is at most one byte per character longer
// than its line.
std::vector<std::uint8_t> bodyWithoutBlanks(std::string_view line) {
  std::vector<std::uint8_t> body(2 * line.size() + 8);
  BoundedWriter out(body);
  tokenizeLineBody(line, out);
  body.resize(out.size());
  bool inString = false;
  std::erase_if(body, [&](std::uint8_t byte) {
    if (byte == '"') inString = !inString;
    return byte == ' ' && !inString;
  });
  return body;
}

}  // namespace

bool needsKeywordSpacing(std::string_view line) {
  const std::string spaced = spacedLine(line);
  if (spaced == line) return false;
  return bodyWithoutBlanks(spaced) != bodyWithoutBlanks(line);
}

SpacingResult spaceListing(std::vector<std::string>& lines, SpacingMode mode) {
  switch (mode) {
    case SpacingMode::Auto:
      if (std::none_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return needsKeywordSpacing(l); }))
        break;
      return spaceKeywords(lines);
    case SpacingMode::Always:
      return spaceKeywords(lines);
    case SpacingMode::Never:
      break;
  }
  return {};
}

}  // namespace korvatex

#include "convert/listing_spacing.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "convert/keyword_scan.h"
#include "text/listing_mark.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

// A word of a listing that is read with its keywords apart begins behind a
// blank or control character, the line number, a string or a ';', and a
// keyword then ends at a blank, a quote or the line's end (TAB( and SPC(
// end in themselves).
bool standsApart(std::string_view line, const LinePiece& piece, std::size_t numberEnd) {
  const auto before = static_cast<unsigned char>(piece.begin > 0 ? line[piece.begin - 1] : ' ');
  const bool opens = piece.begin == numberEnd || isBlankOrControl(before) || before == '"' || before == ';';
  if (!opens) return false;
  if (line[piece.end - 1] == '(' || piece.end == line.size()) return true;
  return line[piece.end] == ' ' || line[piece.end] == '"';
}

}  // namespace

bool needsKeywordSpacing(std::string_view line) {
  std::size_t numberEnd = skipBlanks(line, 0);
  while (numberEnd < line.size() && line[numberEnd] >= '0' && line[numberEnd] <= '9') ++numberEnd;
  bool needed = false;
  gsSpacingScanner().scan(line, [&](const LinePiece& piece) {
    needed = needed || (piece.part == LinePart::Keyword && !standsApart(line, piece, numberEnd));
  });
  return needed;
}

namespace {

SpacingResult spaceLines(std::vector<std::string>& lines, SpacingMode mode) {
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

}  // namespace

SpacingResult spaceListing(std::vector<std::string>& lines, SpacingMode mode) {
  // A mark line is no BASIC line: neither spaced nor asked.
  ListingMark mark;
  if (lines.empty() || readMarkLine(lines.front(), mark) != MarkReading::Mark) return spaceLines(lines, mode);
  std::string first = std::exchange(lines.front(), std::string());
  SpacingResult result = spaceLines(lines, mode);
  lines.front() = std::move(first);
  return result;
}

}  // namespace korvatex

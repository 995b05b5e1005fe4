/*
 * Spaces a listing's keywords as the mode asks, while keeping a leading mark line out of both the
 * check and the rewrite.
 */
#include "views/listing_spacing.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "text/listing_mark.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

SpacingResult spaceLines(std::vector<std::string>& lines, SpacingMode mode,
                         std::vector<std::vector<bool>>* literal) {
  const auto needed = [&](std::size_t i) {
    const std::vector<bool>* marks = literal && i < literal->size() ? &(*literal)[i] : nullptr;
    return needsKeywordSpacing(MarkedText{lines[i], marks, 0});
  };
  switch (mode) {
    case SpacingMode::Auto:
      // One line in need is enough: the call then spaces the whole listing, the lines before i
      // included.
      for (std::size_t i = 0; i < lines.size(); ++i)
        if (needed(i)) return spaceKeywords(lines, literal);
      break;
    case SpacingMode::Always:
      return spaceKeywords(lines, literal);
    case SpacingMode::Never:
      break;
  }
  return {};
}

}  // namespace

SpacingResult spaceListing(std::vector<std::string>& lines, SpacingMode mode,
                           std::vector<std::vector<bool>>* literal) {
  ListingMark mark;
  if (lines.empty() || readMarkLine(lines.front(), mark) != MarkReading::Mark)
    return spaceLines(lines, mode, literal);
  // The mark line is blanked, not erased, so the result's indices and the marks in literal still
  // match the lines; spaceKeywords skips an empty line.
  std::string first = std::exchange(lines.front(), std::string());
  SpacingResult result = spaceLines(lines, mode, literal);
  lines.front() = std::move(first);
  return result;
}

}  // namespace korvatex

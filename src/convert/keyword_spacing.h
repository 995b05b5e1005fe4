#pragma once

#include <span>
#include <string>
#include <vector>

namespace korvatex {

// The longest line the spacing pass holds, inserted blanks included.
inline constexpr std::size_t kMaxSpacedLine = 254;

// True when the first "PRINT" of some line is not followed by a blank.
bool needsKeywordSpacing(std::span<const std::string> lines);

struct SpacingResult {
  std::vector<int> changedLines;  // indices of the lines that were rewritten
  // Indices of lines that are, or would grow, longer than kMaxSpacedLine;
  // such a line is left unchanged.
  std::vector<int> overlongLines;
};

// Puts a blank before and after every GS-Basic keyword (END..PAUSE) in each
// line, outside strings and in front of the first " REM ". Keywords that
// contain a shorter one (FOR and OR, STOP and TO, ...) stay whole. Running it
// again on spaced lines inserts further blanks.
SpacingResult spaceKeywords(std::vector<std::string>& lines);

}  // namespace korvatex

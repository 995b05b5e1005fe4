/*
 * Rebuilds each line from the pieces that the GS-Basic keyword scan cuts it into. Keywords come
 * out in table spelling between blanks, and every other piece is copied byte for byte.
 */
#include "convert/keyword_spacing.h"

#include "convert/keyword_scan.h"

namespace korvatex {
namespace {

void appendSpaced(std::string_view line, std::string& out) {
  const KeywordScanner& scanner = gsSpacingScanner();
  scanner.scan(line, [&](const LinePiece& piece) {
    if (piece.part == LinePart::Keyword) {
      out += ' ';
      out += scanner.keyword(piece.keyword);
      out += ' ';
    } else {
      out += line.substr(piece.begin, piece.end - piece.begin);
    }
  });
}

}  // namespace

std::string spacedLine(std::string_view line) {
  std::string out;
  out.reserve(line.size() + 16);
  appendSpaced(line, out);
  return out;
}

SpacingResult spaceKeywords(std::vector<std::string>& lines) {
  SpacingResult result;
  std::string spaced;  // one buffer for every line
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    if (line.empty()) continue;
    spaced.clear();
    appendSpaced(line, spaced);
    // Spacing never shortens a line, so one that was over the limit before ends up here too.
    if (spaced.size() > kMaxSpacedLine) {
      result.overlongLines.push_back(static_cast<int>(i));
    } else if (spaced != line) {
      // Copied, not moved, so that the buffer keeps its capacity for the next line.
      line.assign(spaced);
      result.changedLines.push_back(static_cast<int>(i));
    }
  }
  return result;
}

}  // namespace korvatex

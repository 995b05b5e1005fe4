#include "convert/keyword_spacing.h"

#include <array>
#include <optional>
#include <string_view>

#include "keywords/keywords.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

// The pass spaces END (0x80) to PAUSE (0xDB); CIRCLE, the last entry, is
// left as it stands.
constexpr Token kLastSpacedToken = 0xDB;

// A match of a keyword that lies inside a longer one is left alone. The
// texts next to the match are compared exactly; an empty text always fits.
struct Exception {
  Token token;
  std::string_view before;  // directly in front of the match
  std::string_view after;   // directly behind it
};

constexpr Exception kExceptions[] = {
    {0xBB, "", "UT"},  // INP in INPUT
    {0xB1, "R", ""},   // AND in RAND
    {0xB2, "F", ""},   // OR in FOR
    {0xB2, "ST", ""},  // OR in RESTORE
    {0xB2, "OL", ""},  // OR in COLOR
    {0xB7, "PR", ""},  // INT in PRINT
    {0xB7, "PO", ""},  // INT in POINT
    {0xA6, "GO", ""},  // TO in GOTO
    {0xA6, "ES", ""},  // TO in RESTORE
    {0xA6, "S", "P"},  // TO in STOP
    {0xA6, "AU", ""},  // TO in AUTO
    {0x95, "V", ""},   // POKE in VPOKE
    {0x9C, "IN", ""},  // KEY in INKEY
    {0xD0, "RE", ""},  // SET in RESET
    {0x91, "TR", ""},  // ON in TRON
    {0x91, "C", "T"},  // ON in CONT
};

bool isException(std::string_view line, Token token, std::size_t pos, std::size_t length) {
  for (const Exception& e : kExceptions) {
    if (e.token != token) continue;
    const bool beforeFits =
        pos >= e.before.size() && line.substr(pos - e.before.size(), e.before.size()) == e.before;
    const bool afterFits = line.substr(pos + length, e.after.size()) == e.after;
    if (beforeFits && afterFits) return true;
  }
  return false;
}

// Text behind the R of the first " REM " is a remark and stays as written.
bool isInsideRemark(std::string_view line, std::size_t pos) {
  const std::size_t rem = line.find(" REM ");
  return rem != std::string_view::npos && pos > rem + 1;
}

// Spaces every match of one keyword in line. False when the line would grow
// past kMaxSpacedLine; line is then left half spaced for the caller to drop.
bool spaceKeyword(std::string& line, Token token, std::string_view keyword) {
  const std::size_t k = keyword.size();
  std::size_t p = 1;  // a match never starts at the line's first character
  // A quote there still opens a string, which keeps its text as written.
  if (!line.empty() && line[0] == '"') {
    const std::size_t close = line.find('"', 1);
    if (close == std::string::npos) return true;
    p = close + 1;
  }
  const char first = toUpperAscii(keyword[0]);
  do {
    // Where neither a string opens nor the keyword's first letter stands,
    // no match can begin.
    while (p < line.size() && line[p] != '"' && toUpperAscii(line[p]) != first) ++p;
    if (p < line.size() && line[p] == '"') {
      const std::size_t close = line.find('"', p + 1);
      if (close == std::string::npos) return true;  // nothing behind an open quote is looked at
      p = close + 1;
      continue;
    }
    const bool matches =
        p + k <= line.size() && equalsIgnoringAsciiCase(std::string_view(line).substr(p, k), keyword);
    if (!matches || isException(line, token, p, k) || isInsideRemark(line, p)) {
      ++p;
      continue;
    }
    if (line.size() + 2 > kMaxSpacedLine) return false;
    // The keyword as the table spells it, a blank on each side.
    line.insert(p + k, 1, ' ');
    line.replace(p, k, keyword);
    line.insert(p, 1, ' ');
    p += k + 1;  // onto the blank behind the keyword
  } while (p < line.size());
  return true;
}

}  // namespace

bool needsKeywordSpacing(std::span<const std::string> lines) {
  for (const std::string& line : lines) {
    const std::size_t found = line.find("PRINT");
    if (found == std::string::npos) continue;
    const std::size_t behind = found + 5;
    if (behind >= line.size() || line[behind] != ' ') return true;
  }
  return false;
}

SpacingResult spaceKeywords(std::vector<std::string>& lines) {
  SpacingResult result;
  std::string spaced;  // one buffer for every line
  std::string upper;   // spaced in upper case
  spaced.reserve(kMaxSpacedLine + 2);
  upper.reserve(kMaxSpacedLine + 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& original = lines[i];
    if (original.empty()) continue;
    if (original.size() > kMaxSpacedLine) {
      result.overlongLines.push_back(static_cast<int>(i));
      continue;
    }
    spaced.assign(original);
    // A keyword that the line does not hold in any letter case cannot match
    // (the table's keywords are upper case), so only those held are looked
    // for; the copy follows every change of the line.
    std::array<bool, 256> held{};  // the characters of upper
    const auto follow = [&] {
      upper.assign(spaced);
      for (char& c : upper) {
        c = toUpperAscii(c);
        held[static_cast<unsigned char>(c)] = true;
      }
    };
    follow();
    bool fits = true;
    for (Token t = kFirstToken; fits && t <= kLastSpacedToken; ++t) {
      const std::string_view keyword = *gsKeywordText(t);
      if (!held[static_cast<unsigned char>(keyword[0])] || upper.find(keyword) == std::string::npos) continue;
      const std::size_t before = spaced.size();
      fits = spaceKeyword(spaced, t, keyword);
      if (spaced.size() != before) follow();
    }
    if (!fits) {
      result.overlongLines.push_back(static_cast<int>(i));
      continue;
    }
    if (spaced != original) {
      lines[i].assign(spaced);
      result.changedLines.push_back(static_cast<int>(i));
    }
  }
  return result;
}

}  // namespace korvatex

#include "views/keyword_spacing.h"

#include <algorithm>

#include "convert/listing_reading.h"
#include "convert/typed_line_walk.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/named_tokens.h"

namespace korvatex {
namespace {

// A GS keyword's index in GS-Basic's reading order, by its text.
consteval std::size_t gsIndex(std::string_view text) {
  return static_cast<std::size_t>(tokenNamed(GsKeywordTable, text) - kFirstToken);
}

// Keywords read, but left as they stand: CIRCLE, and matches inside longer
// keywords that most often cannot occur, since the longer keyword is read
// first at its own position.
struct LeftAlone {
  std::size_t keyword;
  std::string_view before;  // directly in front of the match
  std::string_view after;   // directly behind it
};
constexpr LeftAlone kLeftAlone[] = {
    {gsIndex("CIRCLE"), "", ""},  // CIRCLE wherever it is read
    {gsIndex("INP"), "", "UT"},   // INP in INPUT
    {gsIndex("OR"), "F", ""},     // OR in FOR
    {gsIndex("OR"), "ST", ""},    // OR in RESTORE
    {gsIndex("OR"), "OL", ""},    // OR in COLOR
    {gsIndex("INT"), "PR", ""},   // INT in PRINT
    {gsIndex("INT"), "PO", ""},   // INT in POINT
    {gsIndex("TO"), "GO", ""},    // TO in GOTO
    {gsIndex("TO"), "ES", ""},    // TO in RESTORE
    {gsIndex("POKE"), "V", ""},   // POKE in VPOKE
    {gsIndex("KEY"), "IN", ""},   // KEY in INKEY
    {gsIndex("SET"), "RE", ""},   // SET in RESET
    {gsIndex("ON"), "TR", ""},    // ON in TRON
};

// A keyword of line read at [begin, end), behind text that began at
// context: true when the pass sets it apart.
bool spaced(std::string_view line, std::size_t keyword, std::size_t begin, std::size_t end,
            std::size_t context) {
  for (const LeftAlone& e : kLeftAlone) {
    if (e.keyword != keyword) continue;
    const bool beforeFits = begin >= context + e.before.size() &&
                            line.substr(begin - e.before.size(), e.before.size()) == e.before;
    if (beforeFits && line.substr(end, e.after.size()) == e.after) return false;
  }
  return true;
}

// Each keyword that GS-Basic reads in the body of line and the pass sets
// apart, with the position of the body; the parts between them as they
// are. visit(begin, end, keyword) for a keyword, keyword -1 for the rest.
template <typename Visit>
void walkSpacing(const MarkedText& line, Visit&& visit) {
  // In a line without a number, no BASIC line, a keyword at the first
  // character is left as it stands.
  const LineStart start = parseLineStart(line);
  const std::size_t body = start.number ? start.bodyStart : 0;
  if (body > 0) visit(std::size_t{0}, body, -1);
  std::size_t context = 0;  // where the text in front of a keyword began
  walkTypedLine(TextDialect::Gs, line.from(body), [&](const TypedPiece& piece) {
    const std::size_t begin = body + piece.begin, end = body + piece.end;
    if (piece.kind != TypedPiece::Kind::Keyword) {
      if (piece.kind != TypedPiece::Kind::Code) context = end;
      visit(begin, end, -1);
      return;
    }
    const bool apart =
        begin > 0 && spaced(line.bytes, static_cast<std::size_t>(piece.keyword), begin, end, context);
    visit(begin, end, apart ? piece.keyword : -1);
    context = end;
  });
}

// A word of a listing that is read with its keywords apart begins behind a
// blank or control character, the line number, a string or a ';', and a
// keyword then ends at a blank, a quote or the line's end (TAB( and SPC(
// end in themselves).
bool standsApart(std::string_view line, std::size_t begin, std::size_t end, std::size_t numberEnd) {
  const auto before = static_cast<unsigned char>(begin > 0 ? line[begin - 1] : ' ');
  const bool opens = begin == numberEnd || isBlankOrControl(before) || before == '"' || before == ';';
  if (!opens) return false;
  if (line[end - 1] == '(' || end == line.size()) return true;
  return line[end] == ' ' || line[end] == '"';
}

}  // namespace

bool needsKeywordSpacing(const MarkedText& line) {
  const std::size_t numberEnd = parseLineStart(line).bodyStart;
  bool needed = false;
  walkSpacing(line, [&](std::size_t begin, std::size_t end, int keyword) {
    needed = needed || (keyword >= 0 && !standsApart(line.bytes, begin, end, numberEnd));
  });
  return needed;
}

void appendSpaced(const MarkedText& line, std::string& out, std::vector<bool>* literal) {
  walkSpacing(line, [&](std::size_t begin, std::size_t end, int keyword) {
    if (keyword < 0) {
      out += line.bytes.substr(begin, end - begin);
      if (literal)
        for (std::size_t i = begin; i < end; ++i) literal->push_back(line.isLiteral(i));
      return;
    }
    const std::string_view text = GsKeywordTable[static_cast<std::size_t>(keyword)];
    out += ' ';
    out += text;
    out += ' ';
    if (literal) literal->resize(literal->size() + text.size() + 2, false);
  });
}

SpacingResult spaceKeywords(std::vector<std::string>& lines, std::vector<std::vector<bool>>* literal) {
  SpacingResult result;
  std::string spaced;  // one buffer for every line
  std::vector<bool> marks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    if (line.empty()) continue;
    std::vector<bool>* lineMarks = literal && i < literal->size() ? &(*literal)[i] : nullptr;
    spaced.clear();
    marks.clear();
    appendSpaced(MarkedText{line, lineMarks, 0}, spaced, lineMarks ? &marks : nullptr);
    if (spaced.size() > kMaxSpacedLine) {
      result.overlongLines.push_back(static_cast<int>(i));
    } else if (spaced != line) {
      line.assign(spaced);
      if (lineMarks) lineMarks->swap(marks);
      result.changedLines.push_back(static_cast<int>(i));
    }
  }
  return result;
}

}  // namespace korvatex

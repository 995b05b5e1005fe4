// The keyword spacing pass, for reading: GS-Basic listings run keywords,
// names and numbers together (FORI=1TO10). The pass sets every keyword
// apart where the interpreter reads it when the text is typed in, for the
// listing that the front ends show (the window's pane, `list`, the web
// page: views/listing_spacing.h); a conversion never depends on it
// (convert/gs_crunch.h reads the lines as they stand), and a spaced line
// reads as the line did, blanks aside.
//
// The rules, in one place:
// - Keywords: where GS-Basic reads them in a line's body, from left to
//   right (convert/typed_line_walk.h): TOTAL is TO T A L, FORM is FOR M,
//   INPUT, STOP, AUTO and CONT stay whole, RANDO(N) is R AND O(N).
// - Read but left as they stand: CIRCLE, and the matches inside longer
//   keywords (the characters directly in front of or behind the match, upper
//   case, back to the last keyword or string at most): INP before UT; OR
//   after F, ST or OL; INT after PR or PO; TO after GO or ES; POKE after V;
//   KEY after IN; SET after RE; ON after TR.
// - Never touched: strings (up to the next double quote, or to the end of
//   the line when none follows), everything behind REM, and the items behind
//   DATA up to the next ':' outside strings; bytes from escapes, which are
//   never part of a keyword.
// - Each keyword set apart is replaced by a blank, its text in upper case as
//   the table writes it, and a blank. Blanks already there stay, so a
//   keyword that stood apart gets a second blank on each side.
// - A line that is, or would grow, longer than kMaxSpacedLine is left as it
//   stands and reported.
// - When to space (SpacingMode::Auto, views/listing_spacing.h): a listing
//   is spaced, every line of it, exactly when some keyword that the pass
//   sets apart does not stand apart as a word. A listing whose keywords
//   already stand apart is shown as written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "convert/marked_text.h"

namespace korvatex {

// The longest line the spacing pass holds, inserted blanks included.
inline constexpr std::size_t kMaxSpacedLine = 254;

struct SpacingResult {
  std::vector<int> changedLines;  // indices of the lines that were rewritten
  // Indices of lines that are, or would grow, longer than kMaxSpacedLine;
  // such a line is left unchanged.
  std::vector<int> overlongLines;
};

// True when some keyword of line that the pass sets apart does not stand
// apart as a word.
bool needsKeywordSpacing(const MarkedText& line);

// Appends line with its keywords set apart, however long it grows; literal,
// when given, receives the marks of the bytes appended.
void appendSpaced(const MarkedText& line, std::string& out, std::vector<bool>* literal = nullptr);

// Spaces the keywords of every line, keeping the marks of literal (one for
// each line, or none) in step. Running it again on spaced lines inserts
// further blanks.
SpacingResult spaceKeywords(std::vector<std::string>& lines,
                            std::vector<std::vector<bool>>* literal = nullptr);

}  // namespace korvatex

// The keyword spacing pass, for reading: GS-Basic listings run keywords,
// names and numbers together (FORI=1TO10). The pass sets every keyword
// apart, as the interpreter would have read it when the text was typed in,
// for the window's pane and `list`; a conversion never depends on it
// (convert/gs_crunch.h reads the lines as they stand).
//
// The rules, in one place:
// - Keywords: END to PAUSE of the GS-Basic table, in table order (CIRCLE, the
//   last entry, is not spaced).
// - A line is read from left to right (convert/keyword_scan.h). At each
//   position outside strings the first keyword in table order that stands
//   there, letter case aside, is read, unless the exception table leaves it;
//   the scan goes on behind it. The line's first character never starts a
//   keyword. So THEND gives THEN D, TON gives TO N, FORM gives FOR M, and
//   INPUT, STOP, AUTO and CONT stay whole.
// - Exceptions (the characters directly in front of or behind the match, upper
//   case, back to the last keyword or string at most): INP before UT; OR
//   after F, ST or OL; INT after PR or PO; TO after GO or ES; POKE after V;
//   KEY after IN; SET after RE; ON after TR. AND after R is read as AND:
//   GS-Basic reads RANDO(N) as R AND O(N).
// - Never touched: strings (up to the next double quote, or to the end of
//   the line when none follows), everything behind REM, and the items behind
//   DATA up to the next ':' outside strings.
// - Each keyword read is replaced by a blank, its text in upper case as the
//   table writes it, and a blank. Blanks already there stay, so a keyword
//   that stood apart gets a second blank on each side.
// - A line that is, or would grow, longer than kMaxSpacedLine is left as it
//   stands and reported.
// - When to space (SpacingMode::Auto, convert/listing_spacing.h): a listing
//   is spaced, every line of it, exactly when some keyword that the pass
//   reads does not stand apart as a word. A listing whose keywords already
//   stand apart is shown as written.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvatex {

// The longest line the spacing pass holds, inserted blanks included.
inline constexpr std::size_t kMaxSpacedLine = 254;

// The line with its keywords set apart, however long it grows.
std::string spacedLine(std::string_view line);

struct SpacingResult {
  std::vector<int> changedLines;  // indices of the lines that were rewritten
  // Indices of lines that are, or would grow, longer than kMaxSpacedLine;
  // such a line is left unchanged.
  std::vector<int> overlongLines;
};

// Spaces the keywords of every line. Running it again on spaced lines
// inserts further blanks.
SpacingResult spaceKeywords(std::vector<std::string>& lines);

}  // namespace korvatex

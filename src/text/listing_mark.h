// The first line of the listing text that `list` writes: it names the
// dialect the lines are written in, and whether they stand as the program
// stored them (line numbers that do not ascend, empty lines), so that the
// text reads back without guessing. A text without it is GS-Basic typed in.
//
//   #GS-Basic
//   #AC1-BASIC 6
//   #AC1-BASIC 6, Zeilen wie gespeichert
//
// Reading, letter case and blanks at either end do not matter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvatex {

// The dialect a plain-text listing is written in.
enum class TextDialect {
  Gs,   // GS-Basic: read as GS-Basic stores typed lines, then converted into AC1-BASIC 6
  Ac1,  // AC1-BASIC 6: tokenised as AC1-BASIC 6 stores typed lines
};

struct ListingMark {
  TextDialect dialect = TextDialect::Gs;
  // The lines stand in the order written, each as its own record; else they
  // are stored as the BASIC stores typed lines (sorted, replaced, deleted).
  bool asStored = false;

  bool operator==(const ListingMark&) const = default;
};

// Every mark line begins with it; no BASIC line does.
inline constexpr char kMarkSign = '#';

std::string markLine(ListingMark mark);

enum class MarkReading {
  None,     // no mark line: the line does not begin with kMarkSign
  Mark,     // a mark line, read into the mark
  Unknown,  // it begins with kMarkSign but names no dialect this tool knows
};

MarkReading readMarkLine(std::string_view line, ListingMark& mark);

// The dialect's name as the mark and the messages write it.
std::string_view dialectName(TextDialect dialect);

}  // namespace korvatex

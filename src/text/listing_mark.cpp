/*
 * Writes and reads the mark line from the same three pieces, kMarkSign, dialectName and kAsStored,
 * so a changed wording reaches both directions at once but no longer matches texts saved before.
 */
#include "text/listing_mark.h"

#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr std::string_view kAsStored = ", Zeilen wie gespeichert";

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string_view dialectName(TextDialect dialect) {
  return dialect == TextDialect::Ac1 ? "AC1-BASIC 6" : "GS-Basic";
}

std::string markLine(ListingMark mark) {
  std::string line(1, kMarkSign);
  line += dialectName(mark.dialect);
  if (mark.asStored) line += kAsStored;
  return line;
}

// mark is assigned only when Mark is returned; otherwise it keeps its contents.
MarkReading readMarkLine(std::string_view line, ListingMark& mark) {
  line = trimmed(line);
  if (line.empty() || line.front() != kMarkSign) return MarkReading::None;
  line = trimmed(line.substr(1));
  for (const TextDialect dialect : {TextDialect::Gs, TextDialect::Ac1}) {
    const std::string_view name = dialectName(dialect);
    if (line.size() < name.size() || !equalsIgnoringAsciiCase(line.substr(0, name.size()), name)) continue;
    const std::string_view rest = trimmed(line.substr(name.size()));
    const std::string_view asStored = trimmed(kAsStored);
    // Nothing else may follow the name: "#GS-Basic 2" leaves "2" and ends as Unknown.
    if (!rest.empty() && !equalsIgnoringAsciiCase(rest, asStored)) continue;
    // A rest that got this far is the suffix, so its presence is the flag.
    mark = {dialect, !rest.empty()};
    return MarkReading::Mark;
  }
  return MarkReading::Unknown;
}

}  // namespace korvatex

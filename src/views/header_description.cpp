/*
 * Turns a file's detection results into display text: the tape header line, the kind with its
 * header note, and the indented failure lines. Both header texts write the type through shownType,
 * so it reads the same in each.
 */
#include "views/header_description.h"

#include "image/detection_report.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

bool isControl(std::uint8_t c) { return c < 0x20 || c == 0x7F; }

std::string shownName(const TapeHeaderFields& header) {
  // Only the end is trimmed, of zero bytes as well as blanks; a zero further in stays and shows as
  // '.', so A, 0, B, 0, blank gives "A.B".
  std::size_t end = header.name.size();
  while (end > 0 && (header.name[end - 1] == ' ' || header.name[end - 1] == 0)) --end;
  std::string name;
  for (std::size_t i = 0; i < end; ++i)
    name += isControl(header.name[i]) ? '.' : static_cast<char>(header.name[i]);
  return name;
}

std::string shownType(std::uint8_t type) {
  // A blank, 0x20, falls outside this range and is written in hexadecimal, since it would be
  // invisible.
  if (type > 0x20 && type < 0x7F) return std::string(1, static_cast<char>(type));
  return "0x" + toHex(type, 2);
}

}  // namespace

std::string describeTapeHeader(const TapeHeaderFields& header) {
  using namespace text;
  return std::string("  ") + kHeaderLabel + " " + kHeaderName + " \"" + shownName(header) + "\", " +
         kHeaderType + " " + shownType(header.type) + ", " + kHeaderLoad + " " +
         ("0x" + toHex(header.loadAddress, 4)) + ", " + kHeaderEnd + " " +
         ("0x" + toHex(header.endAddress, 4)) + ", " + kHeaderStart + " " +
         ("0x" + toHex(header.startAddress, 4));
}

std::string kindText(SourceKind kind, const std::optional<TapeHeaderFields>& header) {
  std::string text(sourceKindName(kind));
  if (!header) return text;
  text += " +header";
  if (header->type != tape_header::kTypeBasic)
    text += std::string(" (") + text::kHeaderType + " " + shownType(header->type) + ")";
  return text;
}

std::vector<std::string> detectionFailureLines(const Detection& detection) {
  std::vector<std::string> lines = detectionFailures(detection);
  for (std::string& line : lines) line.insert(0, "  ");
  return lines;
}

}  // namespace korvatex

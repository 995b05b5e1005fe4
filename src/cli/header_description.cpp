/*
 * Builds one indented line of text from the fields of a tape header: the name in quotes, then the
 * type, then the load, end and start addresses in hex.
 */
#include "cli/header_description.h"

#include <cstdio>

#include "text/messages.h"

namespace korvatex::cli {
namespace {

bool isControl(std::uint8_t c) { return c < 0x20 || c == 0x7F; }

// Four digits at least, so 0x60 gives 0x0060; the longest result is six characters and its
// terminator, which the buffer holds.
std::string hex4(std::uint16_t value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(value));
  return buffer;
}

// Spaces and zero bytes are cut from the end only: 'A', 0, 'B', ' ' gives "A.B", and a name of
// nothing else gives "".
std::string shownName(const TapeHeaderFields& header) {
  std::size_t end = header.name.size();
  while (end > 0 && (header.name[end - 1] == ' ' || header.name[end - 1] == 0)) --end;
  std::string name;
  for (std::size_t i = 0; i < end; ++i)
    name += isControl(header.name[i]) ? '.' : static_cast<char>(header.name[i]);
  return name;
}

// A visible ASCII character stands for itself, so 0x42 gives B; a space would not be seen, so it
// gives 0x20.
std::string shownType(std::uint8_t type) {
  if (type > 0x20 && type < 0x7F) return std::string(1, static_cast<char>(type));
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(type));
  return buffer;
}

}  // namespace

std::string describeTapeHeader(const TapeHeaderFields& header) {
  using namespace text;
  return std::string("  ") + kHeaderLabel + " " + kHeaderName + " \"" + shownName(header) + "\", " +
         kHeaderType + " " + shownType(header.type) + ", " + kHeaderLoad + " " + hex4(header.loadAddress) +
         ", " + kHeaderEnd + " " + hex4(header.endAddress) + ", " + kHeaderStart + " " +
         hex4(header.startAddress);
}

}  // namespace korvatex::cli

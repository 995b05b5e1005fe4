/*
 * Cuts paths and names, skips blanks and writes hexadecimal digits. The cutting functions return
 * views into the caller's text, which must outlive them.
 */
#include "text/text_helpers.h"

#include <algorithm>

namespace korvatex {

std::string_view fileNameOfPath(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string_view folderOfPath(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string_view{} : path.substr(0, cut + 1);
}

std::string_view withoutLastExtension(std::string_view name) {
  // Leading dots belong to the name: ".profile" is a hidden file, not an
  // empty name with an extension.
  const std::size_t firstNonDot = name.find_first_not_of('.');
  // A name of dots alone, such as "..", has no extension to cut.
  if (firstNonDot == std::string_view::npos) return name;
  const std::size_t dot = name.rfind('.');
  // For "..a.b" the first other character is at 2 and the last dot at 3, leaving "..a".
  return (dot == std::string_view::npos || dot < firstNonDot) ? name : name.substr(0, dot);
}

std::size_t skipBlanks(std::string_view text, std::size_t pos, std::size_t end) {
  // Clamping lets the default npos mean the whole text and keeps the index in range.
  end = std::min(end, text.size());
  while (pos < end && isBlankOrControl(static_cast<unsigned char>(text[pos]))) ++pos;
  return pos;
}

std::string toHex(std::uint32_t value, int digits) {
  std::string out(static_cast<std::size_t>(digits), '0');
  // Filled from the right, so higher digits drop out: 0x5FCC with two digits gives "CC".
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = hexDigit(value);
  return out;
}

std::size_t skipSpaces(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

}  // namespace korvatex

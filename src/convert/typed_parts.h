// The parts of a typed line that both readers copy as they stand: a string
// from its quote up to and including the next quote, or to the line's end;
// DATA items up to the next ':' outside strings.
#pragma once

#include <cstddef>
#include <string_view>

#include "convert/bounded_writer.h"

namespace korvatex {

// Copies the string whose quote is at p; returns the position behind it.
inline std::size_t copyString(std::string_view s, std::size_t p, BoundedWriter& out) {
  out.put('"');
  while (++p < s.size()) {
    out.put(static_cast<std::uint8_t>(s[p]));
    if (s[p] == '"') return p + 1;
  }
  return p;
}

// Copies the DATA items from p; returns the position of the ':' that ends
// them, or the line's end.
inline std::size_t copyDataItems(std::string_view s, std::size_t p, BoundedWriter& out) {
  while (p < s.size() && s[p] != ':') {
    if (s[p] == '"')
      p = copyString(s, p, out);
    else
      out.put(static_cast<std::uint8_t>(s[p++]));
  }
  return p;
}

}  // namespace korvatex

// A line of listing text read back into its bytes, with the bytes that came
// from escapes marked (text/listing_text.h): the readers take such a byte as
// it stands, never as part of a keyword. What it is in the record it is to
// them too: an escaped quote opens a string, an escaped ':' ends DATA items.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace korvatex {

struct MarkedText {
  std::string_view bytes;
  const std::vector<bool>* literal = nullptr;  // nullptr: no byte is marked
  std::size_t offset = 0;                      // index of bytes[0] in *literal

  bool isLiteral(std::size_t i) const {
    return literal && offset + i < literal->size() && (*literal)[offset + i];
  }
  MarkedText from(std::size_t pos) const { return {bytes.substr(pos), literal, offset + pos}; }
};

}  // namespace korvatex

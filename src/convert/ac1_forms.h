// Two pieces of the GS-Basic converter (convert/token_converter.h), which
// serves both the records of an image and those crunched from a listing:
// the plain AC1 form it writes for a GS token that no statement rewrite
// touches, and the dropping of the ')' that closes the argument list of
// SET, RESET and LOCATE, whose coordinates GS-Basic writes in parentheses
// and AC1-BASIC without.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "convert/bounded_writer.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "keywords/keywords.h"

namespace korvatex {

// Writes the plain form of a GS token. Precondition: isGsToken(token).
inline void writePlainAc1Form(BoundedWriter& out, Token token) {
  const Ac1Form& form = GsToAc1TokenMap[token - kFirstToken];
  out.put(std::span<const std::uint8_t>(form.bytes, form.length));
}

// Drops the ')' that closes an argument list: the last byte written since
// listStart that is not a blank, when it is a ')'. Blanks behind it stay, and
// nothing else is ever removed, so an empty or unclosed list keeps its text
// and the keyword's token in front of it.
inline void dropClosingParenthesis(BoundedWriter& out, std::size_t listStart) {
  std::size_t i = out.size();
  while (i > listStart && out.at(i - 1) == ' ') --i;
  if (i > listStart && out.at(i - 1) == ')') out.erase(i - 1);
}

}  // namespace korvatex

// The plain AC1 form that the GS-Basic converter (convert/token_converter.h)
// writes for a GS token that no statement rewrite touches: its row of the
// token map.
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

}  // namespace korvatex

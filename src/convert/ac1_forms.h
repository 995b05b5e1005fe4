// What both converters write for a GS token: its plain AC1 form, and the
// argument list of SET, RESET and LOCATE, whose coordinates GS-Basic writes
// in parentheses and AC1-BASIC without.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/bounded_writer.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"

namespace korvatex {

// Writes the AC1 form of a GS token with no statement rewrite. The special
// codes are no AC1 tokens and never reach the output: INKEY becomes the
// function INKEY$, TRON and TROFF become TRACE with '1' or '0'.
// Precondition: isGsToken(token).
inline void writePlainAc1Form(BoundedWriter& out, Token token) {
  const Ac1Form form = ac1FormOf(token);
  if (form.length == 2) {
    out.put(form.bytes[0]);
    out.put(form.bytes[1]);
    return;
  }
  switch (form.bytes[0]) {
    case kSpecialInkey:
      out.put(kAc1FunctionPrefix);
      out.put(ac1::kInkeyFunction);
      return;
    case kSpecialTron:
      out.put(ac1::kTrace);
      out.put('1');
      return;
    case kSpecialTroff:
      out.put(ac1::kTrace);
      out.put('0');
      return;
    default:
      out.put(form.bytes[0]);
  }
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

// Two pieces of the GS-Basic converter (convert/token_converter.h), which
// serves both the records of an image and those crunched from a listing:
// the plain AC1 form it writes for a GS token that no statement rewrite
// touches, and the dropping of the ')' that closes the argument list of
// SET, RESET and LOCATE, whose coordinates GS-Basic writes in parentheses
// and AC1-BASIC without.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "convert/bounded_writer.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"

namespace korvatex {

// The bytes written for each GS token with no statement rewrite: its AC1
// form, the special codes replaced (they are no AC1 tokens and never reach
// the output): INKEY becomes the function INKEY$, TRON and TROFF become
// TRACE with '1' or '0'.
struct PlainForm {
  std::uint8_t bytes[2];
  std::uint8_t length;
};
inline constexpr auto kPlainAc1Forms = [] {
  std::array<PlainForm, kLastGsToken - kFirstToken + 1> forms{};
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const auto token = static_cast<Token>(kFirstToken + i);
    const std::uint8_t mapped = GsToAc1TokenMap[i];
    if (needsFunctionPrefix(token))
      forms[i] = {{kAc1FunctionPrefix, mapped}, 2};
    else if (mapped == kSpecialInkey)
      forms[i] = {{kAc1FunctionPrefix, ac1::kInkeyFunction}, 2};
    else if (mapped == kSpecialTron)
      forms[i] = {{ac1::kTrace, '1'}, 2};
    else if (mapped == kSpecialTroff)
      forms[i] = {{ac1::kTrace, '0'}, 2};
    else
      forms[i] = {{mapped, 0}, 1};
  }
  return forms;
}();

// Writes the plain form of a GS token. Precondition: isGsToken(token).
inline void writePlainAc1Form(BoundedWriter& out, Token token) {
  const PlainForm& form = kPlainAc1Forms[token - kFirstToken];
  out.put(form.bytes[0]);
  if (form.length == 2) out.put(form.bytes[1]);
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

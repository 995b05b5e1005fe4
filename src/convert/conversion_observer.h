// What a conversion of GS-Basic records tells while it walks them, beside
// the bytes it writes: the findings are collected from these reports, so the
// program is walked once. Nothing is reported from inside strings, remarks
// and DATA items, which do not run as program code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "keywords/keywords.h"

namespace korvatex {

class ConversionObserver {
 public:
  enum class Rewrite {
    KeyToRemark,     // KEY became the remark sign, the rest of the line is blank
    KeyHidesRest,    // KEY became the remark sign in front of further statements
    TronToTrace,     // TRON became TRACE 1
    TroffToTrace,    // TROFF became TRACE 0
    NoArgumentList,  // SET, RESET or LOCATE without its '(' list: only the token was written
  };

  virtual ~ConversionObserver() = default;

  // A record begins: its BASIC line number, and the 1-based line of the
  // listing it came from (0 for a record of an image).
  virtual void recordStarted(std::uint16_t lineNumber, std::size_t listingLine) = 0;
  // A GS token of program code written as its AC1 form with no rewrite;
  // not told for CALL, nor for the tokens of INKEY's variable and of an
  // argument list, which are only written.
  virtual void tokenMapped(Token gs) = 0;
  // A GS statement written in another form, one of the rewrites above
  // (CALL*, INKEY and an argument list that loses its parentheses are
  // rewritten without a report).
  virtual void statementRewritten(Token gs, Rewrite how) = 0;
  // A byte from 0x80 up in program code that is no GS token, copied as it is.
  virtual void byteCopied(std::uint8_t byte) = 0;
  // The record is complete; body is its AC1 body, without line number and
  // terminator, as it stands in the output.
  virtual void recordEnded(std::span<const std::uint8_t> body) = 0;
};

}  // namespace korvatex

// Which dialect a plain-text listing is written in, from what its lines
// hold: each line is tokenised as each dialect would store it, and the
// keywords spelled out in code are looked up among those only one dialect
// has (keywords/dialect_statements.h). Letters in strings, remarks and DATA
// items count for nothing, nor does a byte from 0x80 up that a line holds as
// it stands. In the order in which they decide:
//  1. A statement only one dialect has, where a statement begins (at the
//     body's start, behind ':', THEN and ELSE); also AC1-BASIC 6's INKEY$ (no
//     GS-Basic program can hold it as a name, INKEY being a GS-Basic keyword)
//     and GS-Basic's CALL* (AC1-BASIC 6 writes CALL&). Both dialects'
//     statements: the listing is of neither.
//  2. A keyword of one dialect assigned to where a statement begins, which
//     only the other reads as a variable: PI= is GS-Basic, LN= AC1-BASIC 6.
//  3. A function only one dialect has, written with its argument: LOG( is
//     AC1-BASIC 6, LN( GS-Basic.
//  4. In a listing that list wrote (EvidenceKinds), a keyword only one
//     dialect has anywhere in code, but ELSE behind a statement (GS-Basic
//     programs hold it where GS-Basic ignores it), the remark sign ' and the
//     letters of the other dialect's keywords (the SAVE of CSAVE, the NULL
//     of LNULL, the INKEY of INKEY$).
// Where a step finds evidence of both dialects, no later step decides.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/marked_text.h"
#include "keywords/dialect.h"

namespace korvatex {

struct StatementEvidence {
  std::string_view keyword;  // as the dialect's table spells it
  std::uint32_t lineNumber;  // the BASIC line number of the line
  std::string_view suffix;   // what follows it and tells: "=" of PI=, "*" of CALL*
};

// The first evidence of a dialect in one line, or over all lines.
struct LineEvidence {
  std::optional<StatementEvidence> statement;  // a statement only the dialect has (or INKEY$, CALL*)
  std::optional<StatementEvidence> function;   // a function only the dialect has, with "("
  // A statement of the other dialect that this one cannot read: one of its
  // keywords assigned to, as a variable of the other (PI=, LN=).
  std::optional<StatementEvidence> other;
  // A keyword only the dialect has anywhere in code: a statement (but ELSE
  // and ') or, for GS-Basic, LN.
  std::optional<StatementEvidence> anywhere;
  // Behind the first statement, nothing else counts (DialectEvidence).
  bool settled() const { return statement.has_value(); }
};

enum class EvidenceVerdict { Neither, Ac1, Gs, Both };

// Which kinds of evidence count: a keyword of one dialect anywhere in code
// tells the dialect only of a listing whose writer escaped those letters
// where they were a name (list writing listing text); a GS-Basic listing
// typed in may well hold RADIUS or DEGREE, which hold RAD and DEG.
enum class EvidenceKinds { All, ButAnywhere };

struct DialectEvidence {
  LineEvidence ac1;  // of AC1-BASIC 6
  LineEvidence gs;   // of GS-Basic

  // A dialect's statements: its own, else the other's reading of them.
  const std::optional<StatementEvidence>& ac1Statement() const;
  const std::optional<StatementEvidence>& gsStatement() const;
  // The first kind of evidence (in the order above) that one dialect only
  // shows decides. Both: own statements of both.
  EvidenceVerdict verdict(EvidenceKinds kinds = EvidenceKinds::All) const;
  // The evidence that decides for verdict Ac1 or Gs, or the statement of
  // that dialect for Both.
  const StatementEvidence* deciding(EvidenceVerdict verdict, EvidenceKinds kinds = EvidenceKinds::All) const;
  // Any evidence of the dialect, weak or not.
  bool anyAc1() const { return ac1Statement() || ac1.function || ac1.anywhere; }
  bool anyGs() const { return gsStatement() || gs.function || gs.anywhere; }
};

// The lines as a listing holds them once read (literal marks as
// Listing::literal, or empty).
DialectEvidence findDialectEvidence(std::span<const std::string> lines,
                                    std::span<const std::vector<bool>> literal);

// The evidence of one line for a tokenizer that reads the lines anyway
// (readGsListing, readAc1Listing): the first evidence of each kind that
// line holds for dialect, with the line's number. The search reads a line's
// body behind the blanks and digits at its start, escaped ones too, whose
// value (at most 0x10000) names the line. Where the tokenizer's body began there too
// (tokenisedFrom; for AC1-BASIC 6, blanks behind that position may be left
// out of body, as they never touch a keyword), body is what the dialect's
// tokenizer wrote for it (tokenizeAc1Body, crunchGsBody) and tokens the
// positions in body of the tokens written, in order: a byte from 0x80 up at
// no such position was copied from the text. Otherwise (nothing for a line
// it did not tokenise) the line is tokenised here.
LineEvidence lineEvidence(const Dialect& dialect, const MarkedText& line,
                          std::optional<std::size_t> tokenisedFrom, std::span<const std::uint8_t> body,
                          std::span<const std::size_t> tokens);

// Keeps the first of each kind from a line's evidence.
void keepFirst(LineEvidence& kept, const LineEvidence& line);

}  // namespace korvatex

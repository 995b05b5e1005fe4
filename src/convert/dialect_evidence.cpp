#include "convert/dialect_evidence.h"

#include <algorithm>
#include <array>
#include <utility>

#include "convert/ac1_tokenizer.h"
#include "convert/bounded_writer.h"
#include "convert/gs_crunch.h"
#include "keywords/dialect_statements.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"

namespace korvatex {
namespace {

// A dialect with the tokens behind which a statement begins.
struct StatementTokens {
  const Dialect& dialect;
  Token then;
  Token elseToken;  // or 0
};
constexpr StatementTokens kGsTokens{kGsBasic, gs::kThen, 0};
constexpr StatementTokens kAc1Tokens{kAc1Basic, ac1::kThen, ac1::kElse};

// A token of a tokenised body, where it stands and what follows it.
struct SeenToken {
  Token token;          // for a function, its second byte
  bool function;        // behind the dialect's function prefix
  bool statementStart;  // where a statement begins
  std::uint8_t next;    // the next byte but blanks, or 0
  std::uint8_t before;  // the byte in front, or 0
};

// Calls found(seen) for every token of a tokenised body outside strings,
// remarks and DATA items, until it returns true. tokens: the positions of
// the tokens, in order.
template <typename Found>
void forEachStatementToken(std::span<const std::uint8_t> body, std::span<const std::size_t> tokens,
                           const StatementTokens& t, Found found) {
  const auto skipString = [&](std::size_t i) {
    const auto close = std::find(body.begin() + static_cast<std::ptrdiff_t>(i) + 1, body.end(), '"');
    return close == body.end() ? body.size() : static_cast<std::size_t>(close - body.begin()) + 1;
  };
  const auto nextAt = [&](std::size_t i) -> std::uint8_t {
    while (i < body.size() && body[i] == ' ') ++i;
    return i < body.size() ? body[i] : 0;
  };
  std::size_t next = 0;  // the first of tokens not behind the scan
  const auto isToken = [&](std::size_t i) {
    while (next < tokens.size() && tokens[next] < i) ++next;
    return next < tokens.size() && tokens[next] == i;
  };
  bool start = true;
  for (std::size_t i = 0; i < body.size();) {
    const std::uint8_t b = body[i];
    if (b == ' ') {
      ++i;
    } else if (b == '"') {
      i = skipString(i);
      start = false;
    } else if (b == ':') {
      start = true;
      ++i;
    } else if (b < kFirstToken || !isToken(i)) {
      start = false;
      ++i;
    } else if (t.dialect.hasFunctions() && b == t.dialect.functionPrefix) {
      if (i + 1 < body.size() &&
          found(SeenToken{body[i + 1], true, start, nextAt(i + 2), i > 0 ? body[i - 1] : std::uint8_t{0}}))
        return;
      start = false;
      i += 2;
    } else {
      if (found(SeenToken{b, false, start, nextAt(i + 1), i > 0 ? body[i - 1] : std::uint8_t{0}})) return;
      if (t.dialect.opensRemark(b)) return;
      ++i;
      if (b == t.dialect.data) {
        while (i < body.size() && body[i] != ':') i = body[i] == '"' ? skipString(i) : i + 1;
        start = false;
        continue;
      }
      start = b == t.then || (t.elseToken != 0 && b == t.elseToken);
    }
  }
}

template <std::size_t N>
constexpr std::array<bool, 256> tokenSet(const Token (&tokens)[N]) {
  std::array<bool, 256> set{};
  for (Token t : tokens) set[t] = true;
  return set;
}
constexpr std::array<bool, 256> kAc1Only = tokenSet(kAc1OnlyStatements);
constexpr std::array<bool, 256> kGsOnly = tokenSet(kGsOnlyStatements);
constexpr std::array<bool, 256> kAc1OnlyFunction = tokenSet(kAc1OnlyFunctions);
constexpr std::array<bool, 256> kGsOnlyFunction = tokenSet(kGsOnlyFunctions);
constexpr std::array<bool, 256> kAc1Name = tokenSet(kAc1NamesOfGs);

// The AC1-BASIC 6 functions whose names GS-Basic programs may use as
// variables: those it lacks, but the one that may be set.
constexpr std::array<bool, 256> ac1FunctionsNamedInGs() {
  std::array<bool, 256> set{};
  for (std::size_t i = 0; i < std::size(Ac1FunctionTable); ++i)
    set[kFirstToken + i] = !dialect_checks::holds(GsKeywordTable, Ac1FunctionTable[i]) &&
                           kFirstToken + i != kAc1SettableFunction;
  return set;
}
constexpr std::array<bool, 256> kAc1FunctionNamedInGs = ac1FunctionsNamedInGs();

// Keywords as the dialect's table spells them, until the first statement.
struct FoundKeywords {
  struct Found {
    std::string_view keyword;
    std::string_view suffix;
  };
  std::optional<Found> statement;
  std::optional<Found> function;
  std::optional<Found> other;
  std::optional<Found> anywhere;
  bool done() const { return statement.has_value(); }
};

FoundKeywords ac1OnlyKeywordsIn(std::span<const std::uint8_t> body, std::span<const std::size_t> tokens) {
  FoundKeywords first;
  forEachStatementToken(body, tokens, kAc1Tokens, [&](const SeenToken& s) {
    const std::string_view text =
        (s.function ? kAc1Basic.functionText(s.token) : kAc1Basic.keywordText(s.token)).value_or("");
    if (s.function && s.token == ac1::kInkeyFunction && !first.statement)
      first.statement = {text, {}};
    else if (s.function && kAc1OnlyFunction[s.token] && s.next == '(' && !first.function)
      first.function = {text, {}};
    else if (!s.function && s.statementStart && kAc1Only[s.token] && !first.statement)
      first.statement = {text, {}};
    // Anywhere, but ELSE, the remark sign (a single character that GS-Basic
    // code may hold as one) and where the letters are those of a GS-Basic
    // keyword written out: CSAVE, CLOAD.
    const bool ofGsKeyword = (s.token == ac1::kSave || s.token == ac1::kLoad) && s.before == 'C';
    if (!s.function && kAc1Only[s.token] && s.token != ac1::kElse && s.token != ac1::kRemark &&
        !ofGsKeyword && !first.anywhere)
      first.anywhere = {text, {}};
    // A GS-Basic variable: AC1-BASIC 6 cannot assign to the keyword.
    if (s.statementStart && s.next == ac1::kEquals &&
        (s.function ? kAc1FunctionNamedInGs[s.token] : kAc1Name[s.token]) && !first.other)
      first.other = {text, "="};
    return first.done();
  });
  return first;
}

FoundKeywords gsOnlyKeywordsIn(std::span<const std::uint8_t> body, std::span<const std::size_t> tokens) {
  FoundKeywords first;
  forEachStatementToken(body, tokens, kGsTokens, [&](const SeenToken& s) {
    const std::string_view text = kGsBasic.keywordText(s.token).value_or("");
    // Anywhere, but where the letters are those of an AC1-BASIC 6 keyword
    // written out: INKEY$, LNULL.
    const bool ofAc1Keyword = (s.token == gs::kInkey && s.next == '$') ||
                              (s.token == gs::kNull && s.before == 'L') ||
                              (kGsOnlyFunction[s.token] && s.next == 'U');
    if ((kGsOnly[s.token] || kGsOnlyFunction[s.token]) && !ofAc1Keyword && !first.anywhere)
      first.anywhere = {text, {}};
    if (s.statementStart && kGsOnly[s.token] && !first.statement) {
      first.statement = {text, {}};
    } else if (s.statementStart && s.token == gs::kCall && s.next == gs::kTimes && !first.statement) {
      // CALL* with a hexadecimal address: AC1-BASIC 6 writes CALL&.
      first.statement = {text, "*"};
    } else if (kGsOnlyFunction[s.token]) {
      // An AC1-BASIC 6 variable LN, assigned to, or the function.
      if (s.statementStart && s.next == gs::kEquals && !first.other)
        first.other = {text, "="};
      else if (s.next == '(' && !first.function)
        first.function = {text, {}};
    }
    return first.done();
  });
  return first;
}

// Where the search reads a line's body, and the line's number.
struct EvidenceLineStart {
  std::uint32_t lineNumber = 0;
  std::size_t bodyStart = 0;
};

EvidenceLineStart evidenceLineStart(std::string_view line) {
  EvidenceLineStart start;
  std::size_t& p = start.bodyStart;
  while (p < line.size() && line[p] == ' ') ++p;
  for (; p < line.size() && line[p] >= '0' && line[p] <= '9'; ++p)
    start.lineNumber =
        std::min<std::uint32_t>(start.lineNumber * 10 + static_cast<std::uint32_t>(line[p] - '0'), 0x10000);
  return start;
}

FoundKeywords onlyKeywordsIn(const Dialect& dialect, std::span<const std::uint8_t> body,
                             std::span<const std::size_t> tokens) {
  return &dialect == &kAc1Basic ? ac1OnlyKeywordsIn(body, tokens) : gsOnlyKeywordsIn(body, tokens);
}

FoundKeywords onlyKeywordsInText(const Dialect& dialect, const MarkedText& body) {
  // Tokens are never longer than their text.
  std::vector<std::uint8_t> buffer(body.bytes.size() + 1);
  std::vector<std::size_t> tokens;
  BoundedWriter out(buffer);
  if (&dialect == &kAc1Basic)
    tokenizeAc1Body(body, out, &tokens);
  else
    crunchGsBody(body, 0, out, &tokens);
  return onlyKeywordsIn(dialect, std::span(buffer).first(out.size()), tokens);
}

}  // namespace

LineEvidence lineEvidence(const Dialect& dialect, const MarkedText& line,
                          std::optional<std::size_t> tokenisedFrom, std::span<const std::uint8_t> body,
                          std::span<const std::size_t> tokens) {
  const EvidenceLineStart start = evidenceLineStart(line.bytes);
  const FoundKeywords found = tokenisedFrom == start.bodyStart
                                  ? onlyKeywordsIn(dialect, body, tokens)
                                  : onlyKeywordsInText(dialect, line.from(start.bodyStart));
  const auto evidence =
      [&](const std::optional<FoundKeywords::Found>& f) -> std::optional<StatementEvidence> {
    if (!f) return std::nullopt;
    return StatementEvidence{f->keyword, start.lineNumber, f->suffix};
  };
  return {evidence(found.statement), evidence(found.function), evidence(found.other),
          evidence(found.anywhere)};
}

void keepFirst(LineEvidence& kept, const LineEvidence& line) {
  if (!kept.statement) kept.statement = line.statement;
  if (!kept.function) kept.function = line.function;
  if (!kept.other) kept.other = line.other;
  if (!kept.anywhere) kept.anywhere = line.anywhere;
}

const std::optional<StatementEvidence>& DialectEvidence::ac1Statement() const {
  return ac1.statement ? ac1.statement : gs.other;
}
const std::optional<StatementEvidence>& DialectEvidence::gsStatement() const {
  return gs.statement ? gs.statement : ac1.other;
}

namespace {

using Evidence = std::optional<StatementEvidence>;

// The kinds of evidence in the order in which they decide, each as the
// evidence of AC1-BASIC 6 and that of GS-Basic; a kind that does not count
// holds none.
std::array<std::pair<const Evidence*, const Evidence*>, 4> kindsInOrder(const DialectEvidence& e,
                                                                        EvidenceKinds kinds) {
  static const Evidence kNone;
  const bool anywhere = kinds == EvidenceKinds::All;
  return {{
      {&e.ac1.statement, &e.gs.statement},
      {&e.gs.other, &e.ac1.other},
      {&e.ac1.function, &e.gs.function},
      {anywhere ? &e.ac1.anywhere : &kNone, anywhere ? &e.gs.anywhere : &kNone},
  }};
}

}  // namespace

EvidenceVerdict DialectEvidence::verdict(EvidenceKinds kinds) const {
  if (ac1.statement && gs.statement) return EvidenceVerdict::Both;
  for (const auto& [forAc1, forGs] : kindsInOrder(*this, kinds)) {
    if (*forAc1 && *forGs) return EvidenceVerdict::Neither;
    if (*forAc1 || *forGs) return *forAc1 ? EvidenceVerdict::Ac1 : EvidenceVerdict::Gs;
  }
  return EvidenceVerdict::Neither;
}

const StatementEvidence* DialectEvidence::deciding(EvidenceVerdict verdict, EvidenceKinds kinds) const {
  if (verdict == EvidenceVerdict::Neither) return nullptr;
  for (const auto& [forAc1, forGs] : kindsInOrder(*this, kinds)) {
    const Evidence& found = verdict == EvidenceVerdict::Gs ? *forGs : *forAc1;
    if (found) return &*found;
  }
  return nullptr;
}

DialectEvidence findDialectEvidence(std::span<const std::string> lines,
                                    std::span<const std::vector<bool>> literal) {
  DialectEvidence evidence;
  for (std::size_t i = 0; i < lines.size() && !(evidence.ac1.settled() && evidence.gs.settled()); ++i) {
    const MarkedText line{lines[i], literal.empty() ? nullptr : &literal[i], 0};
    if (!evidence.ac1.settled()) keepFirst(evidence.ac1, lineEvidence(kAc1Basic, line, std::nullopt, {}, {}));
    if (!evidence.gs.settled()) keepFirst(evidence.gs, lineEvidence(kGsBasic, line, std::nullopt, {}, {}));
  }
  return evidence;
}

}  // namespace korvatex

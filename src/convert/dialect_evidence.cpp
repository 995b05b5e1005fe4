#include "convert/dialect_evidence.h"

#include <algorithm>
#include <array>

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

// Where a token stands in a tokenised body.
enum class Place { StatementStart, Inside, Function };

// Calls found(token, place, argument) for every token of a tokenised body
// outside strings, remarks and DATA items, until it returns true; for a
// function, its second byte. argument: "(" follows, blanks aside. tokens:
// the positions of the tokens, in order.
template <typename Found>
void forEachStatementToken(std::span<const std::uint8_t> body, std::span<const std::size_t> tokens,
                           const StatementTokens& t, Found found) {
  const auto skipString = [&](std::size_t i) {
    const auto close = std::find(body.begin() + static_cast<std::ptrdiff_t>(i) + 1, body.end(), '"');
    return close == body.end() ? body.size() : static_cast<std::size_t>(close - body.begin()) + 1;
  };
  const auto parenthesisAt = [&](std::size_t i) {
    while (i < body.size() && body[i] == ' ') ++i;
    return i < body.size() && body[i] == '(';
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
      if (i + 1 < body.size() && found(body[i + 1], Place::Function, parenthesisAt(i + 2))) return;
      start = false;
      i += 2;
    } else {
      if (found(b, start ? Place::StatementStart : Place::Inside, parenthesisAt(i + 1))) return;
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

// Keywords as the dialect's table spells them, until the first statement.
struct FoundKeywords {
  std::optional<std::string_view> statement;
  std::optional<std::string_view> function;
};

FoundKeywords ac1OnlyKeywordsIn(std::span<const std::uint8_t> body, std::span<const std::size_t> tokens) {
  FoundKeywords first;
  forEachStatementToken(body, tokens, kAc1Tokens, [&](Token t, Place place, bool argument) {
    if (place == Place::Function) {
      if (t == ac1::kInkeyFunction)
        first.statement = kAc1Basic.functionText(t);
      else if (kAc1OnlyFunction[t] && argument && !first.function)
        first.function = kAc1Basic.functionText(t);
    } else if (place == Place::StatementStart && kAc1Only[t]) {
      first.statement = kAc1Basic.keywordText(t);
    }
    return first.statement.has_value();
  });
  return first;
}

FoundKeywords gsOnlyKeywordsIn(std::span<const std::uint8_t> body, std::span<const std::size_t> tokens) {
  FoundKeywords first;
  forEachStatementToken(body, tokens, kGsTokens, [&](Token t, Place place, bool argument) {
    if (place == Place::StatementStart && kGsOnly[t])
      first.statement = kGsBasic.keywordText(t);
    else if (kGsOnlyFunction[t] && argument && !first.function)
      first.function = kGsBasic.keywordText(t);
    return first.statement.has_value();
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
  LineEvidence evidence;
  if (found.statement) evidence.statement = StatementEvidence{*found.statement, start.lineNumber};
  if (found.function) evidence.function = StatementEvidence{*found.function, start.lineNumber};
  return evidence;
}

void keepFirst(LineEvidence& kept, const LineEvidence& line) {
  if (!kept.statement) kept.statement = line.statement;
  if (!kept.function) kept.function = line.function;
}

EvidenceVerdict DialectEvidence::verdict() const {
  if (ac1.statement || gs.statement) {
    if (ac1.statement && gs.statement) return EvidenceVerdict::Both;
    return ac1.statement ? EvidenceVerdict::Ac1 : EvidenceVerdict::Gs;
  }
  if (ac1.function.has_value() == gs.function.has_value()) return EvidenceVerdict::Neither;
  return ac1.function ? EvidenceVerdict::Ac1 : EvidenceVerdict::Gs;
}

const StatementEvidence* DialectEvidence::deciding(EvidenceVerdict verdict) const {
  const auto of = [](const LineEvidence& e) {
    return e.statement ? &*e.statement : e.function ? &*e.function : nullptr;
  };
  switch (verdict) {
    case EvidenceVerdict::Ac1:
    case EvidenceVerdict::Both:
      return of(ac1);
    case EvidenceVerdict::Gs:
      return of(gs);
    case EvidenceVerdict::Neither:
      break;
  }
  return nullptr;
}

DialectEvidence findDialectEvidence(std::span<const std::string> lines,
                                    std::span<const std::vector<bool>> literal) {
  DialectEvidence evidence;
  for (std::size_t i = 0; i < lines.size() && !(evidence.ac1.statement && evidence.gs.statement); ++i) {
    const MarkedText line{lines[i], literal.empty() ? nullptr : &literal[i], 0};
    if (!evidence.ac1.statement) keepFirst(evidence.ac1, lineEvidence(kAc1Basic, line, std::nullopt, {}, {}));
    if (!evidence.gs.statement) keepFirst(evidence.gs, lineEvidence(kGsBasic, line, std::nullopt, {}, {}));
  }
  return evidence;
}

}  // namespace korvatex

#include "convert/dialect_evidence.h"

#include <algorithm>

#include "convert/ac1_tokenizer.h"
#include "convert/bounded_writer.h"
#include "convert/gs_crunch.h"
#include "keywords/dialect.h"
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

// Calls found(token, place) for every token of a tokenised body outside
// strings, remarks and DATA items; for a function, its second byte.
template <typename Found>
void forEachStatementToken(std::string_view body, const StatementTokens& t, Found found) {
  const auto skipString = [&](std::size_t i) {
    const std::size_t close = body.find('"', i + 1);
    return close == std::string_view::npos ? body.size() : close + 1;
  };
  bool start = true;
  for (std::size_t i = 0; i < body.size();) {
    const auto b = static_cast<std::uint8_t>(body[i]);
    if (b == ' ') {
      ++i;
    } else if (b == '"') {
      i = skipString(i);
      start = false;
    } else if (b == ':') {
      start = true;
      ++i;
    } else if (b < kFirstToken) {
      start = false;
      ++i;
    } else if (t.dialect.hasFunctions() && b == t.dialect.functionPrefix) {
      if (i + 1 < body.size()) found(static_cast<std::uint8_t>(body[i + 1]), Place::Function);
      start = false;
      i += 2;
    } else {
      found(b, start ? Place::StatementStart : Place::Inside);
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

// Stands for a byte that is no part of a keyword: in no table, no quote, no ':'.
constexpr char kNeutral = 0x01;

bool isAc1Only(Token t, Place place) {
  if (place == Place::Function) return t == ac1::kInkeyFunction;
  return place == Place::StatementStart &&
         std::ranges::find(kAc1OnlyStatements, t) != std::end(kAc1OnlyStatements);
}
bool isGsOnly(Token t, Place place) {
  return place == Place::StatementStart &&
         std::ranges::find(kGsOnlyStatements, t) != std::end(kGsOnlyStatements);
}

// The body as GS-Basic stores a typed line.
std::string gsTokenisedBody(const MarkedText& body) {
  std::vector<std::uint8_t> buffer(body.bytes.size() + 1);  // tokens are never longer than their text
  BoundedWriter out(buffer);
  crunchGsBody(body, 0, out);
  return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(out.size()));
}

// The body as AC1-BASIC 6 stores a typed line.
std::string ac1TokenisedBody(const MarkedText& body) {
  std::vector<std::uint8_t> buffer(body.bytes.size() + 1);  // tokens are never longer than their text
  BoundedWriter out(buffer);
  tokenizeAc1Body(body, out);
  return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(out.size()));
}

}  // namespace

DialectEvidence findDialectEvidence(std::span<const std::string> lines,
                                    std::span<const std::vector<bool>> literal) {
  DialectEvidence evidence;
  for (std::size_t i = 0; i < lines.size() && !(evidence.ac1 && evidence.gs); ++i) {
    const MarkedText line{lines[i], literal.empty() ? nullptr : &literal[i], 0};
    const std::string_view s = line.bytes;
    std::size_t p = 0;
    while (p < s.size() && s[p] == ' ') ++p;
    std::uint32_t number = 0;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p)
      number = std::min<std::uint32_t>(number * 10 + static_cast<std::uint32_t>(s[p] - '0'), 0x10000);
    // Only keywords spelled out count: a byte from 0x80 up that the line
    // holds as it stands (a graphics byte, an escaped token) is none.
    std::string spelled(s.substr(p));
    std::replace_if(
        spelled.begin(), spelled.end(), [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; },
        kNeutral);
    const MarkedText body{spelled, line.literal, p};
    if (!evidence.ac1)
      forEachStatementToken(ac1TokenisedBody(body), kAc1Tokens, [&](Token t, Place place) {
        if (evidence.ac1 || !isAc1Only(t, place)) return;
        const std::optional<std::string_view> name =
            place == Place::Function ? kAc1Basic.functionText(t) : kAc1Basic.keywordText(t);
        evidence.ac1 = StatementEvidence{*name, number};
      });
    if (!evidence.gs)
      forEachStatementToken(gsTokenisedBody(body), kGsTokens, [&](Token t, Place place) {
        if (!evidence.gs && isGsOnly(t, place))
          evidence.gs = StatementEvidence{*kGsBasic.keywordText(t), number};
      });
  }
  return evidence;
}

}  // namespace korvatex

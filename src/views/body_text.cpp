#include "views/body_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "convert/ac1_tokenizer.h"
#include "convert/dialect_evidence.h"
#include "convert/gs_crunch.h"
#include "convert/keyword_scan.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "text/listing_text.h"

namespace korvatex {
namespace {

constexpr std::uint8_t kQuote = 0x22;

// Every byte of a body gives a character at least, and a listing line holds
// 4,095: a longer body is not read back.
constexpr std::size_t kMaxBodyReadBack = 4095;

// One character of the listing: a byte, or a keyword token (one byte, or an
// AC1 function's two).
struct Piece {
  std::size_t begin;
  std::size_t length;
  TextPart part;
  bool keyword;
  bool escaped = false;
};

std::vector<Piece> piecesOf(std::span<const std::uint8_t> body, const Dialect& dialect) {
  std::vector<Piece> pieces;
  pieces.reserve(body.size());
  enum class State { Code, String, Remark, Data, DataString } state = State::Code;
  for (std::size_t i = 0; i < body.size();) {
    const std::uint8_t b = body[i];
    const auto byte = [&](TextPart part) { pieces.push_back({i++, 1, part, false}); };
    switch (state) {
      case State::String:
      case State::DataString:
        if (b == kQuote) state = state == State::String ? State::Code : State::Data;
        byte(TextPart::Text);
        continue;
      case State::Remark:
        byte(TextPart::Text);
        continue;
      case State::Data:
        if (b == kQuote) state = State::DataString;
        if (b == ':') state = State::Code;
        byte(b == ':' ? TextPart::Code : TextPart::Text);
        continue;
      case State::Code:
        break;
    }
    if (b == kQuote) {
      state = State::String;
      byte(TextPart::Text);
    } else if (b < kFirstToken) {
      byte(TextPart::Code);
    } else if (dialect.isToken(b)) {
      pieces.push_back({i++, 1, TextPart::Code, true});
      if (dialect.opensRemark(b)) state = State::Remark;
      if (b == dialect.data) state = State::Data;
    } else if (dialect.hasFunctions() && b == dialect.functionPrefix && i + 1 < body.size() &&
               dialect.functionText(body[i + 1])) {
      pieces.push_back({i, 2, TextPart::Code, true});
      i += 2;
    } else {
      byte(TextPart::Code);  // no token of the dialect: an escape
    }
  }
  return pieces;
}

void render(std::string& out, std::span<const std::uint8_t> body, std::span<const Piece> pieces,
            const Dialect& dialect) {
  for (const Piece& p : pieces) {
    if (p.keyword && !p.escaped) {
      out += p.length == 2 ? *dialect.functionText(body[p.begin + 1]) : *dialect.keywordText(body[p.begin]);
    } else if (p.escaped || p.keyword) {
      for (std::size_t k = 0; k < p.length; ++k) appendEscape(out, body[p.begin + k]);
    } else {
      appendListingCharacter(out, body[p.begin], p.part);
    }
  }
}

// The bytes of a body that its reading back must give, each with the body
// position it stands at: for GS-Basic, whose crunch drops the blanks of
// program code, without those.
std::vector<std::size_t> comparedPositions(std::span<const std::uint8_t> body, std::span<const Piece> pieces,
                                           const Dialect& dialect) {
  std::vector<std::size_t> positions;
  positions.reserve(body.size());
  for (const Piece& p : pieces) {
    const bool codeBlank = !p.keyword && p.part == TextPart::Code && body[p.begin] == ' ';
    if (codeBlank && &dialect == &kGsBasic) continue;
    for (std::size_t k = 0; k < p.length; ++k) positions.push_back(p.begin + k);
  }
  return positions;
}

// The body that the tokenizer of dialect reads from text (as written at
// column of its line), or the body position of the first byte where it
// differs from body; body.size() when it reads back (for GS-Basic: blanks of
// program code aside).
std::size_t firstDifference(std::span<const std::uint8_t> body, std::span<const Piece> pieces,
                            const std::string& text, std::size_t column, const Dialect& dialect) {
  DecodedLine decoded;
  if (decodeListingLine(text, decoded) != DecodeStatus::Ok) return 0;
  std::vector<std::uint8_t> buffer(decoded.bytes.size() + 1);
  BoundedWriter out(buffer);
  const MarkedText read{decoded.bytes, &decoded.literal, 0};
  if (&dialect == &kGsBasic)
    crunchGsBody(read, column, out);
  else
    tokenizeAc1Body(read, out);
  if (out.overflowed()) return 0;
  const std::span<const std::uint8_t> back(buffer.data(), out.size());
  const std::vector<std::size_t> expected = comparedPositions(body, pieces, dialect);
  const std::vector<std::size_t> got = comparedPositions(back, piecesOf(back, dialect), dialect);
  const std::size_t n = std::min(expected.size(), got.size());
  std::size_t i = 0;
  while (i < n && body[expected[i]] == back[got[i]]) ++i;
  if (i == expected.size() && i == got.size()) return body.size();
  return i < expected.size() ? expected[i] : body.size() - 1;
}

}  // namespace

std::string encodeTextLine(std::string_view line) {
  std::string out;
  out.reserve(line.size() + line.size() / 4);
  gsSpacingScanner().scan(line, [&](const LinePiece& piece) {
    const bool text =
        piece.part == LinePart::String || piece.part == LinePart::Remark || piece.part == LinePart::DataItems;
    for (std::size_t i = piece.begin; i < piece.end; ++i)
      appendListingCharacter(out, static_cast<std::uint8_t>(line[i]), text ? TextPart::Text : TextPart::Code);
  });
  return out;
}

namespace {

// Escapes one more piece of the text at line[start...] until the tokenizer
// of dialect reads it back; with all of them escaped the text reads back
// byte for byte, so the loop ends.
void escapeUntilReadBack(std::string& line, std::size_t start, std::span<const std::uint8_t> body,
                         std::vector<Piece>& pieces, const Dialect& dialect) {
  for (;;) {
    const std::size_t diff = firstDifference(body, pieces, line.substr(start), start, dialect);
    if (diff == body.size()) return;
    auto it = std::find_if(pieces.rbegin(), pieces.rend(),
                           [&](const Piece& p) { return p.begin <= diff && !p.escaped; });
    if (it == pieces.rend())
      it = std::find_if(pieces.rbegin(), pieces.rend(), [](const Piece& p) { return !p.escaped; });
    if (it == pieces.rend()) return;
    it->escaped = true;
    line.resize(start);
    render(line, body, pieces, dialect);
  }
}

// The pieces where a statement begins: at the body's start, behind ':',
// THEN and ELSE, blanks aside.
std::vector<std::size_t> statementStarts(std::span<const std::uint8_t> body, std::span<const Piece> pieces,
                                         const Dialect& dialect) {
  std::vector<std::size_t> starts;
  bool start = true;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    const std::uint8_t b = body[p.begin];
    if (p.part == TextPart::Text) {
      start = false;
    } else if (!p.keyword && b == ' ') {
      continue;
    } else if (!p.keyword && b == ':') {
      start = true;
    } else {
      if (start) starts.push_back(i);
      start = p.keyword && p.length == 1 &&
              (&dialect == &kGsBasic ? b == gs::kThen : (b == ac1::kThen || b == ac1::kElse));
    }
  }
  return starts;
}

// True when text, a body written as listing text, holds a statement or a
// function of the other dialect only (convert/dialect_evidence.h): read with
// the default dialect it could be taken for the other.
bool tellsOtherDialect(const std::string& text, const Dialect& dialect) {
  DecodedLine decoded;
  if (decodeListingLine(text, decoded) != DecodeStatus::Ok) return false;
  // A line number in front, or digits at the body's start would be taken
  // for one.
  const std::vector<std::string> lines = {"0 " + decoded.bytes};
  std::vector<std::vector<bool>> literal(1, std::vector<bool>(2, false));
  literal[0].insert(literal[0].end(), decoded.literal.begin(), decoded.literal.end());
  const DialectEvidence evidence = findDialectEvidence(lines, literal);
  return &dialect == &kGsBasic ? evidence.anyAc1() : evidence.anyGs();
}

// The piece to escape so that the first evidence of the other dialect in
// the rendered body goes: the shortest run of pieces from the start whose
// text tells the other dialect ends with it, so a letter among its last
// pieces (a keyword is at most 8 letters, with "(" or "=" behind) is one of
// its letters; else the last piece of the run. None when no piece there is
// left to escape.
std::optional<std::size_t> pieceToEscape(std::span<const std::uint8_t> body, std::span<const Piece> pieces,
                                         const Dialect& dialect) {
  std::string text;
  const auto tells = [&](std::size_t count) {
    text.clear();
    render(text, body, pieces.first(count), dialect);
    return tellsOtherDialect(text, dialect);
  };
  std::size_t low = 0, high = pieces.size();  // tells(high), !tells(low)
  while (high - low > 1) {
    const std::size_t mid = low + (high - low) / 2;
    (tells(mid) ? high : low) = mid;
  }
  const std::size_t last = high - 1;
  constexpr std::size_t kWindow = 12;
  for (std::size_t i = last + 1; i-- > (last >= kWindow ? last - kWindow : 0);) {
    const Piece& p = pieces[i];
    const std::uint8_t b = body[p.begin];
    if (!p.escaped && !p.keyword && p.part == TextPart::Code && ((b >= 'A' && b <= 'Z') || b == '$'))
      return i;
  }
  if (!pieces[last].escaped) return last;
  return std::nullopt;
}

}  // namespace

void appendBodyText(std::string& line, std::span<const std::uint8_t> body, const Dialect& dialect) {
  std::vector<Piece> pieces = piecesOf(body, dialect);
  const std::size_t start = line.size();
  render(line, body, pieces, dialect);
  // A body this long gives a line that no listing holds: it is refused, not
  // read back.
  if (body.empty() || body.size() > kMaxBodyReadBack) return;
  escapeUntilReadBack(line, start, body, pieces, dialect);
  // Letters that spell what only the other dialect has (a statement where
  // one begins, a function with its argument, a keyword anywhere) would make
  // the listing read as that dialect: a piece there is escaped, which
  // neither tokenizer reads as part of a keyword, until none is left.
  while (tellsOtherDialect(line.substr(start), dialect)) {
    const std::optional<std::size_t> piece = pieceToEscape(body, pieces, dialect);
    if (!piece) break;
    pieces[*piece].escaped = true;
    line.resize(start);
    render(line, body, pieces, dialect);
    escapeUntilReadBack(line, start, body, pieces, dialect);
  }
  // Where that found none: one more piece each time, where a statement
  // begins first, then letters and the rest but keywords, then keywords.
  std::vector<std::size_t> candidates = statementStarts(body, pieces, dialect);
  for (const bool keywords : {false, true})
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i].keyword == keywords) candidates.push_back(i);
  for (const std::size_t i : candidates) {
    if (!tellsOtherDialect(line.substr(start), dialect)) return;
    if (pieces[i].escaped) continue;
    pieces[i].escaped = true;
    line.resize(start);
    render(line, body, pieces, dialect);
    escapeUntilReadBack(line, start, body, pieces, dialect);
  }
}

}  // namespace korvatex

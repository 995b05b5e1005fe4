#include "views/body_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "convert/ac1_tokenizer.h"
#include "convert/keyword_scan.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "text/listing_text.h"

namespace korvatex {
namespace {

constexpr std::uint8_t kQuote = 0x22;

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

// The body that tokenizeAc1Body reads from text, or the length of the common
// start when it differs from body (body.size() when equal).
std::size_t firstDifference(std::span<const std::uint8_t> body, const std::string& text) {
  DecodedLine decoded;
  if (decodeListingLine(text, decoded) != DecodeStatus::Ok) return 0;
  std::array<std::uint8_t, 1024> buffer{};
  BoundedWriter out(buffer);
  tokenizeAc1Body(MarkedText{decoded.bytes, &decoded.literal, 0}, out);
  const std::size_t n = std::min(out.size(), body.size());
  std::size_t i = 0;
  while (i < n && out.at(i) == body[i]) ++i;
  if (i == n && out.size() == body.size() && !out.overflowed()) return body.size();
  return i;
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

void appendBodyText(std::string& line, std::span<const std::uint8_t> body, const Dialect& dialect) {
  std::vector<Piece> pieces = piecesOf(body, dialect);
  const std::size_t start = line.size();
  render(line, body, pieces, dialect);
  // AC1-BASIC text is read back by tokenizeAc1Body.
  if (&dialect != &kAc1Basic) return;
  // Each round escapes one more piece; with all of them escaped the text
  // reads back byte for byte, so the loop ends.
  for (;;) {
    const std::size_t diff = firstDifference(body, line.substr(start));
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

}  // namespace korvatex

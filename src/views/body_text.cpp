#include "views/body_text.h"

#include <vector>

#include "convert/keyword_reading.h"
#include "convert/typed_line_walk.h"
#include "keywords/keywords.h"
#include "text/listing_text.h"

namespace korvatex {
namespace {

constexpr std::uint8_t kQuote = 0x22;

using Piece = BodyTextWriter::Piece;

void piecesOf(std::span<const std::uint8_t> body, const Dialect& dialect, std::vector<Piece>& pieces) {
  pieces.clear();
  enum class State { Code, String, Remark, Data, DataString } state = State::Code;
  for (std::size_t i = 0; i < body.size();) {
    const std::uint8_t b = body[i];
    // The bytes of a string, a remark or DATA items in a row are one piece:
    // only code needs a look at each.
    const auto byte = [&](TextPart part) {
      if (part == TextPart::Text && !pieces.empty() && pieces.back().part == TextPart::Text &&
          pieces.back().begin + pieces.back().length == i) {
        ++pieces.back().length;
        ++i;
        return;
      }
      pieces.push_back({i++, 1, part, false});
    };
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
}

// Stands in the text as read back for a byte that is escaped all the same:
// no keyword holds it.
constexpr char kNeverRead = 0x01;

}  // namespace

void BodyTextWriter::append(std::string& line, std::span<const std::uint8_t> body, const Dialect& dialect) {
  const bool ac1 = &dialect == &kAc1Basic;
  const KeywordIndex& index = readIndexOf(ac1 ? TextDialect::Ac1 : TextDialect::Gs);
  piecesOf(body, dialect, pieces_);
  const auto keywordText = [&](const Piece& p) {
    return p.length == 2 ? *dialect.functionText(body[p.begin + 1]) : *dialect.keywordText(body[p.begin]);
  };
  // What has no character of its own, and what GS-Basic would change, is
  // escaped whatever follows.
  const auto mustEscape = [&](std::uint8_t b, TextPart part) {
    return !isShownAsCharacter(b, part) ||
           (part == TextPart::Code && !ac1 && ((b >= 'a' && b <= 'z') || b == '?'));
  };
  // The body as the reader would see it with nothing escaped but what must
  // be: each keyword spelled out, each byte as itself.
  read_.clear();
  for (const Piece& p : pieces_) {
    if (p.keyword) {
      read_ += keywordText(p);
      continue;
    }
    for (std::size_t k = p.begin; k < p.begin + p.length; ++k)
      read_ += mustEscape(body[k], p.part) ? kNeverRead : static_cast<char>(body[k]);
  }
  const MarkedText read{read_};
  std::size_t at = 0;  // where the piece begins in read_
  for (const Piece& p : pieces_) {
    const std::size_t here = at;
    at += p.keyword ? keywordText(p).size() : p.length;
    if (p.part == TextPart::Text) {
      for (std::size_t k = p.begin; k < p.begin + p.length; ++k) {
        const std::uint8_t b = body[k];
        if (b >= 0x20 && b < '[')  // printable, and no German letter's code
          line += static_cast<char>(b);
        else
          appendListingCharacter(line, b, TextPart::Text);
      }
      continue;
    }
    // Written as itself, a code piece must be read back as itself. The
    // text behind it is taken unescaped: an escape behind it can only take
    // a keyword away, never make one, so what is read here now is read
    // here then.
    bool itself = false;
    if (p.keyword) {
      const int token = p.length == 2 ? static_cast<int>(kAc1Keywords) + body[p.begin + 1] - kFirstToken
                                      : body[p.begin] - kFirstToken;
      itself = keywordReadAt(index, read, here) == token;
    } else {
      itself = !mustEscape(body[p.begin], TextPart::Code) && keywordReadAt(index, read, here) < 0;
    }
    if (!itself) {
      for (std::size_t k = 0; k < p.length; ++k) appendEscape(line, body[p.begin + k]);
    } else if (p.keyword) {
      line += keywordText(p);
    } else {
      line += static_cast<char>(body[p.begin]);
    }
  }
}

void appendBodyText(std::string& line, std::span<const std::uint8_t> body, const Dialect& dialect) {
  BodyTextWriter().append(line, body, dialect);
}

namespace {

// Each byte of a text line with the part it stands in, as GS-Basic reads
// the line.
template <typename Visit>
void forEachTextByte(std::string_view line, const std::vector<bool>* literal, Visit&& visit) {
  walkTypedLine(TextDialect::Gs, MarkedText{line, literal, 0}, [&](const TypedPiece& piece) {
    const bool text = piece.kind == TypedPiece::Kind::String || piece.kind == TypedPiece::Kind::Remark ||
                      piece.kind == TypedPiece::Kind::DataItems;
    for (std::size_t i = piece.begin; i < piece.end; ++i)
      visit(i, static_cast<std::uint8_t>(line[i]), text ? TextPart::Text : TextPart::Code);
  });
}

}  // namespace

std::string encodeTextLine(std::string_view line, const std::vector<bool>* literal) {
  std::string out;
  out.reserve(line.size() + line.size() / 4);
  forEachTextByte(line, literal, [&](std::size_t i, std::uint8_t b, TextPart part) {
    if (literal && i < literal->size() && (*literal)[i])
      appendEscape(out, b);
    else
      appendListingCharacter(out, b, part);
  });
  return out;
}

std::string displayTextLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  forEachTextByte(line, nullptr, [&](std::size_t, std::uint8_t b, TextPart part) {
    out += static_cast<char>(displayCharacter(b, part));
  });
  return out;
}

}  // namespace korvatex

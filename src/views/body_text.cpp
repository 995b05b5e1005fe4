#include "views/body_text.h"

#include <vector>

#include "convert/keyword_reading.h"
#include "convert/typed_line_walk.h"
#include "keywords/keywords.h"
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

class BodyWriter {
 public:
  BodyWriter(std::span<const std::uint8_t> body, const Dialect& dialect)
      : body_(body),
        dialect_(dialect),
        ac1_(&dialect == &kAc1Basic),
        index_(korvatex::readIndexOf(ac1_ ? TextDialect::Ac1 : TextDialect::Gs)),
        pieces_(piecesOf(body, dialect)) {}

  void write(std::string& out) {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      const Piece& p = pieces_[i];
      if (p.part == TextPart::Text) {
        appendListingCharacter(out, body_[p.begin], TextPart::Text);
      } else if (!readsBack(i)) {
        for (std::size_t k = 0; k < p.length; ++k) appendEscape(out, body_[p.begin + k]);
      } else if (p.keyword) {
        out += keywordText(p);
      } else {
        appendListingCharacter(out, body_[p.begin], TextPart::Code);
      }
    }
  }

 private:
  std::string_view keywordText(const Piece& p) const {
    return p.length == 2 ? *dialect_.functionText(body_[p.begin + 1]) : *dialect_.keywordText(body_[p.begin]);
  }

  // The index in the reader's keywords of a keyword piece.
  int tokenIndex(const Piece& p) const {
    if (p.length == 2) return static_cast<int>(kAc1Keywords) + body_[p.begin + 1] - kFirstToken;
    return body_[p.begin] - kFirstToken;
  }

  // True when the code piece i, written as itself, is read back as itself.
  // The text behind it is taken as written so far, unescaped: an escape
  // behind it can only take a keyword away, never make one, so what is read
  // at i now is read at i then.
  bool readsBack(std::size_t i) {
    const Piece& p = pieces_[i];
    if (!p.keyword) {
      const std::uint8_t b = body_[p.begin];
      if (!isShownAsCharacter(b, TextPart::Code)) return false;
      if (!ac1_ && ((b >= 'a' && b <= 'z') || b == '?')) return false;
    }
    ahead_.clear();
    aheadLiteral_.clear();
    for (std::size_t j = i; j < pieces_.size() && ahead_.size() < kLongestKeyword; ++j) {
      const Piece& q = pieces_[j];
      if (q.keyword) {
        ahead_ += keywordText(q);
        aheadLiteral_.resize(ahead_.size(), false);
      } else {
        const std::uint8_t b = body_[q.begin];
        ahead_ += static_cast<char>(b);
        aheadLiteral_.push_back(!isShownAsCharacter(b, q.part));
      }
    }
    const int read = keywordReadAt(index_, MarkedText{ahead_, &aheadLiteral_, 0}, 0);
    return p.keyword ? read == tokenIndex(p) : read < 0;
  }

  std::span<const std::uint8_t> body_;
  const Dialect& dialect_;
  bool ac1_;
  const KeywordIndex& index_;
  std::vector<Piece> pieces_;
  std::string ahead_;
  std::vector<bool> aheadLiteral_;
};

}  // namespace

void appendBodyText(std::string& line, std::span<const std::uint8_t> body, const Dialect& dialect) {
  BodyWriter(body, dialect).write(line);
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

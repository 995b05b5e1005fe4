#include "views/body_text.h"

#include <vector>

#include "convert/keyword_reading.h"
#include "convert/typed_line_walk.h"
#include "keywords/keywords.h"
#include "keywords/stored_line_walk.h"
#include "text/listing_text.h"

namespace korvatex {
namespace {

// Stands in the text as read back for a byte that is escaped all the same:
// no keyword holds it.
constexpr char kNeverRead = 0x01;

}  // namespace

void BodyTextWriter::append(std::string& line, std::span<const std::uint8_t> body, const Dialect& dialect) {
  const bool ac1 = &dialect == &kAc1Basic;
  const KeywordIndex& index = readIndexOf(ac1 ? TextDialect::Ac1 : TextDialect::Gs);
  pieces_.clear();
  StoredLineWalk walk(dialect, body);
  for (StoredPiece p; walk.next(p);) pieces_.push_back(p);
  const auto keywordText = [&](const StoredPiece& p) {
    return p.kind == StoredPiece::Kind::FunctionToken ? *dialect.functionText(body[p.begin + 1])
                                                      : *dialect.keywordText(body[p.begin]);
  };
  // What has no character of its own, and what GS-Basic would change, is
  // escaped whatever follows.
  const auto mustEscape = [&](std::uint8_t b, TextPart part) {
    return !isShownAsCharacter(b, part) ||
           (part == TextPart::Code && !ac1 && ((b >= 'a' && b <= 'z') || b == '?'));
  };
  const auto partOf = [](const StoredPiece& p) {
    return p.part == StoredPiece::Part::Code ? TextPart::Code : TextPart::Text;
  };
  // The body as the reader would see it with nothing escaped but what must
  // be: each keyword spelled out, each byte as itself.
  read_.clear();
  for (const StoredPiece& p : pieces_) {
    if (p.isCodeKeyword()) {
      read_ += keywordText(p);
      continue;
    }
    for (std::size_t k = p.begin; k < p.end(); ++k)
      read_ += mustEscape(body[k], partOf(p)) ? kNeverRead : static_cast<char>(body[k]);
  }
  const MarkedText read{read_};
  std::size_t at = 0;  // where the piece begins in read_
  for (const StoredPiece& p : pieces_) {
    const std::size_t here = at;
    at += p.isCodeKeyword() ? keywordText(p).size() : p.length;
    if (p.part != StoredPiece::Part::Code) {
      for (std::size_t k = p.begin; k < p.end(); ++k) {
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
    if (p.isCodeKeyword()) {
      const int token = p.kind == StoredPiece::Kind::FunctionToken
                            ? static_cast<int>(kAc1Keywords) + body[p.begin + 1] - kFirstToken
                            : body[p.begin] - kFirstToken;
      itself = keywordReadAt(index, read, here) == token;
    } else {
      itself = !mustEscape(body[p.begin], TextPart::Code) && keywordReadAt(index, read, here) < 0;
    }
    if (!itself) {
      for (std::size_t k = p.begin; k < p.end(); ++k) appendEscape(line, body[k]);
    } else if (p.isCodeKeyword()) {
      line += keywordText(p);
    } else {
      line += static_cast<char>(body[p.begin]);
    }
  }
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

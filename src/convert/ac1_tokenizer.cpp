/*
 * Turns each piece that walkTypedLine cuts from a typed line into record bytes. Nothing here
 * checks for room: the writer refuses and remembers what no longer fits, so the caller must ask it
 * afterwards.
 */
#include "convert/ac1_tokenizer.h"

#include "convert/typed_line_walk.h"

namespace korvatex {

void tokenizeAc1Body(const MarkedText& text, BoundedWriter& out) {
  const std::string_view s = text.bytes;
  walkTypedLine(TextDialect::Ac1, text, [&](const TypedPiece& piece) {
    switch (piece.kind) {
      case TypedPiece::Kind::Keyword:
        // Keyword indices count the statements first and the functions behind them. Index
        // kAc1Keywords + 2 is thus written as the prefix and kFirstToken + 2.
        if (piece.keyword >= static_cast<int>(kAc1Keywords)) {
          out.put(kAc1FunctionPrefix);
          out.put(static_cast<std::uint8_t>(kFirstToken + piece.keyword - static_cast<int>(kAc1Keywords)));
        } else {
          out.put(static_cast<std::uint8_t>(kFirstToken + piece.keyword));
        }
        break;
      case TypedPiece::Kind::Code:
        // Outside strings, remarks and DATA a tab is a blank.
        out.put(s[piece.begin] == '\t' && !text.isLiteral(piece.begin)
                    ? std::uint8_t{' '}
                    : static_cast<std::uint8_t>(s[piece.begin]));
        break;
      case TypedPiece::Kind::String:
      case TypedPiece::Kind::Remark:
      case TypedPiece::Kind::DataItems:
        // Copied whole, so a tab in here stays a tab.
        out.put(s.substr(piece.begin, piece.end - piece.begin));
        break;
    }
  });
}

}  // namespace korvatex
